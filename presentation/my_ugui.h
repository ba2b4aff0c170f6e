// The small UI operations nearly every presentation and interaction component uses: showing and
// hiding by canvas-group alpha (with or without pointer blocking), draw order, sizing an image's
// rect to its picture, moves to the centre or off the screen, turning towards a point, stretching
// over the parent, pointer distance, and the shared emphasis tweens.
//
//   MyUGUI::FadeWithRay(panel, 1);                     // blocks pointers, fades in over 0.5 s
//   MyUGUI::Fade(panel, false).OnComplete([this] { Close(); }, this);
//   MyUGUI::ToTop(card);                               // above the rest of the interface
//   MyUGUI::Rotate(wheel, {0, 0, 350}, 1.2f);          // three linear steps of 116.67 degrees
//
// Elements: a none element (null, or destroyed) makes an operation do nothing and return none,
// without a log line, except `DisplayTran`, `IsDisplay` and `LookAt`, which expect a live element
// and throw `platform::DestroyedObjectError` (logged by the engine's guard around the caller).
// Rect transforms are passed as transforms. Operations that need one (sizing, anchored moves)
// do nothing on an element without one.
//
// Visibility is the alpha of the element's first canvas group; canvas groups and canvases are
// added where missing. A new fade first completes every tween running on the group (their
// completions run), then tweens from where that left the alpha; the forms that set the alpha at
// once end running fades the same way first, so an older fade never overwrites them later.
//
// Tweens: operations that start one return its handle (none when nothing was started) for
// callers to chain callbacks. Where no ease is named it is the tweening default (OutQuad).
// Moves, punches and stepped rotations are linear. `Fade`, `PunchRotation` and `Spring` end
// earlier tweens of their target with completion; `YinZhang`, `Rotate`, `RotateAdd`,
// `ScaleAndFade` and `ScaleFadeWithSpring` kill them without completion.
#pragma once

#include <concepts>
#include <cstdint>

#include "platform/base/math.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace platform {
class Component;
class GameObject;
class Transform;
}  // namespace platform

