// The runner plays the scoreboard check (content/checks/progression/scoreboard_check.h) with its
// committed input script (tests/data/scripts/scores.input), headless on a 1920 x 1080 screen, as
// `scripts/run.sh --scene ScoreboardCheck --input ... --frames 900 --screenshot 300:rolled.png
// --screenshot 900:done.png` would: the board at 37 with both bars rising, then the reveal of 100,
// the timer at 0 and the bar gone; both shots against their reference pictures.
#include <gtest/gtest.h>

#include "content/checks/progression/scoreboard_check.h"
#include "platform/base/log.h"
#include "platform/image/texture.h"
#include "tests/support/scenes/reference_run.h"

namespace {
using namespace platform;

constexpr int kRolled = 300, kDone = 900;

class ScoreboardCheckRun : public test_support::ReferenceRunTest {
 protected:
  ScoreboardCheckRun() : ReferenceRunTest("scoreboard-check") { shotsOnly = true; }
};

TEST_F(ScoreboardCheckRun, TheBoardRollsToThirtySevenAndEverythingEnds) {
  Play("ScoreboardCheck", "scores.input", kDone, {kRolled, kDone});
  EXPECT_EQ(log.Count(content::kScoresCountInDone), 1);
  EXPECT_EQ(log.Count(content::kScoresTimerDone), 1);
  EXPECT_EQ(log.Count("play sound:jiafenLoop"), 1);
  EXPECT_EQ(log.Count("play sound:3倒数"), 12);  // 2 for the count-in, 10 for the timer
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
  ExpectLikeReference(kRolled, "scoreboard_rolled.png");
  ExpectLikeReference(kDone, "scoreboard_done.png");
}

}  // namespace
