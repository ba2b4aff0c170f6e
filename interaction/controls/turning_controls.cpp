/*
 * Turns rubbing, stirring and dragging into progress or angles. In the two counters Update waits
 * for enough time and movement, then RotateOneTime adds a share to the completion, tells the
 * listeners and, on reaching 1, reports the finish once. The knob and the dial instead point an
 * object along the line to the pointer in world space; the knob reports its angle while held, and
 * the dial rounds to a position on release. Pointer callbacks only set a flag that Update tests
 * first, so the turning itself happens once per frame.
 */
#include "interaction/controls/turning_controls.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "foundation/scene_components/pointer_down.h"
#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/coordinate_conversion.h"
#include "foundation/utilities/object_tools.h"
#include "platform/base/log.h"
#include "platform/core/clock.h"
#include "platform/core/transform.h"
#include "platform/scene2d/particles.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/input/input.h"
#include "presentation/effects/progress_bars.h"
#include "presentation/my_ugui.h"

namespace game {

using platform::Transform;
using platform::Vector2;
using platform::Vector3;
namespace Input = platform::Input;
namespace Tweens = platform::Tweens;

REGISTER_COMPONENT(RotatingTouchControl, METHOD(Play), METHOD(Finish), METHOD(RotateOneTime))
REGISTER_COMPONENT(RotatingTouchControl2, METHOD(Play), METHOD(Finish), METHOD(RotateOneTime))
REGISTER_COMPONENT(RotatingTouchValueEvent, METHOD(ValueChange), METHOD(Play), METHOD(Finish))
REGISTER_COMPONENT(RotateBtn, METHOD(ResetPos))
REGISTER_COMPONENT(RotateRangeCtrl, METHOD(Play), METHOD(Finish))
REGISTER_COMPONENT(TurntableCtrl, METHOD(Play), METHOD(Back0), METHOD(Finish))

namespace {

// Also the shortest gap between stirring sounds, and the interval the dial's click asks of its
// limiter.
constexpr float kCheckInterval = 0.1f;  // seconds between counts
constexpr float kCountStep = 0.1f;      // a count, for a `durationTime` of 1
constexpr float kItemTurnTime = 0.2f;
constexpr float kBarTime = 0.2f;
constexpr float kBarHideDelay = 0.5f;
constexpr float kControlFade = 0.5f;
constexpr float kMinDuration = 0.01f;
constexpr float kDegrees = 180.0f / 3.14159265358979f;

// The share of the job one count does; a duration of 0 or below (which would divide by zero)
// counts as 0.01, logged once per control.
float CountShare(float durationTime, bool& logged, const std::string& who) {
  // A durationTime of 2 gives 0.05 a count, so about twenty counts fill the job.
  if (durationTime > 0) return kCountStep / durationTime;
  if (!logged) {
    logged = true;
    platform::Log::Warning(who + ": durationTime " + std::to_string(durationTime) +
                           " is not positive; 0.01 s is used");
  }
  // This share is 10, so a single count finishes the job.
  return kCountStep / kMinDuration;
}

// Turns `item` by `angle` degrees about z over 0.2 s from where it stands, ending its tweens.
void TurnItem(Transform* item, float angle) {
  if (!item) return;
  // Counts can come little more than 0.1 s apart, before the 0.2 s turn is over. The rest of the
  // old turn is dropped and the new one starts from the angle reached, so quick counts turn the
  // item less than the full angle each.
  Tweens::Kill(item);
  Tweens::LocalRotate(item, item->localEulerAngles() + Vector3{0, 0, angle}, kItemTurnTime,
                      platform::RotateMode::Full);
}

void PlayParticle(platform::ParticleSystem* particle) {
  if (!particle) return;
  // Switched on before Play, so that a particle object kept inactive until now can run.
  particle->gameObject()->SetActive(true);
  particle->Play();
}

// A world rotation about the depth axis only that points `tran`'s up axis at `target` in the
// screen plane; nothing when the target is on its position (no direction to point at).
void TurnUpTowards(Transform* tran, Vector3 target) {
  const Vector3 to = target - tran->position();
  if (to.x == 0 && to.y == 0) return;
  // atan2 measures from the x axis but the up axis is y, hence the 90 taken off: a target straight
  // above gives 0, one to the right gives -90.
  const float z = std::atan2(to.y, to.x) * kDegrees - 90;
  tran->SetRotation(platform::Quaternion::Euler({0, 0, z}));
}

// Degrees brought into 0 to 360.
float Wrap360(float degrees) {
  // fmod keeps the sign, so -30 stays -30 here and becomes 330 in the next step.
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360;
  // A tiny negative value plus 360 can round to 360 itself; returning 0 keeps the result below
  // 360.
  return d >= 360 ? 0 : d;
}

std::string Number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

Vector3 PointerWorld() {
  const Vector3 screen =
      Input::touchCount() > 0 ? Vector3(Input::GetTouch(0).position) : Input::mousePosition();
  return CoordinateConversion::Screen2World(screen);
}

}  // namespace

// ------------------------------------------------------------------------- RotatingTouchControl

void RotatingTouchControl::OnPointerEnter(platform::PointerEventData&) {
  platform::Log::Info("RotatingTouchControl enter");
  startCheck = true;
}

void RotatingTouchControl::OnPointerExit(platform::PointerEventData&) {
  platform::Log::Info("RotatingTouchControl exit");
  startCheck = false;
}

void RotatingTouchControl::Play() {
  // Both marks restart here, so movement made before Play does not count and the first count is
  // more than 0.1 s away. The completion and isFinish keep their values.
  lastTouchPos = Input::mousePosition();
  lastCheckTime = platform::Time::time();
  MyUGUI::FadeWithRay(this, 1, kControlFade);
}

void RotatingTouchControl::Finish() { MyUGUI::FadeWithRay(this, 0, kControlFade); }

void RotatingTouchControl::Update() {
  if (!startCheck) return;
  const float now = platform::Time::time();
  const Vector3 mouse = Input::mousePosition();
  if (now <= lastCheckTime + kCheckInterval) return;
  const Vector3 moved = mouse - lastTouchPos;
  // The threshold only rules out a pointer that stands still; the time check sets the pace. The
  // position mark moves on a count alone, so a move made during the wait still counts after the
  // finger has stopped.
  if (Vector2{moved.x, moved.y}.Magnitude() <= 0.01f) return;
  RotateOneTime();
  lastTouchPos = mouse;
  lastCheckTime = now;
}

void RotatingTouchControl::RotateOneTime() {
  ProgressBar* bar = ProgressBar::Instance();
  // Has to come before the completion grows: it is 0 or below only until the first count, which is
  // when the bar should appear.
  if (bar && ShowProgressBar && completion <= 0) bar->ShowWithZero();
  PlayParticle(particle.get());
  MyPlaySound::Play(soundName);
  TurnItem(rotateItem.get(), ItemRotateAngle);
  completion += CountShare(durationTime, durationLogged_, "RotatingTouchControl");
  ValueChangeEvent.Invoke(completion);
  if (bar) bar->UpdateValue(completion, kBarTime);
  if (completion < 1 || isFinish) return;
  // The wait outlasts the bar's 0.2 s fill, so the full bar is seen before it goes. The bar is
  // looked up again then, because the instance found above may be gone by that time.
  MySuperInvoke::Run(kBarHideDelay, Action(this, [] {
                       if (ProgressBar* shared = ProgressBar::Instance()) shared->Hide(false);
                     }));
  // Set before the message and the event, so a listener that counts again from inside them cannot
  // cause a second report.
  isFinish = true;
  finMsg.SendMessage();
  finEvent.Invoke();
  MyUGUI::FadeWithRay(this, 0, kControlFade);
}

// ------------------------------------------------------------------------ RotatingTouchControl2

namespace {
constexpr float kStirAngle = 30;  // degrees between counts
}

void RotatingTouchControl2::Start() {
  isFinish = false;
  if (touchArea) {
    auto* down = MethodExtensionForObjects::GetOrAddComponent<PointerDown>(touchArea.get());
    down->trigger.AddListener(this, &RotatingTouchControl2::Pressed);
    // Hidden in zero time, so the area takes no press until Play shows it.
    MyUGUI::FadeWithRay(touchArea.get(), 0, 0);
  }
  // The first count is measured from the angle the object starts at.
  if (touchRotate) lastTouchAngle = touchRotate->localEulerAngles();
}

void RotatingTouchControl2::Pressed() {
  startCheck = true;
  MyUGUI::Fade(guideArrow.get(), 0.0f, kControlFade);
}

void RotatingTouchControl2::Play() { MyUGUI::FadeWithRay(touchArea.get(), 1, 0); }

void RotatingTouchControl2::Finish() {
  startCheck = false;
  MyUGUI::FadeWithRay(touchArea.get(), 0, 0);
}

void RotatingTouchControl2::Update() {
  if (!startCheck) return;
  // The release is polled, so it is noticed even when the finger has left the touch area. The
  // arrow faded out by Pressed then comes back.
  if (!Input::GetMouseButton(0)) {
    startCheck = false;
    MyUGUI::Fade(guideArrow.get(), 1.0f, kControlFade);
    return;
  }
  if (!touchRotate) return;
  TurnUpTowards(touchRotate.get(), CoordinateConversion::Screen2World(Input::mousePosition()));
  const float now = platform::Time::time();
  const float z = touchRotate->localEulerAngles().z;
  // Compared with the angle at the last count, not the last frame, so small turns add up: from 10
  // degrees, 35 is not enough and 41 is.
  if (now > lastCheckTime + kCheckInterval && std::fabs(lastTouchAngle.z - z) > kStirAngle) {
    RotateOneTime();
    lastTouchAngle = touchRotate->localEulerAngles();
    lastCheckTime = now;
  }
}

void RotatingTouchControl2::RotateOneTime() {
  platform::Log::Info("RotateOneTime");
  PlayParticle(particle.get());
  const float now = platform::Time::time();
  // The sound keeps its own clock because RotateOneTime can also be called from outside Update,
  // where nothing spaces the calls.
  if (now > lastSoundTime + kCheckInterval) {
    lastSoundTime = now;
    MyPlaySound::Play("搅拌");
  }
  TurnItem(rotateItem.get(), ItemRotateAngle);
  completion += CountShare(durationTime, durationLogged_, "RotatingTouchControl2");
  ValueChangeEvent.Invoke(completion);
  if (completion < 1 || isFinish) return;
  isFinish = true;
  finMsg.SendMessage();
  // Ends the stirring at once, unlike the rubbing counter. With startCheck off, a later release
  // does not bring the guide arrow back either.
  Finish();
}

// ---------------------------------------------------------------------- RotatingTouchValueEvent

namespace {
constexpr float kCrossFade = 0.1f;
}

void RotatingTouchValueEvent::Start() {
  auto* control = GetComponent<RotatingTouchControl>();
  // Without a rubbing counter on the same object the pictures keep the look they have.
  if (!control) return;
  MyUGUI::FadeImmediate(ToHideItem.get(), 1);
  MyUGUI::FadeImmediate(ToShowItem.get(), 0);
  control->ValueChangeEvent.AddListener(this, [this](float value) { ValueChange(value); });
}

void RotatingTouchValueEvent::ValueChange(float value) {
  // At 0.3 the first picture goes to 0.7 and the second to 0.3. The fade is as long as the
  // shortest gap between counts, so one step is about done when the next arrives.
  MyUGUI::Fade(ToHideItem.get(), 1 - value, kCrossFade);
  MyUGUI::Fade(ToShowItem.get(), value, kCrossFade);
}

// ------------------------------------------------------------------------------------ RotateBtn

void RotateBtn::Start() {
  // The knob must already stand on its circle here; this distance is the radius for Update and
  // ResetPos.
  if (Center) distance = Vector3::Distance(transform()->position(), Center->position());
}

void RotateBtn::OnPointerDown(platform::PointerEventData&) { startMove = true; }
void RotateBtn::OnPointerUp(platform::PointerEventData&) { startMove = false; }

void RotateBtn::Update() {
  if (!startMove || !Center) return;
  const Vector3 c = Center->position();
  const Vector3 p = CoordinateConversion::Screen2World(Input::mousePosition());
  const Vector2 towards{p.x - c.x, p.y - c.y};
  const float length = towards.Magnitude();
  if (length == 0) return;  // on the centre: no direction, so the knob stays where it is
  // Scales the direction to the radius, however far off the finger is: with the centre at (0, 0),
  // radius 2 and the pointer at (3, 4), the length is 5 and the knob lands on (1.2, 1.6).
  const Vector3 knob{c.x + distance * towards.x / length, c.y + distance * towards.y / length, 0};
  transform()->SetPosition(knob);
  const float z = Wrap360(std::atan2(knob.y - c.y, knob.x - c.x) * kDegrees - 90);
  transform()->SetLocalEulerAngles({0, 0, z});
  platform::Log::Info((c.x > knob.x ? "y>0 :" : "y <=0 :") + Number(z));
  // To the right of the centre z is 270, giving 90. The values run from -180 up to just below 180
  // and jump at the top, between z 359 (179) and z 0 (-180).
  angle = z - 180;
  // Raised every frame while pressed, even if the finger rests.
  onValueChanged.Invoke(angle);
}

// The stored angle keeps its last reported value.
void RotateBtn::ResetPos() {
  if (!Center) return;
  transform()->SetPosition(Center->position() - Vector3{0, distance, 0});
  transform()->SetLocalEulerAngles({0, 0, 0});
}

// ------------------------------------------------------------------------------ RotateRangeCtrl

void RotateRangeCtrl::Play(float value) {
  // NaN has to be stopped here, because clamp would pass it through and it would end up in the
  // rotation.
  if (!rotateSlot || std::isnan(value)) return;
  const float v = std::clamp(value, 0.0f, 1.0f);
  Tweens::LocalRotate(rotateSlot.get(), angle1 + (angle2 - angle1) * v, 0.1f);
}

// -------------------------------------------------------------------------------- TurntableCtrl

namespace {
constexpr float kSnapTime = 0.25f;
constexpr float kClickAngle = 0.1f;  // degrees of turn that click
}  // namespace

void TurntableCtrl::Start() {
  // Must come first, as the press listener is put on the dial and not necessarily on this object.
  if (!rotateSlot) rotateSlot = transform();
  auto* down = MethodExtensionForObjects::GetOrAddComponent<PointerDown>(rotateSlot.get());
  down->trigger.AddListener(this, &TurntableCtrl::Play);
}

void TurntableCtrl::Update() {
  if (!isPlaying || !rotateSlot) return;
  if (!Input::GetMouseButton(0)) {
    Snap();
    return;
  }
  if (Input::GetMouseButtonDown(0)) {
    Tweens::Kill(rotateSlot.get());  // a snap still running gives way to the finger
    lastDirection = rotateSlot->up();
  }
  Follow();
}

void TurntableCtrl::Snap() {
  isPlaying = false;
  const int positions = std::max(valueMax, 1);
  const float step = 360.0f / static_cast<float>(positions);
  // With 12 positions the step is 30: an angle of 100 gives 3.33, so index 3 and a turn to 90.
  const int nearest = static_cast<int>(std::nearbyint(rotateSlot->localEulerAngles().z / step));
  // An angle of 350 rounds to 12, which is the zero position again. Adding the count before the
  // second remainder keeps a negative result in range as well.
  valueIndex = ((nearest % positions) + positions) % positions;
  Tweens::LocalRotate(rotateSlot.get(), {0, 0, step * static_cast<float>(valueIndex)}, kSnapTime);
}

void TurntableCtrl::Follow() {
  LookAt(rotateSlot.get(), lastDirection, PointerWorld());
  const float z = rotateSlot->localEulerAngles().z;
  if (std::fabs(z - lastAngleZ) <= kClickAngle) return;
  // Moves on even when the limiter below holds the sound back, so skipped clicks are not made up
  // later.
  lastAngleZ = z;
  if (LimitExec::Instance()->IsUsable("", kCheckInterval, this)) MyPlaySound::Play("旋钮");
}

// The direction is left unnamed because TurnUpTowards works from the two positions alone.
void TurntableCtrl::LookAt(Transform* tran, Vector3, Vector3 targetPos) {
  if (tran) TurnUpTowards(tran, targetPos);
}

void TurntableCtrl::Back0(float time) {
  if (!rotateSlot) return;
  // From 90 degrees this adds 270, so the dial runs on to 360 instead of back to 0. The valueIndex
  // is left as it is.
  MyUGUI::RotateAdd(rotateSlot.get(), {0, 0, 360 - rotateSlot->eulerAngles().z}, time);
}

void TurntableCtrl::Finish() {
  // Cleared before the event, so Update neither follows nor snaps afterwards and valueIndex stays
  // at the last snap.
  isPlaying = false;
  finEvent.Invoke();
}

}  // namespace game
