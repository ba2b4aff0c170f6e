// The hints around the guide: the spring hint's window and its held skips, the guide hand on a
// running sequence and in a row of sequences, the hand on a value drag, the sliding hand, the
// sparkles, the pulsing rings, both dark screens (with presses through the lit hole), the
// full-screen press area and the long-time reminder.
#include "interaction/steps/guide_hints.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/scene_components/pointer_down.h"
#include "interaction/guide.h"
#include "interaction/steps/follow_mouse.h"
#include "interaction/steps/interactive_sequence.h"
#include "interaction/steps/interactive_steps.h"
#include "interaction/steps/value_drag_steps.h"
#include "platform/core/clock.h"
#include "platform/core/world.h"
#include "platform/scene2d/cutout_mask.h"
#include "platform/scene2d/particles.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "presentation/my_ugui.h"
#include "presentation/tweens/ui_move_path.h"
#include "presentation/views/view_item_display.h"
#include "tests/interaction/test_guide.h"
#include "tests/interaction/tween_starts.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace game {
namespace {

using namespace platform;
namespace ui = test_support::ui;
using test_support::ExpectNear;
using test_support::GroupAlphaOf;

// The canvas is 1920 x 1080 with its origin at the centre, so half the size is added on each axis:
// (300, 0) becomes pixel (1260, 540).
Vector2 Screen(Vector2 canvasPos) { return canvasPos + Vector2{960, 540}; }
// Reads the group without a null check, so the object must already have its CanvasGroup when this
// is called.
bool Blocks(Transform* t) { return t->GetComponent<CanvasGroup>()->blocksRaycasts; }

using test_support::TweenStarts;

// Shared ground for the hint tests: a screen canvas, a mouse and a log capture, plus a guide that
// a test asks for only when it needs the hand. The dark screen tests derive from it and reuse all
// of these.
class GuideHintTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    canvas = Build([] { return ui::ScreenCanvas(); });
  }
  Guide* MakeGuide() {
    return Build([&] { return test_support::BareGuide(canvas); });
  }
  // Gives false both when there is no guide and when its hand is inactive, so a false result alone
  // does not show that a guide exists.
  bool HandShown() const {
    const Guide* guide = Guide::Instance();
    return guide && guide->hand->gameObject()->activeSelf();
  }
  // Goes straight through the guide instance; call it only after MakeGuide().
  Vector3 HandAt() const { return Guide::Instance()->hand->position(); }
  // A sequence "name" at `at` whose one step waits for ever (`running`: played before its first
  // frame); `add` puts the hint on its object inside the build.
  UIInteractiveManager* Sequence(const std::string& name, Vector2 at,
                                 const std::function<void(GameObject*)>& add = {},
                                 bool running = true) {
    return Build([&] {
      Image* panel = ui::Image(name, canvas, at, {100, 100});
      auto* manager = panel->gameObject()->AddComponent<UIInteractiveManager>();
      // Set inside the build so that it is in place before the manager's first frame; with false
      // the sequence stays idle.
      manager->AutoPlayFirst = running;
      // 1000 s outlasts each test that uses this helper, so the step ends only when a test calls
      // Finish().
      panel->gameObject()->AddComponent<DelayOneTime>()->delayTime = 1000;
      if (add) add(panel->gameObject());
      return manager;
    });
  }
  // Frames until `seconds` have passed since `t0`, watching tween starts.
  void Watch(double t0, double until, std::vector<TweenStarts*> watches) {
    // Each watcher looks once per frame and gets the time since `t0`, so recorded starts are
    // accurate to a frame. Successive calls with the same `t0` carry on where the last one
    // stopped, and a `t0` of 0 makes `until` a reading of the world clock.
    while (Time::timeAsDouble() - t0 < until) {
      StepFrames(1);
      for (TweenStarts* w : watches) w->Frame(Time::timeAsDouble() - t0);
    }
  }

  Canvas* canvas = nullptr;
  test_support::Pointer mouse = test_support::Pointer::Mouse();
  LogCapture log;
};

// --- InteractiveGuide

