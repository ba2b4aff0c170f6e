// Cameras that move by themselves: one circling a target, one following a target in its plane.
//
//   auto* follow = camera->AddComponent<SWSimpleCameraFollow>();
//   follow->target = car;                  // followed in x and y; the camera keeps its depth
//   follow->ChangeTarget(nextCar);         // cut to the next one, then follow it
#pragma once

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/tween/tween.h"

namespace game {

// Turns to look at `Target` before its first frame, then each frame rotates about the target's
// position around the axis (1, 1, 0) by 20 × `SpeedModifier` degrees a second of game time, so
// its distance to the target stays. Without a target it stays where it is (one warning).
class RotatingCamera : public platform::Behaviour {
  COMPONENT(RotatingCamera, platform::Behaviour)
 public:
  platform::Ref<platform::Transform> Target;
  float SpeedModifier = 0;

  static constexpr float kDegreesPerSecond = 20;

 protected:
  void Start() override;
  void Update() override;
};

// Follows `target` in x and y at the depth it had at creation (`startPos`).
//
// Each frame while `isPlaying` and a target is set, the goal is (target x, target y,
// `startPos` z). With `animMove` the running move is stopped where it is and a new one to the
// goal starts, lasting as many seconds as the goal is world units away (so the camera eases
// after the target and slows as it closes in; standing at the goal makes 0-length moves that
// end in the next frame); without it the camera jumps to the goal.
class SWSimpleCameraFollow : public platform::Behaviour {
  COMPONENT(SWSimpleCameraFollow, platform::Behaviour)
 public:
  SWSimpleCameraFollow() = default;
  // A copy follows the same target but has no move of its own yet.
  SWSimpleCameraFollow(const SWSimpleCameraFollow& other);

  platform::Ref<platform::Transform> target;
  platform::Vector3 startPos;
  bool animMove = true;
  bool isPlaying = true;
  platform::Tween tweener;  // the running move

  // Cuts to a new target: following pauses, the move stops, the camera jumps to the new goal,
  // and following resumes 0.1 s of game time later.
  void ChangeTarget(platform::Transform* targetNew);

  static constexpr float kResumeDelay = 0.1f;

 protected:
  void Awake() override;
  void Update() override;

 private:
  platform::Vector3 Goal() const;
};

}  // namespace game
