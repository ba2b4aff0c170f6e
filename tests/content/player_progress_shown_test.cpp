// What the game shows of stored progress when it starts again: the player level is the same
// number on the hub's level button and on the food-truck level's corner badge (also while the
// till runs), and one badge at a time shows it as it goes up; only a player who has passed no job
// yet is given car 0 by the first scene; later the hub draws the wanted car from the stored last
// one.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "content/scenes.h"
#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/io/store.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/draw_order.h"
#include "platform/ui/graphics/text.h"
#include "progression/customer/coin_payout.h"
#include "progression/state/total_game_manager.h"
#include "tests/support/platform/media_fakes.h"
#include "tests/support/platform/test_world.h"

namespace content {
namespace {

using namespace platform;
using game::TotalGameManager;

class PlayerProgressShownTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    Prefs::SetInt("Privacy consent", 1);  // consented in an earlier run
    RegisterScenes(world());
  }
  void TearDown() override {
    Screen::SetSize(1920, 1080);  // process-wide: the next test's screen
    WorldTest::TearDown();
  }
  void Open(const std::string& scene) {
    world().scenes().LoadScene(scene);
    StepFrames(3);
  }
  // The text of the one active badge among the children of `badges`.
  static std::string ShownBadge(const std::string& badges) {
    GameObject* parent = GameObject::Find(badges);
    if (!parent) return "no " + badges;
    std::string shown;
    for (int i = 0; i < parent->transform()->childCount(); ++i) {
      Transform* badge = parent->transform()->GetChild(i);
      if (!badge->gameObject()->activeSelf()) continue;
      if (auto* text = badge->gameObject()->GetComponentInChildren<Text>()) shown += text->text();
    }
    return shown;
  }

  test_support::MediaFakes fakes;
};

TEST_F(PlayerProgressShownTest, EveryBadgeShowsTheLevelAsTheHubDoes) {
  for (int passed : {0, 2, 4}) {
    SCOPED_TRACE("passed jobs " + std::to_string(passed));
    Prefs::SetInt("GamePassTime", passed);
    Open("Start");
    TotalGameManager* tgm = TotalGameManager::Instance();
    ASSERT_NE(tgm, nullptr);
    tgm->GamePassTime = passed;  // kept from an earlier round of this loop otherwise
    const std::string level = "Lv " + std::to_string(tgm->level());
    Open("Map");
    EXPECT_EQ(ShownBadge("Canvas_Map/UIPack/LevelBtnView/DengJiBtn"), level);
    Open("Lv3");
    EXPECT_EQ(ShownBadge("Canvas_Lv3/LevelUp/Corner"), level);
  }
}

// The level-up on the food-truck level, read at every frame as it plays: one level badge is
// seen at a time (the corner's old one is gone before the new one grows in the middle, and the
// new one takes its place as it lands), and no badge ever lies over the coin counter under the
// corner, on a 16:9, a 4:3 and a 21:9 screen.
TEST_F(PlayerProgressShownTest, TheLevelUpShowsOneBadgeAtATimeAndNoneOverTheCoins) {
  for (const Vector2 screen : {Vector2{1920, 1080}, Vector2{1024, 768}, Vector2{3440, 1440}}) {
    SCOPED_TRACE(std::to_string(int(screen.x)) + " x " + std::to_string(int(screen.y)));
    Screen::SetSize(int(screen.x), int(screen.y));
    Prefs::SetInt("GamePassTime", 0);
    Open("Start");
    TotalGameManager::Instance()->GamePassTime = 0;
    Open("Lv3");
    auto* levelUp = FindObjectOfType<game::LevelUpAnim>();
    GameObject* coins = GameObject::Find("Canvas_Lv3/GoldCounter");
    ASSERT_TRUE(levelUp && coins);
    const Rect coinBox = RectOf(coins)->worldBox();
    ASSERT_EQ(ShownBadge("Canvas_Lv3/LevelUp/Corner"), "Lv 0");
    levelUp->Anim(0, 1);
    std::set<std::string> seenAlone;
    for (int frame = 0; frame <= 200; ++frame) {
      StepFrames(1);
      std::vector<const Graphic*> badges;
      for (const DrawItem& item : CollectDrawList().items)
        if (item.alpha >= 0.05f && item.graphic->gameObject()->name().starts_with("Badge"))
          badges.push_back(item.graphic);
      ASSERT_LE(badges.size(), 1u) << "frame " << frame << ": two badges seen";
      for (const Graphic* badge : badges) {
        const Rect box = RectOf(badge->gameObject())->worldBox();
        const float w = std::min(box.xMax(), coinBox.xMax()) - std::max(box.xMin(), coinBox.xMin());
        const float h = std::min(box.yMax(), coinBox.yMax()) - std::max(box.yMin(), coinBox.yMin());
        EXPECT_FALSE(w > 0.5f && h > 0.5f) << "frame " << frame << ": a badge over the coins";
        seenAlone.insert(badge->gameObject()->GetComponentInChildren<Text>()->text());
      }
    }
    EXPECT_EQ(seenAlone, (std::set<std::string>{"Lv 0", "Lv 1"}));
    EXPECT_EQ(ShownBadge("Canvas_Lv3/LevelUp/Corner"), "Lv 1");
  }
}

struct FirstSceneCase {
  const char* what;
  int passed;     // stored jobs passed; -1: nothing stored at all
  int wantedCar;  // the wanted car once "Start" is built
};

void PrintTo(const FirstSceneCase& c, std::ostream* out) { *out << c.what; }

class FirstSceneWantedCarTest : public PlayerProgressShownTest,
                                public ::testing::WithParamInterface<FirstSceneCase> {};

TEST_P(FirstSceneWantedCarTest, OnlyAPlayerWithNoJobPassedIsGivenCarZero) {
  if (GetParam().passed >= 0) Prefs::SetInt("GamePassTime", GetParam().passed);
  Open("Start");
  ASSERT_NE(TotalGameManager::Instance(), nullptr);
  EXPECT_EQ(TotalGameManager::Instance()->carIndex_need, GetParam().wantedCar);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, FirstSceneWantedCarTest,
    ::testing::Values(FirstSceneCase{"the very first start", -1, 0},
                      FirstSceneCase{"no job passed yet", 0, 0},
                      // The hub draws from the stored last car; the scene leaves the code's value.
                      FirstSceneCase{"after a passed job", 1, 3}),
    [](const ::testing::TestParamInfo<FirstSceneCase>& info) {
      return std::to_string(info.index);
    });

TEST_F(PlayerProgressShownTest, AfterARestartTheHubDrawsFromTheStoredLastCar) {
  Prefs::SetInt("GamePassTime", 1);
  Prefs::SetInt("LastCarIndex", 0);  // the hub showed car 0 wanted last
  Open("Start");
  Open("Map");
  EXPECT_TRUE(log.Contains("lastCarIndex:0,addIndex:1,carIndex_need:1"));
  EXPECT_EQ(TotalGameManager::Instance()->carIndex_need, 1);
  EXPECT_EQ(Prefs::GetInt("LastCarIndex", -1), 1);
}

}  // namespace
}  // namespace content
