// Achievements over a fixture table: the finishing step (new bests only, thresholds, rows counted
// from the table's first line, the English titles), the panel's list and mark, and the claim
// (coins at once and stored with the claim, the counter a second later).
#include "progression/rewards/achievements.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/recorder.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"
#include "platform/io/sqlite_store.h"
#include "platform/io/store.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/text.h"
#include "progression/coins/coin_counters.h"
#include "progression/state/total_game_manager.h"
#include "tests/support/platform/media_fakes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace {
using namespace platform;
using game::ChengJiuCtrl;
using game::ChengJiuItem;
using game::TotalGameManager;
namespace ui = test_support::ui;

// Row 0 has no title; rows 1 and 2 belong to level 3 (thresholds 2 and 3; row 2 has no English
// title); row 3 is another level's.
constexpr const char* kTable =
    ",10,3,1,,\r\n"
    "三A,100,3,2,,Three A\r\n"
    "三B,200,3,3,,\r\n"
    "四,50,4,1,,Four\r\n";

class AchievementsTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    world().resources().AddText("ConstData/chengjiu", kTable);
    Prefs::SetInt("MyAppLanguage", 1);  // Chinese
  }
  // The rows whose finish key is stored, with their display values.
  static std::vector<std::string> Finished() {
    std::vector<std::string> out;
    for (int row = 0; row < 4; ++row)
      if (Prefs::HasKey(ChengJiuCtrl::FinishKey(row)))
        out.push_back(std::to_string(row) + ":" +
                      std::to_string(Prefs::GetInt(ChengJiuCtrl::DisplayKey(row), -1)));
    return out;
  }
};

TEST_F(AchievementsTest, OnlyANewBestFinishesAndEachRowOnce) {
  struct Step {
    int level;
    float stars;
    bool recorded;
    float best;
    std::vector<std::string> finished;
  };
  const std::vector<Step> steps{
      {3, 0, true, 0, {}},             // a first result is recorded, however low
      {3, 0, false, 0, {}},            // equal: not recorded
      {3, 2.5f, true, 2.5f, {"1:0"}},  // row 1 only; the titleless row 0 counts as a row
      {3, 2.5f, false, 2.5f, {"1:0"}},
      {3, 3, true, 3, {"1:0", "2:0"}},
      {3, 1, false, 3, {"1:0", "2:0"}},  // below the best
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.stars);
    EXPECT_EQ(ChengJiuCtrl::ChengJiuFinish(s.level, s.stars), s.recorded);
    EXPECT_EQ(Prefs::GetFloat("LevelFinish_3"), s.best);
    EXPECT_EQ(Finished(), s.finished);
  }
  Prefs::SetInt(ChengJiuCtrl::DisplayKey(1), 1);  // claimed: a later best leaves it alone
  ChengJiuCtrl::ChengJiuFinish(3, 5);
  EXPECT_EQ(Finished(), (std::vector<std::string>{"1:1", "2:0"}));
}

TEST_F(AchievementsTest, InEnglishARowWithoutAnEnglishTitleNeverFinishes) {
  Prefs::SetInt("MyAppLanguage", 0);
  EXPECT_TRUE(ChengJiuCtrl::ChengJiuFinish(3, 3));
  EXPECT_EQ(Finished(), (std::vector<std::string>{"1:0"}));
}

TEST_F(AchievementsTest, MalformedRowsAreLoggedAndNeverFinish) {
  world().resources().AddText("ConstData/chengjiu",
                              "短,10,3\r\n坏,x,three,2,,Bad\r\n好,20,3,1,,Good\r\n");
  EXPECT_TRUE(ChengJiuCtrl::ChengJiuFinish(3, 3));
  EXPECT_FALSE(Prefs::HasKey(ChengJiuCtrl::FinishKey(0)));
  EXPECT_FALSE(Prefs::HasKey(ChengJiuCtrl::FinishKey(1)));
  EXPECT_TRUE(Prefs::HasKey(ChengJiuCtrl::FinishKey(2)));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "row 0 of the achievements has 3 fields"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "row 1 of the achievements has no number"));
  const std::vector<game::ChengJiuRow> rows = game::ChengJiuRow::ReadTable();
  EXPECT_EQ(rows[1].coin, 0);  // a reward that is no integer pays nothing
}

