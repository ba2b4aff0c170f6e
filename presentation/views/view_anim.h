// How views and view items come in, go out or change state, described as data: a `ViewAnim`
// says for one kind of travel whether the element moves, turns, scales and fades, each part with
// its own target, ease, delay and duration. `DefaultUIAnim` holds the shared presets; scene
// content may build its own records (views of kind DIY). `UIAnimatorSample` (ui_animator.h)
// turns a record into tweens.
//
//   ViewAnim mine = DefaultUIAnim::MoveInAnim().Copy();   // presets are shared: change a copy
//   mine.move.moveDirection = ViewAnimMoveDirection::Right;
//
// Numbers, should records ever be stored: the enumerations below keep their values; eases are
// `platform::Ease` (stable numbering, Linear 0 ... Flash 31, Curve 32) and rotate modes
// `platform::RotateMode` (0 shortest way, 1 full angles, 2 about world axes, 3 about local axes).
#pragma once

#include <cstdint>
#include <memory>

#include "platform/base/math.h"
#include "platform/tween/animation_curve.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_shortcuts.h"

namespace game {

// In: from the record's value to the resting value. Out: from the resting value to the record's
// value. State: from where it is to resting value + the record's value.
enum class ViewAnimType : std::int32_t { In = 0, Out = 1, State = 2 };

// Where a move goes: off the screen on a side or at a corner or edge centre, the centre, or a
// given anchored position.
enum class ViewAnimMoveDirection : std::int32_t {
  Left = 0,
  Right = 1,
  Top = 2,
  Bottom = 3,
  TopLeft = 4,
  TopCenter = 5,
  TopRight = 6,
  MiddleLeft = 7,
  MiddleCenter = 8,
  MiddleRight = 9,
  BottomLeft = 10,
  BottomCenter = 11,
  BottomRight = 12,
  CustomPosition = 13,
};

// Which ease a part's tween takes: its named `ease`, or its `animationCurve`.
enum class ViewAnimEaseType : std::int32_t { Ease = 0, AnimationCurve = 1 };

// What every part has. The curve is shared between copies of a record.
struct ViewAnimPart {
  bool enabled = false;
  ViewAnimType animationType = ViewAnimType::In;
  ViewAnimEaseType easeType = ViewAnimEaseType::Ease;
  platform::Ease ease = platform::Ease::Linear;
  std::shared_ptr<platform::AnimationCurve> animationCurve =
      std::make_shared<platform::AnimationCurve>();
  float startDelay = 0;
  float duration = 0.5f;
};

struct ViewAnimMove : ViewAnimPart {
  ViewAnimMoveDirection moveDirection = ViewAnimMoveDirection::Left;
  platform::Vector3 customPosition;  // the target of CustomPosition, the offset of State
};

struct ViewAnimRotate : ViewAnimPart {
  platform::Vector3 rotation;  // Euler angles, degrees
  platform::RotateMode rotateMode = platform::RotateMode::Full;
};

struct ViewAnimScale : ViewAnimPart {
  platform::Vector3 scale;
};

struct ViewAnimFade : ViewAnimPart {
  float alpha = 1;  // the target of State; In and Out use the resting alpha and 0
};

// One kind of travel and its four parts, all made with that kind and switched off.
struct ViewAnim {
  explicit ViewAnim(ViewAnimType type = ViewAnimType::In);

  // An independent copy of the record and its parts; curve objects stay shared.
  ViewAnim Copy() const { return *this; }

  ViewAnimType animationType;
  ViewAnimMove move;
  ViewAnimRotate rotate;
  ViewAnimScale scale;
  ViewAnimFade fade;
};

// The shared presets. Each is built on its first request, from `durationTime` as it is then, and
// the same object is returned ever after; it is read-only (change a `Copy()`).
namespace DefaultUIAnim {
inline float durationTime = 0.7f;

const ViewAnim& ScaleInAnim();
const ViewAnim& ScaleOutAnim();
// Also turns from 180 degrees about x over twice the duration.
const ViewAnim& MoveInAnim();
const ViewAnim& MoveOutAnim();
const ViewAnim& MoveInAnim2();
const ViewAnim& MoveOutAnim2();
const ViewAnim& ListMoveInRightAnim();
const ViewAnim& ListMoveOutRightAnim();
const ViewAnim& MoveUpInAnim();
const ViewAnim& MoveUpOutAnim();
const ViewAnim& MoveDownInAnim();
const ViewAnim& MoveDownOutAnim();
const ViewAnim& FadeInAnim();
const ViewAnim& FadeOutAnim();
// Zero-length fades: real tweens that complete at the next tween update.
const ViewAnim& FadeFastInAnim();
const ViewAnim& FadeFastOutAnim();
}  // namespace DefaultUIAnim

}  // namespace game
