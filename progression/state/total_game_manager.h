// The central game state: the one component that holds the player's progress for the whole run
// (both coin currencies, passed jobs and the player level, the three current tasks, the unlock
// keys, the current job's cars and demand) and the dress-up price table.
//
//   TotalGameManager* tgm = TotalGameManager::Instance();   // none when no scene made one
//   if (!tgm->IsGoldCoinsEnough(price)) tgm->GoldCoinsIsNotEnough();
//   else { tgm->GoldReduce(price); tgm->AddDressUpKey(key); }   // adding a key saves
//
// It sits on the start scene's kept object ("Start", with a `DontDestoryGO`: see
// `CreateTotalGameManager`). At creation it takes the instance when there is none and reads the
// stored settings (every copy reads; the keep-alive component then removes a second copy).
// Stored keys: "chapterIndex", "levelIndex", "passChapterIndexMax", "passLevelIndexMax" (-1
// when absent), "GamePassTime", "starCount_0".."starCount_29" (floats), "goldCoin" and
// "goldCoin2" (2000 and 30, written at once on first start), "RenWuInfoSaveKey0".."2" (task
// texts), the unlock list under `dressUpSaveKey` (every key followed by ",") and the last
// saved-picture slot per chapter ("LastSaveImageName_ChapterIndex_" + chapter).
//
// Progress changes in memory only; `Save` writes all of it as one batch, on the occasions the
// callers choose (the hub opening, a new unlock key, a passed chapter level, the level map).
// Coins may go below zero; additions saturate at the int range. The player level is derived
// from `GamePassTime` and never stored.
//
// Test keys, every frame: W sets the time scale to 10, else S sets 1, else R reloads the scene.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/services/dress_up_seam.h"
#include "platform/core/component.h"
#include "platform/image/sprite_source.h"
#include "progression/state/ren_wu_info.h"

namespace platform {
class Transform;
}

namespace game {

class TotalGameManager : public platform::Behaviour {
  COMPONENT(TotalGameManager, platform::Behaviour)
 public:
  // One row of the price table.
  struct DressUpInfo {
    std::string typeName;
    std::string itemName;
    std::string description;
    int price = 0;
  };

  static constexpr int kScoreCount = 30;
  static constexpr int kTaskKeyCount = 3;
  static constexpr int kMaxLevel = 4;
  static constexpr std::string_view kPriceTable = "/ConstData/fuzhuangprice.csv";

  int carIndex = 3;       // the car served in the current job
  int carIndex_need = 3;  // the car the current customer wants
  int laoBanIndex = 0;    // the shop-owner figure of the hub
  bool isPassLevel = false;
  int starCountTarget = 0;                   // of the current demand
  std::vector<std::string> xuQiuType0Value;  // demanded food items (object names)
  std::vector<std::string> xuQiuType1Value;  // demanded truck parts (object names)
  std::vector<RenWuInfo> currentRenWuInfos;  // the current tasks, at most three
  bool openAllLevel = false;
  int chapterIndex = 0;
  int levelIndex = 0;
  int GamePassTime = 0;  // passed customer jobs
  int passChapterIndexMax = 0;
  int passLevelIndexMax = -1;
  int goldCoin = 0;
  int goldCoin2 = 0;
  std::vector<float> scoreArray = std::vector<float>(kScoreCount);
  std::vector<std::string> spriteNameArray;  // pictures loaded at creation
  std::vector<platform::SpriteRef> spriteArray;
  bool isTest = false;  // reward offers grant without an advert
  std::vector<DressUpInfo> dressUpInfos;
  std::vector<std::string> dressUpKeyList;
  std::string dressUpSaveKey = "dressUpSaveKey";

  static inline platform::Ref<TotalGameManager> instance;

  // Makes a detached dress-up item record (on no object) named by type and item; filled in by
  // the salon's library when it loads (none until then).
  using DressUpItemMaker = std::unique_ptr<DressUpItemMarker> (*)(std::string_view typeName,
                                                                  std::string_view itemName);
  static inline DressUpItemMaker dressUpItemMaker = nullptr;

