// The runner plays the hints' check scene (content/checks/interaction/steps/hint_check.h) with its
// committed input script (tests/data/scripts/hint_check.input), headless on a 1920 x 1080 screen: a
// tap on A through the lit hole of the dark screen, then, once the screen has gone and the guide's
// hand moved on, a tap on B.
#include <gtest/gtest.h>

#include "content/checks/interaction/steps/hint_check.h"
#include "platform/image/texture.h"
#include "tests/support/scenes/reference_run.h"

namespace {
using namespace platform;
using namespace content::hint_check;

class HintCheckRun : public test_support::ReferenceRunTest {
 protected:
  HintCheckRun() : ReferenceRunTest("hint-check") { shotsOnly = true; }
  static int X(platform::Vector2 p) { return 960 + int(p.x); }
  static int Y(platform::Vector2 p) { return 540 + int(p.y); }
  static bool Dark(Color32 c) { return c.r < 25 && c.g < 25 && c.b < 40; }
  static bool ButtonBlue(Color32 c) { return c.r < 90 && c.g > 130 && c.b > 210; }
  static bool ButtonGreen(Color32 c) { return c.r < 110 && c.g > 170 && c.b < 120; }
};

TEST_F(HintCheckRun, ATapThroughTheLitHoleThenOneOnBFinishBothSequences) {
  Play("HintCheck", "hint_check.input", 200, {91, 183});
  EXPECT_EQ(log.Count("HintCheck: A done"), 1);
  EXPECT_EQ(log.Count("HintCheck: B done"), 1);

  // Before the first tap: dark all round, A lit in the hole, B under the dark.
  const Texture2D dark = Picture(91);
  EXPECT_GT(Count(dark, 100, 900, 300, 1000, Dark), 15000);
  EXPECT_GT(Count(dark, X(kA) - 40, Y(kA) - 40, X(kA) + 40, Y(kA) + 40, ButtonBlue), 2000);
  EXPECT_EQ(Count(dark, X(kB) - 60, Y(kB) - 60, X(kB) + 60, Y(kB) + 60, ButtonGreen), 0);
  ExpectLikeReference(91, "hint_check_dark.png");

  // Before the second: the screen gone, B in full colour.
  const Texture2D onB = Picture(183);
  EXPECT_EQ(Count(onB, 100, 900, 300, 1000, Dark), 0);
  EXPECT_GT(Count(onB, X(kB) - 60, Y(kB) - 30, X(kB) + 60, Y(kB) + 60, ButtonGreen), 5000);
  ExpectLikeReference(183, "hint_check_guide_on_b.png");
}

}  // namespace
