/*
 * Moves a camera each frame, either by rotating it about a target or by following a target's x and
 * y. The follower recomputes its goal in every `Update` and replaces its running move, so at most
 * one move of its own drives the camera. `ChangeTarget` holds `Update` off through `isPlaying`
 * until a delayed call sets it again.
 */
#include "foundation/scene_components/camera_motion.h"

#include <string>

#include "foundation/services/execution.h"
#include "platform/base/log.h"
#include "platform/core/clock.h"
#include "platform/tween/tween_shortcuts.h"

namespace game {

REGISTER_COMPONENT(RotatingCamera)
REGISTER_COMPONENT(SWSimpleCameraFollow)

// ---------------------------------------------------------------------------------- RotatingCamera

void RotatingCamera::Start() {
  if (!Target) {
    platform::Log::Warning("RotatingCamera on '" + objectName() + "': no Target");
    return;
  }
  transform()->LookAt(Target->position());
}

void RotatingCamera::Update() {
  if (!Target || SpeedModifier == 0) return;
  // The axis is computed once. A `SpeedModifier` of 3 gives 60 degrees a second, so a frame of
  // 0.02 s turns 1.2 degrees.
  static const platform::Vector3 kAxis = platform::Vector3(1, 1, 0).Normalized();
  transform()->RotateAround(Target->position(), kAxis,
                            platform::Time::deltaTime() * kDegreesPerSecond * SpeedModifier);
}

// ----------------------------------------------------------------------------------
// SWSimpleCameraFollow

SWSimpleCameraFollow::SWSimpleCameraFollow(const SWSimpleCameraFollow& other)
    : Behaviour(other),
      target(other.target),
      startPos(other.startPos),
      animMove(other.animMove),
      isPlaying(other.isPlaying) {}

void SWSimpleCameraFollow::Awake() { startPos = transform()->position(); }

// Needs a target; both callers check for one first.
platform::Vector3 SWSimpleCameraFollow::Goal() const {
  const platform::Vector3 at = target->position();
  return {at.x, at.y, startPos.z};
}

void SWSimpleCameraFollow::Update() {
  if (!target || !isPlaying) return;
  const platform::Vector3 goal = Goal();
  if (!animMove) {
    transform()->SetPosition(goal);
    return;
  }
  // The old move still aims at an earlier goal, so it has to end before the next one starts.
  tweener.Kill();
  const float seconds = platform::Vector3::Distance(transform()->position(), goal);
  tweener = platform::Tweens::Move(transform(), goal, seconds);
}

void SWSimpleCameraFollow::ChangeTarget(platform::Transform* targetNew) {
  isPlaying = false;
  // Stopped before the jump, else the running move would pull the camera back towards the old
  // target.
  tweener.Kill();
  target = targetNew;
  if (target) transform()->SetPosition(Goal());
  MySuperInvoke::Run(kResumeDelay, {this, [this] { isPlaying = true; }});
}

}  // namespace game
