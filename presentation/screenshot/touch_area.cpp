/*
 * Turns a held pointer's movement into deltas, sampled in Update() rather than per pointer event;
 * the position taken at the press keeps the first delta from spanning the gap since the previous
 * touch.
 */
#include "presentation/screenshot/touch_area.h"

#include "platform/ui/input/input.h"

namespace game {

REGISTER_COMPONENT(TouchAreaBase)

void TouchAreaBase::OnPointerDown(platform::PointerEventData&) {
  isStartTouch = true;
  lastTouchPosition = platform::Input::mousePosition();
}

void TouchAreaBase::OnPointerUp(platform::PointerEventData&) { isStartTouch = false; }

void TouchAreaBase::Update() {
  if (!isStartTouch) return;
  const platform::Vector3 mouse = platform::Input::mousePosition();
  if (mouse == lastTouchPosition) return;
  OnTouch.Invoke(mouse - lastTouchPosition);
  lastTouchPosition = mouse;
}

}  // namespace game
