// The runner plays the showroom (content/game/collection_scene.h) with its committed input script
// (tests/data/scripts/showroom.input), headless on a 1920 x 1080 screen: the test button unlocks
// the first showcase and a tap on it shows its car enlarged at the centre under the glow.
#include <gtest/gtest.h>

#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;
using test_support::Near;

class CollectionRun : public test_support::RunnerTest {
 protected:
  CollectionRun() : RunnerTest("collection") {
    shotsOnly = true;
    testButtons = true;  // the script unlocks the first showcase with the test button
  }
};

TEST_F(CollectionRun, TheFirstCarIsShownEnlargedUnderTheGlow) {
  // Played alone, without the game state the hub would have made: the showcases say so.
  allowedErrors = {"stays locked"};
  Play("Collection", "showroom.input", 200, {10, 180});
  const Texture2D before = Picture(10), car = Picture(180);
  ASSERT_EQ(car.width(), 1920);
  // The red car fills the centre at full size (600 x 400): its body reaches across the middle
  // row, between the showcases, where nothing red stands before.
  const Color32 red{217, 64, 58, 255};
  EXPECT_FALSE(Near(before.GetPixel32(960 + 53, 540), red));
  EXPECT_TRUE(Near(car.GetPixel32(960 - 194, 540), red));
  EXPECT_TRUE(Near(car.GetPixel32(960 + 53, 540), red));
  EXPECT_EQ(log.Count("stays locked"), 6);
}

}  // namespace
