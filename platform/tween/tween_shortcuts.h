// Ready-made tweens: transform moves, turns and scales, punch, shake and jump effects, and any
// value through a getter/setter pair. Each returns the tween's handle (none, with a warning, when
// the target is missing or a value is not finite), already playing with the default ease (OutQuad)
// and no delay; chain settings onto it (tween.h). A transform tween's target is the Transform.
//
// Offsets instead of end values: `.SetRelative()` (the end is start + value).
#pragma once

#include <cstdint>
#include <functional>

#include "platform/base/math.h"
#include "platform/core/transform.h"
#include "platform/tween/tween.h"

namespace platform {

// How an Euler rotation tween turns.
enum class RotateMode : std::uint8_t {
  // Each axis the short way to the target angle (at most 180°; exactly 180° turns positive,
  // counter-clockwise). The default.
  Shortest = 0,
  // Exactly the given change per axis, beyond 360° too ("720 in 1 s" turns twice).
  Full = 1,
  // Adds the angles as a rotation about the world axes, on top of the start rotation.
  WorldAxisAdd = 2,
  // Adds the angles as a rotation about the object's own axes.
  LocalAxisAdd = 3,
};

namespace Tweens {

// --- position, world and local, full or one axis
Tween Move(Transform* t, Vector3 to, float duration, bool snapping = false);
Tween MoveX(Transform* t, float to, float duration, bool snapping = false);
Tween MoveY(Transform* t, float to, float duration, bool snapping = false);
Tween LocalMove(Transform* t, Vector3 to, float duration, bool snapping = false);
Tween LocalMoveX(Transform* t, float to, float duration, bool snapping = false);
Tween LocalMoveY(Transform* t, float to, float duration, bool snapping = false);

// --- rotation. Euler targets in degrees. With SetRelative the target is start + angles; the two
// axis-add modes always add. Incremental loops add the same turn again each cycle.
Tween LocalRotate(Transform* t, Vector3 euler, float duration,
                  RotateMode mode = RotateMode::Shortest);
Tween Rotate(Transform* t, Vector3 euler, float duration, RotateMode mode = RotateMode::Shortest);
// To a rotation along the shorter arc (relative: the rotation is applied on top of the start).
Tween LocalRotate(Transform* t, Quaternion to, float duration);
Tween Rotate(Transform* t, Quaternion to, float duration);

// --- local scale
Tween Scale(Transform* t, Vector3 to, float duration);
Tween Scale(Transform* t, float uniform, float duration);
Tween ScaleX(Transform* t, float to, float duration);
Tween ScaleY(Transform* t, float to, float duration);
Tween ScaleZ(Transform* t, float to, float duration);

// --- effects, shaped by the progress u (0 -> 1, after the ease); each ends where it started.
// Punch: the local value swings by P (1 - u) sin(2π vibrato u); the lobes against P are scaled by
// elasticity clamped to [0, 1] (0: it only swings forward).
Tween PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                    float elasticity = 1, bool snapping = false);
Tween PunchRotation(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                    float elasticity = 1);
Tween PunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                 float elasticity = 1);
// Shake of the local position in the x-y plane: max(1, round(vibrato × duration)) points, each in
// the direction of the last turned by 180° ± a random angle up to `randomness` (the first
// direction random), at full strength or fading linearly (point i of n at (n - i + 1) / n),
// reached by straight legs of equal time, ending back at the start. The points are drawn from the
// engine's random source when the tween starts; loops replay them. At most 10,000 points.
Tween ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                    float randomness = 90, bool snapping = false, bool fadeOut = true);
Tween ShakePosition(Transform* t, float duration, float strength = 1, int vibrato = 10,
                    float randomness = 90, bool snapping = false, bool fadeOut = true);
// Jumps along the straight line from the local start to `end`, lifted along the parent's up by
// power × 4w(1 - w), w the progress within the current jump (of `jumps`, at least 1). Negative
// power dips.
Tween LocalJump(Transform* t, Vector3 end, float power, int jumps, float duration,
                bool snapping = false);

// --- any value through a getter and a setter. `target` (may be null) is the tween's identity for
// kill by target and its owner: once it is destroyed the tween ends. The getter is read when the
// tween starts; both run guarded.
Tween To(Object* target, std::function<float()> get, std::function<void(float)> set, float to,
         float duration);
Tween To(Object* target, std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to,
         float duration);
Tween To(Object* target, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to,
         float duration);
Tween To(Object* target, std::function<Color()> get, std::function<void(Color)> set, Color to,
         float duration);

}  // namespace Tweens

}  // namespace platform
