/*
 * Passes each press on to `trigger` and drops the pointer data.
 */
#include "foundation/scene_components/pointer_down.h"

namespace game {

REGISTER_COMPONENT(PointerDown)

void PointerDown::OnPointerDown(platform::PointerEventData&) { trigger.Invoke(); }

}  // namespace game
