// The food truck level (content/food_truck_scene.h) opened directly and played with its committed
// input scripts (tests/content/data/): lv3.txt opens a decoration category and taps its finish,
// delivering the bare truck (20 stars, 100 coins); lv3_fit.txt drags the demanded variants onto
// their slots (the colour through the spray paint) and delivers them (160 stars, 800 coins). Both
// collect and go back to the map. Fed frame by frame as the runner feeds them, and run by the
// runner itself for the pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <utility>

#include "app/input_script.h"
#include "content/food_truck_scene.h"
#include "content/scenes.h"
#include "levels/food_truck.h"
#include "levels/pen_se_game.h"
#include "levels/she_bei_display.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/image/texture.h"
#include "platform/io/store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "progression/total_game_manager.h"
#include "progression/xu_qiu_kuang.h"
#include "tests/app/runner_fixture.h"
#include "tests/support/test_world.h"

namespace {
using namespace platform;

class FoodTruckScript : public test_support::WorldTest {
 protected:
  std::optional<app::InputScript> Script(const char* name) {
    auto script =
        app::InputScript::Load(std::filesystem::path(TESTS_SOURCE_DIR) / "content/data" / name);
    EXPECT_TRUE(script) << script.error();
    if (!script) return std::nullopt;
    return std::move(*script);
  }
  void ToMap() {
    for (int i = 0; i < 600 && world().scenes().activeScene()->name() != "Map"; ++i) StepFrames();
    EXPECT_EQ(world().scenes().activeScene()->name(), "Map");
  }
};

TEST_F(FoodTruckScript, TheBareTruckIsDeliveredPaidCountedAndTheMapFollows) {
  auto script = Script("lv3.txt");
  ASSERT_TRUE(script);
  content::RegisterScenes(world());
  world().scenes().LoadScene("Lv3");
  for (int frame = 1; frame <= 1100; ++frame) {
    script->Feed(frame);
    StepFrames(1);
    if (frame == 1019) {
      // Stored by the level itself, before the map's own save.
      EXPECT_EQ(Prefs::GetInt("goldCoin"), 2100);
      EXPECT_EQ(Prefs::GetInt("GamePassTime"), 1);
    }
  }
  ToMap();
}

TEST_F(FoodTruckScript, TheDemandedVariantsAreFittedDeliveredAndPaid) {
  auto script = Script("lv3_fit.txt");
  ASSERT_TRUE(script);
  content::RegisterScenes(world());
  world().scenes().LoadScene("Lv3");
  for (int frame = 1; frame <= 1740; ++frame) {
    script->Feed(frame);
    StepFrames(1);
    auto* menus = game::Lv5Class2Manager::FindInLoadedScenes();
    if (frame == 420) {
      // The colour goes through the spray paint: the slot hidden while the body is sprayed.
      ASSERT_TRUE(menus && menus->penSeGame);
      EXPECT_TRUE(menus->penSeGame->isPlaying);
      EXPECT_FALSE(menus->cheCtrl->yanSeParent->gameObject()->activeSelf());
    }
    if (frame != 740) continue;
    ASSERT_TRUE(menus);
    EXPECT_FALSE(menus->penSeGame->isPlaying);
    Transform* colour = menus->cheCtrl->yanSeParent.get();
    EXPECT_TRUE(colour->gameObject()->activeSelf());
    EXPECT_FALSE(colour->GetComponent<game::SheBeiDisplay2>()->isFirst);
    EXPECT_TRUE(colour->Find("颜色_4")->gameObject()->activeSelf());
    // Every demand met, each mark right, the end button shown.
    auto* box = game::XuQiuKuangCtrl::Instance();
    ASSERT_EQ(box->targetTranList.size(), 6u);
    for (const auto& icon : box->targetTranList) {
      game::ZhengQueMark* mark = game::XuQiu::MarkUnder(icon->parent());
      ASSERT_NE(mark, nullptr);
      EXPECT_GT(mark->zhengQue->GetComponent<CanvasGroup>()->alpha(), 0.5f)
          << game::XuQiu::SlotKey(icon.get());
    }
    EXPECT_EQ(box->starCount, 20 + 6 * 10 + 80);
    EXPECT_TRUE(game::Lv5GameManager::Instance()->part1EndBtn->gameObject()->activeSelf());
  }
  EXPECT_EQ(game::TotalGameManager::Instance()->goldCoin, 2000 + 160 * 5);
  EXPECT_EQ(Prefs::GetInt("goldCoin"), 2000 + 160 * 5);
  ToMap();
}

class FoodTruckRun : public test_support::RunnerTest {
 protected:
  FoodTruckRun() : RunnerTest("food-truck") {}
};

TEST_F(FoodTruckRun, TheBareTrucksPicturesAreWritten) {
  Play("Lv3", "lv3.txt", 1100, {740, 1010});
  EXPECT_EQ(Prefs::GetInt("goldCoin"), 2100);
  for (int frame : {740, 1010})
    EXPECT_GT(DistinctColours(Picture(frame)), 8u) << "frame " << frame << " is not blank";
}

TEST_F(FoodTruckRun, TheFittedTrucksPicturesAreWritten) {
  Play("Lv3", "lv3_fit.txt", 1740, {168, 420, 740, 1650});
  EXPECT_EQ(Prefs::GetInt("goldCoin"), 2800);
  for (int frame : {168, 420, 740, 1650})
    EXPECT_GT(DistinctColours(Picture(frame)), 8u) << "frame " << frame << " is not blank";
}

}  // namespace
