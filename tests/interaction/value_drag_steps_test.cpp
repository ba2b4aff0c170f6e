// The value drag steps driven by direct additions, as a tool's trigger messages drive them: the
// single-precision tenths, the shared bar (recorded), the faded pictures, and the timeline of the
// finish read off a sequence whose steps record when they start.
#include "interaction/steps/value_drag_steps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "interaction/steps/follow_mouse.h"
#include "interaction/steps/interactive_sequence.h"
#include "platform/core/clock.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "presentation/effects/particle_manager.h"
#include "presentation/effects/progress_bars.h"
#include "presentation/views/view_item_display.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace game {

// A shared bar that writes down the calls of the steps.
class ValueStepBar : public ProgressBar {
  COMPONENT(ValueStepBar, ProgressBar)
 public:
  // The order matters to the tests: they read the front, the back and the entry before the back.
  // Values are stored through std::to_string, which keeps six decimals, so 1.0f and a drifted
  // 1.0000001f both read "1.000000".
  std::vector<std::string> calls;
  void ShowWithZero() override { calls.push_back("ShowWithZero"); }
  void UpdateValue(float value, float) override { calls.push_back(std::to_string(value)); }
  void Hide(bool) override { calls.push_back("Hide"); }
};
REGISTER_COMPONENT(ValueStepBar)

// A step that records the game time of every turn it gets.
class TurnClock : public UIInteractiveItem {
  COMPONENT(TurnClock, UIInteractiveItem)
 public:
  // Stays null until the scene points it at the fixture's vector; a clock without one plays as
  // usual and records nothing.
  std::vector<double>* turns = nullptr;
  void Play() override {
    if (turns) turns->push_back(platform::Time::timeAsDouble());
    UIInteractiveItem::Play();
  }
};
REGISTER_COMPONENT(TurnClock)

namespace {
using test_support::GroupAlphaOf;
using test_support::SoundCount;

using namespace platform;
namespace ui = test_support::ui;

using test_support::kFrame100;
// Chained delays start in the frame their predecessor ran: up to a frame late per link.
constexpr double kLag = 0.035;

class ValueDragStepsTest : public test_support::WorldTest {
 protected:
  // The scene: canvas, bar (optional), particles, a sequence "UI" of five recording steps that
  // does not start by itself, a picture "Dirt" and a picture "Shine".
  void Scene(bool withBar = true) {
    Build([&] {
      canvas = ui::ScreenCanvas();
      if (withBar) {
        bar = ui::Rect("Bar", canvas)->gameObject()->AddComponent<ValueStepBar>();
        // The steps are handed no pointer to this bar. Their calls reach it as the shared
        // instance, which this flag marks, so it is set while the scene is still being built.
        bar->IsInstance = true;
      }
      auto* particles =
          ui::Rect("Particles", canvas)->gameObject()->AddComponent<ParticleManager>();
      particles->SmallSuccessPathArray = {"fx/spark"};
      RectTransform* seqRoot = ui::Rect("UI", canvas);
      sequence = seqRoot->gameObject()->AddComponent<UIInteractiveManager>();
      sequence->AutoPlayFirst = false;
      // All five steps write into the same vector, so `turns` gives the order and times of the
      // sequence's moves but not which step had the turn.
      for (int i = 0; i < 5; ++i)
        Make("Step" + std::to_string(i), seqRoot->gameObject())->AddComponent<TurnClock>()->turns =
            &turns;
      dirt = ui::Image("Dirt", canvas, {0, 0}, {100, 100})->transform();
      shine = ui::Image("Shine", canvas, {0, 0}, {100, 100})->transform();
      return 0;
    });
  }
  // `configure` runs inside the build, before the frame stepped at the end, so the step's start-up
  // already sees the fields a test sets. The listeners are added before that frame too, and they
  // append to the fixture's vectors, which are not cleared here.
  template <class T>
  T* Step(const std::function<void(T*)>& configure = {}) {
    T* step = Build([&] {
      T* s = Make("Job")->AddComponent<T>();
      s->UI = sequence->transform();
      if (configure) configure(s);
      return s;
    });
    step->finEvent.AddListener([this] { finishes.push_back(Time::timeAsDouble()); });
    step->valueChangeEvent.AddListener([this](float v) { values.push_back(v); });
    StepFrames(1, kFrame100);
    return step;
  }
  // `n` additions, `gap` seconds apart; the game time of the last.
  template <class T>
  double Add(T* step, int n, double gap = 0.05) {
    // No time passes after the last addition, so the returned time is the very moment of that
    // call. Ten additions at the default gap span nine gaps, 0.45 s.
    for (int i = 0; i < n; ++i) {
      step->FloatValueAdd();
      if (i + 1 < n) Advance(gap, kFrame100);
    }
    return Time::timeAsDouble();
  }
  // Takes an absolute game time, so a test can write its checkpoints relative to one moment F
  // without adding up the waits in between. The time has to lie ahead of the clock.
  void Until(double time) { Advance(time - Time::timeAsDouble(), kFrame100); }

