// The runner plays the loops check (content/checks/presentation/effects/loops_check.h) with its
// committed input script (tests/data/scripts/loops.input), headless on a 1920 x 1080 screen, as
// `scripts/run.sh --scene LoopsCheck --input ... --screenshot 120:... --screenshot 300:...` would:
// the stages and the water after the "75 %" press, the smoke over the car after "Smoke".
#include <gtest/gtest.h>

#include "content/checks/presentation/effects/loops_check.h"
#include "platform/image/texture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;

class LoopsCheckRun : public test_support::RunnerTest {
 protected:
  LoopsCheckRun() : RunnerTest("loops-check") {}
  // The screen pixel at a canvas point (canvas units are pixels on this screen).
  static Color32 At(const Texture2D& p, Vector2 canvasPoint) {
    return p.GetPixel32(static_cast<int>(canvasPoint.x + 960),
                        static_cast<int>(canvasPoint.y + 540));
  }
  static bool Near(Color32 c, int r, int g, int b, int tolerance = 12) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance &&
           std::abs(c.b - b) <= tolerance;
  }
};

TEST_F(LoopsCheckRun, TheRevealAndTheSmokeShowOnScreen) {
  Play("LoopsCheck", "loops.input", 420, {120, 300});
  const Texture2D reveal = Picture(120), smoke = Picture(300);
  ASSERT_EQ(reveal.width(), 1920);
  ASSERT_EQ(smoke.height(), 1080);

  // The stages: 0 gone, 1 at 0.75 and 2 at 0.5 over the dark background.
  auto over = [](float base, float colour, float alpha) { return base + (colour - base) * alpha; };
  const float r = over(over(0.16f, 0.95f, 0.75f), 0.35f, 0.5f);
  const float g = over(over(0.19f, 0.65f, 0.75f), 0.9f, 0.5f);
  const float b = over(over(0.26f, 0.2f, 0.75f), 1, 0.5f);
  const Color32 stage = At(reveal, content::kLoopsGradient);
  EXPECT_TRUE(
      Near(stage, static_cast<int>(r * 255), static_cast<int>(g * 255), static_cast<int>(b * 255)))
      << int(stage.r) << " " << int(stage.g) << " " << int(stage.b);
  // The water up to three quarters of the glass: blue below that height, not above it.
  const float bottom = content::kLoopsGlass.y - content::kLoopsGlassHeight / 2;
  const Color32 low =
      At(reveal, {content::kLoopsGlass.x, bottom + 0.6f * content::kLoopsGlassHeight});
  const Color32 high =
      At(reveal, {content::kLoopsGlass.x, bottom + 0.9f * content::kLoopsGlassHeight});
  EXPECT_TRUE(low.b > 200 && low.r < 80) << int(low.r) << " " << int(low.g) << " " << int(low.b);
  EXPECT_FALSE(high.b > 200 && high.r < 80);

  // The smoke covers the car.
  EXPECT_TRUE(Near(At(smoke, content::kLoopsCar), 225, 228, 235));
  EXPECT_EQ(log.Count("play sound:光魔法"), 1);
  EXPECT_EQ(log.Count(content::kLoopsSmokeCleared), 1);
}

}  // namespace