  // The stored instance while it lives, else the first one in the loaded scenes (then stored);
  // none when there is none (a scene opened directly).
  static TotalGameManager* Instance();
  // The same; when there is none, the warning "<Type> on '<object>': no game state, <what>
  // skipped" for the caller `who`.
  static TotalGameManager* InstanceFor(const platform::Component& who, std::string_view what);

  // The player level, 0 to 4: one per passed job, capped.
  int level() const;
  // Progress of the level bar within the level: each level spans one job, so always 0.
  float levelJinDu() const { return 0; }
  // The highest car a customer may want: min(level, 3).
  int GetMaxCarIndex() const;
  // The passed jobs as stored (what loading reads into `GamePassTime`): for a scene that is built
  // before the game state it creates has loaded.
  static int StoredPassTime();

  void Save();

  // --- jobs and tasks (none of these saves)
  // The end of a customer job: every task in order, then one more passed job when passed.
  void GameOver(bool isPass, bool isPassPerfect, int goldsSpend, int keRenNum);
  void AddGuKeNum(int keRenNum);
  void Pass1Time();
  // Test operations: the first pass count of the next or previous level (0 to 4).
  void LevelUp();
  void LevelReduce();

  // --- gold (no checks, no floor: buyers test IsGoldCoinsEnough first)
  int GetGoldCoins() const { return goldCoin; }
  bool IsGoldCoinsEnough(int value) const { return goldCoin >= value; }
  // Adds, refreshes the counter with animation and reports the amount to every task.
  void GoldAdd(int value);
  // The same, refreshing the counter with its floating word.
  void GoldAddWithWord(int value);
  void GoldAddAndNoUpdate(int value);
  void GoldReduce(int value);
  void GoldUpdateValue() { UpdateValue(true); }
  // Refreshes the gold counter when the scene has one; never makes one.
  void UpdateValue(bool withAnim);
  // The second currency: the same without task reports.
  int GetGoldCoins2() const { return goldCoin2; }
  bool IsGoldCoinsEnough2(int value) const { return goldCoin2 >= value; }
  void GoldAdd2(int value);
  void GoldAddAndNoUpdate2(int value);
  void GoldReduce2(int value);
  void GoldUpdateValue2() { UpdateValue2(true); }
  void UpdateValue2(bool withAnim);
  // After a refused purchase: the sounds "星星不足" and "错误", then the alert "金币不足"
  // ("Insufficient golds" in English).
  void GoldCoinsIsNotEnough();

  // --- unlock keys (a key holds no ",")
  // Adds the key and saves; a key already there changes nothing.
  void AddDressUpKey(const std::string& dressUpKey);
  // Exact, case-sensitive membership.
  bool IsDressUpItemUnLock(std::string_view dressUpKey);
  // The list; while empty it is read again from the stored text.
  std::vector<std::string>& GetDressUpKeyList();
  void SaveDressUpKeyList();
  // Deletes the stored list (the list in memory stays).
  void ClearDressUpSaveData();
  // Deletes every stored setting of the game.
  void ClearSaveData();

  // --- the price table
  // Reads the table again. A row with fewer than four fields stops the reading with the log
  // "csv解析:" + the error; the rows read before it stay.
  void GetDressUpInfo();
  // The first row of that type and item (exact); else a new empty row of price 0, not added.
  // While the table yields no row, every lookup reads it again.
  DressUpInfo GetDressUpInfo(std::string_view typeName, std::string_view itemName);
  DressUpInfo GetDressUpInfo(std::string_view itemName);