TEST_F(GuideHintTest, ASpringHintSpringsItsDisplayThenItselfEveryThreeSeconds) {
  Transform* display = nullptr;
  UIInteractiveManager* seq = Sequence("Seq", {0, 0}, [&](GameObject* go) {
    display = ui::Rect("Display", go->transform());
    go->AddComponent<InteractiveGuide>()->displayTran = display;
  });
  // Made after the build, because `display` is null until the build has run.
  TweenStarts displayStarts(display), ownStarts(seq->transform());
  const double t0 = Time::timeAsDouble();
  // Seven seconds hold three full rounds: the display near 0, 3 and 6 s and the object itself near
  // 0.5, 3.5 and 6.5 s. A fourth round would begin near 9 s.
  Watch(t0, 7, {&displayStarts, &ownStarts});
  ASSERT_EQ(displayStarts.starts.size(), 3u);
  ASSERT_EQ(ownStarts.starts.size(), 3u);
  // The first frame, then the first frame past each 3 s window; the own spring 0.5 s later.
  EXPECT_NEAR(displayStarts.starts[0], 0, 0.02);
  // The 0.02 s tolerance absorbs the rounding of both starts to whole frames.
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(ownStarts.starts[i] - displayStarts.starts[i], 0.5, 0.02) << i;
  for (int i = 1; i < 3; ++i)
    EXPECT_NEAR(displayStarts.starts[i] - displayStarts.starts[i - 1], 3, 0.02) << i;
}

TEST_F(GuideHintTest, AHeldPointerSkipsTheSpringsButNotTheWindow) {
  Transform* display = nullptr;
  Sequence("Seq", {0, 0}, [&](GameObject* go) {
    display = ui::Rect("Display", go->transform());
    go->AddComponent<InteractiveGuide>()->displayTran = display;
  });
  TweenStarts starts(display);
  const double t0 = Time::timeAsDouble();
  // Stops short of the second try, so the press below is already down when 3 s is reached and is
  // let go only after it.
  Watch(t0, 2.5, {&starts});
  mouse.Press(Screen({700, 400}));  // held over the 3 s try
  Watch(t0, 3.5, {&starts});
  mouse.Release();
  Watch(t0, 6.5, {&starts});
  // The springs near 0 and 6 s. Had the skipped try left its window open, a spring would have
  // followed the release at 3.5 s and the second start would not be near 6.
  ASSERT_EQ(starts.starts.size(), 2u);
  EXPECT_NEAR(starts.starts[1], 6.0, 0.05);  // the window restarted at the skipped try
}

TEST_F(GuideHintTest, ASpringHintStaysStillBesideAnIdleSequenceOrWithoutOne) {
  InteractiveGuide* idle = nullptr;
  // The last argument keeps the sequence from playing, so this hint has a manager beside it but no
  // running step.
  UIInteractiveManager* seq = Sequence(
      "Idle", {0, 0}, [&](GameObject* go) { idle = go->AddComponent<InteractiveGuide>(); }, false);
  // This object has no sequence manager at all, the other case in which the hint must stay still.
  auto* alone = Build([&] {
    return ui::Image("Alone", canvas, {300, 0})->gameObject()->AddComponent<InteractiveGuide>();
  });
  // Long enough to pass the first frame and the 3 s window, so a hint that merely started late
  // would show up too.
  Advance(4);
  EXPECT_FALSE(idle->isActive);
  EXPECT_FALSE(Tweens::IsTweening(seq->transform()));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Dragitem is null"));
  EXPECT_FALSE(alone->isActive);
  EXPECT_FALSE(Tweens::IsTweening(alone->transform()));
}

// --- InteractiveGuide2 and the group

