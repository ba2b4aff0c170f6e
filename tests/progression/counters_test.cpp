// The named step counters with and without the shared bar, the picture count-in and the timer.
#include "progression/scoreboards/counters.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/world.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "presentation/effects/progress_bars.h"
#include "presentation/views/view_item_display.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/timeline.h"
#include "tests/support/platform/ui_scene.h"

namespace game {
namespace {

using namespace platform;
namespace ui = test_support::ui;
using test_support::GroupAlphaOf;
using test_support::kFrame;

// Counts the calls of "Done" it receives (a finish message's target).
class FinishProbe : public Behaviour {
  // The finish message names its method as text, so the class has to be a registered component
  // with Done listed as a method for the call to arrive.
  COMPONENT(FinishProbe, Behaviour)
 public:
  int done = 0;
  void Done() { ++done; }
};
REGISTER_COMPONENT(FinishProbe, METHOD(Done))

// --------------------------------------------------------------------------------------- MyCount

class MyCountTest : public test_support::TimelineTest {
 protected:
  // The scene's shared bar: a slider shown and hidden by a fading display.
  ProgressBar* SharedBar() {
    // Makes the bar that counters added with withBar use. IsInstance marks it as the shared one,
    // so a test that skips this function runs without a bar.
    ProgressBar* bar = Build([] {
      RectTransform* root = ui::Rect("Bar", ui::ScreenCanvas(), {0, 300}, {600, 40});
      auto* view = root->gameObject()->AddComponent<ViewItemDisplay>();
      view->displayAnimType = DisplayAnimType::Fade;
      auto* slider = root->gameObject()->AddComponent<Slider>();
      slider->fillRect = ui::Image("Fill", root, {0, 0}, {600, 40})->rectTransform();
      auto* b = root->gameObject()->AddComponent<ProgressBar>();
      b->slider = slider;
      b->IsInstance = true;
      return b;
    });
    StepFrames(1);
    return bar;
  }
  // A counter that notes every pair of fractions it reports.
  void AddRecorded(const std::string& name, int max, bool withBar) {
    // Both callbacks write into the fixture, and each reported step adds one value to each list.
    MyCount::Instance()->AddFun(
        name, max, withBar, [this](float f) { before.push_back(f); },
        [this](float f) { after.push_back(f); });
  }

  // Equal indices belong to the same step: before[i] is the fraction it started from and after[i]
  // the one it reached.
  std::vector<float> before, after;
};

// A counter with a maximum of 1 goes from empty to full in one step, so showing, filling and
// hiding the bar all follow from a single AddScore.
TEST_F(MyCountTest, AOneStepCounterShowsTheBarAtZeroFillsItAndHidesIt) {
  ProgressBar* bar = SharedBar();
  AddRecorded("wash", 1, true);
  timeline.Start();
  MyCount::Instance()->AddScore("wash");
  EXPECT_TRUE(bar->isShowing);
  // Checked before any frame passes: the bar appears at the old fraction and fills from there.
  EXPECT_EQ(bar->slider->value(), 0);
  Watch("full", [bar] { return bar->slider->value() >= 1; });
  Watch("hidden", [bar] { return !bar->isShowing; });
  // Frames of 1/64 s: the fill and the hide fall due in the same frame.
  timeline.RunTo(1, [this] { StepFrames(1, test_support::kFrame64); });
  EXPECT_NEAR(At("full"), 0.2, 2.0 / 64);
  EXPECT_NEAR(At("hidden"), 0.2, 2.0 / 64);
  EXPECT_EQ(bar->slider->value(), 1);  // full as it goes
  EXPECT_EQ(before, (std::vector<float>{0}));
  EXPECT_EQ(after, (std::vector<float>{1}));
}

// Six steps against a maximum of 4: the last two neither raise the score nor call the listeners,
// so both lists end with four values.
TEST_F(MyCountTest, EveryStepReportsTheFractionBeforeAndAfterUpToTheMaximum) {
  AddRecorded("wipe", 4, false);
  for (int i = 0; i < 6; ++i) MyCount::Instance()->AddScore("wipe");
  EXPECT_EQ(before, (std::vector<float>{0, 0.25f, 0.5f, 0.75f}));
  EXPECT_EQ(after, (std::vector<float>{0.25f, 0.5f, 0.75f, 1}));
  EXPECT_EQ(MyCount::Instance()->Find("wipe")->score, 4);
}

// SharedBar is not called here. The counter asks for a bar, finds none and still reports 1/2 and
// 2/2.
TEST_F(MyCountTest, WithoutASharedBarTheBarCounterStillReports) {
  AddRecorded("paint", 2, true);
  MyCount::Instance()->AddScore("paint");
  MyCount::Instance()->AddScore("paint");
  Advance(0.5);
  EXPECT_EQ(after, (std::vector<float>{0.5f, 1}));
}

TEST_F(MyCountTest, DuplicateUnknownAndEmptyCountersAreLogged) {
  AddRecorded("wipe", 2, false);
  // The second counter of the same name is refused as a whole: the maximum stays 2 and does not
  // become 5.
  MyCount::Instance()->AddFun("wipe", 5, true, {}, {});
  EXPECT_TRUE(log.Contains("存在同名方法"));
  EXPECT_EQ(MyCount::Instance()->countInfoList.size(), 1u);
  EXPECT_EQ(MyCount::Instance()->Find("wipe")->scoreMax, 2);

  MyCount::Instance()->AddScore("sweep");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "error countInfo is null"));

