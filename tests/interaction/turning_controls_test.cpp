/*
 * Tests the controls that are worked by turning or rubbing: two counters, a knob, a ranged
 * rotation and a dial. A simulated mouse moves over a screen canvas while time is stepped by
 * frames, and the tests read the controls' events, angles and log lines. The counters add a fixed
 * share of completion per count, so the number of counts at the finish can be worked out from the
 * duration. A traced progress bar stands in for the shared one and writes down its calls in order.
 * Angles are compared as directions, since 0 and 360 are the same turn.
 */
#include "interaction/controls/turning_controls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/utilities/coordinate_conversion.h"
#include "platform/core/clock.h"
#include "platform/core/world.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/input/input.h"
#include "platform/ui/screen/camera.h"
#include "presentation/effects/progress_bars.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probe.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/tween_support.h"
#include "tests/support/platform/ui_scene.h"

namespace game {

// A shared bar that writes down what the controls ask of it.
class TracedBar : public ProgressBar {
  COMPONENT(TracedBar, ProgressBar)
 public:
  std::vector<std::string> calls;
  std::vector<double> hideTimes;
  // The overrides record and do not call the base, so the bar itself shows and animates nothing
  // here.
  void ShowWithZero() override { calls.push_back("ShowWithZero"); }
  void UpdateValue(float value, float duration) override {
    char text[64];
    // Two fixed decimals let the tests compare whole strings: a first count of a tenth reads
    // "UpdateValue 0.10 0.20".
    std::snprintf(text, sizeof text, "UpdateValue %.2f %.2f", value, duration);
    calls.push_back(text);
  }
  void Hide(bool check) override {
    calls.push_back(check ? "Hide true" : "Hide false");
    hideTimes.push_back(platform::Time::timeAsDouble());
  }
};
REGISTER_COMPONENT(TracedBar)

namespace {

using namespace platform;
namespace ui = test_support::ui;
using test_support::AlphaOf;
using test_support::Pointer;
using test_support::SameAngle;

// Screen pixels are canvas units here, (960, 540) the canvas's centre.
Vector2 Screen(Vector2 canvasPoint) { return canvasPoint + Vector2{960, 540}; }
// The screen point `radius` pixels from `centre` at `degrees` counter-clockwise from +x.
Vector2 OnCircle(Vector2 centre, float radius, float degrees) {
  // The angle is turned into radians for cos and sin. Radius 200 at 90 degrees around (0, 0) gives
  // the screen point (960, 740), straight above the centre.
  const float r = degrees * 3.14159265f / 180;
  return Screen(centre) + Vector2{radius * std::cos(r), radius * std::sin(r)};
}

class TurningControlsTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    canvas = Build([] {
      GameObject::Create("Main Camera")->AddComponent<Camera>();
      return ui::ScreenCanvas();
    });
  }
  template <class T>
  T* Add(const std::string& name, Vector2 pos, Vector2 size = {300, 300}) {
    return Build(
        [&] { return ui::Image(name, canvas, pos, size)->gameObject()->AddComponent<T>(); });
  }
  // The tests never hand this bar to a control. Marking it as the instance in the same build that
  // creates it is how the controls come to use it.
  TracedBar* AddBar() {
    return Build([&] {
      auto* bar = ui::Rect("Bar", canvas, {0, -400})->gameObject()->AddComponent<TracedBar>();
      bar->IsInstance = true;
      return bar;
    });
  }

  Canvas* canvas = nullptr;
  test_support::Trace received;  // outlives the world, whose teardown still writes to it
  Pointer mouse = Pointer::Mouse();
};

// ---------------------------------------------------------------------------- rubbing counter

