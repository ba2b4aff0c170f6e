// The runner plays the first scene "Start" with its committed input script
// (tests/content/data/start.input), headless on a 1920 x 1080 screen: the start screen with its
// title and details up at frame 280, one change to "Map" for the touches of its button, and the
// hub on screen at the end.
#include <gtest/gtest.h>

#include "platform/image/texture.h"
#include "tests/app/runner_fixture.h"

namespace {
using namespace platform;

using test_support::Near;

class StartRun : public test_support::RunnerTest {
 protected:
  StartRun() : RunnerTest("start-scene") {}
};

TEST_F(StartRun, TheStartScreenLeadsToTheMapOnce) {
  Play("Start", "start.input", 900, {280, 900});
  EXPECT_EQ(log.Count("StartSceneTemplate: to scene \"Map\""), 1);
  EXPECT_EQ(log.Count("play sound:琴"), 1);

  // Rows from the bottom: the ribbon's left end filled, the left detail panel's top-left corner,
  // the road in the bottom-left corner.
  const Texture2D start = Picture(280);
  ASSERT_EQ(start.width(), 1920);
  ASSERT_EQ(start.height(), 1080);
  EXPECT_TRUE(Near(start.GetPixel32(480, 960), {250, 158, 41, 255}));
  EXPECT_TRUE(Near(start.GetPixel32(310, 745), {255, 247, 224, 255}));
  EXPECT_TRUE(Near(start.GetPixel32(50, 50), {92, 97, 107, 255}));

  EXPECT_TRUE(log.Contains("ran 900 frames of scene 'Map'"));
  const Texture2D map = Picture(900);
  EXPECT_FALSE(Near(map.GetPixel32(50, 50), {92, 97, 107, 255})) << "the start screen is gone";
}

}  // namespace