  // A maximum of 0 is accepted with a warning, but a step on it reports no fraction.
  AddRecorded("none", 0, false);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'none' has the maximum 0 and never counts"));
  MyCount::Instance()->AddScore("none");
  // The list would also hold values from "wipe", but that counter has not been stepped in this
  // test.
  EXPECT_TRUE(after.empty());
}

// The listener adds 20 counters in the middle of the step, so the list grows from 1 to 21 while
// "first" is being counted. Its score must reach 1 even if growing moves the counters in memory.
TEST_F(MyCountTest, AListenerThatAddsACounterLosesNoStep) {
  MyCount* count = MyCount::Instance();
  count->AddFun("first", 3, false, {}, [count](float) {
    for (int i = 0; i < 20; ++i) count->AddFun("more" + std::to_string(i), 1, false, {}, {});
  });
  count->AddScore("first");
  EXPECT_EQ(count->Find("first")->score, 1);
  EXPECT_EQ(count->countInfoList.size(), 21u);
}

// ------------------------------------------------------------------------------------- CountDown

class CountDownTest : public test_support::TimelineTest {
 protected:
  // Builds the count-in with both ways of reporting its end: a message that calls Done on the
  // probe, and an event that raises finished.
  void SetUp() override {
    countIn = Build([this] {
      RectTransform* root = ui::Rect("CountIn", ui::ScreenCanvas());
      auto* c = root->gameObject()->AddComponent<CountDown>();
      // Counts downwards, so index 0 is the picture "3" and index 2 the picture "1".
      for (int i = 3; i >= 1; --i)
        c->itemDisplayInOrder.displayArray.emplace_back(
            ui::Rect(std::to_string(i), root)->transform());
      c->itemDisplayInOrder.displayAnimType = DisplayAnimType::FadeFast;
      probe = root->gameObject()->AddComponent<FinishProbe>();
      c->finishMessage = MyMessage(root->gameObject(), "Done", "", {});
      c->finishEvent.AddListener([this] { ++finished; });
      return c;
    });
    StepFrames(1);
  }
  // The i-th picture counted in.
  Transform* Picture(int i) const { return countIn->itemDisplayInOrder.displayArray[i].get(); }

  CountDown* countIn = nullptr;
  FinishProbe* probe = nullptr;
  int finished = 0;
};

// Picture i becomes fully visible at about i seconds, and the finish comes at 4 s, two seconds
// after the last picture's turn.
TEST_F(CountDownTest, ThreePicturesOneASecondThenOneFinish) {
  // Before Play the count-in is invisible and must not swallow touches.
  EXPECT_FALSE(countIn->GetComponent<CanvasGroup>()->blocksRaycasts);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(GroupAlphaOf(Picture(i)), 0);
  timeline.Start();
  countIn->Play();
  for (int i = 0; i < 3; ++i)
    Watch("picture" + std::to_string(i), [this, i] { return GroupAlphaOf(Picture(i)) == 1; });
  Watch("finish", [this] { return finished == 1; });
  // Runs two seconds past the finish, so a second one would be counted.
  RunTo(6);
  // The 0.1 s allows for the quick fade and two frames for stepping.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(At("picture" + std::to_string(i)), i, 0.1 + 2 * kFrame);
  EXPECT_NEAR(At("finish"), 4, 2 * kFrame);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(probe->done, 1);
  EXPECT_EQ(GroupAlphaOf(Picture(2)), 1);       // the last picture stays
  EXPECT_EQ(log.Count("play sound:3倒数"), 2);  // with the first and the second picture
}

