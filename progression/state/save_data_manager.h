// An earlier, self-standing progress store that no path of the game reaches (the central game
// state holds the live progress); scene content may place it. It keeps gold coins, diamonds, two
// item counts, three owned facilities (the slide, the rest area, the water bed) and nine upgrade
// records in the stored settings, refreshes the scene's coin counters and offers debug
// operations. `SaveData` beside it counts plays of seven levels.
//
//   SaveDataManager* store = SaveDataManager::Instance();   // placed, found, or the template's
//   if (store->IsGoldCoinsEnough(price)) store->GoldReduce(price);   // strictly more than price
//   store->Save();                                          // nothing saves on its own
//
// Stored keys: "golds", "diamondNum", "item1Num", "item2Num" (ints), "huaTiGet", "xiuXiQuGet",
// "shuiChuangGet" (1 or 0; set when above 0) and "renWuDatas" ("1" or "0" per record, each
// followed by ","). `Load` reads nothing while "golds" is absent and never reads the item counts;
// a "renWuDatas" text with fewer parts leaves the records past its end not owned. The amounts
// change held at the int range, so a stored amount at its edge cannot overflow.
//
// The counters show the central game state's amounts, not this store's: a refresh only asks the
// scene's `GoldCoinDisplay` and `GoldCoinDisplay2`, when present, to update.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/event/event.h"

namespace game {

class ViewItemDisplay;

// One facility upgrade.
struct RenWuData {
  int index = 0;
  int price = 10;
  bool isOwn = false;
  bool isLock = false;
  std::string lockInfo;  // why it is locked
};

// Play counts of levels 1 to 7.
struct SaveData {
  int lv1Count = 0;
  int lv2Count = 0;
  int lv3Count = 0;
  int lv4Count = 0;
  int lv5Count = 0;
  int lv6Count = 0;
  int lv7Count = 0;

  // The count of level 1 to 7; any other level 0.
  int GetCount(int levelIndex) const;
  bool IsNewLevel(int levelIndex) const { return GetCount(levelIndex) <= 0; }
  // A level (1-7) never played, drawn uniformly; -1, logged, when every level was played.
  int GetRandomNewLevel() const;
  bool AllLevelIsFinish() const;
};

class SaveDataManager : public platform::Behaviour {
  COMPONENT(SaveDataManager, platform::Behaviour)
 public:
  static constexpr std::string_view kTemplate = "SaveDataManager";
  static constexpr int kRecordCount = 9;
  // The records of the upgrades: slide 7; water bed 1, 4, 5; rest area 3, 6.
  static constexpr int kSlideRecord = 7;
  static constexpr std::array<int, 3> kWaterBedRecords{1, 4, 5};
  static constexpr std::array<int, 2> kRestAreaRecords{3, 6};

  SaveDataManager();
  SaveDataManager(const SaveDataManager&) = default;

  int golds = 0;
  int diamondNum = 0;
  int EarnGolds = 0;    // earned in this run, never stored
  int EarnDiamond = 0;  // earned in this run, never stored
  int item1Num = 0;
  int item2Num = 0;
  bool huaTiGet = false;       // the slide
  bool xiuXiQuGet = false;     // the rest area
  bool shuiChuangGet = false;  // the water bed
  std::vector<RenWuData> renWuDatas;
  platform::Ref<ViewItemDisplay> goldIsNotEnoughView;
  platform::Ref<ViewItemDisplay> goldConfirmView;
  platform::Event<> finEvent;

  // The live instance; else the first in the loaded scenes; else the component of the template
  // "SaveDataManager" (never placed; loaded from the store at its first use); else none, logged.
  static SaveDataManager* Instance();

  void Load();
  void Save();
  // Deletes every stored setting of the application.
  void CLearData();
  // Locks the records of the facilities not owned (and unlocks those of the owned ones).
  void UpdateRenWuData();

  int GetGoldCoins() const { return golds; }
  // True when value is strictly below the amount.
  bool IsGoldCoinsEnough(int value) const { return value < golds; }
  void GoldAdd(int value);
  void GoldReduce(int value);
  void DiamondAdd(int value);
  void DiamondReduce(int value);
  void EarnGoldAdd(int value) { EarnGolds += value; }
  void EarnDiamondAdd(int value) { EarnDiamond += value; }
  void UpdateGoldsValue(bool isAnim);

  // Debug: add 100 or set 0, then refresh.
  void AddGold100();
  void ClearGold();
  void AddDiamond100();
  void ClearDiamond();

  void SetHuaTiGet(bool value);
  void SetXiuXiQuGet(bool value);
  void SetShuiChuangGet(bool value);
  bool GetHuaTiGet() const { return huaTiGet; }
  bool GetXiuXiQuGet() const { return xiuXiQuGet; }
  bool GetShuiChuangGet() const { return shuiChuangGet; }

  void ShowGoldIsNotEnoughView();
  void ShowGoldCinfirmView();

  int GetSellingPrice(const std::string& /*itemName*/) const { return 0; }
  int GetPurchasePrice() const { return 0; }
  void GoldFinishAdd() {}
  void GoldFinishAdd2() {}
  void Play() {}
  void Finish() { finEvent.Invoke(); }

 protected:
  void Awake() override;

 private:
  void SetLocked(int record, bool locked);

  static inline platform::Ref<SaveDataManager> instance_;
  static inline platform::Ref<SaveDataManager> fromTemplate_;  // the template's, once loaded
};

}  // namespace game
