/*
 * Turns one part of an animation record into a start and an end value, then applies the end at
 * once or returns a tween towards it. Move, Rotate, Scale and Fade take the same path: an early
 * empty result for a dead target or a disabled part, LegOf to choose the values, and Play to carry
 * them out with the setter and tween maker it is given. Play uses both before it returns, so their
 * captured pointers are not kept by this code.
 */
#include "presentation/views/ui_animator.h"

#include <optional>

#include "foundation/utilities/object_list.h"
#include "foundation/utilities/object_tools.h"
#include "platform/base/log.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/tweens.h"

namespace game::UIAnimatorSample {

using platform::CanvasGroup;
using platform::Quaternion;
namespace Tweens = platform::Tweens;

namespace {

// Where a part puts the element first (if anywhere) and where it tweens it.
template <class V>
struct Leg {
  std::optional<V> from;
  V to;
};

// Gives the tween the part's delay and ease.
Tween Shaped(Tween tween, const ViewAnimPart& part) {
  tween.SetDelay(part.startDelay);
  // An AnimationCurve part without a curve matches neither branch and keeps the tween's default
  // ease.
  if (part.easeType == ViewAnimEaseType::Ease)
    tween.SetEase(part.ease);
  else if (part.easeType == ViewAnimEaseType::AnimationCurve && part.animationCurve)
    tween.SetEase(*part.animationCurve);
  return tween;
}

// Puts the element at the leg's start, then either sets the end at once (none) or tweens to it.
template <class V, class Set, class Make>
Tween Play(const ViewAnimPart& part, bool instant, const Leg<V>& leg, Set set, Make make) {
  // Applied now, not after the start delay: an In move with a 0.5 s delay waits that half second
  // already at its away position.
  if (leg.from) set(*leg.from);
  if (instant) {
    set(leg.to);
    // The empty tween cannot carry a completion callback, so a caller that needs one must act on
    // the empty result itself.
    return {};
  }
  return Shaped(make(leg.to, part.duration), part);
}

bool InOrOut(ViewAnimType type) { return type == ViewAnimType::In || type == ViewAnimType::Out; }

// In: from the record's value to rest; Out: from rest to the record's value; State: `state`;
// any other kind from where it is to `other`.
template <class V>
Leg<V> LegOf(ViewAnimType type, V rest, V value, Leg<V> state, V other) {
  // For a scale with rest 1 and value 0, In gives 0 to 1 and Out gives 1 to 0. A state leg without
  // a start leaves the element where it is, and the tween begins there.
  switch (type) {
    case ViewAnimType::In:
      return {value, rest};
    case ViewAnimType::Out:
      return {rest, value};
    case ViewAnimType::State:
      return state;
  }
  return {std::nullopt, other};
}

platform::Rect RootCanvasRect(RectTransform* target) {
  platform::Canvas* nearest = platform::Canvas::NearestOf(target->gameObject());
  // The root is used because a nested canvas can be smaller than the screen the element has to
  // leave.
  platform::Canvas* root = nearest ? nearest->rootCanvas() : nullptr;
  if (RectTransform* rect = root ? platform::RectOf(root) : nullptr) return rect->rect();
  platform::Log::Warning("UIAnimatorSample: '" + target->objectName() +
                         "' is under no canvas; it moves as on a 0 x 0 screen");
  return {};
}

}  // namespace

Vector3 GetTargetPosition(RectTransform* target, Vector3 startPosition, const ViewAnim& animation) {
  using Dir = ViewAnimMoveDirection;
  const Dir direction = animation.move.moveDirection;
  // Answered before the target is checked, as it needs neither the element nor a canvas.
  if (direction == Dir::CustomPosition) return animation.move.customPosition;
  if (!Live(target)) return {};
  const platform::Rect screen = RootCanvasRect(target);
  const platform::Rect own = target->rect();
  const platform::Vector2 pivot = target->pivot();
  // On a 1920 x 1080 canvas, a 200 x 100 element with a centred pivot gives a = 2020 and b = 1130.
  // The full canvas width is needed for an element anchored at the far side: from the right edge,
  // -2020 puts its own right edge at 1920 - 2020 + 100 = 0, just out of view.
  const float a = screen.width + own.width * pivot.x;
  const float b = screen.height + own.height * pivot.y;
  const float x0 = startPosition.x, y0 = startPosition.y, z0 = startPosition.z;
  // Left, Right, Top and Bottom keep the other coordinate of startPosition, while the Middle and
  // Center kinds set it to 0, level with the anchor.
  switch (direction) {
    case Dir::Left:
      return {-a, y0, z0};
    case Dir::Right:
      return {a, y0, z0};
    case Dir::Top:
      return {x0, b, z0};
    case Dir::Bottom:
      return {x0, -b, z0};
    case Dir::TopLeft:
      return {-a, b, z0};
    case Dir::TopCenter:
      return {0, b, z0};
    case Dir::TopRight:
      return {a, b, z0};
    case Dir::MiddleLeft:
      return {-a, 0, z0};
    case Dir::MiddleCenter:
      return {0, 0, z0};
    case Dir::MiddleRight:
      return {a, 0, z0};
    case Dir::BottomLeft:
      return {-a, -b, z0};
    case Dir::BottomCenter:
      return {0, -b, z0};
    case Dir::BottomRight:
      return {a, -b, z0};
    default:
      return {};
  }
}

Tween Move(RectTransform* target, Vector3 startPosition, const ViewAnim& animation,
           bool instantAnimation) {
  const ViewAnimMove& part = animation.move;
  if (!Live(target) || !part.enabled) return {};
  const ViewAnimType type = part.animationType;
  const Vector3 away =
      InOrOut(type) ? GetTargetPosition(target, startPosition, animation) : Vector3{};
  // State ignores the direction and adds customPosition to the resting place: (100, 0, 0) plus (0,
  // 50, 0) ends at (100, 50, 0). Since it builds on startPosition and not the current place,
  // playing it twice from the same rest does not add up.
  const auto leg = LegOf<Vector3>(type, startPosition, away,
                                  {std::nullopt, startPosition + part.customPosition}, {});
  return Play(
      part, instantAnimation, leg, [target](Vector3 p) { target->SetAnchoredPosition3D(p); },
      [target](Vector3 to, float d) { return Tweens::AnchorPos3D(target, to, d); });
}

Tween Rotate(RectTransform* target, Vector3 startRotation, const ViewAnim& animation,
             bool instantAnimation) {
  const ViewAnimRotate& part = animation.rotate;
  if (!Live(target) || !part.enabled) return {};
  // The trip through a quaternion changes the numbers: -90 about z comes back as 270, so a rest of
  // 0 ends at 270. In and Out use the record's rotation as written.
  const Vector3 stateTo = startRotation + Quaternion::Euler(part.rotation).EulerAngles();
  // State has a start value here, so the element first snaps to startRotation, unlike in Move and
  // Scale.
  const auto leg = LegOf<Vector3>(part.animationType, startRotation, part.rotation,
                                  {startRotation, stateTo}, {});
  return Play(
      part, instantAnimation, leg, [target](Vector3 e) { target->SetLocalEulerAngles(e); },
      [target, mode = part.rotateMode](Vector3 to, float d) {
        return Tweens::LocalRotate(target, to, d, mode);
      });
}

Tween Scale(RectTransform* target, Vector3 startScale, const ViewAnim& animation,
            bool instantAnimation) {
  const ViewAnimScale& part = animation.scale;
  if (!Live(target) || !part.enabled) return {};
  // In and Out take the record's scale as it is, while State adds it to the resting one: 0.2 on a
  // rest of 1 ends at 1.2.
  const auto leg = LegOf<Vector3>(part.animationType, startScale, part.scale,
                                  {std::nullopt, startScale + part.scale}, Vector3::one());
  return Play(
      part, instantAnimation, leg, [target](Vector3 s) { target->SetLocalScale(s); },
      [target](Vector3 to, float d) { return Tweens::Scale(target, to, d); });
}

Tween Fade(RectTransform* target, float startAlpha, const ViewAnim& animation,
           bool instantAnimation) {
  const ViewAnimFade& part = animation.fade;
  if (!Live(target) || !part.enabled) return {};
  CanvasGroup* group = MethodExtensionForObjects::GetOrAddComponent<CanvasGroup>(target);
  if (!group) return {};
  // Matters most for State, which has no start value of its own and so fades from this alpha; In
  // overwrites it with 0.
  group->SetAlpha(startAlpha);
  const ViewAnimType type = part.animationType;
  // Switched at once, before any delay or fade, so an element fading out stops taking input
  // immediately. Other kinds leave the flag as it was.
  if (InOrOut(type)) group->interactable = type == ViewAnimType::In;
  // In comes from 0 and Out goes to 0: the part's alpha is for State only.
  const auto leg = LegOf<float>(type, startAlpha, 0.0f, {std::nullopt, part.alpha}, 0.0f);
  return Play(
      part, instantAnimation, leg, [group](float a) { group->SetAlpha(a); },
      [group](float to, float d) { return Tweens::Fade(group, to, d); });
}

}  // namespace game::UIAnimatorSample
