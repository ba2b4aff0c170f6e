// Zoom of a UI rectangle between a normal and a zoomed pose (local scale and anchored position;
// of the positions only x and y are applied), e.g. the salon bringing the model's head close.
//
//   auto* zoom = panel->AddComponent<ScaleController>();   // targetRect: its own when unset
//   zoom->zoomScale = {2, 2, 1};
//   zoom->zoomPos = {-300, 100, 0};
//   zoom->ToZoom();                                         // over durationTime
//
// The tweened forms touch only what differs between the poses: equal scales leave the scale
// alone, equal positions the position. A new zoom or return stops the one still running.
#pragma once

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/tween/tween.h"

namespace platform {
class RectTransform;
}

namespace game {

class ScaleController : public platform::Behaviour {
  COMPONENT(ScaleController, platform::Behaviour)
 public:
  platform::Vector3 normalScale{1, 1, 1};
  platform::Vector3 zoomScale{1, 1, 1};
  platform::Vector3 normalPos;
  platform::Vector3 zoomPos;
  platform::Ref<platform::RectTransform> targetRect;  // unset: its own
  float durationTime = 1;
  platform::Vector3 lastPos;
  platform::Vector3 lastScale{1, 1, 1};

  void ToZoom();
  void ToNormal();
  void ToZoomImmediate();
  void ToNormalImmediate();
  // The target's current pose becomes the normal (zoom) pose, kept in lastPos and lastScale.
  void CurrentValue2Normal();
  void CurrentValue2Zoom();
  void RollBack1Time() {}

 protected:
  void Awake() override;

 private:
  void TweenTo(platform::Vector3 scale, platform::Vector3 pos);
  void SetPose(platform::Vector3 scale, platform::Vector3 pos);
  void TakePose(platform::Vector3& scale, platform::Vector3& pos);

  platform::Tween scaleTween_, moveTween_;
};

}  // namespace game
