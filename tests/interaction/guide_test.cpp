/*
 * Drives the on-screen guide through a simulated world and checks what a player would see: which
 * parts are shown, where the hand is, and when a hint ends or returns. The fixture builds a canvas
 * and then a guide on it. Tests start a hint, step 1/64 s frames, and read back active flags,
 * positions, alpha, tweens and log lines. Repeating hints also go through the shared LoopExec
 * list, and the parameterised suites vary time scale, hint type and press position. Timing is
 * counted in real seconds since the world began unless a test says game time, so extra frames
 * before a hint shift its checks.
 */
#include "interaction/guide.h"
#include "presentation/tweens/item_display_anim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/services/execution.h"
#include "platform/core/clock.h"
#include "platform/core/world.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "presentation/tweens/tween_anims.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/tween_support.h"
#include "tests/support/platform/ui_scene.h"

namespace game {
namespace {

using namespace platform;
using test_support::AlphaOf;
using test_support::ExpectNear;
using test_support::SameAngle;
namespace ui = test_support::ui;

// Binary-exact frames: 0.5 s is 32 of them.
using test_support::kFrame64;

// Canvas points (the screen canvas fills a 1920 x 1080 screen: one unit is one pixel, and
// 0.01 world units) and the guide marks used below.
constexpr Vector2 kA{-400, 0}, kB{400, 0}, kC{0, 300};
// Takes the canvas centre as the world origin: kA (-400, 0) becomes (-4, 0, 0).
Vector3 World(Vector2 canvasPoint) { return Vector3(canvasPoint * 0.01f); }
// Moves the origin from the canvas centre to the screen corner by adding half of 1920 x 1080: kA
// (-400, 0) becomes (560, 540).
Vector2 Screen(Vector2 canvasPoint) { return canvasPoint + Vector2{960, 540}; }

// Owns nothing itself: canvas and guide are plain pointers into the world, so guide must not be
// used after a test has destroyed its object.
class GuideTest : public test_support::WorldTest {
 protected:
  // The canvas has to exist first, because MakeGuide parents the new guide to it.
  void SetUp() override {
    canvas = Build([] { return ui::ScreenCanvas(); });
    guide = MakeGuide("Guide");
  }

  // A guide with every part, as scene content gives it: a 150 x 150 click area.
  Guide* MakeGuide(const std::string& name) {
    // Component and parts are set up in one Build call. The creation test expects hand, circle and
    // arrow to be hidden as soon as it returns, which needs the fields filled by then.
    return Build([&] {
      RectTransform* root = ui::Rect(name, canvas, {0, 0}, {0, 0});
      auto* g = root->gameObject()->AddComponent<Guide>();
      RectTransform* hand = ui::Image("Hand", root, {0, 0}, {80, 80})->rectTransform();
      g->hand = hand;
      g->finger = ui::Rect("Finger", hand, {0, 40}, {20, 40});
      g->circle = ui::Rect("Circle", root);
      g->arrow = ui::Rect("Arrow", root);
      g->arrowLeft = ui::Rect("ArrowLeft", root);
      g->particleCircle = ui::Rect("Particles", root);
      g->ClickPosition = ui::Rect("ClickPosition", root, {0, 0}, {150, 150});
      return g;
    });
  }
  Transform* Mark(const std::string& name, Vector2 at) {
    return Build([&] { return ui::Rect(name, canvas, at, {50, 50}); });
  }

  // Relative to the current moment, unlike RunTo below, which counts from the start of the world
  // and does nothing if that time has already passed.
  void Run(double seconds) { Advance(seconds, kFrame64); }
  void Frames(int n) { StepFrames(n, kFrame64); }
  // Runs frames until `seconds` of real time have passed since the world began.
  void RunTo(double seconds) {
    while (Time::unscaledTimeAsDouble() < seconds - 1e-9) StepFrames(1, kFrame64);
  }

  // Reads the object's own active flag, so a hidden parent does not count as hiding the part.
  static bool Shown(const Ref<Transform>& t) { return t->gameObject()->activeSelf(); }
  // Compare the result with SameAngle rather than as a number: the same pose can be read as -30 or
  // as 330.
  float FingerZ() const { return guide->finger->localEulerAngles().z; }
  // Counts the log line the tests use as the sign of an accepted press, so changing that message
  // in the guide breaks the press tests.
  int Clicks() const { return log.Count("点上了"); }

