/*
 * Turns presses, holds and pointer movement into events for three touch controls. The pad and the
 * hold button do their work in Update, behind flags set by a press or a caller, while the burst
 * runs from pointer callbacks and goes off once. The button and the burst get their presses from a
 * PointerDown that Start adds when the object has none.
 */
#include "interaction/controls/touch_pads.h"

#include "foundation/scene_components/pointer_down.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/object_tools.h"
#include "interaction/controls/simple_drags.h"
#include "interaction/guide.h"
#include "platform/base/log.h"
#include "platform/core/clock.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/input/input.h"
#include "presentation/my_ugui.h"

namespace game {

using platform::Vector2;
using platform::Vector3;
namespace Input = platform::Input;
namespace Tweens = platform::Tweens;

REGISTER_COMPONENT(MyTouchPad, METHOD(Play), METHOD(Stop))
REGISTER_COMPONENT(TouchBtn, METHOD(Play), METHOD(TouchStart), METHOD(Finish))
REGISTER_COMPONENT(ClickBoom)

// ----------------------------------------------------------------------------------- MyTouchPad

void MyTouchPad::OnPointerDown(platform::PointerEventData&) { startCheck = true; }
void MyTouchPad::OnPointerUp(platform::PointerEventData&) { startCheck = false; }

void MyTouchPad::Update() {
  if (!isPlaying || !startCheck) return;
  const float now = platform::Time::time();
  if (now <= lastCheckTime + checkTimeInterval) return;
  const Vector3 mouse = Input::mousePosition();
  const Vector3 moved = mouse - lastTouchPos;
  // Neither mark moves on when a check fails, so slow movement adds up: with a limit of 5 pixels,
  // steps of 2 pass on the third (6 > 5).
  if (Vector2{moved.x, moved.y}.Magnitude() <= checkDistanceInterval) return;
  touchEvent.Invoke();
  lastTouchPos = mouse;
  lastCheckTime = now;
}

// ------------------------------------------------------------------------------------- TouchBtn

namespace {
constexpr float kMinTouchTime = 0.01f;

void HandOn(platform::Transform* button) {
  if (Guide* guide = Guide::Instance()) guide->CreateAt(button);
}
}  // namespace

void TouchBtn::Start() {
  auto* down = MethodExtensionForObjects::GetOrAddComponent<PointerDown>(transform());
  down->trigger.AddListener(this, &TouchBtn::TouchStart);
}

void TouchBtn::Play() { HandOn(transform()); }

void TouchBtn::Update() {
  // Once full, this returns before the release check, so letting go no longer brings the hand
  // back.
  if (value >= 1 || !isPlaying) return;
  // Polled rather than taken from a pointer event, so a release away from the button ends the hold
  // too.
  if (!Input::GetMouseButton(0)) {
    isPlaying = false;
    HandOn(transform());
    return;
  }
  float time = touchTime;
  if (time <= 0) {  // would divide by zero: the shortest hold instead
    if (!timeLogged_)
      platform::Log::Warning("TouchBtn on '" + objectName() + "': touchTime " +
                             std::to_string(touchTime) + " is not positive; 0.01 s is used");
    timeLogged_ = true;
    time = kMinTouchTime;
  }
  value += platform::Time::deltaTime() / time;
  // The last step is not clamped, so listeners can get a value slightly above 1.
  valueChangeEvent.Invoke(value);
}

// ------------------------------------------------------------------------------------ ClickBoom

namespace {
constexpr float kBoomScale = 0.1f, kBoomTime = 0.5f;
}

void ClickBoom::Start() {
  MethodExtensionForObjects::GetOrAddComponent<PointerDown>(transform())
      ->trigger.AddListener(this, &ClickBoom::Boom);
  MethodExtensionForObjects::GetOrAddComponent<PointerEnter>(transform())
      ->trigger.AddListener(this, &ClickBoom::Boom);
}

void ClickBoom::Boom() {
  if (isTrigger) return;
  // Set before the effects, since one touch can both enter and press the element.
  isTrigger = true;
  Tweens::Scale(transform(), kBoomScale, kBoomTime)
      .OnComplete([this] { MyUGUI::FadeImmediate(transform(), 0); }, this);
  if (effectPrefab) {
    if (platform::GameObject* effect =
            GameObjectTools::CreateEntity(effectPrefab.get(), transform()->parent())) {
      // The copy sits under the parent, so it does not shrink with this element.
      effect->transform()->SetPosition(transform()->position());
    }
  }
  MyPlaySound::Play(soundName);
  // Sent as the shrinking starts, not when it ends.
  finMessage.SendMessage();
}

}  // namespace game
