// Buttons: `onClick` is raised by a click (a press and release on the button with no drag
// begun, see pointer_events.h) while the button is interactable.
//
// Replacing the listeners is assigning a fresh event: `button->onClick = Event<>();`.
#pragma once

#include <cstdint>

#include "platform/event/event.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/input/pointer_events.h"

namespace platform {

class Button : public Selectable, public IPointerClickHandler {
  COMPONENT(Button, Selectable)
 public:
  Event<> onClick;

  void OnPointerClick(PointerEventData& e) override;
  // Clicks the button from code, if it is interactable.
  void Press();

  // Clicks by a pointer on interactable buttons in the current world so far (not `Press`
  // from code): for feedback every tapped button shares, such as a click sound.
  static std::uint64_t pointerClicks();
};

}  // namespace platform
