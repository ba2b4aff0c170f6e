/*
 * Keeps coins, diamonds, item counts, facility flags and upgrade records in memory and copies them
 * to the stored settings. Instance hands out the store; Load is run by Awake or, for the
 * template's component, by Instance itself. Adding or spending coins and diamonds refreshes the
 * scene's counters, and setting a facility flag recomputes the record locks, but both stay in
 * memory until Save is called. Record ownership is stored while locks are not: they come from the
 * constant table and the facility flags. SaveData stands apart and answers from its own play
 * counts.
 */
#include "progression/state/save_data_manager.h"

#include <algorithm>
#include <string>

#include "foundation/utilities/array_tools.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/io/store.h"
#include "presentation/views/view_item_display.h"
#include "progression/coins/coin_counters.h"
#include "progression/state/ren_wu_info.h"

namespace game {

REGISTER_COMPONENT(SaveDataManager, METHOD(Load), METHOD(Save), METHOD(CLearData),
                   METHOD(UpdateRenWuData), METHOD(GoldAdd), METHOD(GoldReduce), METHOD(DiamondAdd),
                   METHOD(DiamondReduce), METHOD(EarnGoldAdd), METHOD(EarnDiamondAdd),
                   METHOD(UpdateGoldsValue), METHOD(AddGold100), METHOD(ClearGold),
                   METHOD(AddDiamond100), METHOD(ClearDiamond), METHOD(SetHuaTiGet),
                   METHOD(SetXiuXiQuGet), METHOD(SetShuiChuangGet), METHOD(ShowGoldIsNotEnoughView),
                   METHOD(ShowGoldCinfirmView), METHOD(GoldFinishAdd), METHOD(GoldFinishAdd2),
                   METHOD(Play), METHOD(Finish))

namespace {
namespace Log = platform::Log;
namespace Prefs = platform::Prefs;

constexpr const char* kGolds = "golds";
constexpr const char* kDiamonds = "diamondNum";
constexpr const char* kItem1 = "item1Num";
constexpr const char* kItem2 = "item2Num";
constexpr const char* kSlide = "huaTiGet";
constexpr const char* kRestArea = "xiuXiQuGet";
constexpr const char* kWaterBed = "shuiChuangGet";
constexpr const char* kRecords = "renWuDatas";

struct RecordRow {
  int price;
  bool locked;
  const char* lockInfo;
};
// The position is the record index that kSlideRecord, kWaterBedRecords and kRestAreaRecords refer
// to, so rows must keep their order. A row left out would be zeroed, and its null lockInfo cannot
// become the std::string the constructor builds.
constexpr RecordRow kRecordRows[SaveDataManager::kRecordCount] = {
    {50, false, ""},
    {150, true, "升级水床"},
    {50, false, ""},
    {200, false, "升级休息区"},
    {100, true, "升级水床"},
    {200, true, "升级水床"},
    {100, false, "升级休息区"},
    {200, true, "升级滑梯"},
    {150, false, ""},
};
}  // namespace

// --- SaveData

int SaveData::GetCount(int levelIndex) const {
  switch (levelIndex) {
    case 1:
      return lv1Count;
    case 2:
      return lv2Count;
    case 3:
      return lv3Count;
    case 4:
      return lv4Count;
    case 5:
      return lv5Count;
    case 6:
      return lv6Count;
    case 7:
      return lv7Count;
    default:
      return 0;
  }
}

int SaveData::GetRandomNewLevel() const {
  // Gathering the fresh levels first makes one draw enough. The empty case must leave before the
  // draw, since there would be no element to index.
  std::vector<int> fresh;
  for (int level = 1; level <= 7; ++level)
    if (IsNewLevel(level)) fresh.push_back(level);
  if (fresh.empty()) {
    Log::Warning("SaveData: every level was played, no new level to draw");
    return -1;
  }
  return fresh[platform::Random::Range(0, static_cast<int>(fresh.size()))];
}

// True in exactly the case where GetRandomNewLevel returns -1.
bool SaveData::AllLevelIsFinish() const {
  for (int level = 1; level <= 7; ++level)
    if (IsNewLevel(level)) return false;
  return true;
}

// --- SaveDataManager

// The records exist from construction on, so the template's component, which never wakes, has
// them too.
SaveDataManager::SaveDataManager() {
  renWuDatas.reserve(kRecordCount);
  for (int i = 0; i < kRecordCount; ++i)
    renWuDatas.push_back(
        {i, kRecordRows[i].price, false, kRecordRows[i].locked, kRecordRows[i].lockInfo});
}

SaveDataManager* SaveDataManager::Instance() {
  if (SaveDataManager* live = instance_.get()) return live;
  if (auto* found = platform::FindObjectOfType<SaveDataManager>()) return found;
  if (SaveDataManager* kept = fromTemplate_.get()) return kept;
  platform::GameObject* made = platform::World::Current().resources().LoadTemplate(kTemplate);
  auto* store = made ? made->GetComponent<SaveDataManager>() : nullptr;
  if (!store) {
    Log::Error("SaveDataManager: none in the scene and no template '" + std::string(kTemplate) +
               "' carrying one");
    return nullptr;
  }
  // The template's component never wakes, so it is loaded here. Keeping it lets later calls return
  // the same object with its unsaved changes instead of loading again.
  fromTemplate_ = store;
  store->Load();
  return store;
}

void SaveDataManager::Awake() {
  if (SaveDataManager* live = instance_.get(); live && live != this) {
    Log::Info("SaveDataManager: a store exists already, '" + objectName() + "' removes itself");
    platform::Destroy(gameObject());
    return;
  }
  instance_ = this;
  platform::DontDestroyOnLoad(gameObject());
  // Load returns early when nothing is stored, so without these zeros a first start would keep
  // whatever amounts the scene had set.
  golds = 0;
  diamondNum = 0;
  Load();
}

void SaveDataManager::Load() {
  if (!Prefs::HasKey(kGolds)) return;
  golds = Prefs::GetInt(kGolds);
  diamondNum = Prefs::GetInt(kDiamonds);
  huaTiGet = Prefs::GetInt(kSlide) > 0;
  xiuXiQuGet = Prefs::GetInt(kRestArea) > 0;
  shuiChuangGet = Prefs::GetInt(kWaterBed) > 0;
  // Locks only open here: a facility not owned leaves its records as they were, where
  // UpdateRenWuData would lock them.
  if (huaTiGet) SetLocked(kSlideRecord, false);
  if (shuiChuangGet)
    for (int record : kWaterBedRecords) SetLocked(record, false);
  // A text shorter than the records leaves the rest not owned.
  const std::string text = Prefs::GetString(kRecords);
  // The "," after the last record yields no extra part: "1,0,1," is three parts, and records 0 and
  // 2 become owned. Text other than "0" counts as owned.
  const auto parts = ArrayTools::SplitDroppingEmpty(text, ",");
  for (std::size_t i = 0; i < renWuDatas.size(); ++i)
    renWuDatas[i].isOwn = i < parts.size() && parts[i] != "0";
}

void SaveDataManager::Save() {
  std::string records;
  for (const RenWuData& record : renWuDatas) records += record.isOwn ? "1," : "0,";
  platform::StoreBatch batch = Prefs::Batch();
  batch.SetInt(kGolds, golds)
      .SetInt(kDiamonds, diamondNum)
      .SetInt(kItem1, item1Num)
      .SetInt(kItem2, item2Num)
      .SetInt(kSlide, huaTiGet ? 1 : 0)
      .SetInt(kRestArea, xiuXiQuGet ? 1 : 0)
      .SetInt(kWaterBed, shuiChuangGet ? 1 : 0)
      .SetString(kRecords, records);
  batch.Commit();
}

// The fields in memory keep their values, so a later Save writes them back.
void SaveDataManager::CLearData() { Prefs::DeleteAll(); }

// Records 0, 2 and 8 belong to no facility and keep their state.
void SaveDataManager::UpdateRenWuData() {
  SetLocked(kSlideRecord, !huaTiGet);
  for (int record : kWaterBedRecords) SetLocked(record, !shuiChuangGet);
  for (int record : kRestAreaRecords) SetLocked(record, !xiuXiQuGet);
}

void SaveDataManager::SetLocked(int record, bool locked) {
  if (record >= 0 && record < static_cast<int>(renWuDatas.size()))
    renWuDatas[record].isLock = locked;
}

void SaveDataManager::GoldAdd(int value) {
  golds = SaturatingAdd(golds, value);
  UpdateGoldsValue(false);
}

void SaveDataManager::GoldReduce(int value) {
  // Widened before the negation, as negating the lowest int would overflow. Nothing stops the
  // amount at 0: 50 less 80 is -30, so test IsGoldCoinsEnough before the call.
  golds = SaturatingAdd(golds, -static_cast<long long>(value));
  UpdateGoldsValue(false);
}

void SaveDataManager::DiamondAdd(int value) {
  diamondNum = SaturatingAdd(diamondNum, value);
  UpdateGoldsValue(false);
}

void SaveDataManager::DiamondReduce(int value) {
  diamondNum = SaturatingAdd(diamondNum, -static_cast<long long>(value));
  UpdateGoldsValue(false);
}

// The counters are looked up at each call, so none has to be remembered or forgotten when scenes
// change.
void SaveDataManager::UpdateGoldsValue(bool isAnim) {
  if (auto* gold = platform::FindObjectOfType<GoldCoinDisplay>()) gold->UpdateValue(isAnim);
  if (auto* second = platform::FindObjectOfType<GoldCoinDisplay2>()) second->UpdateValue(isAnim);
}

void SaveDataManager::AddGold100() { GoldAdd(100); }

void SaveDataManager::ClearGold() {
  golds = 0;
  UpdateGoldsValue(false);
}

void SaveDataManager::AddDiamond100() { DiamondAdd(100); }

void SaveDataManager::ClearDiamond() {
  diamondNum = 0;
  UpdateGoldsValue(false);
}

void SaveDataManager::SetHuaTiGet(bool value) {
  // The locks of the other facilities are recomputed too: with those two not owned, a true value
  // unlocks record 7 and locks 1, 3, 4, 5 and 6.
  huaTiGet = value;
  UpdateRenWuData();
}

void SaveDataManager::SetXiuXiQuGet(bool value) {
  xiuXiQuGet = value;
  UpdateRenWuData();
}

void SaveDataManager::SetShuiChuangGet(bool value) {
  shuiChuangGet = value;
  UpdateRenWuData();
}

void SaveDataManager::ShowGoldIsNotEnoughView() {
  // With no view set, the call does nothing.
  if (ViewItemDisplay* view = goldIsNotEnoughView.get()) view->Show();
}

void SaveDataManager::ShowGoldCinfirmView() {
  if (ViewItemDisplay* view = goldConfirmView.get()) view->Show();
}

}  // namespace game