TEST_F(GuideHintTest, TheHandSitsOnARunningSequenceAndTheGuideEndsWhenItStops) {
  MakeGuide();
  UIInteractiveManager* seq =
      Sequence("Seq", {-300, 100}, [](GameObject* go) { go->AddComponent<InteractiveGuide2>(); });
  // Checked frame by frame, so a hand that flickers off or drifts for a single frame fails. The
  // shown check is an ASSERT and comes first because HandAt() needs the guide.
  for (int i = 0; i < 30; ++i) {
    StepFrames(1);
    ASSERT_TRUE(HandShown()) << i;
    ExpectNear(HandAt(), seq->transform()->position());
  }
  // No hand placed while pressed: a hand moved away stays where it is.
  mouse.Press(Screen({700, 400}));
  // Moves the hand somewhere the hint would never put it. If the hint still placed it during the
  // press, the two frames below would bring it back to the sequence.
  Guide::Instance()->CreateAt(Vector3{5, 5, 0});
  StepFrames(2);
  ExpectNear(HandAt(), Vector3{5, 5, 0});
  mouse.Release();
  StepFrames(1);
  ExpectNear(HandAt(), seq->transform()->position());

  // Finish() ends the sequence at once, since its waiting step would not end by itself within the
  // test.
  seq->Finish();
  StepFrames(1);
  EXPECT_FALSE(HandShown());  // ended in the frame the sequence stopped
  // A further second shows that the hint does not bring the hand back after the guide has ended.
  Advance(1);
  EXPECT_FALSE(HandShown());
}

TEST_F(GuideHintTest, InAGroupOnlyTheFirstUnfinishedSequenceShowsTheHand) {
  MakeGuide();
  std::vector<UIInteractiveManager*> seqs;
  // The sequences stand at x = -400, 0 and 400, so the hand's position alone tells which one it is
  // pointing at.
  for (int i = 0; i < 3; ++i)
    seqs.push_back(Sequence("Seq" + std::to_string(i), {-400.0f + 400 * i, 0},
                            [](GameObject* go) { go->AddComponent<InteractiveGuide2>(); }));
  auto* group = Build([&] {
    auto* g =
        ui::Rect("Group", canvas)->gameObject()->AddComponent<UIInteractiveManagerGuideGroup>();
    // The list order is the order of the row: with the first finished, the second entry is the one
    // to show.
    for (UIInteractiveManager* s : seqs) g->interactiveManagerArray.emplace_back(s);
    return g;
  });
  (void)group;
  StepFrames(1);  // every sequence started
  seqs[0]->Finish();
  // Sixty frames with three hints alive and one shared hand: a second hint placing it as well
  // would pull it off the middle sequence in some frame.
  for (int i = 0; i < 60; ++i) {
    StepFrames(1);
    if (i < 1) continue;  // the group lets the second show from its next frame
    ASSERT_TRUE(HandShown()) << i;
    ExpectNear(HandAt(), seqs[1]->transform()->position());
    // The hint further down the row is held back through its `isAutoPlay` flag, not only by its
    // hand being out of sight.
    EXPECT_FALSE(seqs[2]->GetComponent<InteractiveGuide2>()->isAutoPlay);
  }
}

// --- DragFloatGuide

TEST_F(GuideHintTest, TheValueDragHintShowsTheHandAtItsUiAfterEachWindow) {
  MakeGuide();
  DragWithFloatValue2* drag = nullptr;
  FollowMouse* tool = nullptr;
  Build([&] {
    RectTransform* root = ui::Rect("Drag", canvas);
    drag = root->gameObject()->AddComponent<DragWithFloatValue2>();
    drag->UI = ui::Rect("UI", root, {250, -150});
    RectTransform* item = ui::Rect("Tool", root, {-250, 0});
    drag->DragItem = item;
    tool = ui::Rect("Follow", item)->gameObject()->AddComponent<FollowMouse>();
    // Starts off so that the check after the first frame proves that the hint switched it on.
    tool->isShowGuide = false;
    root->gameObject()->AddComponent<DragFloatGuide>();
  });
  // Set before the first frame, so the first window already finds the drag in play.
  drag->isPlaying = true;
  StepFrames(1);
  EXPECT_TRUE(tool->isShowGuide);

  // The windows open at 0, 3 and 6 s; the hand comes 1.5 s after each.
  const double t0 = Time::timeAsDouble();
  // Runs the clock forward to `t` seconds after `t0` and reports the hand there. It cannot go
  // back, so the calls have to come in rising order.
  auto handAt = [&](double t) {
    while (Time::timeAsDouble() - t0 < t) StepFrames(1);
    return HandShown();
  };
  // The pairs bracket each due time by 0.1 s: 1.4 and 1.6 around 1.5 s, then 4.4 and 4.6 around
  // 4.5 s.
  EXPECT_FALSE(handAt(1.4));
  EXPECT_TRUE(handAt(1.6));
  ExpectNear(HandAt(), drag->UI->position());
  // Puts the hand away by hand; otherwise it would still be showing and the next window's hand
  // could not be told from this one.
  Guide::Instance()->End();
  EXPECT_FALSE(handAt(4.4));
  EXPECT_TRUE(handAt(4.6));
  Guide::Instance()->End();

  // Finished before the hand is due: none.
  handAt(6.2);
  // At 6.2 s the third window has opened and its hand is due at 7.5 s. Stopping the drag in
  // between must be noticed when the hand comes due, and the check at 9 s lies well past that.
  drag->isPlaying = false;
  EXPECT_FALSE(handAt(9));
}