class RubTest : public TurningControlsTest {
 protected:
  RotatingTouchControl* Rub(float duration) {
    auto* rub = Add<RotatingTouchControl>("Rub", {0, 0});
    rub->durationTime = duration;
    // The finish listener stores the count so far. The tests expect it to include the finishing
    // count, which holds because the value event is raised before the finish event.
    rub->ValueChangeEvent.AddListener([this](float) { ++counts; });
    rub->finEvent.AddListener([this] { finishedAt.push_back(counts); });
    StepFrames();
    return rub;
  }
  // Hovers over the control, moving 20 px every `frames` frames, `moves` times.
  void Wiggle(int moves, int frames) {
    // Both places, x -20 and x 20, lie inside the 300 px control, so the pointer keeps hovering
    // and never leaves it. No button is pressed: hovering is enough for this control.
    for (int i = 0; i < moves; ++i) mouse.MoveTo(Screen({(i % 2) ? 20.0f : -20.0f, 0}), frames);
  }
  int counts = 0;
  std::vector<int> finishedAt;
};

TEST_F(RubTest, FinishesAfterTenCountsPerSecondOfDuration) {
  for (const float duration : {1.0f, 2.0f, 3.0f}) {
    counts = 0;
    finishedAt.clear();
    auto* rub = Rub(duration);
    // 120 moves for a duration of 1, where 10 counts finish it. The large surplus shows that the
    // finish is reported once however long the rubbing goes on.
    Wiggle(static_cast<int>(12 * 10 * duration), 9);  // 0.15 s apart: each move counts
    ASSERT_EQ(finishedAt.size(), 1u) << duration;
    EXPECT_EQ(finishedAt[0], static_cast<int>(10 * duration)) << duration;
    EXPECT_TRUE(rub->isFinish);
    rub->RotateOneTime();  // counts go on above 1 without a second report
    EXPECT_GT(rub->completion, 1);
    EXPECT_EQ(finishedAt.size(), 1u);
    // Leaves the control while it still exists, which gives the exit line checked after the loop,
    // and the next control is then entered afresh.
    mouse.MoveTo({10, 10});
    Destroy(rub->gameObject());
  }
  EXPECT_TRUE(log.Contains("RotatingTouchControl enter"));
  EXPECT_TRUE(log.Contains("RotatingTouchControl exit"));
}

TEST_F(RubTest, CountsAtMostTenASecondAndNothingForAStillPointer) {
  // A duration of 100 needs 1000 counts, so finishing cannot disturb the rate measured here.
  Rub(100);
  Wiggle(60, 1);  // a move every frame for a second
  EXPECT_GE(counts, 8);
  EXPECT_LE(counts, 10);
  Advance(0.2);  // the last move still counts once its check is due
  const int before = counts;
  Advance(2);  // hovering still
  EXPECT_EQ(counts, before);
}

TEST_F(RubTest, DrivesTheSharedBarAndReportsOnce) {
  TracedBar* bar = AddBar();
  auto* rub = Rub(1);
  auto* target = Build([&] { return Make("Receiver")->AddComponent<test_support::Probe>(); });
  target->trace = &received;
  target->logUpdates = false;
  rub->finMsg = MyMessage(target->gameObject(), "Ping", "", {});
  int reports = 0;
  double finishedAtTime = 0;
  rub->finEvent.AddListener([&] {
    ++reports;
    finishedAtTime = Time::timeAsDouble();
  });
  Wiggle(14, 9);
  // The bar is hidden half a second after the finish, so time has to run on before its calls are
  // read.
  Advance(1);
  ASSERT_GE(bar->calls.size(), 12u);
  // Call 0 shows the bar, calls 1 to 10 are the ten counts from 0.10 to 1.00, and the hide
  // follows, which makes at least 12.
  EXPECT_EQ(bar->calls[0], "ShowWithZero");
  EXPECT_EQ(bar->calls[1], "UpdateValue 0.10 0.20");
  EXPECT_EQ(bar->calls[10], "UpdateValue 1.00 0.20");
  EXPECT_EQ(std::count(bar->calls.begin(), bar->calls.end(), "ShowWithZero"), 1);
  EXPECT_EQ(std::count(bar->calls.begin(), bar->calls.end(), "Hide false"), 1);
  ASSERT_EQ(bar->hideTimes.size(), 1u);
  // Half a second, give or take one frame, because the delay can only end on a frame.
  EXPECT_NEAR(bar->hideTimes[0] - finishedAtTime, 0.5, 1.0 / 60);
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(std::count(received.begin(), received.end(), "Receiver.Ping"), 1);
  // Once finished, the control is invisible and lets the pointer through.
  EXPECT_EQ(rub->GetComponent<CanvasGroup>()->alpha(), 0);
  EXPECT_FALSE(rub->GetComponent<CanvasGroup>()->blocksRaycasts);
}

