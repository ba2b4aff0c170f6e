// The food truck level (content/food_truck_scene.h) opened directly and played with its committed
// input script (tests/content/data/lv3.txt): a decoration category, its finish, the delivery of
// the bare truck (20 stars, 100 coins), collect, back to the map. Fed frame by frame as the
// runner feeds it, and run by the runner itself for the two pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/input_script.h"
#include "content/food_truck_scene.h"
#include "content/scenes.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/image/texture.h"
#include "platform/io/store.h"
#include "tests/app/runner_fixture.h"
#include "tests/support/test_world.h"

namespace {
using namespace platform;

class FoodTruckScript : public test_support::WorldTest {};

TEST_F(FoodTruckScript, TheBareTruckIsDeliveredPaidCountedAndTheMapFollows) {
  auto script =
      app::InputScript::Load(std::filesystem::path(TESTS_SOURCE_DIR) / "content/data/lv3.txt");
  ASSERT_TRUE(script) << script.error();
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
  for (int i = 0; i < 600 && world().scenes().activeScene()->name() != "Map"; ++i) StepFrames();
  EXPECT_EQ(world().scenes().activeScene()->name(), "Map");
}

class FoodTruckRun : public test_support::RunnerTest {
 protected:
  FoodTruckRun() : RunnerTest("food-truck") {}
};

TEST_F(FoodTruckRun, BothPicturesAreWritten) {
  Play("Lv3", "lv3.txt", 1100, {740, 1010});
  EXPECT_EQ(Prefs::GetInt("goldCoin"), 2100);
  for (int frame : {740, 1010}) {
    const Texture2D picture = Picture(frame);
    ASSERT_EQ(picture.width(), 1920);
    std::set<std::uint32_t> colours;
    for (int y = 0; y < picture.height(); y += 16)
      for (int x = 0; x < picture.width(); x += 16) {
        const Color32 c = picture.GetPixel32(x, y);
        colours.insert(c.r << 16 | c.g << 8 | c.b);
      }
    EXPECT_GT(colours.size(), 8u) << "frame " << frame << " is not blank";
  }
}

}  // namespace
