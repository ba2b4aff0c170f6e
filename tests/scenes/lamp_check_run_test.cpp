// The runner plays the lamp check (content/kits/levels/car_lamp.h) with its committed input script
// (tests/data/scripts/lamp.input), headless on a 1920 x 1080 screen: three sweeps take the cover
// off and swap the bulb, and the game ends once, its panel gone. Left untouched, the first sweep's
// row shows all its arrows from the panel's start on, in every frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/checks/levels/repair/lamp_check.h"
#include "content/kits/levels/part_pop_up.h"
#include "platform/image/texture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;
using test_support::Near;

class LampCheckRun : public test_support::RunnerTest {
 protected:
  LampCheckRun() : RunnerTest("lamp-check") { shotsOnly = true; }
  static Color32 At(const Texture2D& picture, Vector2 canvas) {
    const Vector2 screen = canvas + Vector2{960, 540};
    return picture.GetPixel32(static_cast<int>(screen.x), static_cast<int>(screen.y));
  }
  // How orange the 17 x 17 pixels around the canvas point `at` are at most: red over blue. The
  // panel, the housing, the cover's glass and the bulbs under the arrows are all bluer than red.
  static int Orange(const Texture2D& picture, Vector2 at) {
    int most = -255;
    for (int dy = -8; dy <= 8; ++dy)
      for (int dx = -8; dx <= 8; ++dx) {
        const Color32 c = At(picture, at + Vector2{float(dx), float(dy)});
        most = std::max(most, int(c.r) - int(c.b));
      }
    return most;
  }
};

TEST_F(LampCheckRun, ThreeSweepsSwapTheBulbAndTheGameEndsOnce) {
  Play("LampCheck", "lamp.input", 600, {340, 590});
  EXPECT_EQ(log.Count(content::lamp::kFinished), 1);
  EXPECT_EQ(log.Count("play sound:飞入"), 1);      // the cover off
  EXPECT_EQ(log.Count("play sound:螺丝落下"), 2);  // the old bulb out, the new one in

  const Texture2D swap = Picture(340), done = Picture(590);
  EXPECT_TRUE(Near(At(swap, content::lamp::kLamp), content::lamp::kNewBulb));
  EXPECT_TRUE(Near(At(swap, {-700, -380}), content::pop_up::kPanelColour));
  EXPECT_FALSE(Near(At(done, {-700, -380}), content::pop_up::kPanelColour));
  EXPECT_FALSE(Near(At(done, content::lamp::kLamp), content::lamp::kNewBulb));
}

// The game starts 0.5 s in; 1 s later, and at frames 10 s and 20 s in (each in the dark half of
// the first arrow's blink, where a row that shows only its blinking first arrow shows nothing),
// every arrow of the cover's row is on the screen, faint or lit.
TEST_F(LampCheckRun, TheFirstSweepShowsItsArrowsFromTheStartWithoutATouch) {
  constexpr int kShots[] = {90, 600, 1200};
  Play("LampCheck", "empty.input", 1200, {kShots[0], kShots[1], kShots[2]});
  // The template's row of four arrows, 240 apart, centred on the cover.
  constexpr float kArrowXs[] = {-360, -120, 120, 360};
  constexpr int kShows = 40;  // a faint orange arrow over the lightest thing under it
  for (const int frame : kShots) {
    const Texture2D picture = Picture(frame);
    for (const float x : kArrowXs)
      EXPECT_GE(Orange(picture, content::lamp::kLamp + Vector2{x, 0}), kShows)
          << "frame " << frame << ", the arrow at x " << x;
  }
}

}  // namespace
