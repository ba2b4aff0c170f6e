// The earlier save manager and the level play counts: the records as made, one manager per run,
// the three ways to reach it, what loading reads (short and missing texts included), the saved
// text, the strict coin test, the counters' refresh, the draw of a new level and the clearing.
#include "progression/state/save_data_manager.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/io/store.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/text.h"
#include "progression/coins/coin_counters.h"
#include "progression/state/total_game_manager.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace {
using namespace platform;
using game::SaveData;
using game::SaveDataManager;
namespace ui = test_support::ui;

class SaveDataManagerTest : public test_support::WorldTest {
 protected:
  // Build runs the creation hooks once its function returns, so the manager handed back has
  // already settled whether it is the live one and has loaded the stored amounts. Set Prefs before
  // calling this.
  SaveDataManager* Place(const std::string& name = "Store") {
    return Build([&] { return Make(name)->AddComponent<SaveDataManager>(); });
  }
  // Lists the indexes in record order, so tests can compare them with a sorted list.
  static std::vector<int> Owned(const SaveDataManager* store) {
    std::vector<int> out;
    for (const game::RenWuData& r : store->renWuDatas)
      if (r.isOwn) out.push_back(r.index);
    return out;
  }
  static std::vector<int> Locked(const SaveDataManager* store) {
    std::vector<int> out;
    for (const game::RenWuData& r : store->renWuDatas)
      if (r.isLock) out.push_back(r.index);
    return out;
  }
};

TEST_F(SaveDataManagerTest, TheNineRecordsAreMadeWithTheComponent) {
  // Built as a plain object with no scene or hooks, which shows that the records come from
  // construction and not from Load.
  const SaveDataManager made;  // not placed: as the template's component
  ASSERT_EQ(made.renWuDatas.size(), 9u);
  std::vector<int> prices;
  std::vector<std::string> texts;
  for (const game::RenWuData& r : made.renWuDatas) {
    prices.push_back(r.price);
    texts.push_back(r.lockInfo);
    EXPECT_FALSE(r.isOwn);
  }
  EXPECT_EQ(prices, (std::vector<int>{50, 150, 50, 200, 100, 200, 100, 200, 150}));
  // Records 3 and 6 carry the rest area's lock text but start open, because the rest area counts
  // as present until SetXiuXiQuGet(false) is called. The water bed's 1, 4 and 5 and the slide's 7
  // start locked.
  EXPECT_EQ(Locked(&made), (std::vector<int>{1, 4, 5, 7}));
  EXPECT_EQ(texts, (std::vector<std::string>{"", "升级水床", "", "升级休息区", "升级水床",
                                             "升级水床", "升级休息区", "升级滑梯", ""}));
}

TEST_F(SaveDataManagerTest, ASecondManagerRemovesItselfAndTheFirstIsKeptAcrossLoads) {
  // The next scene is empty, so the first manager can still be there after the load only by
  // outliving its own scene.
  AddScene("Next", [] {});
  SaveDataManager* first = Place("First");
  // Ref tests false once its object is destroyed, which is how the removal of the second manager
  // is seen.
  Ref<GameObject> second = Place("Second")->gameObject();
  EXPECT_FALSE(second);
  EXPECT_EQ(SaveDataManager::Instance(), first);
  world().scenes().LoadScene("Next");
  StepFrames(2);
  EXPECT_EQ(SaveDataManager::Instance(), first);
}

