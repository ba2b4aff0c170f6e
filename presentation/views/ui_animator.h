// Plays one part of a `ViewAnim` (view_anim.h) on an element, from the element's resting values
// (the anchored position, local Euler angles, local scale and alpha it has when shown):
//
//   Tween t = UIAnimatorSample::Move(rect, rest.position, DefaultUIAnim::MoveInAnim());
//   if (t) t.SetDelay(t.delay() + itemDelay).OnComplete([this] { Shown(); }, this);
//
// In: put at the record's value, tweened to the resting value. Out: put at the resting value,
// tweened to the record's value. State: tweened from where it is to resting + record's value.
// Each returns none when its part is off, when the element is none, or with `instantAnimation`
// (the end value is then set at once). A returned tween already carries the part's start delay
// and ease (its curve with `ViewAnimEaseType::AnimationCurve`); a caller's delay goes on top.
#pragma once

#include "platform/base/math.h"
#include "platform/tween/tween.h"
#include "presentation/views/view_anim.h"

namespace platform {
class RectTransform;
}

namespace game::UIAnimatorSample {

using platform::RectTransform;
using platform::Tween;
using platform::Vector3;

// The anchored 3D position. Kinds other than In, Out and State tween to (0, 0, 0).
Tween Move(RectTransform* target, Vector3 startPosition, const ViewAnim& animation,
           bool instantAnimation = false);
// The local Euler angles, in the part's rotate mode. State turns to the resting angles plus the
// record's rotation normalised to 0..360. Other kinds turn to (0, 0, 0).
Tween Rotate(RectTransform* target, Vector3 startRotation, const ViewAnim& animation,
             bool instantAnimation = false);
// The local scale. Other kinds scale to (1, 1, 1).
Tween Scale(RectTransform* target, Vector3 startScale, const ViewAnim& animation,
            bool instantAnimation = false);
// The alpha of the element's canvas group (added when missing), first set to `startAlpha`.
// In: from 0, interactable, to `startAlpha`. Out: to 0, not interactable. State: to the part's
// `alpha`. Other kinds fade to 0.
Tween Fade(RectTransform* target, float startAlpha, const ViewAnim& animation,
           bool instantAnimation = false);

// Where the record's move goes, as an anchored position. With W x H the rect of the root canvas
// above the element, w x h the element's rect and (px, py) its pivot: a = W + w px, b = H + h py;
// sides and corners are at +-a, +-b (Left (-a, y0), TopRight (a, b), MiddleCenter (0, 0)...),
// keeping z of `startPosition`; CustomPosition is `customPosition`. An element under no canvas
// counts W = H = 0 (with a warning).
Vector3 GetTargetPosition(RectTransform* target, Vector3 startPosition, const ViewAnim& animation);

}  // namespace game::UIAnimatorSample
