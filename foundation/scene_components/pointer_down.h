// A press on a canvas element as an event without arguments, for code that only needs to know
// "pressed": views, drag items, steps, locks and buttons add it when missing and listen.
//
//   auto* down = MethodExtensionForObjects::GetOrAddComponent<PointerDown>(element);
//   down->trigger.AddListener(this, &Hint::Restart);
//
// `trigger` is raised on every press that reaches this element (it, or a child without a press
// handler of its own, is hit; see platform/ui/input/pointer_events.h), while the component is
// enabled on an active object. A button on the same object still clicks: the press and the click
// are separate events.
#pragma once

#include "platform/core/component.h"
#include "platform/event/event.h"
#include "platform/ui/input/pointer_events.h"

namespace game {

class PointerDown : public platform::Behaviour, public platform::IPointerDownHandler {
  COMPONENT(PointerDown, platform::Behaviour)
 public:
  platform::Event<> trigger;

  void OnPointerDown(platform::PointerEventData& e) override;
};

}  // namespace game
