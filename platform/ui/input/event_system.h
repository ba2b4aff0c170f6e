// The event system: turns the polled pointer state (input.h) into pointer events on canvas
// elements (pointer_events.h), once per frame at FrameStep::Pointer, after the layout pass.
//
// Pointers: each finger while any touch is present, else the mouse (once the backend has
// reported one), with pointer id -1 and button 0.
#pragma once

#include <map>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/object.h"
#include "platform/ui/input/pointer_events.h"

namespace platform {

class EventSystem {
 public:
  // The current world's event system.
  static EventSystem& current();

  // Screen pixels a pressed pointer must move before a drag begins.
  float pixelDragThreshold = 10;

  // True if a raycast-target graphic is under the pointer (-1: the mouse, which a touch
  // drives; else the finger with that id, false when it is not down).
  bool IsPointerOverGameObject(int pointerId = -1) const;
  // True if the topmost graphic under the pointer is `element` or lies below it.
  bool IsPointerOver(const GameObject* element, int pointerId = -1) const;

  // Runs one frame of pointer events (the UI system calls it).
  void Process();

 private:
  struct Pointer {
    PointerEventData data;
    std::vector<Ref<GameObject>> hovered;  // from the entered object up to its root
    Ref<GameObject> clickHandler;          // the nearest click handler at the press
    bool pressed = false;
    bool seen = false;
  };
  void Step(Pointer& p, Vector2 position, bool pressed, bool released, bool touch);
  void Hover(Pointer& p, GameObject* target);
  void Press(Pointer& p, GameObject* hit);
  void Release(Pointer& p, GameObject* hit);
  bool PointerPosition(int pointerId, Vector2& out) const;

  std::map<int, Pointer> pointers_;
};

}  // namespace platform
