// Controls that turn a circular or rubbing motion of the finger into progress or an angle: the
// rubbing counter (`RotatingTouchControl`), the stirring counter (`RotatingTouchControl2`), the
// picture cross-fade that follows a rubbing counter (`RotatingTouchValueEvent`), the knob on a
// circle (`RotateBtn`), the turn between two angles (`RotateRangeCtrl`) and the dial that snaps
// to one of a number of positions (`TurntableCtrl`).
//
//   rub->ValueChangeEvent.AddListener(this, [this](float done) { Clean(done); });
//   rub->Play();                                  // fades in; rubbing over it counts
//   dial->finEvent.AddListener(this, &Lock::Open);
//
// Counting goes on scaled game time. A count is 0.1 / `durationTime` of the job (a `durationTime`
// of 0 or below counts as 0.01, with one log line); the shared progress bar, when the scene has
// one, follows the rubbing counter's completion, and its steps are skipped when there is none.
// Counts go on above 1 while the finger stays, without a second report.
#pragma once

#include <string>

#include "foundation/services/messages.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/event/event.h"
#include "platform/ui/input/pointer_events.h"

namespace platform {
class ParticleSystem;
class Transform;
}  // namespace platform

namespace game {

// The rubbing counter: while the pointer is over it (pressed or hovering), a move of the mouse
// position more than 0.1 s after the last count counts once.
class RotatingTouchControl : public platform::Behaviour,
                             public platform::IPointerEnterHandler,
                             public platform::IPointerExitHandler {
  COMPONENT(RotatingTouchControl, platform::Behaviour)
 public:
  FloatEvent ValueChangeEvent;  // the completion after each count
  MyMessage finMsg;
  platform::Event<> finEvent;
  float durationTime = 1;  // 10 x this many counts finish the job
  platform::Ref<platform::ParticleSystem> particle;
  platform::Ref<platform::Transform> rotateItem;
  float ItemRotateAngle = -10;
  bool ShowProgressBar = true;
  std::string soundName = "咔";
  platform::Ref<platform::Transform> rotateImg;  // not read

  float completion = 0;            // internal
  bool isFinish = false;           // internal
  bool startCheck = false;         // internal: the pointer is over the control
  float lastCheckTime = 0;         // internal
  platform::Vector3 lastTouchPos;  // internal: mouse position of the last count

  // Fades in over 0.5 s and blocks pointers; the counting starts from the mouse position now.
  void Play();
  // Fades out over 0.5 s and stops blocking pointers (no report).
  void Finish();
  // One count: turn, sound, progress, and the report the first time the job is done.
  void RotateOneTime();

  void OnPointerEnter(platform::PointerEventData& e) override;
  void OnPointerExit(platform::PointerEventData& e) override;

 protected:
  void Update() override;

 private:
  bool durationLogged_ = false;
};

// The stirring counter: pressing `touchArea` starts it; while held `touchRotate` turns to face
// the finger and each turn of more than 30° since the last count (at least 0.1 s before) counts.
class RotatingTouchControl2 : public platform::Behaviour {
  COMPONENT(RotatingTouchControl2, platform::Behaviour)
 public:
  FloatEvent ValueChangeEvent;
  MyMessage finMsg;
  float durationTime = 1;
  platform::Ref<platform::ParticleSystem> particle;
  platform::Ref<platform::Transform> rotateItem;
  float ItemRotateAngle = -10;
  platform::Ref<platform::Transform> touchArea;    // hidden until `Play`
  platform::Ref<platform::Transform> touchRotate;  // turns towards the finger
  platform::Ref<platform::Transform> guideArrow;   // shown while the finger is off

  float completion = 0;              // internal
  bool isFinish = false;             // internal
  bool startCheck = false;           // internal: pressed
  float lastCheckTime = 0;           // internal
  platform::Vector3 lastTouchAngle;  // internal: `touchRotate`'s local angles at the last count
  float lastSoundTime = 0;           // internal

  // Shows the touch area.
  void Play();
  // Stops counting and hides the touch area.
  void Finish();
  void RotateOneTime();

 protected:
  void Start() override;
  void Update() override;

 private:
  void Pressed();
  bool durationLogged_ = false;
};

// Cross-fades two pictures with the completion of the `RotatingTouchControl` on its object.
class RotatingTouchValueEvent : public platform::Behaviour {
  COMPONENT(RotatingTouchValueEvent, platform::Behaviour)
 public:
  platform::Ref<platform::Transform> ToHideItem;
  platform::Ref<platform::Transform> ToShowItem;
  platform::Event<> finEvent;

  // `ToHideItem` to 1 - value, `ToShowItem` to value, over 0.1 s.
  void ValueChange(float value);
  void Play() {}
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
};

// A knob dragged on the circle around `Center` at the radius it starts at. It reports its angle:
// 0 straight below the centre, 90 to its right, -90 to its left, -180 at the top.
class RotateBtn : public platform::Behaviour,
                  public platform::IPointerDownHandler,
                  public platform::IPointerUpHandler {
  COMPONENT(RotateBtn, platform::Behaviour)
 public:
  platform::Ref<platform::Transform> Center;
  FloatEvent onValueChanged;

  bool startMove = false;  // internal: pressed
  float distance = 0;      // internal: world radius measured before the first frame
  float angle = 0;         // internal: the last reported value

  // Straight below the centre, unturned; no event.
  void ResetPos();

  void OnPointerDown(platform::PointerEventData& e) override;
  void OnPointerUp(platform::PointerEventData& e) override;

 protected:
  void Start() override;
  void Update() override;
};

// Turns `rotateSlot` between the Euler angles `angle1` (value 0) and `angle2` (value 1).
class RotateRangeCtrl : public platform::Behaviour {
  COMPONENT(RotateRangeCtrl, platform::Behaviour)
 public:
  platform::Ref<platform::Transform> rotateSlot;
  platform::Vector3 angle1, angle2;
  platform::Event<> finEvent;

  // Over 0.1 s to the angles interpolated per component, `value` clamped to 0..1; each axis
  // turns the short way.
  void Play(float value);
  void Finish() { finEvent.Invoke(); }
};

// A dial that follows the finger from a press on it (or `Play`) until the release, then snaps to
// the nearest of `valueMax` positions (a half to the even one) and keeps its index.
class TurntableCtrl : public platform::Behaviour {
  COMPONENT(TurntableCtrl, platform::Behaviour)
 public:
  platform::Ref<platform::Transform> rotateSlot;  // the dial
  int valueIndex = 0;                             // the position it last snapped to
  int valueMax = 12;                              // number of positions; below 1 counts as 1
  bool touchDown = false;                         // not read
  platform::Event<> finEvent;

  platform::Vector3 lastDirection;  // internal: the dial's up when the press began
  float lastAngleZ = 0;             // internal
  bool isPlaying = false;           // internal: following the finger

  // Follows the finger until it is up (snaps at once when it is up already).
  void Play() { isPlaying = true; }
  // Turns on to the zero position over `time`.
  void Back0(float time);
  // Stops following; `finEvent`.
  void Finish();
  // Turns `tran` about the depth axis only, so that its up axis points at `targetPos` in the
  // screen plane (`up` is not needed for such a turn).
  void LookAt(platform::Transform* tran, platform::Vector3 up, platform::Vector3 targetPos);

 protected:
  void Start() override;
  void Update() override;

 private:
  void Snap();
  void Follow();
};

}  // namespace game
