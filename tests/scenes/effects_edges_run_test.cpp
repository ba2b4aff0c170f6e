// The runner plays the effects check (content/checks/platform/effects_check.h) headless on a
// 1920 x 1080 screen (its 1280 x 720 canvas at 1.5 pixels a unit), drawing only the frame it
// shoots, and looks at the smooth edges panel (bottom right): the kit's disc and the turned
// square blend their edge pixels into the panel, the hard disc does not, and the 4x views under
// them show the same.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/image/texture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;

constexpr int kShot = 30;
constexpr Color32 kPanel{46, 41, 56, 255};  // the panel's colour, Color(0.18, 0.16, 0.22)

class EffectsEdgesRun : public test_support::RunnerTest {
 protected:
  EffectsEdgesRun() : RunnerTest("effects-edges") { shotsOnly = true; }

  // A panel point (canvas units from the edges panel's centre) on the screen.
  static int X(float x) { return int(std::lround(960 + (320 + x) * 1.5f)); }
  static int Y(float y) { return int(std::lround(540 + (-180 + y) * 1.5f)); }

  // Pixels of the box around a panel point that are neither the panel nor the shape's colour:
  // the blended edge pixels.
  static int Blended(const Texture2D& shot, float x, float y, float half, Color32 shape) {
    const int r = int(half * 1.5f);
    return Count(shot, X(x) - r, Y(y) - r, X(x) + r, Y(y) + r, [&](Color32 c) {
      auto near = [](Color32 a, Color32 b) {
        return std::abs(a.r - b.r) <= 4 && std::abs(a.g - b.g) <= 4 && std::abs(a.b - b.b) <= 4;
      };
      return !near(c, kPanel) && !near(c, shape);
    });
  }
};

TEST_F(EffectsEdgesRun, SmoothShapesBlendTheirEdgesAndTheZoomedViewsShowIt) {
  Play("EffectsCheck", "empty.input", kShot, {kShot});
  const Texture2D shot = Picture(kShot);
  const Color32 disc{255, 205, 60, 255}, square{89, 191, 255, 255};

  // The shapes: 48-unit discs, a 40-unit square turned 45 degrees.
  EXPECT_GT(Blended(shot, -200, 75, 30, disc), 100);
  EXPECT_GT(Blended(shot, 0, 75, 34, square), 150);
  EXPECT_EQ(Blended(shot, 200, 75, 30, disc), 0);

  // The 4x views (120 units, 6 x 6 screen pixels a pixel looked at) show blended blocks too,
  // and none under the hard disc.
  EXPECT_GT(Blended(shot, -200, -50, 58, disc), 36 * 10);
  EXPECT_GT(Blended(shot, 0, -50, 58, square), 36 * 10);
  EXPECT_EQ(Blended(shot, 200, -50, 58, disc), 0);
  // The views are filled (not left blank): the disc's colour shows in the first.
  EXPECT_TRUE(test_support::Near(shot.GetPixel32(X(-240), Y(-90)), disc));
}

}  // namespace
