// Digit wheels on strips of 11 pictures 55 units apart (0 .. 9 and 0 again), the two-wheel board,
// the score bars and the group comparing two of them.
#include "progression/scoreboards/scoreboards.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/timeline.h"
#include "tests/support/platform/ui_scene.h"

namespace game {
namespace {

using namespace platform;
namespace ui = test_support::ui;
using test_support::kFrame;

// The distance between neighbouring pictures, which is also the height of the window, so exactly
// one picture fills it. Picture k is in view when the strip's local y is 55 k: picture 7 at 385,
// the closing 0 at 550.
constexpr float kNum = 55;

// A wheel "name": a window with a strip of `pictures` children, child k at -55 k.
ScoreboardItem* Wheel(Component* parent, const std::string& name, int pictures = 11) {
  RectTransform* window = ui::Rect(name, parent, {0, 0}, {60, kNum});
  RectTransform* strip = ui::Rect("Strip", window, {0, 0}, {60, kNum});
  for (int k = 0; k < pictures; ++k)
    ui::Rect("Digit" + std::to_string(k), strip, {0, -kNum * static_cast<float>(k)}, {60, kNum});
  // The pictures exist and the strip is handed over before the wheel's first frame, because that
  // is when it counts them. A wheel built with no pictures is the faulty one of the bad-call test.
  auto* wheel = window->gameObject()->AddComponent<ScoreboardItem>();
  wheel->contentRect = strip;
  return wheel;
}

// Item 1 is the tens wheel and item 0 the units wheel, so 37 ends with 3 on the first and 7 on the
// second. Both lie at the same place, which does not matter since the tests read only values and
// strip positions.
Scoreboard* Board(Component* parent, const std::string& name) {
  RectTransform* root = ui::Rect(name, parent, {0, 0}, {120, kNum});
  auto* board = root->gameObject()->AddComponent<Scoreboard>();
  board->scoreboardItem1 = Wheel(root, "Tens");
  board->scoreboardItem0 = Wheel(root, "Units");
  return board;
}

float StripY(const ScoreboardItem* wheel) { return wheel->contentRect->localPosition().y; }
// A roll is a tween on the strip, so the tween manager is asked rather than the wheel, whose value
// already names the next picture while the strip is still on its way.
bool Rolling(const ScoreboardItem* wheel) {
  return TweenManager::Get().Count(wheel->contentRect.get()) > 0;
}
// Stopped with picture `k` in view.
bool RestsOn(const ScoreboardItem* wheel, int k) {
  // All three must hold: the value changes at the start of a step, the strip arrives at its end,
  // and a tween may still be running. The exact comparison also demands that a step ends on the
  // picture itself and not a fraction beside it.
  return !Rolling(wheel) && wheel->currentValue == k && StripY(wheel) == kNum * k;
}

class ScoreboardTest : public test_support::TimelineTest {
 protected:
  void SetUp() override {
    canvas = Build([] { return ui::ScreenCanvas(); });
    StepFrames(1);
  }
  ScoreboardItem* NewWheel(int pictures = 11) {
    ScoreboardItem* wheel = Build([&] { return Wheel(canvas, "Wheel", pictures); });
    StepFrames(1);  // its first frame: the pictures are counted
    return wheel;
  }
  // Puts the wheel at rest on picture `k`.
  static void Place(ScoreboardItem* wheel, int k) {
    // Value and strip are set together, since a later step goes on from both. The running total
    // stays as it was, so tests that use this count changes of the total and not its final value.
    wheel->currentValue = k;
    wheel->contentRect->SetLocalPosition({0, kNum * k, 0});
  }
  // Watches the steps taken (count changes) of a wheel.
  void CountSteps(ScoreboardItem* wheel, int& steps) {
    // The starting total is taken when the watch is set up, so this has to come before the call
    // that rolls the wheel, or the first step is missed. It returns false so that the watch is
    // never fulfilled and goes on counting. The counter is held by reference and must outlive the
    // watch.
    Watch("steps", [wheel, &steps, last = wheel->currentTotalValue]() mutable {
      if (wheel->currentTotalValue != last) ++steps;
      last = wheel->currentTotalValue;
      return false;
    });
  }

