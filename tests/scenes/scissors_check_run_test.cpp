// The runner plays the scissors check (content/checks/interaction/canvas/scissors_check.h) with its
// committed input script (tests/data/scripts/scissors_check.input), headless on a 1920 x 1080
// screen: the scissors dragged through the four points of the paper, pausing while each segment is
// cut, then the second scissors through the path cut in one run.
#include <gtest/gtest.h>

#include "content/checks/interaction/canvas/scissors_check.h"
#include "platform/image/texture.h"
#include "tests/support/scenes/reference_run.h"

namespace {
using namespace platform;

class ScissorsCheckRun : public test_support::ReferenceRunTest {
 protected:
  ScissorsCheckRun() : ReferenceRunTest("scissors-check") { shotsOnly = true; }
  static bool ScissorsOrange(Color32 c) {
    return c.r > 220 && c.g > 120 && c.g < 160 && c.b > 50 && c.b < 100;
  }
  static bool PivotRed(Color32 c) { return c.r > 190 && c.g < 80 && c.b < 80; }
  static bool PiecePurple(Color32 c) { return c.r < 110 && c.g < 100 && c.b > 130; }
};

TEST_F(ScissorsCheckRun, ThePathIsCutSegmentBySegmentThenTheSecondInOneRun) {
  Play("ScissorsCheck", "scissors_check.input", 630, {145, 620});
  EXPECT_EQ(log.Count(content::scissors_check::kPathCut), 1);
  EXPECT_EQ(log.Count(content::scissors_check::kRunCut), 1);
  EXPECT_EQ(log.Count("play sound:剪子"), 3 * 2 + 4);  // two snips a segment, four in the run
  EXPECT_EQ(log.Count("play sound:小成功"), 3);        // one per piece revealed

  // Mid-cut: the prop's pivot between the second and third points (y 740), the scissors away.
  const Texture2D cutting = Picture(145);
  EXPECT_GT(Count(cutting, 560, 700, 760, 780, PivotRed), 200);
  EXPECT_EQ(Count(cutting, 0, 0, 1150, 1080, ScissorsOrange), 0);
  ExpectLikeReference(145, "scissors_check_cutting.png");

  // At the end: the three pieces along the path, the scissors parked (810, 160).
  const Texture2D end = Picture(620);
  for (int x0 : {240, 540, 840}) EXPECT_GT(Count(end, x0, 733, x0 + 240, 747, PiecePurple), 2000);
  EXPECT_GT(Count(end, 760, 110, 860, 210, ScissorsOrange), 1200);  // their two finger loops
  ExpectLikeReference(620, "scissors_check_end.png");
}

}  // namespace
