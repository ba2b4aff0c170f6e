// Pointer events for canvas elements: a component takes them by implementing the handler
// interfaces (multiple inheritance), and gets them while it is enabled on an active object.
//
//   class Knob : public Behaviour, public IPointerDownHandler, public IDragHandler {
//     COMPONENT(Knob, Behaviour)
//     void OnPointerDown(PointerEventData& e) override { ... }
//     void OnDrag(PointerEventData& e) override { ... e.delta ... }
//   };
//
// What each pointer (the mouse, or each finger) produces, at FrameStep::Pointer
// (event_system.h dispatches):
// - enter / exit: when the topmost hit object changes, also while pressed and moved across
//   elements. Every object from the newly hit one up to the first ancestor shared with the old
//   one gets enter; the old ones up to there get exit. A finger enters at its press and exits at
//   its release; the mouse hovers.
// - down: on press, to the nearest object (hit object or an ancestor) with a down handler.
// - up: on release, to the nearest up handler from the object that took the down (else the
//   object hit at the press), wherever the pointer is now.
// - click: on release, when the nearest click handler under the pointer is the one found at the
//   press and no drag began (a cancelled touch never clicks).
// - begin drag: once the pointer is a threshold (10 px by default) from where it was pressed, to
//   the nearest drag handler found at the press; then drag on every move, drop (to the nearest
//   drop handler under the pointer) and end drag at the release. A drag that began means no click.
// Down, up, click, drags and drop go to the nearest object with a handler of that kind; on that
// object every enabled handler of the kind runs, in component order, each inside the guard.
#pragma once

#include "platform/base/math.h"
#include "platform/core/object.h"
#include "platform/ui/graphics/raycast.h"

namespace platform {

class GameObject;

struct PointerEventData {
  int pointerId = -1;               // -1 the mouse, else the finger id
  Vector2 position;                 // screen pixels
  Vector2 delta;                    // since the last frame
  Vector2 pressPosition;            // where the press began
  Ref<GameObject> pointerEnter;     // the object under the pointer
  Ref<GameObject> pointerPress;     // the object that took the down (or the click handler)
  Ref<GameObject> rawPointerPress;  // the object hit at the press
  Ref<GameObject> pointerDrag;      // the object dragged
  // What is under the pointer now and what was at the press (null graphic: nothing). Their
  // pointers are valid during the event call only.
  UiHit pointerCurrentRaycast;
  UiHit pointerPressRaycast;
  bool dragging = false;
  bool eligibleForClick = false;
  int clickCount = 0;
  float clickTime = 0;  // unscaled time of the last click

  bool IsPointerMoving() const { return delta.SqrMagnitude() > 0; }
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IDropHandler {
 public:
  virtual ~IDropHandler() = default;
  virtual void OnDrop(PointerEventData& e) = 0;
};

}  // namespace platform
