/*
 * Checks where the view animator puts a UI element and how it tweens it there. Each call takes the
 * element, its resting value and a ViewAnim that says which part is on and with what settings; it
 * sets the starting value at once and hands back a tween, or an empty one when the call is instant
 * or the part is off. The tests therefore read the value right after the call, step the clock and
 * read it again. Element builds the nested canvases on which the expected distances depend.
 */
#include "presentation/views/ui_animator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/tween/animation_curve.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/tween_support.h"
#include "tests/support/platform/ui_scene.h"

namespace game {
namespace {

using namespace platform;
using test_support::ExpectNear;
namespace ui = test_support::ui;
using Dir = ViewAnimMoveDirection;

class UIAnimatorTest : public test_support::WorldTest {
 protected:
  // A 200 x 100 element inside a panel inside a nested canvas of a 1920 x 1080 screen canvas:
  // moves measure the root canvas.
  RectTransform* Element(Vector2 pivot = {0.5f, 0.5f}) {
    return Build([&] {
      Canvas* root = ui::ScreenCanvas();
      Canvas* nested = ui::SubCanvas("Nested", root, 3);
      RectTransform* panel = ui::Rect("Panel", nested, {0, 0}, {500, 500});
      RectTransform* e = ui::Rect("Element", panel, {0, 0}, {200, 100});
      e->SetPivot(pivot);
      return e;
    });
  }
  // Gives null while the element has no CanvasGroup, so the tests use it after Fade, which adds
  // one where it is missing.
  static CanvasGroup* Group(RectTransform* t) { return t->GetComponent<CanvasGroup>(); }
  // A frame of 1/256 s is exact in binary, so the summed steps carry no rounding to the sample
  // times.
  void Run(double seconds) { Advance(seconds, 1.0 / 256); }
};

TEST_F(UIAnimatorTest, TargetPositionsOfEveryDirection) {
  struct Case {
    Dir direction;
    // Each distance is the root canvas size plus the pivot times the element's own size: 1920 +
    // 0.5 * 200 = 2020 and 1080 + 0.5 * 100 = 1130, or 1920 + 0.25 * 200 = 1970 and 1080 + 1 * 100
    // = 1180. The 500-unit panel plays no part.
    Vector3 centred, offCentre;  // pivot (0.5, 0.5): a 2020, b 1130; (0.25, 1): a 1970, b 1180
  };
  const Vector3 start{10, 20, 5};
  // Left, Right, Top and Bottom keep the start's other coordinate, while the combined directions
  // put 0 on a centred axis. The start's z is kept except for a custom position and for 20, which
  // matches none of the directions above it and gives the zero vector.
  const std::vector<Case> cases = {
      {Dir::Left, {-2020, 20, 5}, {-1970, 20, 5}},
      {Dir::Right, {2020, 20, 5}, {1970, 20, 5}},
      {Dir::Top, {10, 1130, 5}, {10, 1180, 5}},
      {Dir::Bottom, {10, -1130, 5}, {10, -1180, 5}},
      {Dir::TopLeft, {-2020, 1130, 5}, {-1970, 1180, 5}},
      {Dir::TopCenter, {0, 1130, 5}, {0, 1180, 5}},
      {Dir::TopRight, {2020, 1130, 5}, {1970, 1180, 5}},
      {Dir::MiddleLeft, {-2020, 0, 5}, {-1970, 0, 5}},
      {Dir::MiddleCenter, {0, 0, 5}, {0, 0, 5}},
      {Dir::MiddleRight, {2020, 0, 5}, {1970, 0, 5}},
      {Dir::BottomLeft, {-2020, -1130, 5}, {-1970, -1180, 5}},
      {Dir::BottomCenter, {0, -1130, 5}, {0, -1180, 5}},
      {Dir::BottomRight, {2020, -1130, 5}, {1970, -1180, 5}},
      {Dir::CustomPosition, {7, 8, 9}, {7, 8, 9}},
      {static_cast<Dir>(20), {0, 0, 0}, {0, 0, 0}},
  };
  RectTransform* centred = Element();
  RectTransform* offCentre = Element({0.25f, 1});
  for (const Case& k : cases) {
    ViewAnim anim(ViewAnimType::In);
    anim.move.moveDirection = k.direction;
    anim.move.customPosition = {7, 8, 9};
    const std::string what = "direction " + std::to_string(static_cast<int>(k.direction));
    SCOPED_TRACE(what);
    ExpectNear(UIAnimatorSample::GetTargetPosition(centred, start, anim), k.centred);
    ExpectNear(UIAnimatorSample::GetTargetPosition(offCentre, start, anim), k.offCentre);
  }
}

// One call of the animator on a fresh element, and how to read the animated value.
struct PartCase {
  const char* name;
  std::function<Tween(RectTransform*, const ViewAnim&, bool)> play;
  std::function<Vector3(RectTransform*)> read;
  std::function<void(ViewAnim&)> setUp;  // the part on, with its value
  Vector3 before;                        // the value before the call
  // Value right after the call and at the end, for In, Out and State.
  Vector3 inNow, inEnd, outNow, outEnd, stateNow, stateEnd;
};

std::vector<PartCase> PartCases() {
  // The resting values differ from what the test first sets on the element, so a result shows
  // which of the two was used. In ends at rest and Out starts there. State adds its value to rest,
  // as in 10 + 5 = 15, 30 + 90 = 120 and 1 + 0.5 = 1.5, except for fade, which takes 0.3 as it is.
  // State begins at the current value for move and scale, but at the resting value for rotate and
  // fade.
  const Vector3 restPos{10, 20, 0}, restAngles{0, 0, 30}, restScale{1, 1, 1};
  const float restAlpha = 0.8f;
  return {
      {"move",
       [=](RectTransform* t, const ViewAnim& a, bool i) {
         return UIAnimatorSample::Move(t, restPos, a, i);
       },
       [](RectTransform* t) { return t->anchoredPosition3D(); },
       [](ViewAnim& a) {
         a.move.enabled = true;
         a.move.customPosition = {5, 5, 0};
       },
       {7, 7, 0},
       {-2020, 20, 0},
       restPos,
       restPos,
       {-2020, 20, 0},
       {7, 7, 0},
       {15, 25, 0}},
      {"rotate",
       [=](RectTransform* t, const ViewAnim& a, bool i) {
         return UIAnimatorSample::Rotate(t, restAngles, a, i);
       },
       [](RectTransform* t) { return t->localEulerAngles(); },
       [](ViewAnim& a) {
         a.rotate.enabled = true;
         a.rotate.rotation = {0, 0, 450};  // a full turn and a quarter; State normalises it
       },
       {0, 0, 10},
       {0, 0, 90},
       restAngles,
       restAngles,
       {0, 0, 90},
       restAngles,
       {0, 0, 120}},
      {"scale",
       [=](RectTransform* t, const ViewAnim& a, bool i) {
         return UIAnimatorSample::Scale(t, restScale, a, i);
       },
       [](RectTransform* t) { return t->localScale(); },
       [](ViewAnim& a) {
         a.scale.enabled = true;
         a.scale.scale = {0.5f, 0.5f, 0.5f};
       },
       {2, 2, 2},
       {0.5f, 0.5f, 0.5f},
       restScale,
       restScale,
       {0.5f, 0.5f, 0.5f},
       {2, 2, 2},
       {1.5f, 1.5f, 1.5f}},
      {"fade",
       [=](RectTransform* t, const ViewAnim& a, bool i) {
         return UIAnimatorSample::Fade(t, restAlpha, a, i);
       },
       [](RectTransform* t) {
         auto* g = t->GetComponent<CanvasGroup>();
         // Minus one stands for no CanvasGroup, so the check with the part off also proves that
         // none was added.
         return Vector3{g ? g->alpha() : -1, 0, 0};
       },
       [](ViewAnim& a) {
         a.fade.enabled = true;
         a.fade.alpha = 0.3f;  // State only
       },
       {-1, 0, 0},
       {0, 0, 0},
       {0.8f, 0, 0},
       {0.8f, 0, 0},
       {0, 0, 0},
       {0.8f, 0, 0},
       {0.3f, 0, 0}},
  };
}

TEST_F(UIAnimatorTest, EachPartByKindInstantOrOff) {
  struct Kind {
    ViewAnimType type;
    bool instant;
  };
  for (const PartCase& p : PartCases()) {
    // An instant call is at its end value straight away, so those rows expect the same value in
    // both reads.
    const std::vector<std::pair<Kind, std::pair<Vector3, Vector3>>> kinds = {
        {{ViewAnimType::In, false}, {p.inNow, p.inEnd}},
        {{ViewAnimType::Out, false}, {p.outNow, p.outEnd}},
        {{ViewAnimType::State, false}, {p.stateNow, p.stateEnd}},
        {{ViewAnimType::In, true}, {p.inEnd, p.inEnd}},
        {{ViewAnimType::Out, true}, {p.outEnd, p.outEnd}},
        {{ViewAnimType::State, true}, {p.stateEnd, p.stateEnd}},
    };
    for (const auto& [kind, values] : kinds) {
      SCOPED_TRACE(std::string(p.name) + " kind " + std::to_string(static_cast<int>(kind.type)) +
                   (kind.instant ? " instant" : ""));
      RectTransform* e = Element();
      e->SetAnchoredPosition3D({7, 7, 0});
      e->SetLocalEulerAngles({0, 0, 10});
      e->SetLocalScale({2, 2, 2});
      ViewAnim anim(kind.type);
      p.setUp(anim);
      const Tween t = p.play(e, anim, kind.instant);
      EXPECT_EQ(static_cast<bool>(t), !kind.instant);
      ExpectNear(p.read(e), values.first);
      // Enough for the parts to finish with their default timing, which setUp leaves unchanged.
      Run(0.55);
      ExpectNear(p.read(e), values.second);
    }
    // Part off: nothing changes, nothing is made.
    RectTransform* e = Element();
    e->SetAnchoredPosition3D({7, 7, 0});
    e->SetLocalEulerAngles({0, 0, 10});
    e->SetLocalScale({2, 2, 2});
    EXPECT_FALSE(p.play(e, ViewAnim(ViewAnimType::In), false)) << p.name;
    ExpectNear(p.read(e), p.before);
    EXPECT_FALSE(p.play(nullptr, DefaultUIAnim::ScaleInAnim(), false)) << p.name;
  }
}

TEST_F(UIAnimatorTest, FadeSetsInteractableByKind) {
  for (auto [type, interactable] : std::vector<std::pair<ViewAnimType, bool>>{
           {ViewAnimType::In, true}, {ViewAnimType::Out, false}}) {
    RectTransform* e = Element();
    // Preset to the opposite of the expected value, so the check passes only if Fade writes the
    // flag.
    e->gameObject()->AddComponent<CanvasGroup>()->interactable = !interactable;
    ViewAnim anim(type);
    anim.fade.enabled = true;
    UIAnimatorSample::Fade(e, 1, anim, true);
    EXPECT_EQ(Group(e)->interactable, interactable);
  }
}

TEST_F(UIAnimatorTest, ATweenCarriesThePartsDelayAndCurve) {
  RectTransform* e = Element();
  ViewAnim anim(ViewAnimType::Out);
  anim.scale.enabled = true;
  anim.scale.scale = {3, 3, 3};
  anim.scale.duration = 1;
  anim.scale.startDelay = 0.5f;
  anim.scale.easeType = ViewAnimEaseType::AnimationCurve;
  // Holds still for the first half, then rises smoothly to the end.
  *anim.scale.animationCurve = AnimationCurve{{0, 0, 0, 0}, {0.5f, 0, 0, 0}, {1, 1, 0, 0}};
  const Tween t = UIAnimatorSample::Scale(e, {1, 1, 1}, anim);
  EXPECT_FLOAT_EQ(t.delay(), 0.5f);
  EXPECT_EQ(t.ease(), Ease::Curve);
  // The delay of 0.5 s plus half of the one-second tween. A further 0.25 s reaches the middle of
  // the curve's rise, where it gives 0.5 and the scale is 1 + 2 * 0.5 = 2; the tween ends at 1.5
  // s.
  Run(0.5 + 0.5);
  EXPECT_NEAR(e->localScale().x, 1, 1e-4f) << "the curve is still at 0 halfway";
  Run(0.25);
  EXPECT_NEAR(e->localScale().x, 2, 1e-3f);
  Run(0.3);
  EXPECT_FLOAT_EQ(e->localScale().x, 3);

  ViewAnim named(ViewAnimType::In);
  named.move.enabled = true;
  named.move.ease = Ease::OutBack;
  EXPECT_EQ(UIAnimatorSample::Move(e, {}, named).ease(), Ease::OutBack);
}

// A fade of no length still waits for the next update: the alpha stays at 1 until then, so a
// callback attached after the call is not missed.
TEST_F(UIAnimatorTest, AZeroLengthFadeCompletesWithItsCallbacksAtTheNextUpdate) {
  RectTransform* e = Element();
  int done = 0;
  Tween t = UIAnimatorSample::Fade(e, 1, DefaultUIAnim::FadeFastOutAnim());
  ASSERT_TRUE(t);
  t.OnComplete([&] { ++done; });
  EXPECT_EQ(done, 0);
  EXPECT_FLOAT_EQ(Group(e)->alpha(), 1);
  StepFrames(1);
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(Group(e)->alpha(), 0);
  EXPECT_FALSE(Group(e)->interactable);
}

TEST_F(UIAnimatorTest, MoveInKeepsTurningAfterItArrives) {
  RectTransform* e = Element();
  const ViewAnim& anim = DefaultUIAnim::MoveInAnim();
  UIAnimatorSample::Move(e, {0, 0, 0}, anim);
  UIAnimatorSample::Rotate(e, {0, 0, 0}, anim);
  ExpectNear(e->anchoredPosition3D(), {-2020, 0, 0});
  EXPECT_FLOAT_EQ(e->localEulerAngles().x, 180);
  // The move is over by now but the turn is not. The two parts run as separate tweens with their
  // own lengths, so an arrived element may still be tweening.
  Run(0.71);
  ExpectNear(e->anchoredPosition3D(), {0, 0, 0});
  EXPECT_TRUE(platform::Tweens::IsTweening(e)) << "still turning";
  EXPECT_FALSE(test_support::SameAngle(e->localEulerAngles().x, 0, 1));
  Run(0.7);
  EXPECT_TRUE(test_support::SameAngle(e->localEulerAngles().x, 0));
}

TEST_F(UIAnimatorTest, ScaleInOvershootsItsRestingScale) {
  RectTransform* e = Element();
  UIAnimatorSample::Scale(e, {1, 1, 1}, DefaultUIAnim::ScaleInAnim());
  EXPECT_EQ(e->localScale(), Vector3(0, 0, 0));
  float peak = 0;
  // 180 frames of 1/256 s are about 0.7 s. The peak is taken on every frame because the overshoot
  // is gone again by the end, where the scale is exactly 1.
  for (int i = 0; i < 180; ++i) {
    StepFrames(1, 1.0 / 256);
    peak = std::max(peak, e->localScale().x);
  }
  EXPECT_GT(peak, 1.05f);
  EXPECT_FLOAT_EQ(e->localScale().x, 1);
}

}  // namespace
}  // namespace game
