// The runner plays the screw check (content/kits/levels/screw_kit.h) with its committed input
// script (tests/data/scripts/screws.input), headless on a 1920 x 1080 screen: the wrench takes the
// left screw out with two arrow sweeps, the middle one by circling, loosens the right one held on
// it by circling, and finishes once.
#include <gtest/gtest.h>

#include "content/checks/levels/repair/screw_check.h"
#include "platform/image/texture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;
using test_support::Near;

class ScrewCheckRun : public test_support::RunnerTest {
 protected:
  ScrewCheckRun() : RunnerTest("screw-check") { shotsOnly = true; }
  // The screw's head just above its slot, at the screw at `screw` (canvas units).
  static Color32 Head(const Texture2D& picture, Vector2 screw) {
    const Vector2 screen = screw + Vector2{960, 540 + 45};
    return picture.GetPixel32(static_cast<int>(screen.x), static_cast<int>(screen.y));
  }
};

TEST_F(ScrewCheckRun, TheWrenchWorksThreeScrewsAndFinishesOnce) {
  Play("ScrewCheck", "screws.input", 900, {5, 680, 890});
  EXPECT_EQ(log.Count(content::kScrewWrenchDone), 1);
  EXPECT_EQ(log.Count("play sound:飞入飞出"), 1);  // the circled screw flies out
  EXPECT_GE(log.Count("play sound:转螺丝"), 2);    // the held screw turns
  EXPECT_EQ(log.Count("play sound:daojuchuxian"), 1);

  const Texture2D start = Picture(5), turning = Picture(680), done = Picture(890);
  for (const Vector2 screw :
       {content::kScrewArrowAt, content::kScrewGestureAt, content::kScrewHeldAt})
    EXPECT_TRUE(Near(Head(start, screw), content::kScrewHeadColour)) << screw.x;
  for (const Vector2 screw : {content::kScrewArrowAt, content::kScrewGestureAt}) {
    EXPECT_TRUE(Near(Head(turning, screw), content::kScrewPanel)) << screw.x;  // out
    EXPECT_TRUE(Near(Head(done, screw), content::kScrewPanel)) << screw.x;
  }
  EXPECT_FALSE(Near(Head(done, content::kScrewHeldAt), content::kScrewHeadColour));  // hidden
}

}  // namespace
