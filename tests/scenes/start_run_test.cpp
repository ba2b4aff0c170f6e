// The runner plays the first scene "Start" with its committed input script
// (tests/data/scripts/start.input), headless on a 1920 x 1080 screen: the loading overlay over
// it all at frame 200 (the touch at frame 300 held back: the start screen is still there at frame
// 700), the start screen with its title and details at frame 700, played once the overlay has
// gone, one change to "Map" for the touches of its button, and the hub on screen at the end.
#include <gtest/gtest.h>

#include "platform/image/texture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;

using test_support::Near;

class StartRun : public test_support::RunnerTest {
 protected:
  StartRun() : RunnerTest("start-scene") { shotsOnly = true; }
};

TEST_F(StartRun, TheStartScreenLeadsToTheMapOnce) {
  Play("Start", "start.input", 1320, {200, 700, 1320});
  EXPECT_EQ(log.Count("StartSceneTemplate: to scene \"Map\""), 1);
  EXPECT_EQ(log.Count("play sound:琴"), 1);

  const Texture2D loading = Picture(200);
  ASSERT_EQ(loading.width(), 1920);
  EXPECT_TRUE(Near(loading.GetPixel32(50, 50), {56, 77, 122, 255})) << "the overlay's backdrop";
  // Its bar, 800 pixels wide from x 560 at row 340, filled to 3.3 of 7 s: ribbon left, ink right.
  EXPECT_TRUE(Near(loading.GetPixel32(600, 340), {250, 158, 41, 255}));
  EXPECT_TRUE(Near(loading.GetPixel32(1300, 340), {41, 46, 66, 255}));

  // Rows from the bottom: the title sign's left end filled, the left detail card inside its
  // top-left corner, the street's road in the bottom-left corner.
  const Texture2D start = Picture(700);
  ASSERT_EQ(start.width(), 1920);
  ASSERT_EQ(start.height(), 1080);
  EXPECT_TRUE(Near(start.GetPixel32(480, 960), {250, 158, 41, 255}));
  EXPECT_TRUE(Near(start.GetPixel32(340, 690), {255, 246, 223, 255}));
  EXPECT_TRUE(Near(start.GetPixel32(50, 50), {92, 97, 107, 255}));

  EXPECT_TRUE(log.Contains("ran 1320 frames of scene 'Map'"));
  const Texture2D map = Picture(1320);
  EXPECT_FALSE(Near(map.GetPixel32(50, 50), {92, 97, 107, 255})) << "the start screen is gone";
}

}  // namespace