  // --- chapters and levels (six chapters of five levels; flat index level + chapter x 5).
  // A chapter outside 0-5 or a flat index outside 0-29 answers 0 or false, logged.
  static constexpr int kChapterCount = 6;
  static constexpr int kLevelsPerChapter = 5;
  static int GetArrayIndex(int chapter, int level) { return level + chapter * kLevelsPerChapter; }
  // Of the current chapter and level.
  int GetArrayIndex() const;
  int GetBestItemIndex() const { return GetArrayIndex(); }
  // 20 with `openAllLevel`, else the chapter's five scores summed.
  float GetStarCount(int chapter) const;
  float GetStarCount(int chapter, int level) const;
  // Level 0, `openAllLevel`, or a score above 0 at the level or the one before.
  bool IsLevelOpen(int flat) const;
  // 99 (all) for a chapter before `passChapterIndexMax` - 1, else `passLevelIndexMax` + 1.
  int OpenLevelIndex(int chapter) const;
  // The leading scores above 0 (30 when all).
  int GetPassLevelCountIndex() const;
  // The current level passed: the frontier moves when it is reached (the last level of a
  // chapter opens the next one), a better score is kept, the level's achievements are checked
  // (`isPassLevel`) and everything is saved.
  void PassLevel(float score);
  // 95 and above 4 "完美", 86-94 3 "超赞", 71-85 2 "可口", 50-70 1 "一般", below 50 0 "失败".
  static int GetPingJiaLevel(int score);
  static std::string GetPingJiaStr(int score);
  // Detached dress-up records from the salon's maker (none without it, logged).
  using DressUpItems = std::vector<std::unique_ptr<DressUpItemMarker>>;
  // One cell of the outfit table: item numbers split at "、" and ",", empties dropped; each
  // whole decimal number N gives the item typeName + "_" + (N - 1), in order; others skipped.
  static DressUpItems GetDressUpDataItems(std::string_view typeName, std::string_view idValues);
  // The level's best and worst outfits: "/ConstData/fuzhuang.csv" row flat + 1, columns 3 to 12
  // (best, worst) of "lianyiqun", "yifu", "toufa", the accessories "xianglian", "erhuan" and
  // "toushi" from one cell, and "xie". A missing row or column logs "csv解析:" + the error and
  // keeps the items made before it.
  static void GetBestArray(int chapter, int level, DressUpItems& bestArray,
                           DressUpItems& worstArray);
  // "/ConstData/dangao.csv" row `level` (-1: `levelIndex`), column 12 in Chinese, else 13; ""
  // with an error line when the table lacks it.
  std::string GetTitle(int level) const;
  // "<levelIndex / 6 + 1>-<levelIndex % 6 + 1> " + the title of `levelIndex` (the argument is
  // not read).
  std::string GetTitle2(int level) const;
  // The next saved-picture name of the current chapter: "image<chapter>_<slot>", the slot
  // stored under "LastSaveImageName_ChapterIndex_<chapter>"; chapters 1 and 3 have one slot,
  // the others two, used in turn.
  std::string GetSaveImageName() const;

  // --- labels
  std::string GetShouCangTxt() const { return "完成任务开箱获得"; }
  std::string GetItemLockTxt() const { return "提升等级解锁"; }
  int GetChengJiuStatus(int /*index*/) const { return 0; }

  // The stored key of task position i ("RenWuInfoSaveKey" + i).
  static std::string TaskKey(int i);
  static std::string ScoreKey(int i);

 protected:
  void Awake() override;
  void Update() override;

 private:
  // Moves the chapter frontier for a pass of (chapter, level) when the pass reaches it.
  void MoveFrontier(int chapter, int level);
  void Load();
  void LoadImage();
  void ReportToTasks(bool isPass, bool isPassPerfect, int goldsSpend, int keRenNum);
  void SetPassTimeForLevel(int targetLevel);
  std::string DressUpKeyText() const;
  template <class Match>
  DressUpInfo FindPrice(Match match);
};

// The start scene's kept object "Start" carrying a `TotalGameManager` and a `DontDestoryGO`
// (in that order, so a second copy still loads before it is removed), under `parent` (none: a
// root object). Call it inside a scene build or from a test.
TotalGameManager* CreateTotalGameManager(platform::Transform* parent = nullptr);

}  // namespace game
