// Progress bars: the shared bar's states and value tweens, the image-fill bar with its head and
// throttled event, the fill display and the slider's fill switch.
#include "presentation/effects/progress_bars.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/graphics/image.h"
#include "presentation/views/view_item_display.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace game {
namespace {

using namespace platform;
using test_support::ExpectNear;
namespace ui = test_support::ui;

using test_support::kFrame100;

// A bar: a slider with a fill rect, a fading display and a sparkle (inactive) under it.
template <class T>
T* BuildBar(Component* parent, bool isInstance) {
  RectTransform* root = ui::Rect("Bar", parent, {0, 300}, {600, 40});
  auto* view = root->gameObject()->AddComponent<ViewItemDisplay>();
  view->displayAnimType = DisplayAnimType::Fade;
  auto* slider = root->gameObject()->AddComponent<Slider>();
  slider->fillRect = ui::Image("Fill", root, {0, 0}, {600, 40})->rectTransform();
  GameObject* sparkle = GameObject::Create("Sparkle", root);
  sparkle->AddComponent<ParticleSystem>();
  // Starts inactive, so that an active sparkle in a test can only come from the bar showing
  // itself.
  sparkle->SetActive(false);
  auto* bar = root->gameObject()->AddComponent<T>();
  bar->slider = slider;
  // Only a bar with this flag takes the slot behind ProgressBar::Instance(). A bar built with
  // false leaves the slot as it was.
  bar->IsInstance = isInstance;
  return bar;
}

// The bar is driven directly, while the view beside it on the same object plays the fade. finished
// counts the view's completed animations, so a test can tell a real show or hide from a call that
// changed nothing.
class ProgressBarTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    canvas = Build([] { return ui::ScreenCanvas(); });
    bar = Build([&] { return BuildBar<ProgressBar>(canvas, true); });
    view = bar->GetComponent<ViewItemDisplay>();
    view->finishDelegate.AddListener([this] { ++finished; });
    StepFrames(1, kFrame100);  // before the first frame: the particles are gathered
  }
  float Value() const { return bar->slider->value(); }
  // The list is filled by the bar when it starts, and at() throws if that has not happened, so
  // this must not be called before the first frame.
  ParticleSystem* Sparkle() const { return bar->particleSystems.at(0).get(); }
  void Run(double seconds) { Advance(seconds, kFrame100); }

  Canvas* canvas = nullptr;
  ProgressBar* bar = nullptr;
  ViewItemDisplay* view = nullptr;
  int finished = 0;
};

// Each row runs one operation on a bar that is either hidden or shown and has the value 0.5. Show
// reports true only if the bar was hidden, and a call that asks for the state the bar is already
// in finishes no animation. ShowWithZero clears the value in both states, while the other
// operations leave it alone.
TEST_F(ProgressBarTest, ShowAndHideOnAHiddenAndAShownBar) {
  struct Case {
    std::string op;
    bool shownBefore;
    bool result;  // of Show(); false for the others
    bool showing;
    float value;
    int animations;  // show and hide animations finished
    bool sparkling;
  };
  const std::vector<Case> cases = {
      {"Show", false, true, true, 0.5f, 1, true},
      {"Show", true, false, true, 0.5f, 0, true},
      {"ShowWithZero", false, false, true, 0, 1, true},
      {"ShowWithZero", true, false, true, 0, 0, true},
      {"Hide(false)", false, false, false, 0.5f, 0, false},
      {"Hide(false)", true, false, false, 0.5f, 1, false},
      {"Hide(true)", false, false, false, 0.5f, 0, false},
      {"Hide(true)", true, false, false, 0.5f, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op + (c.shownBefore ? " on a shown bar" : " on a hidden bar"));
    if (c.shownBefore) bar->Show();
    bar->slider->SetValue(0.5f);
    // Long enough for the fade of the preparing Show to end. Its finish event would otherwise fall
    // into the count that is reset on the next line.
    Run(1.5);
    finished = 0;
    bool result = false;
    if (c.op == "Show") result = bar->Show();
    if (c.op == "ShowWithZero") bar->ShowWithZero();
    if (c.op == "Hide(false)") bar->Hide(false);
    if (c.op == "Hide(true)") bar->Hide(true);
    EXPECT_EQ(result, c.result);
    // The value is checked before time passes again, so the drop to 0 has to happen within the
    // call itself.
    EXPECT_EQ(Value(), c.value);
    Run(1.5);
    EXPECT_EQ(bar->isShowing, c.showing);
    EXPECT_EQ(view->isShowing(), c.showing);
    EXPECT_EQ(finished, c.animations);
    EXPECT_EQ(Sparkle()->gameObject()->activeSelf(), c.sparkling);
    EXPECT_EQ(Sparkle()->isPlaying(), c.sparkling);
    bar->Hide(false);  // back to hidden for the next case
    Run(1.5);
  }
}