// At 1.5 s two pictures have had their turn and the third is due at 2 s. Finish reports at once,
// and neither the third picture nor the regular finish at 4 s may follow.
TEST_F(CountDownTest, AnEarlyFinishCancelsTheRest) {
  countIn->Play();
  Advance(1.5);
  countIn->Finish();
  // Long enough to pass the moment at which the regular finish would have come.
  Advance(4);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(probe->done, 1);
  EXPECT_EQ(GroupAlphaOf(Picture(1)), 1);
  EXPECT_EQ(GroupAlphaOf(Picture(2)), 0);
}

// ------------------------------------------------------------------------------------ CountDown2

class TimerTest : public test_support::TimelineTest {
 protected:
  // The text starts out empty, so whatever it shows later was written by the timer.
  void SetUp() override {
    timer = Build([this] {
      RectTransform* root = ui::Rect("Timer", ui::ScreenCanvas());
      auto* t = root->gameObject()->AddComponent<CountDown2>();
      t->timeTxt = ui::Text("Time", root, "");
      probe = root->gameObject()->AddComponent<FinishProbe>();
      t->finishMessage = MyMessage(root->gameObject(), "Done", "", {});
      t->finishEvent.AddListener([this] { ++finished; });
      return t;
    });
    StepFrames(1);
  }
  std::string Shown() const { return timer->timeTxt->text(); }
  // The number shrinks before it changes, so a scale below 1 marks the start of a change.
  float Scale() const { return timer->timeTxt->transform()->localScale().x; }

  CountDown2* timer = nullptr;
  FinishProbe* probe = nullptr;
  int finished = 0;
};

// The shown number is the remaining time rounded, so the first change starts just after 0.5 s,
// when 59.5 s are left. The digit is written 0.3 s into the shrink, at about 0.8 s, and the next
// ones follow a second apart.
TEST_F(TimerTest, SixtySecondsCountDownOneChangeASecondAndFinishOnce) {
  timeline.Start();
  timer->Play();
  EXPECT_EQ(Shown(), "60");
  Watch("shrinking", [this] { return Scale() < 1; });
  Watch("59", [this] { return Shown() == "59"; });
  Watch("58", [this] { return Shown() == "58"; });
  Watch("finish", [this] { return finished > 0; });
  RunTo(10);
  // At exactly 0.5 s the remaining 59.5 still rounds half to even, to 60, so the change may begin
  // only after that.
  EXPECT_GT(At("shrinking"), 0.5);
  EXPECT_NEAR(At("shrinking"), 0.5, 2 * kFrame);
  EXPECT_NEAR(At("59") - At("shrinking"), 0.3, 2 * kFrame);
  EXPECT_NEAR(At("58") - At("59"), 1, 2 * kFrame);
  // One sound for each change: 59 is written at about 0.8 s and 50 at about 9.8 s, which makes ten
  // by the tenth second.
  EXPECT_EQ(log.Count("play sound:3倒数"), 10);  // 59 .. 50
  EXPECT_EQ(Shown(), "50");
  EXPECT_FLOAT_EQ(Scale(), 1);

  RunTo(61);
  // With 0.5 s left the time rounds to 0, and the timer finishes there and not at 60 s. The text
  // "0" follows a little later, which is why the run goes on to 61 s.
  EXPECT_NEAR(At("finish"), 59.5, 2 * kFrame);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(probe->done, 1);
  EXPECT_EQ(log.Count("play sound:3倒数"), 60);
  EXPECT_EQ(Shown(), "0");
  EXPECT_FALSE(timer->isPlaying);
}

// Stopping is not finishing: the text freezes, and neither the message nor the event is sent, even
// as time goes on.
TEST_F(TimerTest, StopSendsNothing) {
  timer->Play();
  Advance(3);
  timer->Stop();
  const std::string shown = Shown();
  Advance(2);
  EXPECT_EQ(Shown(), shown);
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(probe->done, 0);
}

TEST_F(TimerTest, ATextThatIsNoWholeNumberCountsAsChanged) {
  // Play writes the game time as it is. The text "10.5" differs from the rounded 10, so the first
  // change starts at once and not after half a second as with 60.
  timer->gameTime = 10.5f;  // not whole: the text reads "10.5"
  timer->Play();
  EXPECT_EQ(Shown(), "10.5");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "the game time 10.5 is not whole seconds"));
  Advance(0.4);
  EXPECT_EQ(Shown(), "10");  // round-half-even(10.5) at once, written 0.3 s later
}

// The text is optional: the timer warns and keeps its time without it.
TEST_F(TimerTest, ATimerWithoutATextIsLoggedAndStillFinishes) {
  timer->timeTxt = {};
  timer->gameTime = 2;
  timer->Play();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no timeTxt to count down in"));
  // Three seconds cover a game time of 2 in full, so the finish must have come, and only once.
  Advance(3);
  EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace game
