// The food truck level "Lv3" played through to its till with a committed input script
// (content/game/food_truck_scene.h, tests/data/scripts/lv3_till.input), fed frame by frame as the
// runner feeds it: delivered as in lv3.input, then "ToTill", six customers served as the button
// shows, the level's victory and its next button to "Map"; the coins of both stored.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/input_script.h"
#include "content/scenes.h"
#include "levels/food_truck/shou_kuan_game.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/io/store.h"
#include "progression/customer/end_views.h"
#include "tests/support/platform/test_world.h"

namespace {

using namespace platform;

class Lv3TillScript : public test_support::WorldTest {};

TEST_F(Lv3TillScript, TheDeliveredTruckServesSixAndTheVictoryLeadsToTheMap) {
  auto script = app::InputScript::Load(std::filesystem::path(TESTS_SOURCE_DIR) /
                                       "data/scripts/lv3_till.input");
  ASSERT_TRUE(script) << script.error();
  content::RegisterScenes(world());
  world().scenes().LoadScene("Lv3");
  bool victory = false;
  for (int frame = 1; frame <= 3300; ++frame) {
    script->Feed(frame);
    StepFrames(1);
    if (frame == 1100) {
      ASSERT_NE(FindObjectOfType<game::ShouKuanGame>(), nullptr) << "the till stage is open";
    }
    if (frame == 3140) {
      auto* till = FindObjectOfType<game::ShouKuanGame>();
      ASSERT_NE(till, nullptr);
      EXPECT_EQ(till->game6Score, 6);
      EXPECT_FALSE(till->isPlaying);
      victory = game::VictoryView::Instance() &&
                game::VictoryView::Instance()->gameObject()->activeInHierarchy();
      EXPECT_EQ(Prefs::GetInt("goldCoin"), 2000 + 100 + 120);  // saved by the till's end
    }
  }
  EXPECT_TRUE(victory);
  EXPECT_EQ(log.Count("play sound:通关"), 1);
  for (int i = 0; i < 600 && world().scenes().activeScene()->name() != "Map"; ++i) StepFrames();
  EXPECT_EQ(world().scenes().activeScene()->name(), "Map");
}

}  // namespace
