// The runner plays the rub check (content/checks/interaction/canvas/rub_check.h) with its committed
// input script (tests/data/scripts/rub_check.input), headless on a 1920 x 1080 screen, as
// `scripts/run.sh --scene RubCheck --input ... --screenshot ...` would: halfway the shared bar is
// about half full and the dirt half gone; at the end the bar is hidden, the hubcap clean and the
// sponge home.
#include <gtest/gtest.h>

#include <ostream>

#include "content/checks/interaction/canvas/rub_check.h"
#include "platform/image/texture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace platform {
inline std::ostream& operator<<(std::ostream& os, const Color32& c) {
  return os << '(' << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ')';
}
}  // namespace platform

namespace {
using namespace platform;

class RubCheckRun : public test_support::RunnerTest {
 protected:
  RubCheckRun() : RunnerTest("rub-check") {}
  static bool Fill(Color32 c) { return c.g > 150 && c.r < 150 && c.b < 150; }
};

TEST_F(RubCheckRun, RubbingFillsTheBarCleansTheHubcapAndSendsTheSpongeHome) {
  Play("RubCheck", "rub_check.input", 330, {150, 320});
  const Texture2D half = Picture(150), end = Picture(320);
  // Halfway: the bar (x 950 to 1570 at y 790) filled to about its middle.
  EXPECT_TRUE(Fill(half.GetPixel32(1050, 790))) << half.GetPixel32(1050, 790);
  EXPECT_TRUE(Fill(half.GetPixel32(1230, 790))) << half.GetPixel32(1230, 790);
  EXPECT_FALSE(Fill(half.GetPixel32(1320, 790))) << half.GetPixel32(1320, 790);
  // A blotch of dirt above the sponge, half faded: between brown (110) and the clean grey (200).
  const Color32 dirty = half.GetPixel32(1260, 540);
  EXPECT_GT(dirty.r, 130) << dirty;
  EXPECT_LT(dirty.r, 185) << dirty;
  // The end: the bar gone, the hubcap clean, the sponge home.
  EXPECT_FALSE(Fill(end.GetPixel32(1050, 790))) << end.GetPixel32(1050, 790);
  EXPECT_GT(end.GetPixel32(1260, 540).r, 190) << end.GetPixel32(1260, 540);
  const Color32 sponge = end.GetPixel32(360, 420);  // its yellow body, under the green scrub top
  EXPECT_GT(sponge.r, 180) << sponge;
  EXPECT_GT(sponge.g, 150) << sponge;
  EXPECT_LT(sponge.b, 100) << sponge;
  EXPECT_EQ(log.Count(content::kRubCheckFinished), 1);
}

}  // namespace