// The panel over the fixture table: row 1 finished and unclaimed, row 3 claimed, row 2 locked.
class AchievementPanelTest : public AchievementsTest {
 protected:
  void SetUp() override {
    AchievementsTest::SetUp();
    Prefs::SetInt(ChengJiuCtrl::FinishKey(1), 1);
    Prefs::SetInt(ChengJiuCtrl::DisplayKey(1), 0);
    Prefs::SetInt(ChengJiuCtrl::FinishKey(3), 1);
    Prefs::SetInt(ChengJiuCtrl::DisplayKey(3), 1);
    world().resources().RegisterTemplate("Test/ChengJiuItem", [] {
      RectTransform* root = ui::Rect("Entry", nullptr, {0, 0}, {400, 100});
      auto* item = root->gameObject()->AddComponent<ChengJiuItem>();
      item->huiSeImg = ui::Rect("Grey", root);
      item->titleTxt = ui::Text("Title", root, "");
      item->coinPack = ui::Rect("Reward", root);
      item->coinTxt = ui::Text("Coins", item->coinPack.get(), "");
      item->btn = ui::Rect("Claim", root)->gameObject()->AddComponent<Button>();
      return root->gameObject();
    });
    Open();
  }
  void Open() {
    panel = Build([&] {
      game::CreateTotalGameManager();
      Canvas* canvas = ui::ScreenCanvas();
      auto* counter =
          ui::Rect("Counter", canvas)->gameObject()->AddComponent<game::GoldCoinDisplay>();
      counter->valueTxt = ui::Text("Count", counter, "0");
      auto* p = ui::Rect("Panel", canvas)->gameObject()->AddComponent<ChengJiuCtrl>();
      p->prefab = world().resources().LoadTemplate("Test/ChengJiuItem");
      p->contentTran = ui::Rect("List", p);
      p->chengJiuNewMark = ui::Rect("New", canvas);
      p->jinBiPos = counter->transform();
      return p;
    });
    StepFrames(2);
    tgm = TotalGameManager::Instance();
  }
  std::vector<ChengJiuItem*> Items() const {
    std::vector<ChengJiuItem*> out;
    for (Transform* t : panel->contentTran->children())
      out.push_back(t->gameObject()->GetComponent<ChengJiuItem>());
    return out;
  }
  static bool Shown(const Component* c) { return c->gameObject()->activeSelf(); }

  test_support::MediaFakes fakes;
  ChengJiuCtrl* panel = nullptr;
  TotalGameManager* tgm = nullptr;
};

TEST_F(AchievementPanelTest, TheListPutsUnclaimedFirstAndShowsEachState) {
  const std::vector<ChengJiuItem*> items = Items();
  ASSERT_EQ(items.size(), 3u);  // the titleless row is not listed
  struct Want {
    int index;
    const char* title;
    bool grey, claim, reward;
  };
  const Want wants[] = {{1, "三A", false, true, true},    // unclaimed, on top
                        {2, "三B", true, false, true},    // locked: the reward keeps its state
                        {3, "四", false, false, false}};  // claimed
  for (std::size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(wants[i].title);
    EXPECT_EQ(items[i]->index, wants[i].index);
    EXPECT_EQ(items[i]->titleTxt->text(), wants[i].title);
    EXPECT_EQ(Shown(items[i]->huiSeImg.get()), wants[i].grey);
    EXPECT_EQ(Shown(items[i]->btn.get()), wants[i].claim);
    EXPECT_EQ(Shown(items[i]->coinPack.get()), wants[i].reward);
  }
  EXPECT_EQ(items[0]->coinTxt->text(), "x100");
  EXPECT_TRUE(Shown(panel->chengJiuNewMark.get()));
  panel->Hide();
  EXPECT_FALSE(Shown(panel->chengJiuNewMark.get()));
}

TEST_F(AchievementPanelTest, AClaimPaysAtOnceAndRefreshesTheCounterASecondLater) {
  ChengJiuItem* item = Items().at(0);
  const std::string before = GameObject::Find("Canvas/Counter/Count")->GetComponent<Text>()->text();
  item->Click();
  EXPECT_EQ(tgm->goldCoin, 2100);
  EXPECT_EQ(Prefs::GetInt(ChengJiuCtrl::DisplayKey(1)), 1);
  EXPECT_EQ(Prefs::GetInt("goldCoin"), 2100);  // saved with the claim
  EXPECT_FALSE(Shown(item->btn.get()));
  EXPECT_FALSE(Shown(item->coinPack.get()));
  Advance(0.9);
  EXPECT_EQ(before, "2000");
  EXPECT_EQ(GameObject::Find("Canvas/Counter/Count")->GetComponent<Text>()->text(), before);
  EXPECT_EQ(log.Count("play sound:3金币"), 0);
  Advance(0.2);
  EXPECT_EQ(GameObject::Find("Canvas/Counter/Count")->GetComponent<Text>()->text(), "2100");
  EXPECT_EQ(log.Count("play sound:3金币"), 1);
}

class AchievementStoreTest : public AchievementPanelTest {
 protected:
  void SetUp() override {
    Prefs::Use(SqliteStore::Open(TempDir() / "settings.db"));
    AchievementPanelTest::SetUp();
  }
};

TEST_F(AchievementStoreTest, AClaimReopensClaimedWithItsCoins) {
  Items().at(0)->Click();
  Prefs::Use(nullptr);  // the run ends at once
  Prefs::Use(SqliteStore::Open(TempDir() / "settings.db"));
  EXPECT_EQ(Prefs::GetInt("goldCoin"), 2100);
  EXPECT_EQ(Prefs::GetInt(ChengJiuCtrl::DisplayKey(1)), 1);
}

}  // namespace
