/*
 * Switches a rectangle between two stored poses, over time or at once, and can store its current
 * pose as either of them. The public methods only choose the pose; TweenTo, SetPose and TakePose
 * do the work and do nothing without a target.
 */
#include "presentation/views/scale_controller.h"

#include "platform/base/log.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/tweens.h"

namespace game {

using platform::Vector3;

REGISTER_COMPONENT(ScaleController, METHOD(ToZoom), METHOD(ToNormal), METHOD(ToZoomImmediate),
                   METHOD(ToNormalImmediate), METHOD(CurrentValue2Normal),
                   METHOD(CurrentValue2Zoom), METHOD(RollBack1Time))

void ScaleController::Awake() {
  if (!targetRect) targetRect = platform::RectOf(this);
  if (!targetRect)
    platform::Log::Warning("ScaleController on '" + objectName() + "': no rect to zoom");
}

void ScaleController::TweenTo(Vector3 scale, Vector3 pos) {
  platform::RectTransform* rect = targetRect.get();
  if (!rect) return;
  // Otherwise the old and new tweens would both write the same property.
  scaleTween_.Kill();
  moveTween_.Kill();
  // Compares the two stored poses, not the target's present state: with both scales at 1, a target
  // standing at 1.5 keeps 1.5. SetPose has no such test and writes both values.
  if (zoomScale != normalScale) scaleTween_ = platform::Tweens::Scale(rect, scale, durationTime);
  if (zoomPos != normalPos) moveTween_ = platform::Tweens::AnchorPos(rect, pos.xy(), durationTime);
}

void ScaleController::SetPose(Vector3 scale, Vector3 pos) {
  platform::RectTransform* rect = targetRect.get();
  if (!rect) return;
  // A tween left running would overwrite the pose set below.
  scaleTween_.Kill();
  moveTween_.Kill();
  rect->SetLocalScale(scale);
  rect->SetAnchoredPosition(pos.xy());
}

void ScaleController::TakePose(Vector3& scale, Vector3& pos) {
  platform::RectTransform* rect = targetRect.get();
  if (!rect) return;
  // Reads the live values, so a call during a tween stores the pose in between.
  lastPos = rect->anchoredPosition3D();
  lastScale = rect->localScale();
  pos = lastPos;
  scale = lastScale;
}

void ScaleController::ToZoom() { TweenTo(zoomScale, zoomPos); }
void ScaleController::ToNormal() { TweenTo(normalScale, normalPos); }
void ScaleController::ToZoomImmediate() { SetPose(zoomScale, zoomPos); }
void ScaleController::ToNormalImmediate() { SetPose(normalScale, normalPos); }
void ScaleController::CurrentValue2Normal() { TakePose(normalScale, normalPos); }
void ScaleController::CurrentValue2Zoom() { TakePose(zoomScale, zoomPos); }

}  // namespace game
