/*
 * Holds the live game state: level progress, scores, two coin amounts, tasks and unlock keys.
 * Awake settles the shared instance and loads the state from the stored settings; most methods
 * then change fields in memory, and Save writes them back in one batch, so a coin gain, for
 * example, is not stored until Save runs. GoldAdd also passes its gain on to the scene's counter
 * and to the tasks, which job results and served customers advance too. The price table is
 * separate: it is read at the first lookup and kept.
 */
#include "progression/state/total_game_manager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "foundation/data/picture_files.h"
#include "foundation/data/read_csv.h"
#include "foundation/language/app_language.h"
#include "foundation/services/scene_loader.h"
#include "foundation/services/singleton.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/array_tools.h"
#include "platform/base/log.h"
#include "platform/core/clock.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/image/sprite.h"
#include "platform/image/texture.h"
#include "platform/io/store.h"
#include "platform/ui/input/input.h"
#include "presentation/views/shared_views.h"
#include "progression/coins/coin_counters.h"

namespace game {

REGISTER_COMPONENT(TotalGameManager, METHOD(Save), METHOD(Pass1Time), METHOD(LevelUp),
                   METHOD(LevelReduce), METHOD(GoldAdd), METHOD(GoldAddWithWord),
                   METHOD(GoldReduce), METHOD(GoldUpdateValue), METHOD(UpdateValue),
                   METHOD(GoldAdd2), METHOD(GoldReduce2), METHOD(GoldUpdateValue2),
                   METHOD(UpdateValue2), METHOD(GoldCoinsIsNotEnough), METHOD(AddDressUpKey),
                   METHOD(SaveDressUpKeyList), METHOD(ClearDressUpSaveData), METHOD(ClearSaveData),
                   METHOD_NOARG(GetDressUpInfo))

namespace {
constexpr int kFirstGold = 2000;
constexpr int kFirstGold2 = 30;
constexpr float kFastTimeScale = 10;

// The stored int under `key`, or the first-start value, which is then stored at once.
int ReadOrStore(const char* key, int firstValue) {
  // HasKey tells a stored 0 from no value, so a player who has spent everything does not get the
  // first-start amount again.
  if (platform::Prefs::HasKey(key)) return platform::Prefs::GetInt(key);
  platform::Prefs::SetInt(key, firstValue);
  return firstValue;
}
}  // namespace

TotalGameManager* TotalGameManager::Instance() {
  if (!instance) instance = platform::FindObjectOfType<TotalGameManager>();
  return instance.get();
}

TotalGameManager* TotalGameManager::InstanceFor(const platform::Component& who,
                                                std::string_view what) {
  TotalGameManager* tgm = Instance();
  if (!tgm)
    platform::Log::Warning(who.type().name + " on '" + who.objectName() + "': no game state, " +
                           std::string(what) + " skipped");
  return tgm;
}

// Both keys name stored data: with a changed prefix, saved tasks and scores would read as absent.
std::string TotalGameManager::TaskKey(int i) { return "RenWuInfoSaveKey" + std::to_string(i); }
std::string TotalGameManager::ScoreKey(int i) { return "starCount_" + std::to_string(i); }

void TotalGameManager::Awake() {
  if (!Instance()) instance = this;
  Load();
}

void TotalGameManager::Load() {
  namespace Prefs = platform::Prefs;
  LoadImage();
  chapterIndex = Prefs::GetInt("chapterIndex", 0);
  levelIndex = Prefs::GetInt("levelIndex", 0);
  passChapterIndexMax = Prefs::GetInt("passChapterIndexMax", 0);
  // -1 means no level passed yet, so that level 0 counts as beyond the frontier in MoveFrontier; a
  // default of 0 would hide the first pass.
  passLevelIndexMax = Prefs::GetInt("passLevelIndexMax", -1);
  GamePassTime = StoredPassTime();
  scoreArray.assign(kScoreCount, 0);
  for (int i = 0; i < kScoreCount; ++i) scoreArray[i] = Prefs::GetFloat(ScoreKey(i), 0);
  goldCoin = ReadOrStore("goldCoin", kFirstGold);
  goldCoin2 = ReadOrStore("goldCoin2", kFirstGold2);
  for (int i = 0; i < kTaskKeyCount; ++i) {
    std::string text = Prefs::GetString(TaskKey(i));
    // Empty keys leave no gap: tasks stored under 0 and 2 become positions 0 and 1, and the next
    // Save rewrites them under 0 and 1 and deletes 2.
    if (text.empty()) continue;
    RenWuInfo task;  // a malformed text still gives a task, with its defaults
    task.FromSaveString(text);
    currentRenWuInfos.push_back(std::move(task));
  }
  // Fills the key list now because Save writes that list as it stands; without this, a Save before
  // the first key query would store an empty text over the player's unlocks.
  GetDressUpKeyList();
}

void TotalGameManager::LoadImage() {
  // A picture that fails to load leaves null in its place, so sprite i still belongs to name i and
  // users must expect null entries.
  spriteArray.assign(spriteNameArray.size(), nullptr);
  for (std::size_t i = 0; i < spriteNameArray.size(); ++i) {
    platform::TextureRef picture = Texture2DSL::LoadTexture(spriteNameArray[i]);
    if (!picture) continue;
    spriteArray[i] = platform::Sprite::Create(
        picture, platform::Rect(0, 0, picture->width(), picture->height()), {0, 0});
  }
}

void TotalGameManager::Save() {
  platform::StoreBatch batch = platform::Prefs::Batch();
  batch.SetInt("chapterIndex", chapterIndex)
      .SetInt("levelIndex", levelIndex)
      .SetInt("passChapterIndexMax", passChapterIndexMax)
      .SetInt("passLevelIndexMax", passLevelIndexMax)
      .SetInt("goldCoin", goldCoin)
      .SetInt("goldCoin2", goldCoin2)
      .SetInt("GamePassTime", GamePassTime);
  for (std::size_t i = 0; i < scoreArray.size(); ++i)
    batch.SetFloat(ScoreKey(static_cast<int>(i)), scoreArray[i]);
  const int tasks = static_cast<int>(currentRenWuInfos.size());
  for (int i = 0; i < tasks; ++i) batch.SetString(TaskKey(i), currentRenWuInfos[i].ToSaveString());
  // Task keys past the current tasks are removed, or their old records would load again.
  for (int i = tasks; i < kTaskKeyCount; ++i) batch.DeleteKey(TaskKey(i));
  batch.SetString(dressUpSaveKey, DressUpKeyText());
  batch.Commit();
}

// --- level

int TotalGameManager::StoredPassTime() { return platform::Prefs::GetInt("GamePassTime", 0); }

// GamePassTime may run past kMaxLevel, since Pass1Time is bounded by the int range alone; the
// clamp on reading keeps the level in range.
int TotalGameManager::level() const { return std::clamp(GamePassTime, 0, kMaxLevel); }

int TotalGameManager::GetMaxCarIndex() const { return std::min(level(), 3); }

void TotalGameManager::SetPassTimeForLevel(int targetLevel) {
  GamePassTime = std::clamp(targetLevel, 0, kMaxLevel);
}

void TotalGameManager::LevelUp() { SetPassTimeForLevel(level() + 1); }
// The step starts from the clamped level, so a count far above kMaxLevel drops straight to
// kMaxLevel - 1.
void TotalGameManager::LevelReduce() { SetPassTimeForLevel(level() - 1); }

// --- jobs and tasks

void TotalGameManager::ReportToTasks(bool isPass, bool isPassPerfect, int goldsSpend,
                                     int keRenNum) {
  for (RenWuInfo& task : currentRenWuInfos)
    task.GameOver(isPass, isPassPerfect, goldsSpend, keRenNum);
}

void TotalGameManager::GameOver(bool isPass, bool isPassPerfect, int goldsSpend, int keRenNum) {
  // Coins reported here and coins added through GoldAdd both reach the tasks, so an amount passed
  // both ways counts twice. isPassPerfect alone can advance a task but does not raise
  // GamePassTime.
  ReportToTasks(isPass, isPassPerfect, goldsSpend, keRenNum);
  if (isPass) Pass1Time();
}

void TotalGameManager::AddGuKeNum(int keRenNum) { ReportToTasks(false, false, 0, keRenNum); }

void TotalGameManager::Pass1Time() { GamePassTime = SaturatingAdd(GamePassTime, 1); }

// --- gold

void TotalGameManager::GoldAdd(int value) {
  // The amount must change before the counter refresh, which shows this state's value. The report
  // carries no pass and no customers, so it moves coin tasks only.
  GoldAddAndNoUpdate(value);
  UpdateValue(true);
  ReportToTasks(false, false, value, 0);
}

void TotalGameManager::GoldAddWithWord(int value) {
  GoldAddAndNoUpdate(value);
  if (auto* counter = platform::FindObjectOfType<GoldCoinDisplay>()) counter->UpdateValueWithWord();
  ReportToTasks(false, false, value, 0);
}

void TotalGameManager::GoldAddAndNoUpdate(int value) { goldCoin = SaturatingAdd(goldCoin, value); }

// Spending leaves the tasks alone, so coins once counted stay counted. The amount can go below 0,
// so the caller has to check the price first.
void TotalGameManager::GoldReduce(int value) {
  goldCoin = SaturatingAdd(goldCoin, -static_cast<long long>(value));
  UpdateValue(true);
}

void TotalGameManager::UpdateValue(bool withAnim) {
  if (auto* counter = platform::FindObjectOfType<GoldCoinDisplay>()) counter->UpdateValue(withAnim);
}

void TotalGameManager::GoldAdd2(int value) {
  GoldAddAndNoUpdate2(value);
  UpdateValue2(true);
}

void TotalGameManager::GoldAddAndNoUpdate2(int value) {
  goldCoin2 = SaturatingAdd(goldCoin2, value);
}

void TotalGameManager::GoldReduce2(int value) {
  goldCoin2 = SaturatingAdd(goldCoin2, -static_cast<long long>(value));
  UpdateValue2(true);
}

void TotalGameManager::UpdateValue2(bool withAnim) {
  if (auto* counter = platform::FindObjectOfType<GoldCoinDisplay2>())
    counter->UpdateValue(withAnim);
}

void TotalGameManager::GoldCoinsIsNotEnough() {
  MyPlaySound::Play("星星不足");
  MyPlaySound::Play("错误");
  WordAlertView::Instance()->Show(MyAppLanguage::Instance()->IsChinese() ? "金币不足"
                                                                         : "Insufficient golds");
}

// --- unlock keys

std::vector<std::string>& TotalGameManager::GetDressUpKeyList() {
  // Once the list holds a key, memory wins over the stored text; while it is empty, each call
  // reads the store again.
  if (!dressUpKeyList.empty()) return dressUpKeyList;
  const std::string text = platform::Prefs::GetString(dressUpSaveKey);
  for (std::size_t start = 0; start < text.size();) {
    // The min turns "no comma left" into the end of the text, so a last key without a comma is
    // still taken. Empty pieces are skipped: "a,,b" gives "a" and "b".
    std::size_t comma = std::min(text.find(',', start), text.size());
    if (comma > start) dressUpKeyList.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return dressUpKeyList;
}

// The stored list is separated by ",", so a key must not contain one. A known key returns without
// saving; a new one saves the whole state, not just the keys.
void TotalGameManager::AddDressUpKey(const std::string& dressUpKey) {
  std::vector<std::string>& keys = GetDressUpKeyList();
  if (std::ranges::find(keys, dressUpKey) != keys.end()) return;
  keys.push_back(dressUpKey);
  Save();
}

bool TotalGameManager::IsDressUpItemUnLock(std::string_view dressUpKey) {
  const std::vector<std::string>& keys = GetDressUpKeyList();
  return std::ranges::find(keys, dressUpKey) != keys.end();
}

std::string TotalGameManager::DressUpKeyText() const {
  std::string text;
  for (const std::string& key : dressUpKeyList) text += key + ",";
  return text;
}

void TotalGameManager::SaveDressUpKeyList() {
  platform::Prefs::SetString(dressUpSaveKey, DressUpKeyText());
}

// Only the stored text goes: the list in memory still unlocks its items, and the next Save writes
// it back.
void TotalGameManager::ClearDressUpSaveData() { platform::Prefs::DeleteKey(dressUpSaveKey); }

void TotalGameManager::ClearSaveData() { platform::Prefs::DeleteAll(); }

// --- the price table

void TotalGameManager::GetDressUpInfo() {
  dressUpInfos.clear();
  try {
    for (const CsvRow& row : MyReadCSV::Read(kPriceTable)) {
      if (row.empty() || row[0].empty()) continue;
      // The throw ends the reading, so rows before the short one stay usable and later ones are
      // missing.
      if (row.size() < 4)
        throw std::runtime_error("a row of " + std::to_string(row.size()) +
                                 " fields, 4 needed: " + row[0]);
      dressUpInfos.push_back({row[0], row[1], row[2], ArrayTools::ToInt(row[3])});
    }
  } catch (const std::exception& e) {
    platform::Log::Error(std::string("csv解析:") + e.what() + " (TotalGameManager.GetDressUpInfo)");
  }
}

template <class Match>
TotalGameManager::DressUpInfo TotalGameManager::FindPrice(Match match) {
  // A table that gave no rows is read again at each lookup. A lookup without a match returns a
  // default DressUpInfo, so callers get no separate sign of failure.
  if (dressUpInfos.empty()) GetDressUpInfo();
  auto it = std::ranges::find_if(dressUpInfos, match);
  return it != dressUpInfos.end() ? *it : DressUpInfo{};
}

TotalGameManager::DressUpInfo TotalGameManager::GetDressUpInfo(std::string_view typeName,
                                                               std::string_view itemName) {
  return FindPrice([&](const DressUpInfo& info) {
    return info.typeName == typeName && info.itemName == itemName;
  });
}

// When several types share an item name, the first row in table order wins.
TotalGameManager::DressUpInfo TotalGameManager::GetDressUpInfo(std::string_view itemName) {
  return FindPrice([&](const DressUpInfo& info) { return info.itemName == itemName; });
}

// --- test keys

void TotalGameManager::Update() {
  using platform::KeyCode;
  using platform::Input::GetKeyDown;
  // At most one key acts per call, W before S before R. The fast time scale stays on after W is
  // released, and S sets it back to 1.
  if (GetKeyDown(KeyCode::W))
    platform::Time::SetTimeScale(kFastTimeScale);
  else if (GetKeyDown(KeyCode::S))
    platform::Time::SetTimeScale(1);
  else if (GetKeyDown(KeyCode::R))
    MySceneLoader::ReStart();
}

TotalGameManager* CreateTotalGameManager(platform::Transform* parent) {
  platform::GameObject* start = platform::GameObject::Create("Start", parent);
  auto* tgm = start->AddComponent<TotalGameManager>();
  start->AddComponent<DontDestoryGO>();
  return tgm;
}

}  // namespace game