  Canvas* canvas = nullptr;
};

// The units wheel counts all 37 steps, going round three times before it stops on 7, which takes
// 37 x 0.1 = 3.7 s. The tens wheel takes 3 steps of ten times that length, 3 s, so it comes to
// rest first.
TEST_F(ScoreboardTest, ThirtySevenRollsTheUnitsInTenthsAndTheTensInSeconds) {
  Scoreboard* board = Build([&] { return Board(canvas, "Board"); });
  StepFrames(1);
  ScoreboardItem* units = board->scoreboardItem0.get();
  ScoreboardItem* tens = board->scoreboardItem1.get();
  EXPECT_FLOAT_EQ(units->spentTimeWith1Num, 0.1f);
  EXPECT_FLOAT_EQ(tens->spentTimeWith1Num, 1);

  int unitSteps = 0;
  CountSteps(units, unitSteps);
  timeline.Start();
  board->ToNum(37);
  Watch("units", [&] { return RestsOn(units, 7); });
  Watch("tens", [&] { return RestsOn(tens, 3); });
  RunTo(6);
  EXPECT_NEAR(At("units"), 3.7, 2 * kFrame);
  EXPECT_NEAR(At("tens"), 3, 2 * kFrame);
  EXPECT_EQ(unitSteps, 37);
  EXPECT_EQ(units->currentTotalValue, 37);
  EXPECT_EQ(tens->currentTotalValue, 3);
  EXPECT_TRUE(RestsOn(units, 7));
  EXPECT_TRUE(RestsOn(tens, 3));
}

// A count that starts at its target takes no step: without that, the tens of a number below ten
// would roll for ever.
TEST_F(ScoreboardTest, SevenLeavesTheTensStillAndStopsTheUnitsAtSevenTenths) {
  Scoreboard* board = Build([&] { return Board(canvas, "Board"); });
  StepFrames(1);
  ScoreboardItem* tens = board->scoreboardItem1.get();
  timeline.Start();
  board->ToNum(7);
  Watch("units", [&] { return RestsOn(board->scoreboardItem0.get(), 7); });
  // Either sign would betray a step: a running tween or a changed total. The time of a watch that
  // was never fulfilled reads -1, which is what the check below expects.
  Watch("tens moved", [&] { return Rolling(tens) || tens->currentTotalValue != 0; });
  RunTo(3);
  EXPECT_NEAR(At("units"), 0.7, 2 * kFrame);
  EXPECT_EQ(At("tens moved"), -1);
  EXPECT_TRUE(RestsOn(tens, 0));
}

TEST_F(ScoreboardTest, ToNumRollsEitherWayAndWrapsAtOnce) {
  struct Case {
    bool forward;
    int from, to;
    int steps;
    float yRightAfterTheCall;  // a wrap at the first step puts the strip at the other end at once
    int wraps;
  };
  // Picture 10 is the second 0, so forward from 9 goes to 10, wraps to 0 and reaches 2 over 1:
  // three steps, one wrap. Backward from 0 wraps to 10 at once, then passes 9 to 8: two steps,
  // with the strip at 550 right after the call.
  const std::vector<Case> cases = {{true, 0, 7, 7, 0, 0},          {true, 9, 2, 3, 9 * kNum, 1},
                                   {true, 10, 1, 1, 0, 1},         {false, 5, 3, 2, 5 * kNum, 0},
                                   {false, 0, 8, 2, 10 * kNum, 1}, {false, 1, 9, 2, kNum, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    ScoreboardItem* wheel = NewWheel();
    wheel->forwardMovement = c.forward;
    Place(wheel, c.from);
    int steps = 0;
    // Each case needs an empty timeline, because the watches of the case before refer to counters
    // of a finished loop pass and to a destroyed wheel.
    timeline = {};
    CountSteps(wheel, steps);
    // A move of more than one picture in a frame: only a wrap does that.
    int jumps = 0;
    // An ordinary step spreads its 55 units over the frames of 0.1 s, while a wrap shifts the
    // strip by 550 at once. The last position is read before the call, so a wrap inside the call
    // counts too.
    Watch("jumps", [&, last = StripY(wheel)]() mutable {
      if (std::abs(StripY(wheel) - last) > kNum) ++jumps;
      last = StripY(wheel);
      return false;
    });
    timeline.Start();
    wheel->ToNum(c.to);
    // No frame has passed yet, so the tween has not moved the strip and any difference from the
    // starting place is the wrap alone.
    EXPECT_FLOAT_EQ(StripY(wheel), c.yRightAfterTheCall);
    Watch("done", [&] { return RestsOn(wheel, c.to); });
    RunTo(2);
    EXPECT_NEAR(At("done"), 0.1 * c.steps, 2 * kFrame);
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(jumps, c.wraps);
    Destroy(wheel->gameObject());
  }
}

// A count from a value past the strip's end wraps at its first step instead of running the strip
// off into nothing.
TEST_F(ScoreboardTest, ACountFromPastTheLastPictureWrapsAtItsFirstStep) {
  ScoreboardItem* wheel = NewWheel();
  // Target 20, start 15: five steps. The first wraps to picture 0 and heads for 1, and the fifth
  // ends on picture 5 after 0.5 s. The total still runs from 15 to 20, so here total and picture
  // do not share a last digit.
  wheel->ToTotalNum(20, 15);
  EXPECT_EQ(wheel->currentValue, 1);
  Advance(1);
  EXPECT_TRUE(RestsOn(wheel, 5));
  EXPECT_EQ(wheel->currentTotalValue, 20);
}

TEST_F(ScoreboardTest, ASecondToNumMidRollStartsASecondChainAndBothStopOnTheNewDigit) {
  ScoreboardItem* wheel = NewWheel();
  wheel->ToNum(6);
  // Steps begin at 0, 0.1 and 0.2 s, so after 0.25 s the third one is half done.
  Advance(0.25);
  EXPECT_EQ(wheel->currentValue, 3);  // the step to 3 is under way
  wheel->ToNum(4);
  EXPECT_EQ(wheel->currentValue, 4);  // the second chain's first step
  // The first chain's step to 3 ends with 4 counted: it stops; the second stops on its own end.
  Advance(0.3);
  EXPECT_TRUE(RestsOn(wheel, 4));
  // Long enough for some twenty more steps, so a chain that had missed the new digit would show
  // here.
  Advance(2);
  EXPECT_TRUE(RestsOn(wheel, 4));
  EXPECT_EQ(wheel->currentTotalValue, 4);
}

TEST_F(ScoreboardTest, LoopRunNeverStops) {
  ScoreboardItem* wheel = NewWheel();
  wheel->LoopRun();
  Advance(10);
  EXPECT_TRUE(Rolling(wheel));
  // Ten seconds at 0.1 s a step make 100 steps; two are allowed for steps that end between frames.
  EXPECT_NEAR(wheel->currentTotalValue, 100, 2);
}

// The order in which the components are added decides whose first frame runs first. Either way the
// bar's 0.2 s must win over the default of 0.1 s and reach the tens wheel tenfold, as 2 s.
TEST_F(ScoreboardTest, TheStepTimeHoldsWhicheverFirstFrameComesFirst) {
  for (bool boardFirst : {true, false}) {
    SCOPED_TRACE(boardFirst ? "board's first frame first" : "bar's first frame first");
    ScoreboardHistogram* bar = Build([&] {
      RectTransform* root = ui::Rect("Bar", canvas);
      Scoreboard* board = nullptr;
      if (boardFirst) board = Board(root, "Board");
      auto* histogram = root->gameObject()->AddComponent<ScoreboardHistogram>();
      if (!boardFirst) board = Board(root, "Board");
      histogram->scoreboard = board;
      histogram->spentTimeWith1Num = 0.2f;
      return histogram;
    });
    StepFrames(1);
    EXPECT_FLOAT_EQ(bar->scoreboard->scoreboardItem0->spentTimeWith1Num, 0.2f);
    EXPECT_FLOAT_EQ(bar->scoreboard->scoreboardItem1->spentTimeWith1Num, 2);
    Destroy(bar->gameObject());
  }
}

TEST_F(ScoreboardTest, BadCallsAreLoggedAndRollNothing) {
  ScoreboardItem* empty = NewWheel(0);
  empty->ToNum(3);
  empty->ToTotalNum(5);
  EXPECT_EQ(empty->currentTotalValue, 0);
  EXPECT_EQ(log.Count("no digit pictures on its strip"), 2);

  Scoreboard* board = Build([&] { return Board(canvas, "Board"); });
  StepFrames(1);
  // A negative number is refused with a warning and the units wheel stays on 0; the frames stepped
  // afterwards would reveal a late start.
  board->ToNum(-4);
  StepFrames(2);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot show -4"));
  EXPECT_TRUE(RestsOn(board->scoreboardItem0.get(), 0));

  ScoreboardItem* wheel = NewWheel();
  // The indices on this strip run from 0 to 10, so 11 is the first value that no step can reach.
  wheel->ToNum(11);  // not on the strip: like LoopRun, said in the log
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "digit 11 is not on its strip of 11 pictures"));
}

// ------------------------------------------------------------------------------- the score bars

class ScoreBarTest : public test_support::TimelineTest {
 protected:
  void SetUp() override {
    // Group, bars and boards are made in one build, so their references are all set before the
    // first frame.
    group = Build([&] {
      Canvas* canvas = ui::ScreenCanvas();
      RectTransform* root = ui::Rect("Bars", canvas);
      auto* g = root->gameObject()->AddComponent<ScoreboardHistogramGroup>();
      g->scoreboardHistogram1 = Bar(root, "Bar1");
      g->scoreboardHistogram2 = Bar(root, "Bar2");
      return g;
    });
    StepFrames(1);
    bar1 = group->scoreboardHistogram1.get();
    bar2 = group->scoreboardHistogram2.get();
  }
  // A bar with its board, ten blocks (hidden) and two ranking marks, its top at (0, -200).
  static ScoreboardHistogram* Bar(Component* parent, const std::string& name) {
    RectTransform* root = ui::Rect(name, parent);
    auto* bar = root->gameObject()->AddComponent<ScoreboardHistogram>();
    bar->header = ui::Rect("Header", root, {0, -200});
    bar->startPos = {0, -200};
    bar->scoreboard = Board(bar->header.get(), "Board");
    for (int i = 0; i < 10; ++i) {
      GameObject* block = ui::Rect("Block" + std::to_string(i), root)->gameObject();
      // Blocks start hidden, so the number of active ones is the number the bar has shown.
      block->SetActive(false);
      bar->items.emplace_back(block);
    }
    // Two marks serve ranks 1 and 2; rank 3 finds none, which one of the tests below relies on.
    for (int i = 0; i < 2; ++i)
      bar->rankingItems.emplace_back(ui::Rect("Rank" + std::to_string(i), root)->gameObject());
    return bar;
  }
  static int Blocks(const ScoreboardHistogram* bar) {
    int n = 0;
    for (const auto& block : bar->items) n += block->activeSelf();
    return n;
  }