TEST_F(ProgressBarTest, ATimedRunFillsLinearlyAndHidesAtItsEnd) {
  // A start value other than 0 makes the reset visible: the timed Show must begin from 0 and not
  // go on from 0.7.
  bar->slider->SetValue(0.7f);
  bar->Show(2);
  EXPECT_EQ(Value(), 0);
  Run(1);
  EXPECT_NEAR(Value(), 0.5f, 0.02f);
  EXPECT_TRUE(bar->isShowing);
  // The checks at 1.98 s and 2.02 s enclose the end of the 2 s run. The bar hides by itself there
  // and keeps the full value.
  Run(0.98);
  EXPECT_TRUE(bar->isShowing);
  Run(0.04);
  EXPECT_FALSE(bar->isShowing);
  EXPECT_NEAR(Value(), 1, 1e-4f);
}

TEST_F(ProgressBarTest, StopFreezesAndOverlappingUpdatesRestOnTheLatest) {
  bar->ShowWithZero();
  bar->UpdateValue(1, 1);
  Run(0.5);
  bar->Stop();
  const float frozen = Value();
  EXPECT_NEAR(frozen, 0.5f, 0.02f);
  Run(1);
  // Exact equality is intended: after Stop not even one more frame of the tween may reach the
  // slider.
  EXPECT_EQ(Value(), frozen);

  bar->UpdateValue(0.9f, 0.2f);
  Run(0.1);
  // The first update is only halfway through when the second arrives. By the last check both
  // durations are over, so a value of 0.2 means that the later target won.
  bar->UpdateValue(0.2f, 0.2f);
  Run(0.5);
  EXPECT_NEAR(Value(), 0.2f, 1e-4f);
}

// The value can be moved while the bar is hidden. Hide must then still stop the tween, although it
// has nothing to fade out, so no finish event comes.
TEST_F(ProgressBarTest, HideOnAHiddenBarOnlyStopsTheLatestTween) {
  bar->UpdateValue(1, 1);
  Run(0.5);
  bar->Hide(false);
  const float at = Value();
  Run(1);
  EXPECT_EQ(Value(), at);
  EXPECT_FALSE(bar->isShowing);
  EXPECT_EQ(finished, 0);
}

TEST_F(ProgressBarTest, TheSharedSlotIsWeakAndTheLastBarWins) {
  EXPECT_EQ(ProgressBar::Instance(), bar);
  auto* other = Build([&] { return BuildBar<ProgressBar>(canvas, false); });
  EXPECT_EQ(ProgressBar::Instance(), bar);
  auto* last = Build([&] { return BuildBar<ProgressBar>(canvas, true); });
  EXPECT_EQ(ProgressBar::Instance(), last);
  Destroy(last->gameObject());
  // The slot empties together with the bar it pointed to. The first bar still exists but does not
  // get the slot back.
  EXPECT_EQ(ProgressBar::Instance(), nullptr);
  EXPECT_NE(other, nullptr);
}