namespace game {

// The four screen directions (movement arrows, line drawing, which axis `LookAt` turns).
enum class Direction : std::int32_t { Left = 0, Right = 1, Up = 2, Down = 3, Null = 4 };

namespace MyUGUI {

using platform::Component;
using platform::GameObject;
using platform::Transform;
using platform::Tween;
using platform::Vector2;
using platform::Vector3;

// Draw orders of `ToTop`, `ToTop2` and `ToNormal`.
inline constexpr int kTopOrder = 88;
inline constexpr int kTop2Order = 102;
inline constexpr int kNormalOrder = 0;
// Alpha from which `FadeWithRay` blocks pointers.
inline constexpr float kRayAlpha = 0.5f;
// Durations below this (in magnitude) make `FadeWithRay` set the alpha at once.
inline constexpr float kInstantDuration = 0.01f;
// Alpha above which an element counts as shown.
inline constexpr float kDisplayAlpha = 0.5f;
// The largest turn of one step of `Rotate` and `RotateAdd`, in degrees.
inline constexpr float kRotationStep = 170;
// `GetTouchDistance` while the pointer is up: the largest finite float.
inline constexpr float kNoTouch = 3.4028235e38f;

// --- visibility
void FadeImmediate(Transform* tran, float value = 0);
void FadeImmediate(GameObject* go, float value = 0);
// Tweens the group's alpha to `value` over `duration` (default ease); returns the tween.
Tween Fade(GameObject* go, float value = 0, float duration = 0.5f);
Tween Fade(Transform* tran, float value = 0, float duration = 0.5f);
// To alpha 1 when `isDisplay`, else 0. Only a real bool picks these (`Fade(t, 1)` fades to 1).
template <std::same_as<bool> Bool>
Tween Fade(GameObject* go, Bool isDisplay, float duration = 0.5f) {
  return Fade(go, isDisplay ? 1.0f : 0.0f, duration);
}
template <std::same_as<bool> Bool>
Tween Fade(Transform* tran, Bool isDisplay, float duration = 0.5f) {
  return Fade(tran, isDisplay ? 1.0f : 0.0f, duration);
}
// Pointer blocking on exactly when `value` >= 0.5; then with |duration| < 0.01 the alpha at once
// (none), else `Fade`.
Tween FadeWithRay(Component* tran, float value = 0, float duration = 0.5f);
// Pointer blocking only; `duration` is not used.
void Ray(Transform* tran, bool isDisplay, float duration = 0.5f);
// Alpha 1 and blocking, or alpha 0 and no blocking, at once. Throws on none.
void DisplayTran(Transform* tran, bool isDisplay = true);
// Alpha above 0.5 (false at exactly 0.5). Throws on none.
bool IsDisplay(Transform* tran);

// --- draw order: the element's own canvas (added and enabled when missing)
// Override sorting at order 88.
void ToTop(Transform* tran);
// Override sorting at order 102.
void ToTop2(Transform* tran);
// Override sorting off, order 0; with `withRay` a graphic raycaster is added when missing.
void ToNormal(Transform* tran, bool withRay = false);

// --- sizing by the aspect of the image's sprite's whole texture (a warning and no change when
// the element has no image with a sprite)
// Size delta (width, width x texture height / width).
void RectScaleWithWidth(Transform* tran, int width);
// Size delta (height x texture width / height, height).
void RectScaleWithHeight(Transform* tran, int height);
// By width when the rect is relatively wider than maxWidth x maxHeight, else (equal aspects
// too) by height.
void RectScale(Transform* tran, int maxWidth, int maxHeight);

// --- moves: with duration > 0 a linear tween (returned), else at once (none)
// World x to that of the topmost ancestor.
Tween MoveToCenter(Transform* tran, float duration = 0);
// World x to the root's x -/+ the reference width of the root's canvas scaler x 0.01 (a warning
// and none when the root has no scaler).
Tween MoveToOutScreen(Transform* tran, float duration = 0, bool isMoveLeft = true);
// Anchored position + `direction`.
Tween AnchorMoveTo(Transform* tran, Vector2 direction, float duration = 0);
// `AnchorMoveTo`, and 0.75 x duration later a fade to 0 over 0.25 x duration (a delayed call
// bound to the element).
void AnchorMoveToWithFade(Transform* tran, Vector2 direction, float duration);
// With `returnOriginalPos` first a jump by -direction; then `AnchorMoveTo` and a linear fade to
// 1 over 0.25 x duration, from the alpha as it is. Returns the move.
Tween AnchorMoveToWithDisplay(Transform* tran, Vector2 direction, float duration,
                              bool returnOriginalPos = false);

// --- orientation and layout
// World rotation turning the `direction` axis onto (target - position) with z 0 (`Null` and
// unknown values: Up). Throws on none (the element or the target).
void LookAt(Transform* tran, Vector3 targetPos, Direction direction = Direction::Up);
void LookAt(Transform* tran, Transform* target, Direction direction = Direction::Up);
// Stretches the element over its parent (rect transform added when missing) at scale 1, its
// anchored position 0, each direct child moved by the old anchored position so it keeps its place.
void ToFullScreen(GameObject* target);
void ToFullScreen(Transform* target);
// The same at scale 1.5.
void ToFullScreen2(GameObject* target);
void ToFullScreen2(Transform* target);

// --- pointer (mouse button 0, or the first touch)
// The x-y distance from the element to the pointer's world point, `kNoTouch` while it is up
// (and for none).
float GetTouchDistance(Transform* tran);
// Held and nearer than `distance` canvas units (x 0.01 world units).
bool IsTouch(Transform* tran, float distance = 50);

// --- emphasis
// Alpha 0, fade to 1 over 0.5 s (whatever `time` is); scale `scaleValue` tweened to 1 over
// `time`.
void ShowItem(Transform* tran, float scaleValue = 1.25f, float time = 0.5f);
// Completes the transform's tweens, then punches the angles by (0, 0, 50) for 1.5 s.
Tween PunchRotation(Transform* target);
// Completes the transform's tweens, then punches the scale by `scaleValue` for 0.5 s.
Tween Spring(Transform* target, float scaleValue = 0.2f);
// The stamp: kills the transform's tweens, scale `scaleStart` tweened to `scaleEnd`.
Tween YinZhang(Transform* target, float scaleStart = 2, float scaleEnd = 1, float duration = 0.5f);
// Turns the local Euler angles to `angle` (no wrapping: 350 to 0 turns -350) in n equal linear
// steps of at most 170 degrees on every axis, over `time` in all; none when there is no change.
Tween Rotate(Transform* target, Vector3 angle, float time);
// The same by `angle`.
Tween RotateAdd(Transform* target, Vector3 angle, float time);
// Kills the transform's tweens. Showing: scale 0.1 and alpha 1 at once, scale to 1 with `ease`.
// Hiding: scale to 0.1 with the default ease (not `ease`), then alpha 0.
Tween ScaleAndFade(Transform* target, bool isShow, float duration = 0.5f,
                   platform::Ease ease = platform::Ease::Linear);
// Showing: `ScaleAndFade`, then scale 1.3 over 0.3 s, then 1 over 0.2 s. Hiding: kills the
// transform's tweens, scale 1.3 over 0.5 s (in-out-back), then `ScaleAndFade` hiding.
void ScaleFadeWithSpring(Transform* target, bool isShow);

}  // namespace MyUGUI

}  // namespace game
