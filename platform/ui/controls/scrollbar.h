// Scrollbars: a value from 0 to 1 (with the default bottom-to-top direction, 0 is the bottom and
// 1 the top), clamped when set, and a handle `size` (0..1) of the track. `onValueChanged` is
// raised whenever the value changes, from code too. Dragging the handle moves the value.
#pragma once

#include "platform/event/event.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/input/pointer_events.h"

namespace platform {

class RectTransform;

class Scrollbar : public Selectable, public IBeginDragHandler, public IDragHandler {
  COMPONENT(Scrollbar, Selectable)
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Direction direction = Direction::BottomToTop;
  Ref<RectTransform> handleRect;
  Event<float> onValueChanged;
  // Above 1: the value snaps to that many evenly spaced steps.
  int numberOfSteps = 0;

  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float size() const { return size_; }
  void SetSize(float s);

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;

 protected:
  void OnEnable() override;

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  bool vertical() const {
    return direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  }
  bool reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  }

  float value_ = 0, size_ = 0.2f;
  Vector2 dragStartLocal_;
  float dragStartValue_ = 0;
};

}  // namespace platform
