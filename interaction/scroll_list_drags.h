// A list entry dragged out of its scroll list, in the form the dress-up salon uses it (its drag
// handling comes later): `dragStartEvent` rises when such a drag starts.
//
//   creater->dragStartEvent.AddListener(this, [this] { ChangeClass1("Shoe"); });
//   creater->Init();
#pragma once

#include "platform/core/component.h"
#include "platform/event/event.h"

namespace game {

class DragItemWithScrollRectCreater : public platform::Behaviour {
  COMPONENT(DragItemWithScrollRectCreater, platform::Behaviour)
 public:
  platform::Event<> dragStartEvent;

  void Init() {}
};

}  // namespace game
