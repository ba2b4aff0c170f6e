// Two helpers of drags that start inside scroll lists, in the form the dress-up salon uses them
// (their drag handling comes later):
// - `DragDirectionCheckBtn`: tells whether a press in a list turned into a horizontal or a
//   vertical drag (`HorizontalEvent`, `VerticalEvent`); `checkVertical` marks a button in a
//   vertically scrolling list, `checkHorizontal` one in a horizontal list.
// - `DragItemWithScrollRectCreater`: a list entry dragged out of its list; `dragStartEvent` rises
//   when such a drag starts.
//
//   btn->AddHorizontalListener({this, &Category::Click});   // a swipe across a vertical list
#pragma once

#include "foundation/execution.h"
#include "platform/core/component.h"
#include "platform/event/event.h"

namespace game {

class DragDirectionCheckBtn : public platform::Behaviour {
  COMPONENT(DragDirectionCheckBtn, platform::Behaviour)
 public:
  platform::Event<> HorizontalEvent;
  platform::Event<> VerticalEvent;
  bool checkVertical = false;
  bool checkHorizontal = false;

  void AddHorizontalListener(Action action);
  void AddVerticalListener(Action action);
};

class DragItemWithScrollRectCreater : public platform::Behaviour {
  COMPONENT(DragItemWithScrollRectCreater, platform::Behaviour)
 public:
  platform::Event<> dragStartEvent;

  void Init() {}
};

}  // namespace game
