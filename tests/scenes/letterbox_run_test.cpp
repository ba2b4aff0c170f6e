// The runner on a portrait screen: the landscape game letterboxed (as wide as the picture, 16:9,
// centred, black above and below), its taps taken at the picture's pixels.
#include <gtest/gtest.h>

#include <fstream>

#include "app/runner.h"
#include "content/checks/platform/tap_demo.h"
#include "platform/core/screen.h"
#include "platform/core/world.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {

using namespace platform;

TEST(GameArea, PortraitPicturesLetterboxTheLandscapeGame) {
  const struct {
    int width, height;
    app::GameArea area;
  } cases[] = {
      {1920, 1080, {0, 0, 1920, 1080}},  {1024, 768, {0, 0, 1024, 768}},
      {2400, 1080, {0, 0, 2400, 1080}},  {1080, 1080, {0, 0, 1080, 1080}},
      {1080, 1920, {0, 656, 1080, 608}}, {540, 960, {0, 328, 540, 304}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const app::GameArea a = app::GameAreaIn(c.width, c.height);
    EXPECT_EQ(a.x, c.area.x);
    EXPECT_EQ(a.y, c.area.y);
    EXPECT_EQ(a.width, c.area.width);
    EXPECT_EQ(a.height, c.area.height);
  }
}

class LetterboxRun : public test_support::RunnerTest {
 protected:
  LetterboxRun() : RunnerTest("letterbox") {}
};

TEST_F(LetterboxRun, APortraitRunShowsTheWholeGameBetweenBlackBandsAndTakesItsTaps) {
  // 540 x 960: the game is 540 x 304 from y 328; its canvas units are 0.28125 px. The button,
  // 200 units below the centre, is at (270, 328 + 152 - 56.25).
  const std::filesystem::path script = root / "tap.txt";
  std::ofstream(script) << "5 press 270 424\n6 release\n";
  app::Options options;
  options.headless = true;
  options.scene = "TapDemo";
  options.width = 540;
  options.height = 960;
  options.frames = 12;
  options.inputFile = script.string();
  options.screenshots.push_back({12, Shot(12).string()});
  int taps = -1;
  Vector2 screen;
  options.afterFrame = [&](long long) {
    if (auto* counter = FindObjectOfType<content::TapCounter>()) taps = counter->count;
    screen = {float(Screen::width()), float(Screen::height())};
  };
  ASSERT_EQ(app::Run(options), 0);
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(screen, Vector2(540, 304));

  const Texture2D picture = Picture(12);
  ASSERT_EQ(picture.width(), 540);
  ASSERT_EQ(picture.height(), 960);
  const auto black = [](Color32 c) { return c.r < 4 && c.g < 4 && c.b < 4; };
  EXPECT_EQ(Count(picture, 0, 0, 540, 328, black), 540 * 328);
  EXPECT_EQ(Count(picture, 0, 632, 540, 960, black), 540 * 328);
  // The white button is in the game's band, whole.
  const auto white = [](Color32 c) { return c.r > 240 && c.g > 240 && c.b > 240; };
  EXPECT_GT(Count(picture, 230, 410, 310, 440, white), 80 * 30 * 9 / 10);
}

}  // namespace