  Canvas* canvas = nullptr;
  Guide* guide = nullptr;
};

// --- instance and creation

TEST_F(GuideTest, CreationHidesTheHandCircleAndArrowAndTakesTheInstanceSlot) {
  // No frame has run yet, so hiding the parts and taking the slot must both happen during
  // creation.
  EXPECT_EQ(Guide::Instance(), guide);
  EXPECT_FALSE(Shown(guide->hand));
  EXPECT_FALSE(Shown(guide->circle));
  EXPECT_FALSE(Shown(guide->arrow));
  EXPECT_TRUE(Shown(guide->arrowLeft));
  EXPECT_TRUE(Shown(guide->particleCircle));
  EXPECT_FALSE(guide->isPointGuide);
  EXPECT_FALSE(guide->isLineGuide);

  // The newest guide wins the slot, even though the first one is still alive.
  Guide* second = MakeGuide("Guide2");
  EXPECT_EQ(Guide::Instance(), second);
}

TEST_F(GuideTest, ADestroyedGuideLeavesNoInstanceAndHintsDoNothing) {
  // Made on the canvas, not under the guide, so the target outlives the guide and only the guide
  // is missing when the hint plays.
  Transform* a = Mark("A", kA);
  Destroy(guide->gameObject());
  EXPECT_EQ(Guide::Instance(), nullptr);
  GuideInfo info{GuideType::Click, {}, a, {}, {}, {}};
  info.Play();  // nothing to show it on, nothing thrown
  Frames(2);
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(GuideTest, AnItemAnimationAsksTheScenesGuideForItsArrow) {
  Transform* item = Mark("Item", kB);
  EXPECT_TRUE(GuideArrowHook::CreateArrowAt(item));
  EXPECT_TRUE(Shown(guide->arrow));
  Destroy(guide->gameObject());
  // The result is true with and without a guide, so it does not tell whether an arrow was shown;
  // the check on the arrow above does that.
  EXPECT_TRUE(GuideArrowHook::CreateArrowAt(item));  // no guide: skipped quietly
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

// --- the speed factor under a slowed clock

struct SpeedCase {
  float scale;
  // Expected tween speed-up, the reciprocal of scale: 0.001 gives 1000. Zero has no reciprocal,
  // and there the factor is 1.
  float factor;
};

class GuideSpeedTest : public GuideTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(GuideSpeedTest, TheFactorUndoesTheTimeScale) {
  SetTimeScale(GetParam().scale);
  // The tolerance grows with the factor, because 1 / 0.0001f is not exact in float: at 10000 a
  // difference of 0.1 is allowed.
  EXPECT_NEAR(Guide::tweenTimeScale(), GetParam().factor, GetParam().factor * 1e-5f);
}

TEST_P(GuideSpeedTest, TheLineMoveTakesHalfARealSecondAndStandsStillAtZero) {
  SetTimeScale(GetParam().scale);
  guide->CreateAt(World(kA), World(kB));
  Frames(16);  // a quarter of a second
  // With a factor of 1 and no game time passing, the move gets no progress however many frames
  // run, so the hint stays up at its start.
  if (GetParam().scale == 0) {
    ExpectNear(guide->hand->position(), World(kA));
    Run(2);
    ExpectNear(guide->hand->position(), World(kA));
    EXPECT_TRUE(Shown(guide->hand));
    return;
  }
  // 16 of the move's 32 frames have run, so the hand is half way, at canvas point (0, 0).
  ExpectNear(guide->hand->position(), World((kA + kB) * 0.5f), 1e-3f);
  // Brings the count to 31 frames, one short of the end; the two frames after that reach 33 and
  // pass it.
  Frames(15);
  EXPECT_TRUE(Shown(guide->hand));
  Frames(2);
  EXPECT_FALSE(Shown(guide->hand));
  ExpectNear(guide->hand->position(), World(kB));
}

TEST_P(GuideSpeedTest, FingerStrokesTakeTheirRealTimes) {
  SetTimeScale(GetParam().scale);
  // Starts the finger strokes alone; no hint is needed for them to run.
  guide->HandeClick();
  if (GetParam().scale == 0) {  // game time stands still
    Run(1);
    EXPECT_TRUE(SameAngle(FingerZ(), 0));
    return;
  }
  // The first frame each angle is reached: 0.3 s to startRotate, 0.1 s more to endRotate.
  double up = -1, down = -1;
  // The one-second limit ends the loop if an angle is missed; the time then stays -1 and fails the
  // checks below.
  while (Time::unscaledTimeAsDouble() < 1 && down < 0) {
    Frames(1);
    if (up < 0 && SameAngle(FingerZ(), 30, 1e-2f)) up = Time::unscaledTimeAsDouble();
    // Looked for only once the finger has been up, so the order of the two strokes is tested as
    // well.
    if (up >= 0 && SameAngle(FingerZ(), -30, 1e-2f)) down = Time::unscaledTimeAsDouble();
  }
  // The target times fall between frames: 0.3 s is 19.2 frames, so the 20th frame at 0.3125 s is
  // the first that can show it. Hence the slack of one and a half frames.
  EXPECT_NEAR(up, 0.3, 1.5 * kFrame64);
  EXPECT_NEAR(down, 0.4, 1.5 * kFrame64);
}

TEST_P(GuideSpeedTest, ATwoPointLoopRepeatsEveryTwoRealSeconds) {
  SetTimeScale(GetParam().scale);
  guide->CreateAtLoop(World(kA), World(kB), "TeachGuide");
  // The interval is kept in game seconds. At scale 0.001 it is 0.002, which takes two real seconds
  // to pass; at scale 0 it is 0, so the entry is due on every frame.
  EXPECT_FLOAT_EQ(LoopExec::Instance()->GetActions().at(0)->intervalTime, 2 * GetParam().scale);
  if (GetParam().scale == 0) {  // every frame, the hand placed again and standing still
    for (int i = 0; i < 3; ++i) {
      // Moved away on purpose: finding it back at kA after one frame proves that the loop ran
      // again, since the standing tween alone would look the same.
      guide->hand->SetPosition(World(kC));
      Frames(1);
      ExpectNear(guide->hand->position(), World(kA));
    }
    return;
  }
  // Each run shows the hand; its move ends the hint half a second later.
  std::vector<double> shows;
  bool was = false;
  // Long enough for the runs at 0, 2, 4 and 6 s and too short for the one at 8 s.
  while (Time::unscaledTimeAsDouble() < 6.3) {
    Frames(1);
    const bool now = Shown(guide->hand);
    // Counts only the change from hidden to shown, which works because each hint is over well
    // before the next run.
    if (now && !was) shows.push_back(Time::unscaledTimeAsDouble());
    was = now;
  }
  ASSERT_EQ(shows.size(), 4u);
  for (std::size_t i = 0; i < shows.size(); ++i) EXPECT_NEAR(shows[i], 2.0 * i, 3 * kFrame64);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, GuideSpeedTest,
                         ::testing::Values(SpeedCase{1, 1}, SpeedCase{0.001f, 1000},
                                           SpeedCase{0.0001f, 10000}, SpeedCase{0, 1}));

TEST_F(GuideTest, ALoopKeepsTheIntervalOfItsRegistration) {
  // Registers the loop with an interval of 2 * 0.001 = 0.002 game seconds. Once the scale is back
  // at 1, a frame lasts about 0.0156 s, longer than that, so the entry is due every frame.
  SetTimeScale(0.001f);
  guide->CreateAtLoop(World(kA), World(kB), "TeachGuide");
  Frames(1);
  SetTimeScale(1);
  // Every frame the hand starts again, so it never gets further than one frame's move.
  for (int i = 0; i < 10; ++i) Frames(1);
  // One frame is 1/32 of the half-second move: 800 / 32 = 25 units, so the hand is expected at x =
  // -375.
  const Vector3 oneFrame = World(kA + (kB - kA) * float(kFrame64 / 0.5));
  ExpectNear(guide->hand->position(), oneFrame, 1e-3f);
}

TEST_F(GuideTest, AOnePointLoopRepeatsEveryTwoSecondsOfGameTime) {
  // The one-point form does not adapt its interval to the time scale, unlike the two-point form:
  // two game seconds at half speed are four real ones.
  SetTimeScale(0.5f);
  guide->CreateAtLoop(World(kA), "Point");
  Frames(1);
  EXPECT_TRUE(Shown(guide->hand));
  // Hides the hand by hand, since a point hint has no move to end it; showing again can then only
  // come from the next run.
  guide->End();
  Run(3.9);
  EXPECT_FALSE(Shown(guide->hand));
  Run(0.2);  // 4 s real: 2 s of game time
  EXPECT_TRUE(Shown(guide->hand));
}

// --- the hints

TEST_F(GuideTest, APointGuideShowsHandAndCircleWithoutATween) {
  guide->CreateAt(World(kA));
  EXPECT_TRUE(guide->isPointGuide);
  EXPECT_FALSE(guide->isLineGuide);
  for (const Ref<Transform>* part : {&guide->hand, &guide->circle}) {
    EXPECT_TRUE(Shown(*part));
    ExpectNear((*part)->position(), World(kA));
  }
  ExpectNear(guide->ClickPosition->position(), World(kA));
  EXPECT_FALSE(Tweens::IsTweening(guide->hand.get()));
  // Far longer than the half second after which a line hint would have ended by itself.
  Run(3);
  EXPECT_TRUE(Shown(guide->hand));  // it waits for the child
}

TEST_F(GuideTest, ALineGuideMovesTheHandAndEndsAtItsEnd) {
  guide->CreateAt(Mark("A", kA), Mark("B", kB));
  EXPECT_TRUE(guide->isLineGuide);
  EXPECT_FALSE(guide->isPointGuide);
  EXPECT_TRUE(Shown(guide->hand));
  EXPECT_FALSE(Shown(guide->circle));
  ExpectNear(guide->ClickPosition->position(), World(kB));
  // One frame beyond the move's 0.5 s, so that its completion has surely been handled.
  Run(0.5 + kFrame64);
  EXPECT_FALSE(Shown(guide->hand));
  ExpectNear(guide->hand->position(), World(kB));
  EXPECT_FALSE(guide->isLineGuide);
}

TEST_F(GuideTest, APointAndALineCanShowAtOnce) {
  guide->CreateAt(World(kC));
  // The two flags are independent. The line takes over the shared hand, while the circle stays
  // where the point hint put it.
  guide->CreateAt(World(kA), World(kB));
  EXPECT_TRUE(guide->isPointGuide);
  EXPECT_TRUE(guide->isLineGuide);
  EXPECT_TRUE(Shown(guide->circle));
  ExpectNear(guide->circle->position(), World(kC));
}

TEST_F(GuideTest, EndDuringALineMoveJumpsToTheEndAndCompletesOneStroke) {
  guide->HandeClick();
  guide->CreateAt(World(kA), World(kB));
  // 0.125 s, a quarter of the move and well before the first stroke's 0.3 s. The end position and
  // the 30 degree angle below can therefore only come from End completing the tweens.
  Frames(8);
  guide->End();
  EXPECT_FALSE(Shown(guide->hand));
  ExpectNear(guide->hand->position(), World(kB));
  EXPECT_FALSE(Tweens::IsTweening(guide->hand.get()));
  // One stroke completed (to startRotate); the next one has only just begun.
  EXPECT_TRUE(SameAngle(FingerZ(), 30));
  EXPECT_FALSE(guide->isLineGuide);

  // A second End finds nothing to complete and must neither move the hand nor bring it back, and
  // the finger strokes that go on must not either.
  guide->End();
  EXPECT_FALSE(Shown(guide->hand));
  ExpectNear(guide->hand->position(), World(kB));
  Run(1);
  EXPECT_FALSE(Shown(guide->hand));
}

TEST_F(GuideTest, EndHidesTheHintsButLeavesTheParticleRing) {
  guide->CreateAt(World(kA));
  guide->CreateArrowAt(World(kB));
  guide->CreateLeftArrowAt(World(kC));
  guide->CreateParticleAt(World(kC));
  Frames(2);
  guide->End();
  for (const Ref<Transform>* part :
       {&guide->hand, &guide->circle, &guide->arrow, &guide->arrowLeft})
    EXPECT_FALSE(Shown(*part));
  // Hiding the arrow is not enough: its fade must be stopped too.
  EXPECT_FALSE(Tweens::IsTweening(guide->arrowLeft.get()));
  EXPECT_TRUE(Shown(guide->particleCircle));
  EXPECT_FALSE(guide->isPointGuide);
}

TEST_F(GuideTest, TransformFormsWithoutATransformWarnAndShowNothing) {
  Transform* a = Mark("A", kA);
  // Four calls, each with a transform missing, make the four warnings counted below. A line hint
  // needs both ends, so one valid transform does not start it.
  guide->CreateAt(nullptr);
  guide->CreateAt(a, nullptr);
  guide->CreateAt(nullptr, a);
  guide->CreateArrowAt(nullptr);
  EXPECT_EQ(log.Count("no transform to point at"), 4);
  EXPECT_FALSE(Shown(guide->hand));
  EXPECT_FALSE(Shown(guide->arrow));
  EXPECT_FALSE(guide->isPointGuide || guide->isLineGuide);
}

// --- GuideInfo

struct InfoCase {
  GuideType type;
  // State expected right after Play, before any frame has run.
  bool handShown, arrowShown, lineGuide;
};

class GuideInfoTest : public GuideTest, public ::testing::WithParamInterface<InfoCase> {
 protected:
  // Fills in every target whatever the type, so that guideType alone decides which hint plays and
  // a wrong choice shows up.
  GuideInfo Info() {
    GuideInfo info;
    info.guideType = GetParam().type;
    info.shakeTran = Mark("Shake", kC);
    info.clickTran = Mark("Click", kA);
    info.arrowTran = Mark("Arrow", kB);
    info.dragItemTran = Mark("Item", kA);
    info.dragTargetTran = Mark("Target", kB);
    return info;
  }
};

TEST_P(GuideInfoTest, PlaysItsHintThroughTheGuide) {
  const GuideInfo info = Info();
  EXPECT_EQ(info.isNull(), GetParam().type == GuideType::Null);
  info.Play();
  EXPECT_EQ(Shown(guide->hand), GetParam().handShown);
  EXPECT_EQ(Shown(guide->arrow), GetParam().arrowShown);
  EXPECT_EQ(guide->isLineGuide, GetParam().lineGuide);
  // The shake is a tween on the target itself, not on a part of the guide, which is why it still
  // plays in the next test.
  EXPECT_EQ(Tweens::IsTweening(info.shakeTran.get()), GetParam().type == GuideType::Shake);
  EXPECT_TRUE(LoopExec::Instance()->GetActions().empty());  // a drag is one move, no loop
}

TEST_P(GuideInfoTest, WithoutAGuideOnlyTheShakePlays) {
  // The targets are made before the guide goes and hang from the canvas, so they survive it.
  const GuideInfo info = Info();
  DestroyImmediate(guide->gameObject());
  info.Play();
  EXPECT_EQ(Tweens::IsTweening(info.shakeTran.get()), GetParam().type == GuideType::Shake);
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

INSTANTIATE_TEST_SUITE_P(Types, GuideInfoTest,
                         ::testing::Values(InfoCase{GuideType::Null, false, false, false},
                                           InfoCase{GuideType::Shake, false, false, false},
                                           InfoCase{GuideType::Click, true, false, false},
                                           InfoCase{GuideType::Arrow, false, true, false},
                                           InfoCase{GuideType::Drag, true, false, true}));

// --- repeated guides

TEST_F(GuideTest, RunsWhileThePointerIsHeldDoNothing) {
  guide->CreateAtLoop(World(kA), World(kB), "TeachGuide");
  Frames(1);
  EXPECT_TRUE(Shown(guide->hand));
  Run(1);
  EXPECT_FALSE(Shown(guide->hand));
  test_support::Pointer finger;
  finger.Press(Screen(kC));  // away from the click area
  Run(1.5);                  // past the run at 2 s
  EXPECT_FALSE(Shown(guide->hand));
  finger.Release();
  // The run skipped at 2 s is not made up after the release; the hand stays hidden until the next
  // regular run.
  Run(0.9);
  EXPECT_FALSE(Shown(guide->hand));
  Run(0.7);  // the run at 4 s
  EXPECT_TRUE(Shown(guide->hand));
}

TEST_F(GuideTest, OneKeyHoldsOneEntryTheNewer) {
  guide->CreateAtLoop(World(kA), World(kB), "TeachGuide");
  // Same key, other form: the key alone identifies an entry, so the point loop replaces the line
  // loop before either has run.
  guide->CreateAtLoop(World(kC), "TeachGuide");
  ASSERT_EQ(LoopExec::Instance()->GetActions().size(), 1u);
  Frames(1);
  EXPECT_TRUE(guide->isPointGuide);
  EXPECT_FALSE(guide->isLineGuide);
  ExpectNear(guide->hand->position(), World(kC));
}

TEST_F(GuideTest, CancelStopsTheRepeats) {
  guide->CreateAtLoop(World(kA), "Point");
  guide->CreateAtLoop(World(kB), "Other");
  Frames(1);
  guide->Cancel("Point");
  // Clears the hint already on screen, so that the next run of the remaining entry has to show it
  // again.
  guide->End();
  ASSERT_EQ(LoopExec::Instance()->GetActions().size(), 1u);
  EXPECT_EQ(LoopExec::Instance()->GetActions().at(0)->key, "Other");
  Run(2.1);
  ExpectNear(guide->hand->position(), World(kB));
}

TEST_F(GuideTest, AnEndedHintComesBackAtTheNextRun) {
  guide->CreateAtLoop(Mark("A", kA), "Point");
  Frames(1);
  // End closes only the hint on screen and leaves the loop entry in place; Cancel is what removes
  // an entry.
  guide->End();
  EXPECT_EQ(LoopExec::Instance()->GetActions().size(), 1u);
  // With the first frame this comes to about 1.92 s, just short of the run at 2 s that the next
  // 0.2 s reaches.
  Run(1.9);
  EXPECT_FALSE(Shown(guide->hand));
  Run(0.2);
  EXPECT_TRUE(Shown(guide->hand));
  EXPECT_TRUE(guide->isPointGuide);
}

TEST_F(GuideTest, ATransformLoopFollowsAMovedTransform) {
  Transform* a = Mark("A", kA);
  Transform* b = Mark("B", kB);
  guide->CreateAtLoop(a, b, "TeachGuide");
  Frames(1);
  ExpectNear(guide->ClickPosition->position(), World(kB));
  // The transform's position is read anew at each run, so the click area moves at the next one,
  // not at once.
  b->SetPosition(World(kC));
  Run(2.1);
  ExpectNear(guide->ClickPosition->position(), World(kC));
}

TEST_F(GuideTest, ADestroyedGuidesEntriesAreDropped) {
  guide->CreateAtLoop(Mark("A", kA), Mark("B", kB), "TeachGuide");
  // Both forms are registered, since the entry holding only positions must be dropped with its
  // guide just like the one holding transforms.
  guide->CreateAtLoop(World(kA), "Point");
  Frames(1);
  Destroy(guide->gameObject());
  // Passes the run due at 2 s, by which time both entries must be gone without an error.
  Run(2.5);
  EXPECT_TRUE(LoopExec::Instance()->GetActions().empty());
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(GuideTest, ALoopWhoseTransformIsGoneEndsInTheGuard) {
  Transform* b = Mark("B", kB);
  guide->CreateAtLoop(Mark("A", kA), b, "TeachGuide");
  // Removed after registration but before the first run, so the failure happens inside the loop's
  // action. It is logged under the entry's key instead of leaving the frame, and no hand appears.
  Destroy(b->gameObject());
  Frames(1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "LoopExec action 'TeachGuide'"));
  EXPECT_FALSE(Shown(guide->hand));
}

// --- completion by the child

struct PressCase {
  Vector2 offset;  // from the click area's centre, in pixels (its half size is 75)
  bool ends;
};

class GuidePressTest : public GuideTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(GuidePressTest, APressInsideTheClickAreaEndsTheHint) {
  guide->CreateAt(World(kA));
  test_support::Pointer finger;
  // The click area has moved to the hint, so offsets count from kA: an offset of (74.9, 0) is
  // pressed at screen point (634.9, 540).
  finger.Press(Screen(kA + GetParam().offset));
  EXPECT_EQ(Clicks(), GetParam().ends ? 1 : 0);
  EXPECT_EQ(Shown(guide->hand), !GetParam().ends);
  EXPECT_EQ(guide->isPointGuide, !GetParam().ends);
  Frames(3);  // still held: nothing more to end
  EXPECT_EQ(Clicks(), GetParam().ends ? 1 : 0);
}

// The corner case shows that the area is a rectangle: (74.9, 74.9) is about 106 pixels from the
// centre, outside a circle of radius 75, and still ends the hint.
INSTANTIATE_TEST_SUITE_P(Edges, GuidePressTest,
                         ::testing::Values(PressCase{{0, 0}, true}, PressCase{{74.9f, 0}, true},
                                           PressCase{{74.9f, 74.9f}, true},
                                           PressCase{{0, -74.9f}, true},
                                           PressCase{{75.2f, 0}, false},
                                           PressCase{{0, -75.2f}, false},
                                           PressCase{{300, 300}, false}));

TEST_F(GuideTest, ALineGuideEndsByAPressOnItsEndPoint) {
  guide->CreateAt(World(kA), World(kB));
  // After 4 of 32 frames the hand is only at x = -300; the press is tested against the click area,
  // which has been at the end point since the start.
  Frames(4);
  test_support::Pointer::Mouse(kFrame64).Press(Screen(kB));
  EXPECT_EQ(Clicks(), 1);
  EXPECT_FALSE(Shown(guide->hand));
  EXPECT_FALSE(guide->isLineGuide);
}

TEST_F(GuideTest, APressWithNoHintShowingDoesNothing) {
  test_support::Pointer finger;
  finger.Press(Screen({0, 0}));  // on the click area, where it rests
  Frames(2);
  EXPECT_EQ(Clicks(), 0);
}

TEST_F(GuideTest, AGuideWithoutAClickAreaEndsInTheGuard) {
  // Without the area a press cannot be tested. The error must end up in the log and not escape
  // from the frame, and the press must not count as a click.
  guide->ClickPosition = nullptr;
  guide->CreateAt(World(kA));
  test_support::Pointer finger;
  finger.Press(Screen(kA));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Guide"));
  EXPECT_EQ(Clicks(), 0);
}

// --- arrows and the particle ring

TEST_F(GuideTest, TheArrowFadesInStaysAndFadesOut) {
  guide->CreateArrowAt(Mark("Arrow", kB));
  EXPECT_TRUE(guide->isPointGuide);
  ExpectNear(guide->arrow->position(), World(kB));
  ExpectNear(guide->ClickPosition->position(), World(kB));
  // The arrow starts at time 0, so world time is also its age: fade-in until 0.5 s, full until 2.5
  // s, fade-out until 3 s, then hidden. The checks keep a frame or two away from each change.
  RunTo(0.5 + kFrame64);
  EXPECT_FLOAT_EQ(AlphaOf(guide->arrow), 1);
  RunTo(2.5 - kFrame64);
  EXPECT_FLOAT_EQ(AlphaOf(guide->arrow), 1);
  RunTo(2.75);
  EXPECT_GT(AlphaOf(guide->arrow), 0);
  EXPECT_LT(AlphaOf(guide->arrow), 1);
  RunTo(3.0 - 2 * kFrame64);
  EXPECT_TRUE(Shown(guide->arrow));
  RunTo(3.0 + 2 * kFrame64);
  EXPECT_FLOAT_EQ(AlphaOf(guide->arrow), 0);
  EXPECT_FALSE(Shown(guide->arrow));
}

TEST_F(GuideTest, ASecondArrowWithinItsTimeStaysItsOwnTime) {
  guide->CreateArrowAt(World(kA));
  RunTo(1.0);
  // Restarts the three seconds at 1 s, so this arrow fades from 3.5 s to 4 s. A leftover fade-out
  // of the first arrow would show at 3 s.
  guide->CreateArrowAt(World(kB));
  RunTo(3.0 + 2 * kFrame64);  // the first arrow's fade-out was cancelled
  EXPECT_FLOAT_EQ(AlphaOf(guide->arrow), 1);
  EXPECT_TRUE(Shown(guide->arrow));
  RunTo(4.0 - 2 * kFrame64);
  EXPECT_TRUE(Shown(guide->arrow));
  EXPECT_LT(AlphaOf(guide->arrow), 1);
  RunTo(4.0 + 2 * kFrame64);
  EXPECT_FALSE(Shown(guide->arrow));
}

TEST_F(GuideTest, AnArrowDuringTheFadeOutWinsOverItAndKeepsItsTime) {
  guide->CreateArrowAt(World(kA));
  RunTo(2.7);
  // Makes sure the fade-out has really begun at 2.7 s; otherwise this would only repeat the test
  // above.
  ASSERT_LT(AlphaOf(guide->arrow), 1);
  guide->CreateArrowAt(World(kB));
  // The new fade-in takes 0.5 s from 2.7 s, and the new arrow ends three seconds after its start,
  // at 5.7 s.
  RunTo(3.2 + kFrame64);
  EXPECT_FLOAT_EQ(AlphaOf(guide->arrow), 1);
  EXPECT_TRUE(Shown(guide->arrow));
  RunTo(5.7 - 2 * kFrame64);
  EXPECT_TRUE(Shown(guide->arrow));
  RunTo(5.7 + 2 * kFrame64);
  EXPECT_FALSE(Shown(guide->arrow));
}

TEST_F(GuideTest, APendingArrowFadeOutSurvivesEnd) {
  guide->CreateArrowAt(World(kA));
  Frames(2);
  // Hides the arrow but does not cancel the delayed fade-out. Since the arrow is hidden now, it
  // has to be shown again for the late fade-out to be seen.
  guide->End();
  guide->arrow->gameObject()->SetActive(true);  // shown again by the scene
  RunTo(3.0 + 2 * kFrame64);
  EXPECT_FALSE(Shown(guide->arrow));
  EXPECT_FLOAT_EQ(AlphaOf(guide->arrow), 0);
}

TEST_F(GuideTest, AnArrowGoneBeforeItsFadeOutIsLoggedAsAnError) {
  guide->CreateArrowAt(World(kA));
  Frames(2);
  // The delayed fade-out due at 2.5 s then finds its arrow gone; the error is caught and logged
  // under the delayed call's own prefix.
  DestroyImmediate(guide->arrow->gameObject());
  RunTo(3.2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "MySuperInvoke:"));
}

TEST_F(GuideTest, TheLeftArrowFadesOutAndStaysActive) {
  guide->CreateLeftArrowAt(World(kA));
  EXPECT_TRUE(guide->isPointGuide);
  ExpectNear(guide->arrowLeft->position(), World(kA));
  ExpectNear(guide->ClickPosition->position(), World(kA));
  RunTo(0.5 + kFrame64);
  EXPECT_FLOAT_EQ(AlphaOf(guide->arrowLeft), 1);
  RunTo(2.5 - kFrame64);
  EXPECT_FLOAT_EQ(AlphaOf(guide->arrowLeft), 1);
  RunTo(3.0 + kFrame64);
  EXPECT_FLOAT_EQ(AlphaOf(guide->arrowLeft), 0);
  // Unlike the other arrow, this one is only transparent after its fade, not inactive.
  EXPECT_TRUE(Shown(guide->arrowLeft));
}

TEST_F(GuideTest, TheParticleRingShowsForOneSecond) {
  // The ring is active from creation, so it is switched off first; otherwise the check that it
  // shows would prove nothing.
  guide->particleCircle->gameObject()->SetActive(false);
  guide->CreateParticleAt(World(kC));
  EXPECT_TRUE(guide->isPointGuide);
  EXPECT_TRUE(Shown(guide->particleCircle));
  ExpectNear(guide->particleCircle->position(), World(kC));
  ExpectNear(guide->ClickPosition->position(), World(kC));
  RunTo(1.0 - kFrame64);
  EXPECT_TRUE(Shown(guide->particleCircle));
  RunTo(1.0 + kFrame64);
  EXPECT_FALSE(Shown(guide->particleCircle));
}

// --- companions

struct TimeScaleCase {
  // Which of the two animations is linked to the hint. Both components are on the object in every
  // case.
  bool jump, swing;
};

class GuideWithTimeScaleTest : public GuideTest,
                               public ::testing::WithParamInterface<TimeScaleCase> {};

TEST_P(GuideWithTimeScaleTest, DurationsFollowTheTimeScale) {
  auto* hint = Build([&] {
    RectTransform* rect = ui::Rect("Hint", canvas);
    auto* h = rect->gameObject()->AddComponent<GuideWithTimeScale>();
    auto* jump = rect->gameObject()->AddComponent<UIJumpAnim>();
    auto* swing = rect->gameObject()->AddComponent<UILoopRotateAnim>();
    // Keeps the animations from starting by themselves, so an active tweener below can only come
    // from Play.
    jump->autoStart = swing->AutoStart = false;
    swing->angle1 = {0, 0, 10};
    swing->angle2 = {0, 0, -10};
    if (GetParam().jump) h->uIJumpAnim = jump;
    if (GetParam().swing) h->loopRotateAnim = swing;
    return h;
  });
  Frames(1);
  SetTimeScale(0.0001f);
  hint->Play();
  auto* jump = hint->GetComponent<UIJumpAnim>();
  auto* swing = hint->GetComponent<UILoopRotateAnim>();
  const float scaled = 0.0001f;
  // A linked animation's durations become the time scale itself, not a multiple of the old value:
  // the swing goes from 0.5 to 0.0001, not to 0.00005. An unlinked one keeps its defaults.
  EXPECT_FLOAT_EQ(jump->durationMax, GetParam().jump ? scaled : 1);
  EXPECT_FLOAT_EQ(jump->durationMin, GetParam().jump ? scaled : 1);
  EXPECT_FLOAT_EQ(swing->durationMin, GetParam().swing ? scaled : 0.5f);
  EXPECT_FLOAT_EQ(swing->durationMax, GetParam().swing ? scaled : 0.5f);
  EXPECT_EQ(jump->tweener.IsActive(), GetParam().jump);
  EXPECT_EQ(swing->tweener.IsActive(), GetParam().swing);
  // The tweener has a duration to check only if Play started it.
  if (GetParam().jump) {
    EXPECT_NEAR(jump->tweener.duration(), scaled, scaled * 1e-3f);
  }

  int finished = 0;
  hint->finEvent.AddListener([&] { ++finished; });
  hint->Finish();
  EXPECT_EQ(finished, 1);
}

INSTANTIATE_TEST_SUITE_P(Parts, GuideWithTimeScaleTest,
                         ::testing::Values(TimeScaleCase{true, true}, TimeScaleCase{true, false},
                                           TimeScaleCase{false, true},
                                           TimeScaleCase{false, false}));

TEST_F(GuideTest, Guide2OnlyFinishes) {
  auto* g2 = Build([&] { return ui::Rect("G2", canvas)->gameObject()->AddComponent<Guide2>(); });
  int finished = 0;
  g2->finEvent.AddListener([&] { ++finished; });
  // Play must not raise finEvent; the sequence moves on only when Finish is called.
  g2->Play();
  EXPECT_EQ(finished, 0);
  g2->Finish();
  EXPECT_EQ(finished, 1);
}

TEST_F(GuideTest, GuideClickPosLogsThePointerEntering) {
  Build([&] {
    return ui::Image("Area", canvas, kC, {150, 150})->gameObject()->AddComponent<GuideClickPos>();
  });
  auto mouse = test_support::Pointer::Mouse(kFrame64);
  // Starts well outside the area, which covers x from -75 to 75 and y from 225 to 375, so that the
  // next move crosses its edge exactly once.
  mouse.MoveTo(Screen({-800, -400}));
  EXPECT_FALSE(log.Contains("Pointer enter"));
  mouse.MoveTo(Screen(kC));
  EXPECT_EQ(log.Count("Pointer enter"), 1);
}

}  // namespace
}  // namespace game