// The plain bar of the base fixture stays in the scene. bar2 is built after it with the instance
// flag set, so it holds the shared slot in these tests.
class ProgressBar2Test : public ProgressBarTest {
 protected:
  void SetUp() override {
    ProgressBarTest::SetUp();
    bar2 = Build([&] {
      auto* b = BuildBar<ProgressBar2>(canvas, true);
      auto* display = ui::Rect("Display", b, {0, 0}, {600, 40})
                          ->gameObject()
                          ->AddComponent<ProgressBarDisplay>();
      display->fill = ui::Image("Fill", display, {0, 0}, {600, 40});
      // The fill amount belongs to an image of the filled type, and it is what Fill() reads in
      // place of the slider value.
      display->fill->imageType = Image::Type::Filled;
      b->display = display;
      // The anchors sit at the two ends of the 600 wide display, so the head at fraction t of the
      // way stands at the edge of a fill of t.
      b->headImgStartPos = ui::Rect("Start", b, {-300, 0}, {1, 1});
      b->headImgEndPos = ui::Rect("End", b, {300, 0}, {1, 1});
      b->headImg = ui::Image("Head", b, {-300, 0}, {40, 40})->rectTransform();
      b->valueChangeEvent.AddListener([this] { ++events; });
      return b;
    });
    StepFrames(1, kFrame100);
  }
  float Fill() const { return bar2->display->fill->fillAmount(); }
  Vector3 Along(float t) const {
    return Vector3::Lerp(bar2->headImgStartPos->position(), bar2->headImgEndPos->position(), t);
  }

  ProgressBar2* bar2 = nullptr;
  int events = 0;
};

TEST_F(ProgressBar2Test, TheHeadTravelsWithTheFill) {
  bar2->ShowWithZero();
  EXPECT_EQ(Fill(), 0);
  bar2->UpdateValue(0.5f, 0.2f);
  // The head is moved under the end anchor as soon as an update starts. That is why the positions
  // below are compared in world space and not relative to the parent.
  EXPECT_EQ(bar2->headImg->parent(), bar2->headImgEndPos.get());
  Run(0.1);
  // Half of the 0.2 s has passed, so the fill is halfway to 0.5.
  EXPECT_NEAR(Fill(), 0.25f, 0.03f);
  ExpectNear(bar2->headImg->position(), Along(Fill()), 0.05f);  // linear, like the fill
  Run(0.15);
  EXPECT_NEAR(Fill(), 0.5f, 1e-4f);
  ExpectNear(bar2->headImg->position(), Along(0.5f));

  bar2->ShowWithZero();  // shown already: the head goes back, the fill stays
  ExpectNear(bar2->headImg->position(), Along(0));
  EXPECT_NEAR(Fill(), 0.5f, 1e-4f);

  bar2->UpdateValue(1, 7);
  // After half of the 7 s the head is halfway between the anchors, having started from 0, while
  // the fill has gone from 0.5 to 0.75. The two do not match on this run, since only the head was
  // put back.
  Run(3.5);  // the head from the start anchor, the fill from where it was
  ExpectNear(bar2->headImg->position(), Along(0.5f), 0.05f);
  EXPECT_NEAR(Fill(), 0.75f, 0.01f);
  Run(3.55);
  ExpectNear(bar2->headImg->position(), bar2->headImgEndPos->position());
  EXPECT_NEAR(Fill(), 1, 1e-4f);
  bar2->UpdateValue(3, 0.1f);  // never past the end anchor
  Run(0.2);
  ExpectNear(bar2->headImg->position(), bar2->headImgEndPos->position());
}

// At half speed the ten updates lie 0.04 s of game time apart, so the last comes 0.36 s after the
// first and all of them together raise one event. The checks at 0.4 s and 0.6 s place the throttle
// interval between those two. By the real clock 0.8 s have already passed at the first check, so a
// throttle on real time would have let a second event through.
TEST_F(ProgressBar2Test, TheValueEventIsThrottledOnGameTime) {
  SetTimeScale(0.5);
  for (int i = 0; i < 10; ++i) {
    bar2->UpdateValue(0.1f * i, 0.2f);
    Run(0.08);  // 0.04 s of game time
  }
  EXPECT_EQ(events, 1);
  bar2->UpdateValue(1, 0.2f);  // 0.8 s of real time, 0.4 s of game time after the first
  EXPECT_EQ(events, 1);
  Run(0.4);  // 0.6 s of game time after the first
  bar2->UpdateValue(1, 0.2f);
  EXPECT_EQ(events, 2);
}

// The calls go through a ProgressBar pointer, so they reach the image fill only if the derived bar
// overrides them. Moving just the base slider would leave Fill() unchanged.
TEST_F(ProgressBar2Test, HideStopsTheFillAndTheBaseInterfaceDrivesIt) {
  ASSERT_EQ(ProgressBar::Instance(), bar2);
  ProgressBar* shared = ProgressBar::Instance();
  shared->ShowWithZero();
  shared->UpdateValue(1, 1);
  Run(0.5);
  shared->Hide(false);
  const float at = Fill();
  EXPECT_NEAR(at, 0.5f, 0.02f);
  Run(1);
  EXPECT_EQ(Fill(), at);
  EXPECT_FALSE(bar2->isShowing);
  shared->ShowWithZero();  // hidden before: the fill drops to 0
  EXPECT_EQ(Fill(), 0);
}