TEST_F(GuideHintTest, AValueDragHintDestroyedBeforeItsHandIsDueRunsNothing) {
  MakeGuide();
  DragFloatGuide* hint = Build([&] {
    RectTransform* root = ui::Rect("Drag", canvas);
    auto* drag = root->gameObject()->AddComponent<DragWithFloatValue2>();
    drag->UI = ui::Rect("UI", root, {250, -150});
    drag->isPlaying = true;
    return root->gameObject()->AddComponent<DragFloatGuide>();
  });
  Advance(0.5);
  // Removes only the hint component; its object and the drag stay alive and playing, so nothing
  // but the hint's own end can stop the pending hand.
  Destroy(hint);
  // The hand was due about 1.5 s after the start; the clock now reaches 2.5 s.
  Advance(2);
  EXPECT_FALSE(HandShown());
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

// --- SliderGuideCtrl and ParticleGuide

TEST_F(GuideHintTest, TheSlidingHandShowsAtStartAndRestartsItsPathLater) {
  SliderGuideCtrl* slider = nullptr;
  Transform* mover = nullptr;
  Build([&] {
    RectTransform* root = ui::Rect("Slider", canvas);
    root->gameObject()->AddComponent<ViewItemDisplay>();
    mover = ui::Rect("Hand", root);
    auto* path = mover->gameObject()->AddComponent<UIMovePath>();
    path->posArray = {ui::Rect("From", root, {-200, 0}), ui::Rect("To", root, {200, 0})};
    // One time for two positions: a single leg of 2 s, long enough to be still running at the
    // checks below.
    path->timeArray = {2};
    slider = root->gameObject()->AddComponent<SliderGuideCtrl>();
    slider->movePath = path;
  });
  auto* display = slider->GetComponent<ViewItemDisplay>();
  StepFrames(1);
  EXPECT_TRUE(display->isShowing());
  // The display shows in the first frame, but the path starts later: not yet moving after 0.7 s,
  // moving by 0.9 s.
  Advance(0.7);
  EXPECT_FALSE(Tweens::IsTweening(mover));
  Advance(0.2);
  EXPECT_TRUE(Tweens::IsTweening(mover));

  // Called in the middle of the path, so hiding has to stop the running tween as well as the
  // display.
  slider->Hide();
  EXPECT_FALSE(display->isShowing());
  EXPECT_FALSE(Tweens::IsTweening(mover));

  // A slider without its path shows and names the missing path once, throwing nothing.
  slider->movePath = nullptr;
  // Each Play() is followed by a full second, so its delayed path start has come due as well; two
  // rounds must still give a single log line.
  slider->Play();
  Advance(1);
  slider->Play();
  Advance(1);
  EXPECT_TRUE(display->isShowing());
  EXPECT_EQ(log.Count("SliderGuideCtrl on 'Slider': no movePath"), 1);
  EXPECT_FALSE(log.Contains(LogLevel::Error, "MySuperInvoke"));
}

TEST_F(GuideHintTest, SparklesGoOnPlayingAndOffAndNoneIsNoFault) {
  ParticleGuide* guide = nullptr;
  std::vector<ParticleSystem*> systems;
  Build([&] {
    GameObject* tool = Make("Tool");
    guide = tool->AddComponent<ParticleGuide>();
    GameObject* sparkles = Make("Sparkles", tool);
    GameObject* inner = Make("Inner", sparkles);
    // Nested systems, both with playOnAwake off: activating the object would not start them, so
    // isPlaying() proves that Play() reached the child too.
    for (GameObject* go : {sparkles, inner}) {
      auto* p = go->AddComponent<ParticleSystem>();
      p->playOnAwake = false;
      systems.push_back(p);
    }
    sparkles->SetActive(false);
    guide->liZi = sparkles;
  });
  guide->Play();
  EXPECT_TRUE(guide->liZi->activeSelf());
  for (ParticleSystem* p : systems) EXPECT_TRUE(p->isPlaying());
  guide->Stop();
  EXPECT_FALSE(guide->liZi->activeSelf());

  // With no sparkles set, each of the three calls must simply do nothing.
  guide->liZi = nullptr;
  guide->Play();
  guide->Stop();
  guide->AnimPlay();
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

// --- GuideParticleRound

TEST_F(GuideHintTest, RingsPulseOutEveryHalfSecondGrowFadeAndGo) {
  GuideParticleRound* rings = Build([&] {
    // The template stands in the scene outside the rings object, so it is not counted among that
    // object's children.
    Image* ring = ui::Image("Ring", canvas, {-600, 0}, {100, 100});
    auto* r = ui::Rect("Rings", canvas, {300, 0})->gameObject()->AddComponent<GuideParticleRound>();
    r->prefab = ring->gameObject();
    return r;
  });
  Transform* own = rings->transform();
  StepFrames(1);
  ASSERT_EQ(own->childCount(), 1);  // the first ring in the first frame
  Transform* first = own->GetChild(0);
  ExpectNear(first->localScale(), Vector3::one() * 0.2f, 0.05f);  // and one frame of growth

  const double t0 = Time::timeAsDouble();
  // The first ring was made before `t0`, so it is entered by hand at 0.
  std::vector<double> made{0};
  int most = 1;
  bool checkedAtTwo = false;
  // The Ref turns false once the ring is destroyed, which makes it fit to ask after 3 s. The raw
  // `first` is used only near 2 s, while the ring still exists.
  Ref<Transform> watched = first;
  while (Time::timeAsDouble() - t0 < 6) {
    const int before = own->childCount();
    StepFrames(1);
    const double t = Time::timeAsDouble() - t0;
    // A rise in the child count between two frames marks a new ring.
    if (own->childCount() > before) made.push_back(t);
    most = std::max(most, own->childCount());
    // Runs once, just after the 2 s growth and fade should be over: from scale 0.2 to 2, and to an
    // alpha of 0. The ring then stays, invisible, until it goes at 3 s.
    if (!checkedAtTwo && t >= 2.04) {
      checkedAtTwo = true;
      ExpectNear(first->localScale(), Vector3::one() * 2, 0.02f);
      EXPECT_NEAR(GroupAlphaOf(first), 0, 0.01);
    }
    if (t > 2.9 && t < 2.95) {
      EXPECT_TRUE(watched);
    }
  }
  EXPECT_FALSE(watched);  // gone at 3 s
  // Strictly more than 0.5 because a ring is made in the first frame past the interval, never
  // exactly on it or before.
  for (std::size_t i = 1; i < made.size(); ++i) EXPECT_GT(made[i] - made[i - 1], 0.5) << i;
  // Intervals a little over 0.5 s give about 11 more rings in 6 s after the first; asking for 11
  // in all leaves room for the frame rounding.
  EXPECT_GE(made.size(), 11u);
  // A ring lives 3 s and the sixth one after it comes more than 6 x 0.5 = 3 s later, so no more
  // than six exist together.
  EXPECT_LE(most, 6);
}

TEST_F(GuideHintTest, RingsWithoutATemplateAreReportedOnce) {
  Build([&] { ui::Rect("Rings", canvas)->gameObject()->AddComponent<GuideParticleRound>(); });
  // Time for several pulses, so a report made per pulse would be counted more than once.
  Advance(3);
  EXPECT_EQ(log.Count("no ring template"), 1);
}

// --- BlackUnmaskCtrl

class DarkScreenTest : public GuideHintTest {
 protected:
  // The buttons are built before the dark image, which therefore lies over them and takes their
  // presses wherever the mask has no hole. The controller's fields are set within the same build,
  // before its first frame.
  void SetUp() override {
    GuideHintTest::SetUp();
    Build([&] {
      below = ui::Button("Below", canvas, {300, 0}, {120, 120});
      below->onClick.AddListener([this] { ++clicks; });
      ui::Button("Outside", canvas, {-300, 0}, {120, 120})->onClick.AddListener([this] {
        ++outsideClicks;
      });
      Image* dark = ui::Image("Dark", canvas, {}, {1920, 1080}, Color(0, 0, 0, 0.7f));
      auto* mask = dark->gameObject()->AddComponent<CutoutMask>();
      hole = ui::Image("Hole", dark, {0, 0}, {150, 150})->transform();
      mask->holes = {hole};
      block = ui::Rect("Block", dark);
      Image* handImage = ui::Image("Hand", dark, {0, 0}, {80, 80});
      // The hand is placed right over the lit spot and would otherwise catch the press meant for
      // the button beneath.
      handImage->raycastTarget = false;
      hand = handImage->transform();
      ctrl = dark->gameObject()->AddComponent<BlackUnmaskCtrl>();
      ctrl->unmaskImage = hole;
      ctrl->blockImg = block;
      ctrl->withHand = true;
      ctrl->handTran = hand;
    });
    own = ctrl->transform();
    // A world position, as Show() and ShowImmediate() take it, not canvas units.
    at = below->transform()->position();
  }
  float HoleScale() const { return hole->localScale().x; }

  BlackUnmaskCtrl* ctrl = nullptr;
  Button* below = nullptr;
  Transform *own = nullptr, *hole = nullptr, *block = nullptr, *hand = nullptr;
  Vector3 at;
  int clicks = 0, outsideClicks = 0;
};

TEST_F(DarkScreenTest, HiddenUntilShownThenTheHoleClosesInOnTheSpot) {
  // Checked with no frame stepped by the test: the screen must be clear and let presses through
  // from the outset.
  EXPECT_EQ(GroupAlphaOf(own), 0);
  EXPECT_FALSE(Blocks(own));
  EXPECT_FALSE(hand->gameObject()->activeSelf());

  // The checks up to the first Advance also come before any frame, so Show() itself sets the
  // alpha, the blocking, the positions and the starting scale of 10.
  ctrl->Show(at);
  EXPECT_EQ(GroupAlphaOf(own), 1);
  EXPECT_TRUE(Blocks(own));
  EXPECT_FLOAT_EQ(HoleScale(), 10);
  ExpectNear(hole->position(), at);
  ExpectNear(block->position(), at);
  EXPECT_TRUE(hand->gameObject()->activeSelf());
  ExpectNear(hand->position(), at);
  EXPECT_EQ(GroupAlphaOf(hand), 1);
  // Halfway through the 1 s closing the scale must lie strictly between its ends, which rules out
  // a jump.
  Advance(0.5);
  EXPECT_GT(HoleScale(), 1.01f);
  EXPECT_LT(HoleScale(), 9.99f);
  Advance(0.55);
  EXPECT_FLOAT_EQ(HoleScale(), 1);

  // A press in the lit hole reaches the button beneath; one outside it does not.
  mouse.Tap(Screen({300, 0}));
  // At scale 1 the 150-wide hole centred on x = 300 lights 225 to 375, so this tap at -300 lands
  // on the dark part over the other button.
  mouse.Tap(Screen({-300, 0}));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(outsideClicks, 0);

  // The hole opens again over 1 s and the screen stays fully dark meanwhile; alpha and blocking
  // are dropped only at the end, which the checks at 0.5 and 1.05 s bracket.
  ctrl->Hide();
  Advance(0.5);
  EXPECT_EQ(GroupAlphaOf(own), 1);
  Advance(0.55);
  EXPECT_FLOAT_EQ(HoleScale(), 10);
  EXPECT_NEAR(GroupAlphaOf(hand), 0, 1e-4);
  EXPECT_FALSE(Blocks(hand));
  EXPECT_EQ(GroupAlphaOf(own), 0);
  EXPECT_FALSE(Blocks(own));
  // The same tap that was stopped before now gets through.
  mouse.Tap(Screen({-300, 0}));
  EXPECT_EQ(outsideClicks, 1);
}

TEST_F(DarkScreenTest, AShowSoonAfterAHideIsStillMadeTransparentOnTheHidesTime) {
  ctrl->ShowImmediate(at);
  ctrl->Hide();
  Advance(0.5);
  // Show() does not call off the clearing that Hide() set for 1 s after it. Shown again at 0.5 s,
  // the screen is clear by 1.05 s, while the new closing runs from 0.5 to 1.5 s and is checked at
  // 1.55 s.
  ctrl->Show();
  EXPECT_EQ(GroupAlphaOf(own), 1);
  Advance(0.55);
  EXPECT_EQ(GroupAlphaOf(own), 0);
  EXPECT_FALSE(Blocks(own));
  Advance(0.5);
  EXPECT_FLOAT_EQ(HoleScale(), 1);  // the show's closing-in runs to its end
}

TEST_F(DarkScreenTest, ImmediateFormsAndAMissingHoleLeaveTheScreenClearWithOneLine) {
  ctrl->ShowImmediate(at);
  EXPECT_EQ(GroupAlphaOf(own), 1);
  EXPECT_TRUE(Blocks(own));
  EXPECT_FLOAT_EQ(HoleScale(), 1);
  ExpectNear(hand->position(), at);
  // No time passes before the checks: the immediate forms finish within the call.
  ctrl->HideImmediate();
  EXPECT_EQ(GroupAlphaOf(own), 0);
  EXPECT_FALSE(Blocks(own));
  EXPECT_EQ(GroupAlphaOf(hand), 0);

  ctrl->withHand = false;
  ctrl->handTran = nullptr;
  // Also called without a position here, which must work with no hand set.
  ctrl->ShowImmediate();  // no hand: nothing of it
  ctrl->HideImmediate();
  // Without the hole the screen stays clear (it would hide and block the whole game), named once.
  ctrl->unmaskImage = nullptr;
  // Each entry point is called with the hole gone, Hide() included below; together they may log
  // the missing hole only once.
  ctrl->Show();
  ctrl->ShowImmediate(at);
  ctrl->UpdateBlockPos();
  StepFrames(1);
  EXPECT_EQ(GroupAlphaOf(own), 0);
  EXPECT_FALSE(Blocks(own));
  ctrl->Hide();
  // Waits past the 1 s at which a normal Hide() would finish, so its delayed part runs without a
  // hole too.
  Advance(1.05);
  EXPECT_EQ(GroupAlphaOf(own), 0);
  EXPECT_EQ(log.Count("BlackUnmaskCtrl on 'Dark': no unmaskImage"), 1);
  EXPECT_FALSE(log.Contains("Exception in"));
}

TEST_F(GuideHintTest, ASeveralHolesScreenClosesAndOpensEveryHole) {
  BlackUnmaskCtrl2* ctrl = nullptr;
  std::vector<Transform*> holes;
  Build([&] {
    Image* dark = ui::Image("Dark", canvas, {}, {1920, 1080});
    auto* mask = dark->gameObject()->AddComponent<CutoutMask>();
    ctrl = dark->gameObject()->AddComponent<BlackUnmaskCtrl2>();
    for (int i = 0; i < 3; ++i) {
      Transform* h =
          ui::Image("Hole" + std::to_string(i), dark, {-300.0f + 300 * i, 0})->transform();
      holes.push_back(h);
      mask->holes.emplace_back(h);
      // The mask and the controller keep separate lists: one cuts the holes, the other scales
      // them, so each hole goes into both.
      ctrl->unmaskImageArrat.emplace_back(h);
    }
  });
  Transform* own = ctrl->transform();
  StepFrames(1);
  EXPECT_EQ(GroupAlphaOf(own), 0);
  EXPECT_FALSE(Blocks(own));
  ctrl->Show();
  for (Transform* h : holes) EXPECT_FLOAT_EQ(h->localScale().x, 10);
  StepFrames(1);  // a fade of no duration
  EXPECT_EQ(GroupAlphaOf(own), 1);
  EXPECT_FALSE(Blocks(own));  // blocking left as it was
  Advance(1.05);
  for (Transform* h : holes) EXPECT_FLOAT_EQ(h->localScale().x, 1);
  // Show() leaves blocking off, so it is switched on by hand; otherwise the final check could not
  // show that Hide() clears it.
  own->GetComponent<CanvasGroup>()->blocksRaycasts = true;
  ctrl->Hide();
  Advance(0.5);
  EXPECT_EQ(GroupAlphaOf(own), 1);
  Advance(0.55);
  for (Transform* h : holes) EXPECT_FLOAT_EQ(h->localScale().x, 10);
  EXPECT_EQ(GroupAlphaOf(own), 0);
  EXPECT_FALSE(Blocks(own));
}

// --- FullScreenNextBtn and UILongTimeReminder

TEST_F(GuideHintTest, TheFullScreenPressRaisesCodeListenersOnceAndSceneOnesAlways) {
  int byCode = 0, byScene = 0;
  auto* next = Build([&] {
    auto* n = ui::Rect("Next", canvas)->gameObject()->AddComponent<FullScreenNextBtn>();
    // Scene listeners are registered apart from the code ones added below, and they stay for every
    // press.
    n->clickEvent.AddSceneListener(n, [&](FullScreenNextBtn&) { ++byScene; });
    return n;
  });
  next->clickEvent.AddListener([&] { ++byCode; });
  EXPECT_EQ(FullScreenNextBtn::Instance(), next);
  // The two taps are near opposite corners, far from where the object itself was placed, so the
  // press area has to cover the screen.
  mouse.Tap(Screen({-800, 400}));
  EXPECT_EQ(byCode, 1);
  EXPECT_EQ(byScene, 1);
  mouse.Tap(Screen({800, -400}));
  // Still 1: the code listener was dropped after the first press and would have to be added again
  // to hear another.
  EXPECT_EQ(byCode, 1);
  EXPECT_EQ(byScene, 2);
}

TEST_F(GuideHintTest, TheReminderShakesEveryFiveSecondsAndAUseRestartsTheWait) {
  // With more than 5 s already on the clock, the reminder counts its wait as over and shakes in
  // its first frame. The fresh-run test below covers the other case.
  Advance(6);  // the run's clock is past 5 s when the button appears
  Button* button = nullptr;
  Build([&] {
    button = ui::Button("Remind", canvas, {0, 0}, {160, 80});
    button->gameObject()->AddComponent<UILongTimeReminder>();
  });
  TweenStarts shakes(button->transform());
  const double t0 = Time::timeAsDouble();
  Watch(t0, 0.02, {&shakes});
  ASSERT_EQ(shakes.starts.size(), 1u);  // in its first frame
  Watch(t0, 2, {&shakes});
  // The tap comes at about 2 s. Without it the second shake would come near 5 s; with it, near 7
  // s, and a third near 12 s falls outside the 11 s watched.
  mouse.Tap(Screen({0, 0}));  // bound by now: the wait restarts at the click
  const double used = Time::timeAsDouble() - t0;
  Watch(t0, 11, {&shakes});
  ASSERT_EQ(shakes.starts.size(), 2u);
  EXPECT_NEAR(shakes.starts[1], used + 5, 0.05);
}

TEST_F(GuideHintTest, InAFreshRunTheFirstShakeComesAtFiveSeconds) {
  Button* button = Build([&] {
    Button* b = ui::Button("Remind", canvas, {0, 0}, {160, 80});
    // Added before the reminder, so that a bare press can reach it and not only the button's
    // click.
    b->gameObject()->AddComponent<PointerDown>();
    b->gameObject()->AddComponent<UILongTimeReminder>();
    return b;
  });
  TweenStarts shakes(button->transform());
  // The origin is 0, so these are times on the world clock, which a new test world starts from
  // zero.
  Watch(0, 4.9, {&shakes});
  EXPECT_TRUE(shakes.starts.empty());
  Watch(0, 5.1, {&shakes});
  ASSERT_EQ(shakes.starts.size(), 1u);
  // A press (without a click) counts once bound.
  mouse.Press(Screen({0, 0}));
  const double pressed = Time::timeAsDouble();
  // The button is 160 wide and ends at x = 80, so letting go at 600 gives no click and only the
  // press can have restarted the wait.
  mouse.MoveTo(Screen({600, 0}));  // released off the button: no click
  mouse.Release();
  Watch(0, 12, {&shakes});
  // The shakes near 5 s and, after a press at about 5.1 s, near 10.1 s; the next would be near 15
  // s, past the 12 s watched.
  ASSERT_EQ(shakes.starts.size(), 2u);
  EXPECT_NEAR(shakes.starts[1], pressed + 5, 0.05);
}

}  // namespace
}  // namespace game