  Canvas* canvas = nullptr;
  ValueStepBar* bar = nullptr;
  UIInteractiveManager* sequence = nullptr;
  Transform* dirt = nullptr;
  Transform* shine = nullptr;
  std::vector<double> turns, finishes;
  std::vector<float> values;
};

class ValueDragFadeTest : public ValueDragStepsTest, public testing::WithParamInterface<bool> {};

// The parameter is the direction: true fades the picture in from alpha 0, false fades it out from
// 1. Half way both read 0.5, so the middle check needs no case of its own.
TEST_P(ValueDragFadeTest, TenthsInSinglePrecisionFadeThePictureAndFinishAtTheTenth) {
  const bool toDisplay = GetParam();
  {
    Scene();
    auto* step = Step<DragWithFloatValue>([&](DragWithFloatValue* s) {
      s->targetItem = dirt;
      s->isToDisplay = toDisplay;
    });
    EXPECT_FLOAT_EQ(GroupAlphaOf(dirt), toDisplay ? 0 : 1) << toDisplay;
    Add(step, 5);
    // The alpha is read after a short wait because the picture gets to its new value over time,
    // not within the addition.
    Advance(0.2, kFrame100);
    EXPECT_NEAR(GroupAlphaOf(dirt), 0.5, 1e-5) << toDisplay;
    Add(step, 4);
    // Repeated single-precision tenths drift upwards: nine give 0.90000010f and the tenth lands
    // just above one. That is why the value after the tenth is checked with "at least 1" and not
    // for equality.
    EXPECT_EQ(step->floatValue, 0.90000010f);
    Advance(1, kFrame100);
    EXPECT_TRUE(turns.empty()) << "nine additions do not finish";
    Add(step, 1);
    EXPECT_GE(step->floatValue, 1);
    Advance(0.5, kFrame100);
    EXPECT_FLOAT_EQ(GroupAlphaOf(dirt), toDisplay ? 1 : 0) << toDisplay;
    EXPECT_EQ(values.size(), 10u);
    // Twelve entries are the opening zero, ten moves and the fill. The assertion also guards the
    // index below.
    ASSERT_GE(bar->calls.size(), 12u);
    EXPECT_EQ(bar->calls[0], "ShowWithZero");
    EXPECT_EQ(std::count(bar->calls.begin(), bar->calls.end(), "ShowWithZero"), 1);
  }
}
INSTANTIATE_TEST_SUITE_P(ToDisplay, ValueDragFadeTest, testing::Bool());

TEST_F(ValueDragStepsTest, ThePlainFinishMovesOnAtOnceAfterATenthAndAfterTheDelay) {
  Scene();
  auto* step = Step<DragWithFloatValue>([&](DragWithFloatValue* s) { s->targetItem = dirt; });
  step->Play();
  // Drops whatever turns Play itself may have caused, so the counts below belong to the finish
  // alone.
  turns.clear();
  const double last = Add(step, 10);
  // The plain step's finish begins 0.2 s after the tenth addition. Counted from F, the sequence
  // moves at 0, 0.1 and 2.1 s, the success sound comes at 0.5 s and finEvent fires with the third
  // move.
  const double F = last + 0.2;
  Until(F - 0.01);
  EXPECT_TRUE(turns.empty());
  Until(F + kLag);
  ASSERT_EQ(turns.size(), 1u);
  EXPECT_NEAR(turns[0], F, kLag);
  EXPECT_EQ(bar->calls.back(), "Hide");
  EXPECT_EQ(bar->calls[bar->calls.size() - 2], "1.000000");
  Until(F + 0.1 + kLag);
  ASSERT_EQ(turns.size(), 2u);
  EXPECT_NEAR(turns[1], F + 0.1, kLag);
  // The two checkpoints close in on the sound from both sides: none at F + 0.465, one at F +
  // 0.535. The third move and the finish are bracketed the same way around F + 2.1.
  Until(F + 0.5 - kLag);
  EXPECT_EQ(SoundCount(log, "小成功"), 0);
  Until(F + 0.5 + kLag);
  EXPECT_EQ(SoundCount(log, "小成功"), 1);
  Until(F + 2.1 - kLag);
  EXPECT_TRUE(finishes.empty());
  Until(F + 2.1 + kLag);
  ASSERT_EQ(turns.size(), 3u);
  EXPECT_NEAR(turns[2], F + 2.1, kLag);
  ASSERT_EQ(finishes.size(), 1u);
  EXPECT_NEAR(finishes[0], F + 2.1, kLag);
}

class ValueDragMendTest : public ValueDragStepsTest,
                          public testing::WithParamInterface<std::tuple<bool, bool>> {};

// The first parameter picks the step type, the second whether a bar exists at all. Twelve
// additions go two past the end, yet the value listener must have heard ten, and the finish must
// have run once.
TEST_P(ValueDragMendTest, AdditionsAfterTheValueReachedOneChangeNothing) {
  const auto [second, withBar] = GetParam();
  {
    {
      Scene(withBar);
      std::size_t barCalls = 0;
      if (second)
        Add(Step<DragWithFloatValue2>(), 12);
      else
        Add(Step<DragWithFloatValue>(), 12);
      // Read 0.1 s after the tenth addition, as two more gaps of 0.05 s have passed. The hide is
      // not due until about 0.2 s after the tenth, so it is not in this count.
      if (bar) barCalls = bar->calls.size();
      // Four seconds outlast both timelines; the longer one, the plain step's, ends about 2.3 s
      // after the tenth addition.
      Advance(4, kFrame100);
      EXPECT_EQ(values.size(), 10u) << second << withBar;
      EXPECT_EQ(finishes.size(), 1u) << second << withBar;
      EXPECT_EQ(turns.size(), 3u) << second << withBar;
      EXPECT_EQ(SoundCount(log, "小成功"), 1) << second << withBar;
      // The bar: from zero, ten moves and the fill, then (after the last addition) only the hide.
      if (withBar) {
        EXPECT_EQ(barCalls, 12u) << second;
      }
    }
  }
}
INSTANTIATE_TEST_SUITE_P(FormAndBar, ValueDragMendTest,
                         testing::Combine(testing::Bool(), testing::Bool()));

TEST_F(ValueDragStepsTest, ThePictureStepFinishesAtTheTenthAndReportsASecondLater) {
  Scene();
  ViewItemDisplay* guideView = nullptr;
  Transform* guideUI = nullptr;
  auto* step = Step<DragWithFloatValue2>([&](DragWithFloatValue2* s) {
    s->displayItems = {shine};
    s->hideItems = {dirt};
    guideView = ui::Rect("GuideView", canvas)->gameObject()->AddComponent<ViewItemDisplay>();
    guideUI = ui::Rect("GuideUI", canvas);
    s->guideView = guideView;
    s->guideUI = guideUI;
  });
  EXPECT_FALSE(guideUI->gameObject()->activeSelf());
  step->Play();
  EXPECT_TRUE(step->isPlaying);
  EXPECT_TRUE(guideUI->gameObject()->activeSelf());
  ASSERT_EQ(turns.size(), 1u) << "no own display: the sequence starts at once";
  turns.clear();
  Add(step, 5);
  Advance(0.2, kFrame100);
  EXPECT_NEAR(GroupAlphaOf(shine), 0.5, 1e-5);
  EXPECT_NEAR(GroupAlphaOf(dirt), 0.5, 1e-5);
  // Here F is the tenth addition itself, with no 0.2 s wait as in the plain step. The first move
  // of the sequence, the end of `isPlaying` and the switching off of the guide and the hidden
  // picture all happen inside that call, hence the 1e-9 tolerance.
  const double F = Add(step, 5);
  ASSERT_EQ(turns.size(), 1u);
  EXPECT_NEAR(turns[0], F, 1e-9);
  EXPECT_FALSE(step->isPlaying);
  EXPECT_FALSE(guideUI->gameObject()->activeSelf());
  EXPECT_FALSE(dirt->gameObject()->activeSelf());
  EXPECT_TRUE(shine->gameObject()->activeSelf());
  EXPECT_EQ(bar->calls.back(), "1.000000");
  Until(F + 0.2 + kLag);
  EXPECT_EQ(bar->calls.back(), "Hide");
  Until(F + 0.5 - kLag);
  EXPECT_EQ(SoundCount(log, "小成功"), 0);
  Until(F + 0.5 + kLag);
  EXPECT_EQ(SoundCount(log, "小成功"), 1);
  Until(F + 1 - kLag);
  EXPECT_TRUE(finishes.empty());
  Until(F + 1 + kLag);
  // The two remaining moves of the sequence come together with finEvent, one second after F, where
  // the plain step spreads them over F + 0.1 and F + 2.1.
  ASSERT_EQ(turns.size(), 3u);
  EXPECT_NEAR(turns[1], F + 1, kLag);
  EXPECT_NEAR(turns[2], F + 1, kLag);
  ASSERT_EQ(finishes.size(), 1u);
  EXPECT_NEAR(finishes[0], F + 1, kLag);
}

TEST_F(ValueDragStepsTest, ThePictureStepWithItsOwnPanelStartsTheToolAfterThePanelShows) {
  Scene();
  // A ViewItemDisplay on the step's own object changes Play: the panel shows first and the
  // sequence gets its first turn 0.8 s later. The waits of 0.79 and 0.02 s sit on either side of
  // that moment.
  auto* step = Step<DragWithFloatValue2>(
      [&](DragWithFloatValue2* s) { s->gameObject()->AddComponent<ViewItemDisplay>(); });
  step->Play();
  const double start = Time::timeAsDouble();
  EXPECT_TRUE(step->GetComponent<ViewItemDisplay>()->isShowing());
  Advance(0.79, kFrame100);
  EXPECT_TRUE(turns.empty());
  Advance(0.02, kFrame100);
  ASSERT_EQ(turns.size(), 1u);
  EXPECT_NEAR(turns[0], start + 0.8, 0.011);
}

TEST_F(ValueDragStepsTest, TheGuideViewFollowsTheToolsDragsAndAStepWithoutToolLogsOnce) {
  Scene();
  FollowMouse* tool = nullptr;
  ViewItemDisplay* guideView = nullptr;
  Step<DragWithFloatValue2>([&](DragWithFloatValue2* s) {
    GameObject* sponge = Make("Sponge", canvas->gameObject());
    // The tool sits on a child of DragItem, not on DragItem itself, so this also covers the search
    // below it.
    tool = Make("Tool", sponge)->AddComponent<FollowMouse>();
    s->DragItem = sponge->transform();
    guideView = ui::Rect("GuideView", canvas)->gameObject()->AddComponent<ViewItemDisplay>();
    s->guideView = guideView;
  });
  tool->dragStartEvent.Invoke();
  Advance(1, kFrame100);
  EXPECT_TRUE(guideView->isShowing());
  tool->dragEndEvent.Invoke();
  Advance(1, kFrame100);
  EXPECT_FALSE(guideView->isShowing());

  log.Clear();
  // This step has no DragItem, so its start-up finds no tool and must say so once instead of
  // failing. The log was cleared first so that the count covers this step alone.
  Build([&] { return Make("Bare")->AddComponent<DragWithFloatValue2>(); });
  StepFrames(1, kFrame100);
  EXPECT_EQ(log.Count("Bare: no FollowMouse on or below DragItem"), 1);
}

}  // namespace

}  // namespace game
