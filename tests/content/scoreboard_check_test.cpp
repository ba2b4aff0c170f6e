// The scoreboard check scene (content/checks/progression/scoreboard_check.h) tapped on the frames
// of its input script (tests/data/scripts/scores.input) at 60 frames a second: the board at 37, the
// bars at 56 and 80 with bar 2 first, the reveal of 100, the count-in finished and hidden, the
// timer at 0, the counter full and its bar hidden, and no error line.
#include "content/checks/progression/scoreboard_check.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "content/scenes.h"
#include "platform/core/world.h"
#include "platform/ui/graphics/text.h"
#include "presentation/effects/progress_bars.h"
#include "progression/scoreboards/counters.h"
#include "progression/scoreboards/score_reveal.h"
#include "progression/scoreboards/scoreboards.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/test_world.h"

namespace content {
namespace {

using namespace platform;

// The script's taps: the frame of each press and its button.
const std::multimap<int, int> kTaps = {{30, 0},  {50, 1},  {90, 4},  {320, 2},
                                       {340, 3}, {600, 5}, {630, 5}, {660, 5}};

class ScoreboardCheckTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    RegisterScenes(world());
    world().scenes().LoadScene("ScoreboardCheck");
    StepFrames(1);
    frame = 1;
  }
  // Runs to frame `to`, pressing on the script's frames (a tap takes two frames).
  void RunTo(int to) {
    while (frame < to) {
      auto tap = kTaps.find(frame + 1);
      if (tap != kTaps.end() && frame + 2 <= to) {
        const float x = (static_cast<float>(tap->second) - 2.5f) * kScoresButtonStep;
        finger.Tap(Vector2{x, kScoresButtonY} + Vector2{960, 540});
        frame += 2;
        continue;
      }
      StepFrames(1);
      ++frame;
    }
  }
  // The digit in view (the last picture repeats 0).
  static int Shown(const game::ScoreboardItem* wheel) { return wheel->currentValue % 10; }
  static int Digit(const game::ScoreAnimItem* item) {
    for (int d = 0; d < 10; ++d)
      if (item->displayArray[d]->activeSelf()) return d;
    return -1;
  }

  test_support::Pointer finger;
  int frame = 0;
};

TEST_F(ScoreboardCheckTest, TheScriptRollsRevealsCountsInTimesAndFillsTheBar) {
  auto* board = FindObjectOfType<game::Scoreboard>();
  auto* bars = FindObjectOfType<game::ScoreboardHistogramGroup>();
  auto* reveal = FindObjectOfType<game::ScoreAnim>();
  auto* timer = FindObjectOfType<game::CountDown2>();
  auto* countIn = FindObjectOfType<game::CountDown>();
  ASSERT_TRUE(board && bars && reveal && timer && countIn);

  RunTo(300);
  EXPECT_EQ(Shown(board->scoreboardItem1.get()), 3);
  EXPECT_EQ(Shown(board->scoreboardItem0.get()), 7);
  EXPECT_EQ(bars->scoreboardHistogram1->ranking, 2);
  EXPECT_EQ(bars->scoreboardHistogram2->ranking, 1);
  // Rising: a block at the start of every ten, 41 points so far.
  EXPECT_EQ(bars->scoreboardHistogram1->showItemIndex, 5);
  EXPECT_EQ(bars->scoreboardHistogram2->showItemIndex, 5);
  EXPECT_EQ(bars->endCount, 0);
  EXPECT_TRUE(timer->isPlaying);

  RunTo(900);
  EXPECT_EQ(bars->endCount, 2);
  EXPECT_EQ(bars->scoreboardHistogram1->showItemIndex, 5);
  EXPECT_EQ(bars->scoreboardHistogram2->showItemIndex, 8);
  EXPECT_EQ(Shown(bars->scoreboardHistogram2->scoreboard->scoreboardItem0.get()), 0);
  EXPECT_EQ(Shown(bars->scoreboardHistogram2->scoreboard->scoreboardItem1.get()), 8);
  EXPECT_EQ(Digit(reveal->item2.get()), 1);
  EXPECT_EQ(Digit(reveal->item1.get()), 0);
  EXPECT_EQ(Digit(reveal->item0.get()), 0);
  EXPECT_EQ(log.Count(kScoresCountInDone), 1);
  EXPECT_FALSE(countIn->gameObject()->activeSelf());
  EXPECT_EQ(log.Count(kScoresTimerDone), 1);
  EXPECT_EQ(timer->timeTxt->text(), "0");
  EXPECT_EQ(game::MyCount::Instance()->Find(kScoresStarCounter)->score, kScoresStarSteps);
  EXPECT_FALSE(game::ProgressBar::Instance()->isShowing);
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

}  // namespace
}  // namespace content