TEST_F(RubTest, CountsOnWithoutABar) {
  auto* rub = Rub(1);
  // The tenth move finishes and the eleventh takes the completion to about 1.1, past the end.
  Wiggle(11, 9);
  EXPECT_EQ(finishedAt, (std::vector<int>{10}));
  EXPECT_GT(rub->completion, 1);
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(RubTest, ANonPositiveDurationFinishesAtTheFirstCountOnce) {
  // Dividing by a duration of 0 would give an infinite completion. The control finishes at the
  // first count instead, and the log mentions the duration once over four counts.
  auto* rub = Rub(0);
  Wiggle(4, 9);
  EXPECT_EQ(finishedAt, (std::vector<int>{1}));
  EXPECT_TRUE(std::isfinite(rub->completion));
  EXPECT_EQ(log.Count("durationTime"), 1);
}

TEST_F(RubTest, TurnsItsItemByItsAngleFromWhereItStands) {
  auto* rub = Rub(1);
  Transform* wheel = Build([&] { return ui::Rect("Wheel", canvas, {500, 0})->transform(); });
  wheel->SetLocalEulerAngles({0, 0, 45});
  rub->rotateItem = wheel;
  rub->RotateOneTime();
  rub->RotateOneTime();  // the first turn is ended where it stands; the second goes on from there
  Advance(0.3);
  // Adding 360 before the remainder brings a negative angle into 0 to 360. The result below 45
  // shows that the turn starts from the wheel's own 45 and runs clockwise.
  EXPECT_GT(std::fmod(wheel->localEulerAngles().z + 360, 360), 25);
  EXPECT_LT(std::fmod(wheel->localEulerAngles().z + 360, 360), 45);
  // Two calls with no time between them play two sounds; the stirring counter below limits its
  // sound instead.
  EXPECT_EQ(log.Count("play sound:咔"), 2);
}

TEST_F(RubTest, ThePictureCrossFadeFollowsTheCompletion) {
  RotatingTouchValueEvent* fade = nullptr;
  RotatingTouchControl* rub = Build([&] {
    auto* r = ui::Image("Rub2", canvas)->gameObject()->AddComponent<RotatingTouchControl>();
    fade = r->gameObject()->AddComponent<RotatingTouchValueEvent>();
    fade->ToHideItem = ui::Image("Dirty", canvas)->transform();
    fade->ToShowItem = ui::Image("Clean", canvas)->transform();
    return r;
  });
  StepFrames();
  EXPECT_EQ(AlphaOf(fade->ToHideItem.get()), 1);
  EXPECT_EQ(AlphaOf(fade->ToShowItem.get()), 0);
  // Three counts of a tenth each make 0.3, so one picture fades to 0.3 and the other to the
  // remaining 0.7. The test connects no event itself: the fade component finds the control on its
  // own object.
  for (int i = 0; i < 3; ++i) rub->RotateOneTime();
  Advance(0.15);
  EXPECT_NEAR(AlphaOf(fade->ToHideItem.get()), 0.7f, 1e-4f);
  EXPECT_NEAR(AlphaOf(fade->ToShowItem.get()), 0.3f, 1e-4f);
  fade->ValueChange(1);
  Advance(0.15);
  EXPECT_EQ(AlphaOf(fade->ToHideItem.get()), 0);
  EXPECT_EQ(AlphaOf(fade->ToShowItem.get()), 1);
}

// --------------------------------------------------------------------------- stirring counter

class StirTest : public TurningControlsTest {
 protected:
  void SetUp() override {
    // Has to come first, since the parts below are built on the canvas it creates.
    TurningControlsTest::SetUp();
    stir = Build([&] {
      auto* s = ui::Rect("Stir", canvas)->gameObject()->AddComponent<RotatingTouchControl2>();
      s->touchArea = ui::Image("Area", canvas, {0, 0}, {600, 600})->transform();
      s->touchRotate = ui::Rect("Spoon", canvas, {0, 0}, {20, 200})->transform();
      s->guideArrow = ui::Image("Arrow", canvas, {0, 350})->transform();
      // Long enough that the few counts in these tests do not finish it; the finish test sets its
      // own duration.
      s->durationTime = 10;
      return s;
    });
    stir->ValueChangeEvent.AddListener([this](float) { ++counts; });
    StepFrames();
  }
  // The finger at `degrees` around the spoon, then a pause so the next check is due.
  void FingerAt(float degrees) {
    mouse.MoveTo(OnCircle({0, 0}, 200, degrees));
    // Slightly more than the tenth of a second between checks, so each finger position is seen by
    // a check of its own.
    Advance(0.12);
  }
  RotatingTouchControl2* stir = nullptr;
  int counts = 0;
};

TEST_F(StirTest, TheAreaWaitsForPlayAndTheSpoonFollowsTheFinger) {
  EXPECT_EQ(AlphaOf(stir->touchArea.get()), 0);
  mouse.Press(OnCircle({0, 0}, 200, 0));
  EXPECT_FALSE(stir->startCheck);  // hidden: the press goes through
  mouse.Release();
  stir->Play();
  mouse.Press(OnCircle({0, 0}, 200, 90));  // above: the spoon's up is already there
  EXPECT_TRUE(stir->startCheck);
  // Gives the arrow time to fade out while the finger is down; after the release it gets the same
  // time to come back.
  Advance(0.6);
  EXPECT_NEAR(AlphaOf(stir->guideArrow.get()), 0, 1e-4f);
  FingerAt(180);  // left of the centre: up turned by 90
  EXPECT_TRUE(SameAngle(stir->touchRotate->localEulerAngles().z, 90));
  EXPECT_NEAR(stir->touchRotate->localEulerAngles().x, 0, 1e-4f);  // in the screen plane
  mouse.Release();
  Advance(0.6);
  EXPECT_FALSE(stir->startCheck);
  EXPECT_NEAR(AlphaOf(stir->guideArrow.get()), 1, 1e-4f);
}

TEST_F(StirTest, CountsTurnsOfMoreThanThirtyDegreesBetweenChecks) {
  stir->Play();
  mouse.Press(OnCircle({0, 0}, 200, 90));
  // Lets a first check take place at z 0, the angle from which the next turns are measured. The
  // spoon's z is the finger's angle less 90.
  Advance(0.12);
  FingerAt(110);  // 20°: nothing
  EXPECT_EQ(counts, 0);
  // The reference moves only when a turn is counted. Had the check at z 20 moved it, z 40 would be
  // just 20 further on and would not count.
  FingerAt(130);  // 40° since the last count
  EXPECT_EQ(counts, 1);
  FingerAt(150);  // z 60: 20° since the count
  EXPECT_EQ(counts, 1);
  FingerAt(95);  // z 5
  EXPECT_EQ(counts, 2);
  // Across 0/360 of the stored angle: a turn of 20° from z 5 to z 345 is a difference of 340.
  FingerAt(75);
  EXPECT_EQ(counts, 3);
  EXPECT_EQ(log.Count("RotateOneTime"), 3);
}

TEST_F(StirTest, TheStirringSoundPlaysAtMostEveryTenthOfASecond) {
  // Moves the clock on from the start, so that the first sound is not held back by the limit.
  Advance(0.2);
  stir->RotateOneTime();
  stir->RotateOneTime();
  Advance(0.05);
  stir->RotateOneTime();
  // Now 0.15 s after the first sound, so a second one is allowed. The calls in between were silent
  // but still counted, which makes 4 counts and 2 sounds.
  Advance(0.1);
  stir->RotateOneTime();
  EXPECT_EQ(log.Count("play sound:搅拌"), 2);
  EXPECT_EQ(counts, 4);
}

TEST_F(StirTest, FinishesOnceAndHidesItsArea) {
  stir->durationTime = 0.2f;
  stir->Play();
  // 0.2 s at ten counts a second needs two counts; the third goes past the end. The area is hidden
  // at once, with no time stepped.
  for (int i = 0; i < 3; ++i) stir->RotateOneTime();
  EXPECT_TRUE(stir->isFinish);
  EXPECT_EQ(AlphaOf(stir->touchArea.get()), 0);
  EXPECT_FALSE(stir->startCheck);
}

// ------------------------------------------------------------------------------------- knob

TEST_F(TurningControlsTest, TheKnobRidesItsCircleAndReportsItsAngle) {
  // The knob starts 150 px below its centre, and that distance becomes the radius it keeps.
  RotateBtn* knob = Build([&] {
    auto* k =
        ui::Image("Knob", canvas, {0, -150}, {60, 60})->gameObject()->AddComponent<RotateBtn>();
    k->Center = ui::Rect("Centre", canvas, {0, 0}, {10, 10})->transform();
    return k;
  });
  std::vector<float> reported;
  knob->onValueChanged.AddListener([&](float a) { reported.push_back(a); });
  StepFrames();
  // 150 px are 1.5 world units here, 100 px to a unit.
  EXPECT_FLOAT_EQ(knob->distance, 1.5f);

  // The expected angle is the finger's plus 90, brought into -180 up to but not including 180: 180
  // gives 270, which becomes -90, and 90 gives 180, which becomes -180. Zero is therefore straight
  // below the centre, where the knob starts.
  struct Case {
    float fingerDegrees;
    float angle;
    const char* log;
  };
  // Straight below and above the centre the side is a matter of rounding: no log checked.
  const Case cases[] = {
      {0, 90, "y <=0 :270"}, {-90, 0, nullptr}, {180, -90, "y>0 :90"}, {90, -180, nullptr}};
  mouse.Press(Screen({0, -150}));
  for (const Case& c : cases) {
    // Cleared for each case, so a matching line must come from this move and not from an earlier
    // one.
    log.Clear();
    mouse.MoveTo(OnCircle({0, 0}, 400, c.fingerDegrees));
    EXPECT_TRUE(SameAngle(knob->angle, c.angle)) << c.fingerDegrees;
    EXPECT_TRUE(SameAngle(reported.back(), c.angle)) << c.fingerDegrees;
    EXPECT_GE(knob->angle, -180);
    EXPECT_LT(knob->angle, 180);
    if (c.log) {
      EXPECT_TRUE(log.Contains(c.log)) << c.fingerDegrees;
    }
    const Vector3 p = knob->transform()->position();
    EXPECT_NEAR(std::hypot(p.x, p.y), 1.5f, 1e-4f);  // on the circle, wherever the finger is
  }
  // Exactly on the centre there is no direction: the knob stays, nothing reported.
  const std::size_t before = reported.size();
  const Vector3 where = knob->transform()->position();
  mouse.MoveTo(Screen({0, 0}));
  EXPECT_EQ(reported.size(), before);
  EXPECT_EQ(knob->transform()->position(), where);
  mouse.Release();

  // Puts the knob back where it started, unturned, and raises no event: the number of reports
  // stays as it was.
  knob->ResetPos();
  EXPECT_TRUE(test_support::Near(knob->transform()->position(), {0, -1.5f, 0}));
  EXPECT_EQ(knob->transform()->localEulerAngles(), (Vector3{0, 0, 0}));
  EXPECT_EQ(reported.size(), before);
}

// --------------------------------------------------------------------------------- the range

TEST_F(TurningControlsTest, TheRangeTurnsBetweenItsTwoAnglesByAClampedValue) {
  auto* range = Add<RotateRangeCtrl>("Range", {0, 0});
  range->rotateSlot = range->transform();
  range->angle1 = {0, 0, 0};
  range->angle2 = {0, 0, 120};
  // The angle is taken in proportion between the two ends, so 0.25 of 120 is 30. Values outside 0
  // to 1 are held at the ends: -0.5 gives 0 and 1.5 gives 120.
  for (const auto& [value, z] :
       std::vector<std::pair<float, float>>{{-0.5f, 0}, {0.25f, 30}, {1.5f, 120}}) {
    range->Play(value);
    Advance(0.15);
    EXPECT_TRUE(SameAngle(range->transform()->localEulerAngles().z, z)) << value;
  }
}

// ------------------------------------------------------------------------------------- dial

class DialTest : public TurningControlsTest {
 protected:
  void SetUp() override {
    TurningControlsTest::SetUp();
    dial = Add<TurntableCtrl>("Dial", {0, 0}, {300, 300});
    StepFrames();
  }
  // Presses on the dial, turns it so that its z is `z` and lets go; the snap runs out.
  void TurnTo(float z) {
    // Pressing straight above the centre matches z 0. The dial follows the finger's direction, not
    // the distance moved, so it does not matter where an earlier turn left it.
    mouse.Press(OnCircle({0, 0}, 100, 90));
    mouse.MoveTo(OnCircle({0, 0}, 100, z + 90), 3);
    mouse.Release();
    Advance(0.3);
  }
  float Z() const { return std::fmod(dial->rotateSlot->localEulerAngles().z + 360, 360); }
  TurntableCtrl* dial = nullptr;
};

TEST_F(DialTest, LetGoItSnapsToTheNearestOfItsPositions) {
  // Positions are 30 degrees apart and the nearest wins: 44 / 30 is 1.47, so 1, and 46 / 30 is
  // 1.53, so 2. 350 rounds to the twelfth step, which is a full turn and wraps to index 0. Exact
  // halves go to the even step: 15 (0.5) gives 0 and 45 (1.5) gives 2.
  struct Case {
    float z;
    float snapped;
    int index;
  };
  for (const Case& c :
       {Case{44, 30, 1}, Case{46, 60, 2}, Case{350, 0, 0}, Case{15, 0, 0}, Case{45, 60, 2}}) {
    TurnTo(c.z);
    EXPECT_TRUE(SameAngle(Z(), c.snapped)) << c.z << ": " << Z();
    EXPECT_EQ(dial->valueIndex, c.index) << c.z;
    EXPECT_FALSE(dial->isPlaying);
  }
}

TEST_F(DialTest, ThePlayWithoutAFingerSnapsAtTheNextFrameAndStops) {
  dial->rotateSlot->SetLocalEulerAngles({0, 0, 100});
  // With no finger down there is nothing to follow, so the next frame already ends the play. 100 /
  // 30 is 3.33, which gives index 3, and the snap then needs time to reach 90.
  dial->Play();
  StepFrames();
  EXPECT_FALSE(dial->isPlaying);
  EXPECT_EQ(dial->valueIndex, 3);
  Advance(0.3);
  EXPECT_TRUE(SameAngle(Z(), 90));
}

TEST_F(DialTest, ClicksAtMostEveryTenthOfASecondWhileTurning) {
  mouse.Press(OnCircle({0, 0}, 100, 90));
  mouse.MoveTo(OnCircle({0, 0}, 100, 180), 30);  // half a second of turning
  mouse.Release();
  const int clicks = log.Count("play sound:旋钮");
  // Half a second allows about five clicks a tenth of a second apart; the bounds leave one either
  // way for where the frames fall.
  EXPECT_GE(clicks, 4);
  EXPECT_LE(clicks, 6);
}

TEST_F(DialTest, BackToZeroFromAQuarterTurn) {
  TurnTo(90);
  // The wait below is slightly longer than the 1.5 passed here, so the turn back is complete when
  // the angle is read.
  dial->Back0(1.5f);
  Advance(1.6);
  EXPECT_TRUE(SameAngle(Z(), 0));
}

TEST_F(DialTest, NoPositionsCountsAsOne) {
  // Zero positions would mean dividing the circle by 0. Counted as one, the step is the whole 360,
  // so 100 rounds to index 0 and the dial goes back to 0.
  dial->valueMax = 0;
  TurnTo(100);
  EXPECT_EQ(dial->valueIndex, 0);
  EXPECT_TRUE(SameAngle(Z(), 0));
  // Called on a dial that has already stopped; it has to stay stopped.
  dial->Finish();
  EXPECT_FALSE(dial->isPlaying);
}

}  // namespace
}  // namespace game