  ScoreboardHistogramGroup* group = nullptr;
  ScoreboardHistogram* bar1 = nullptr;
  ScoreboardHistogram* bar2 = nullptr;
};

TEST_F(ScoreBarTest, ABlockShowsForEveryTenPoints) {
  bar1->ToNum(9, 1);
  Advance(1.5);
  EXPECT_EQ(Blocks(bar1), 0);

  // Ten is the smallest score that earns a block. It appears on the next frame and not inside the
  // call, hence the two checks around a single frame.
  bar2->ToNum(10, 1);
  EXPECT_EQ(Blocks(bar2), 0);
  StepFrames(1);
  EXPECT_EQ(Blocks(bar2), 1);
}

// 35 points give three whole tens, so blocks come at 0, 1 and 2 s. The header needs 3.5 s, a tenth
// of a second a point, to rise 75 units from -200 to -125, and the bar reports to its group on
// arrival.
TEST_F(ScoreBarTest, ThirtyFivePointsShowThreeBlocksOneASecondAndRankAtTheTop) {
  timeline.Start();
  bar1->ToNum(35, 1);
  EXPECT_EQ(bar1->ranking, 1);
  for (int i = 0; i < 3; ++i)
    Watch("block" + std::to_string(i), [this, i] { return Blocks(bar1) > i; });
  Watch("ranked", [this] { return group->endCount == 1; });
  // The small margin lets the watch fire even if the last tween value falls a rounding error short
  // of the top.
  Watch("top", [this] { return bar1->header->anchoredPosition().y >= -200 + 75 - 1e-3f; });
  RunTo(5);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(At("block" + std::to_string(i)), i, 2 * kFrame) << i;
  EXPECT_NEAR(At("top"), 3.5, 2 * kFrame);
  EXPECT_NEAR(At("ranked"), 3.5, 2 * kFrame);
  EXPECT_EQ(Blocks(bar1), 3);
  EXPECT_FLOAT_EQ(bar1->header->anchoredPosition().y, -125);
  EXPECT_TRUE(RestsOn(bar1->scoreboard->scoreboardItem0.get(), 5));
  EXPECT_TRUE(RestsOn(bar1->scoreboard->scoreboardItem1.get(), 3));
}

TEST_F(ScoreBarTest, ARankWithNoMarkIsNotCounted) {
  // Five points take 0.5 s, so after a second the bar has long arrived and a zero count is due to
  // the missing mark, not to an unfinished rise.
  bar1->ToNum(5, 3);
  Advance(1);
  EXPECT_EQ(group->endCount, 0);
}

TEST_F(ScoreBarTest, TheHigherBarRanksFirstAndBothReportWhenTheyReachTheirTops) {
  timeline.Start();
  // At 0.1 s a point, 56 arrives after 5.6 s and 80 after 8 s. Ranks are given out in the call
  // itself, before either bar has moved.
  group->FunTest();  // 56 and 80
  EXPECT_EQ(bar1->ranking, 2);
  EXPECT_EQ(bar2->ranking, 1);
  Watch("one", [this] { return group->endCount == 1; });
  Watch("two", [this] { return group->endCount == 2; });
  RunTo(9);
  EXPECT_NEAR(At("one"), 5.6, 2 * kFrame);
  EXPECT_NEAR(At("two"), 8, 2 * kFrame);
  EXPECT_EQ(Blocks(bar1), 5);
  EXPECT_EQ(Blocks(bar2), 8);

  group->ToNum(30, 20);  // a new round counts anew
  EXPECT_EQ(group->endCount, 0);
  EXPECT_EQ(bar1->ranking, 1);
  EXPECT_EQ(bar2->ranking, 2);
  group->ToNum(40, 40);  // a tie ranks bar 2 first
  EXPECT_EQ(bar1->ranking, 2);
  EXPECT_EQ(bar2->ranking, 1);
}

}  // namespace
}  // namespace game
