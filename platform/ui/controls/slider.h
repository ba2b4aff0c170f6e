// Sliders: a value between a minimum and a maximum, set by code or by pressing and dragging on
// the slider.
//
// `SetValue` clamps to [minValue, maxValue] (rounded with whole numbers) and raises
// `onValueChanged` whenever the value changes, from code too; `SetValueWithoutNotify` does not
// raise. The fill rect's anchors (and the handle's) follow the value: a horizontal fill is
// anchored from 0 to the normalised value along x.
#pragma once

#include "platform/event/event.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/input/pointer_events.h"

namespace platform {

class RectTransform;

class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
  COMPONENT(Slider, Selectable)
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Direction direction = Direction::LeftToRight;
  bool wholeNumbers = false;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Event<float> onValueChanged;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  // Changing a bound re-clamps the value (raising onValueChanged if it moves).
  void SetMinValue(float v);
  void SetMaxValue(float v);
  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // The value as 0..1 between the bounds (0 when they are equal).
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;

 protected:
  void OnEnable() override;

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  void FollowPointer(const PointerEventData& e);

  float min_ = 0, max_ = 1, value_ = 0;
};

}  // namespace platform