TEST_F(SaveDataManagerTest, InstanceIsTheLiveOneThenOneInTheSceneThenTheTemplatesLoadedOnce) {
  SaveDataManager* pending = nullptr;
  // Instance is called inside the build function, when no hook has yet registered a live manager,
  // so it has to fall back on searching the scene.
  SaveDataManager* found = Build([&] {
    pending = Make("NotAwakeYet")->AddComponent<SaveDataManager>();
    return SaveDataManager::Instance();  // before its creation hooks: found in the scene
  });
  EXPECT_EQ(found, pending);
  EXPECT_EQ(SaveDataManager::Instance(), pending);  // now the live one
  // The live manager has to be gone before the template is tried, since both the live one and one
  // in the scene come first.
  Destroy(pending->gameObject());
  StepFrames(1);

  // Stored before the template's first use, so that 70 in golds shows the load took place. The
  // later change to 5 must not reach the manager, or a second call would overwrite amounts changed
  // during play.
  Prefs::SetInt("golds", 70);
  world().resources().RegisterTemplate("SaveDataManager", [] {
    GameObject* go = GameObject::Create("SaveDataManager");
    go->AddComponent<SaveDataManager>();
    return go;
  });
  SaveDataManager* kept = SaveDataManager::Instance();
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->golds, 70);  // loaded at its first use
  Prefs::SetInt("golds", 5);
  EXPECT_EQ(SaveDataManager::Instance(), kept);
  EXPECT_EQ(kept->golds, 70);                               // and only then
  EXPECT_EQ(FindObjectOfType<SaveDataManager>(), nullptr);  // never placed
}

TEST_F(SaveDataManagerTest, WithoutAnyManagerInstanceIsNoneAndLogged) {
  EXPECT_EQ(SaveDataManager::Instance(), nullptr);
  EXPECT_TRUE(log.Contains("no template 'SaveDataManager'"));
}

