// The runner plays the canvas check (content/checks/interaction/canvas/canvas_check.h) with its
// committed input script (tests/data/scripts/canvas_check.input), headless on a 1920 x 1080 screen:
// the sponge rubs the striped picture free row by row while the shared bar fills, then Start is
// pressed and the brush paints the white surface black until "Painted" shows and the bar has gone.
#include <gtest/gtest.h>

#include "content/checks/interaction/canvas/canvas_check.h"
#include "platform/image/texture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;
using test_support::Near;

constexpr int kHalfway = 70, kDone = 330;

class CanvasCheckRun : public test_support::RunnerTest {
 protected:
  CanvasCheckRun() : RunnerTest("canvas-check") {}
  static bool Stripe(Color32 c) {
    return Near(c, content::kCanvasStripeA) || Near(c, content::kCanvasStripeB);
  }
  static bool Cover(Color32 c) { return Near(c, content::kCanvasCover); }
  static bool Fill(Color32 c) { return c.g > 150 && c.r < 150 && c.b < 150; }
  static bool Black(Color32 c) { return c.r < 20 && c.g < 20 && c.b < 20; }
  static bool White(Color32 c) { return c.r > 230 && c.g > 230 && c.b > 230; }
};

TEST_F(CanvasCheckRun, TheStripesAreRubbedFreeThenTheWhiteIsPaintedOnce) {
  Play("CanvasCheck", "canvas_check.input", 340, {kHalfway, kDone});
  EXPECT_EQ(log.Count(content::kCanvasRubbed), 1);
  EXPECT_EQ(log.Count("CanvasCheck: Painted"), 1);
  EXPECT_EQ(log.Count("play sound:小成功"), 1);  // the rubbed picture's finish

  // Halfway: the lower rows (screen y 440 up) uncovered, the top still grey; the bar part full
  // (x 650 to 1270 at y 940).
  const Texture2D half = Picture(kHalfway);
  EXPECT_GT(Count(half, 320, 445, 700, 520, Stripe), 25000);
  EXPECT_GT(Count(half, 320, 680, 700, 735, Cover), 19000);
  EXPECT_TRUE(Fill(half.GetPixel32(700, 940)));
  EXPECT_FALSE(Fill(half.GetPixel32(1200, 940)));
  EXPECT_TRUE(White(half.GetPixel32(1410, 590)));

  // The end: the whole picture, the surface black, "Painted" above it, no bar.
  const Texture2D done = Picture(kDone);
  EXPECT_GT(Count(done, 312, 442, 708, 738, Stripe), 116000);
  EXPECT_GT(Count(done, 1212, 442, 1608, 700, Black), 100000);
  EXPECT_GT(Count(done, 1300, 780, 1520, 840, White), 300);
  EXPECT_EQ(Count(done, 650, 920, 1270, 960, Fill), 0);
}

}  // namespace