TEST_F(ProgressBar2Test, WithoutAHeadOnlyTheFillAndTheEvent) {
  // The head is optional: updates must work without it, still setting the fill and raising the
  // event.
  bar2->headImg = nullptr;
  bar2->UpdateValue(0.4f, 0);
  EXPECT_EQ(Fill(), 0.4f);  // a zero duration sets the fill at once
  EXPECT_EQ(events, 1);
  bar2->display->value = 0.8f;
  // Applies the value field to the fill directly, without a tween.
  bar2->display->DisplayUpdateTest();
  EXPECT_EQ(Fill(), 0.8f);
  bar2->display->UpdateValue(0.1f, 1);
  Run(0.5);
  bar2->display->Set0();
  // Read after Set0 and compared again half a second later. The 1 s tween started above would
  // still have time to run, so an unchanged fill shows that it was stopped.
  const float at = Fill();
  Run(0.5);
  EXPECT_EQ(Fill(), at);
}

class SliderFillerTest : public test_support::WorldTest {};

TEST_F(SliderFillerTest, TheFillShowsOnlyAboveTheThreshold) {
  struct Case {
    float threshold;
    float value;
    bool shown;
  };
  const std::vector<Case> cases = {
      {0, 0, false},       {0, 0.001f, true},   {0.3f, 0.3f, false},
      {0.3f, 0.31f, true}, {0.3f, 0.1f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.threshold) + " / " + std::to_string(c.value));
    Slider* slider = Build([&] {
      RectTransform* root = ui::Rect("Slider", ui::ScreenCanvas(), {0, 0}, {400, 30});
      auto* s = root->gameObject()->AddComponent<Slider>();
      s->fillRect = ui::Image("Fill", root, {0, 0}, {400, 30})->rectTransform();
      root->gameObject()->AddComponent<SliderFiller>()->threshold = c.threshold;
      return s;
    });
    // Taken while the fill is still active. The object is switched on and off, not destroyed, so
    // the pointer stays good for the whole case.
    GameObject* fill = slider->fillRect->gameObject();
    StepFrames(1, kFrame100);  // the value 0 of a new slider is seen in the first frame
    EXPECT_FALSE(fill->activeSelf());
    slider->SetValue(c.value);
    // The filler reacts on a frame and not inside SetValue, so a frame has to pass before the fill
    // is checked.
    StepFrames(1, kFrame100);
    EXPECT_EQ(fill->activeSelf(), c.shown);
    EXPECT_EQ(slider->GetComponent<SliderFiller>()->sliderValue, c.value);
  }
}

// The same starting value of 0.012 lies above the threshold 0 and below 0.05, so the fill is shown
// in the first case and hidden in the second.
TEST_F(SliderFillerTest, BeforeTheFirstFrameTheStartingValueDecides) {
  for (const auto& [threshold, shown] : {std::pair{0.0f, true}, std::pair{0.05f, false}}) {
    SCOPED_TRACE(threshold);
    // The threshold is copied by name because C++17 does not allow a lambda to capture a
    // structured binding directly.
    auto* filler = Build([&, threshold = threshold] {
      RectTransform* root = ui::Rect("Slider", ui::ScreenCanvas(), {0, 0}, {400, 30});
      auto* s = root->gameObject()->AddComponent<Slider>();
      s->fillRect = ui::Image("Fill", root, {0, 0}, {400, 30})->rectTransform();
      s->SetValue(0.012f);  // what the filler starts from: no change to see
      auto* f = root->gameObject()->AddComponent<SliderFiller>();
      f->threshold = threshold;
      return f;
    });
    StepFrames(1, kFrame100);
    EXPECT_EQ(filler->filler->activeSelf(), shown);
    // Shows that the first decision came from the starting value alone and not from a change the
    // filler had noticed.
    EXPECT_FALSE(filler->changed);
  }
}

}  // namespace
}  // namespace game