TEST_F(SaveDataManagerTest, LoadReadsTheAmountsFlagsAndOwnedRecords) {
  struct Row {
    const char* what;
    std::vector<std::pair<std::string, int>> ints;
    const char* records;  // nullptr: absent
    int golds, diamonds;
    std::vector<int> owned, locked;
  };
  // The golds key decides whether anything is read: without it, the stored diamonds and records
  // are ignored. In the text ",,0,x,," the empty parts are dropped first, leaving "0" for record 0
  // and "x" for record 1, and "x" counts as owned. A short text leaves the remaining records
  // unowned. Rows without xiuXiQuGet keep 3 and 6 open, so a missing flag isn't applied as
  // SetXiuXiQuGet(false) would be.
  const std::vector<Row> rows = {
      {"nothing stored", {{"diamondNum", 9}}, "1,1,1,", 0, 0, {}, {1, 4, 5, 7}},
      {"golds only", {{"golds", 30}}, nullptr, 30, 0, {}, {1, 4, 5, 7}},
      {"the slide", {{"golds", 1}, {"huaTiGet", 1}}, "", 1, 0, {}, {1, 4, 5}},
      {"the water bed", {{"golds", 1}, {"diamondNum", 4}, {"shuiChuangGet", 2}}, "", 1, 4, {}, {7}},
      {"the rest area, as created", {{"golds", 1}, {"xiuXiQuGet", 1}}, "", 1, 0, {}, {1, 4, 5, 7}},
      {"first and last", {{"golds", 1}}, "1,0,0,0,0,0,0,0,1,", 1, 0, {0, 8}, {1, 4, 5, 7}},
      {"a short text", {{"golds", 1}}, "1,1,", 1, 0, {0, 1}, {1, 4, 5, 7}},
      {"empty parts dropped", {{"golds", 1}}, ",,0,x,,", 1, 0, {1}, {1, 4, 5, 7}},
      {"a flag at 0", {{"golds", 1}, {"huaTiGet", 0}, {"item1Num", 6}}, "", 1, 0, {}, {1, 4, 5, 7}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Prefs::DeleteAll();
    for (const auto& [key, value] : row.ints) Prefs::SetInt(key, value);
    if (row.records) Prefs::SetString("renWuDatas", row.records);
    // A new manager for each row, because Load changes locks and ownership on top of what the
    // object already holds.
    SaveDataManager store;
    store.Load();
    EXPECT_EQ(store.golds, row.golds);
    EXPECT_EQ(store.diamondNum, row.diamonds);
    EXPECT_EQ(store.item1Num, 0);  // never read back
    EXPECT_EQ(Owned(&store), row.owned);
    EXPECT_EQ(Locked(&store), row.locked);
  }
  // Leaving off the first letter matches both "Error" and "error". Checked after the loop, it
  // covers the odd texts of all rows.
  EXPECT_FALSE(log.Contains("rror"));
}

// The rest area governs records 3 and 6, the slide 7, and the water bed 1, 4 and 5. Losing the
// rest area adds 3 and 6 to the four locked at creation, and each later setter opens only its own
// group.
TEST_F(SaveDataManagerTest, TheFacilitiesLockTheirRecords) {
  SaveDataManager store;
  store.SetXiuXiQuGet(false);
  EXPECT_EQ(Locked(&store), (std::vector<int>{1, 3, 4, 5, 6, 7}));
  store.SetHuaTiGet(true);
  store.SetShuiChuangGet(true);
  EXPECT_EQ(Locked(&store), (std::vector<int>{3, 6}));
  store.SetXiuXiQuGet(true);
  EXPECT_TRUE(Locked(&store).empty());
  EXPECT_TRUE(store.GetHuaTiGet() && store.GetXiuXiQuGet() && store.GetShuiChuangGet());
}

TEST_F(SaveDataManagerTest, SaveWritesTheAmountsTheFlagsAndOneMarkPerRecord) {
  SaveDataManager store;
  store.golds = 12;
  store.diamondNum = 3;
  store.item1Num = 4;
  store.item2Num = 5;
  store.huaTiGet = true;
  store.renWuDatas[0].isOwn = store.renWuDatas[8].isOwn = true;
  store.Save();
  EXPECT_EQ(Prefs::GetInt("golds"), 12);
  EXPECT_EQ(Prefs::GetInt("diamondNum"), 3);
  EXPECT_EQ(Prefs::GetInt("item1Num"), 4);
  EXPECT_EQ(Prefs::GetInt("item2Num"), 5);
  EXPECT_EQ(Prefs::GetInt("huaTiGet"), 1);
  // The default of -1 tells a flag stored as 0 from one that was never written.
  EXPECT_EQ(Prefs::GetInt("xiuXiQuGet", -1), 0);
  EXPECT_EQ(Prefs::GetString("renWuDatas"), "1,0,0,0,0,0,0,0,1,");
  // A second object has nothing owned, so records 0 and 8 can only have come from the stored text.
  SaveDataManager again;
  again.Load();
  EXPECT_EQ(Owned(&again), (std::vector<int>{0, 8}));
  again.CLearData();
  EXPECT_FALSE(Prefs::HasKey("golds"));
  EXPECT_FALSE(Prefs::HasKey("renWuDatas"));
}

TEST_F(SaveDataManagerTest, CoinsAreEnoughOnlyBelowTheAmountAndEveryChangeRefreshesTheCounters) {
  game::TotalGameManager* tgm = nullptr;
  game::GoldCoinDisplay* gold = nullptr;
  game::GoldCoinDisplay2* gems = nullptr;
  SaveDataManager* store = Build([&] {
    tgm = Make("State")->AddComponent<game::TotalGameManager>();
    Canvas* canvas = ui::ScreenCanvas();
    gold = ui::Rect("Gold", canvas)->gameObject()->AddComponent<game::GoldCoinDisplay>();
    gold->valueTxt = ui::Text("Count", gold, "0");
    gems = ui::Rect("Gems", canvas)->gameObject()->AddComponent<game::GoldCoinDisplay2>();
    gems->valueTxt = ui::Text("Count", gems, "0");
    return Make("Store")->AddComponent<SaveDataManager>();
  });
  StepFrames(1);
  store->golds = 40;
  // The comparison is strict: with 40 coins a price of 40 is refused and 39 accepted.
  EXPECT_FALSE(store->IsGoldCoinsEnough(40));
  EXPECT_TRUE(store->IsGoldCoinsEnough(39));
  tgm->goldCoin = 1234;  // the counters show the game state's amounts
  tgm->goldCoin2 = 56;
  // One gold change refreshes both counters, the gems' included. They show 1234 and 56 from the
  // game state, while this store's own total is 45.
  store->GoldAdd(5);
  EXPECT_EQ(store->GetGoldCoins(), 45);
  EXPECT_EQ(gold->valueTxt->text(), "1234");
  EXPECT_EQ(gems->valueTxt->text(), "56");
  store->DiamondReduce(2);
  store->AddGold100();
  store->AddDiamond100();
  store->EarnGoldAdd(7);
  // Gold goes 40 + 5 + 100 = 145, with the 7 earned kept apart in EarnGolds. Diamonds pass through
  // -2 on the way to 98, so an amount isn't stopped at zero.
  EXPECT_EQ(store->golds, 145);
  EXPECT_EQ(store->diamondNum, 98);
  EXPECT_EQ(store->EarnGolds, 7);
  store->ClearGold();
  store->ClearDiamond();
  EXPECT_EQ(store->golds + store->diamondNum, 0);
}

// A damaged or old settings file may hold an amount at the int's edge; a change then stops there.
TEST_F(SaveDataManagerTest, StoredAmountsAtTheIntEdgeChangeWithoutOverflow) {
  Prefs::SetInt("golds", INT_MAX);
  Prefs::SetInt("diamondNum", INT_MIN);
  SaveDataManager* store = Place();
  store->GoldAdd(25);
  store->DiamondReduce(3);
  EXPECT_EQ(store->golds, INT_MAX);
  EXPECT_EQ(store->diamondNum, INT_MIN);
  // INT_MIN has no positive counterpart in an int, so negating it first and then adding would
  // overflow. The subtraction has to be clamped as a whole.
  store->GoldReduce(INT_MIN);  // less a negative amount is more
  store->DiamondAdd(INT_MIN);
  EXPECT_EQ(store->golds, INT_MAX);
  EXPECT_EQ(store->diamondNum, INT_MIN);
  // From the edges, ordinary sums must still be exact: INT_MAX - INT_MAX is 0 and INT_MIN +
  // INT_MAX is -1.
  store->GoldReduce(INT_MAX);
  store->DiamondAdd(INT_MAX);
  EXPECT_EQ(store->golds, 0);
  EXPECT_EQ(store->diamondNum, -1);
}

TEST_F(SaveDataManagerTest, ANewLevelIsDrawnAmongTheUnplayedOnes) {
  EXPECT_EQ(SaveData{}.GetCount(0), 0);
  // Levels are numbered from 1, so GetCount(5) reads the fifth value, 5, and not the 3 after it.
  // Numbers outside 1 to 7 read as 0.
  SaveData counts{2, 0, 1, 0, 5, 3, -1};
  EXPECT_EQ(counts.GetCount(5), 5);
  EXPECT_EQ(counts.GetCount(8), 0);
  EXPECT_TRUE(counts.IsNewLevel(7));
  EXPECT_FALSE(counts.AllLevelIsFinish());
  // A fixed seed makes the draws repeatable. Sixty of them must cover the whole set: levels 2 and
  // 4 with a count of 0, and level 7, whose -1 also counts as unplayed.
  Random::InitState(7);
  std::set<int> drawn;
  for (int i = 0; i < 60; ++i) drawn.insert(counts.GetRandomNewLevel());
  EXPECT_EQ(drawn, (std::set<int>{2, 4, 7}));
  const SaveData played{1, 1, 1, 1, 1, 1, 1};
  EXPECT_TRUE(played.AllLevelIsFinish());
  // With no level left the draw returns -1 and logs it, so a caller has to check before using the
  // result as a level.
  EXPECT_EQ(played.GetRandomNewLevel(), -1);
  EXPECT_TRUE(log.Contains("every level was played"));
}

}  // namespace
