// Scroll views: a content rect moved inside a viewport by dragging.
//
// - `content` is usually the first child of `viewport` (none: this object's rect); `horizontal`
//   and `vertical` say which axes move and may change at any time.
// - Dragging moves the content with the pointer from where it was pressed (the content stays
//   under the finger). Clamped keeps the content covering the viewport; Unrestricted lets it go
//   anywhere. Elastic is a rubber band: past an end the content follows the finger damped (a
//   pull of d beyond the end shows (1 - 1 / (0.55 d / view + 1)) x view of it, never more than d
//   and never the whole view), and once released it springs back to the end, `elasticity` being
//   the time constant of the return in seconds (unscaled time). Content no larger than the view
//   counts as the view's size, so it moves only by the rubber band. With `inertia` the content
//   glides on after a release, slowing by `decelerationRate` per second.
// - `normalizedPosition`: 0..1 per axis, (0, 0) showing the content's bottom-left end, (1, 1)
//   its top-right end; setting it moves the content.
// - `onValueChanged` carries the normalised position, raised in LateUpdate of a frame in which
//   the content or viewport moved or resized; linked scrollbars follow it, and moving a
//   scrollbar moves the content.
// - Subclasses may override the drag handlers (call the base to keep scrolling).
// Game code that drags items out of a list finds the scroll view above and switches it off
// meanwhile: a disabled scroll view takes no drags.
#pragma once

#include "platform/core/game_object.h"
#include "platform/event/event.h"
#include "platform/ui/input/pointer_events.h"

namespace platform {

class RectTransform;
class Scrollbar;

class ScrollRect : public Behaviour,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  COMPONENT(ScrollRect, Behaviour)
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Clamped;
  float elasticity = 0.1f;  // Elastic: the time constant of the spring back, seconds
  bool inertia = false;
  float decelerationRate = 0.135f;
  Ref<Scrollbar> horizontalScrollbar;
  Ref<Scrollbar> verticalScrollbar;
  Event<Vector2> onValueChanged;

  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 p);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float v) { SetAxis(0, v); }
  void SetVerticalNormalizedPosition(float v) { SetAxis(1, v); }
  Vector2 velocity() const { return velocity_; }
  // The rect the content is seen through: the viewport, else this object's rect.
  RectTransform* view() const;
  void StopMovement() { velocity_ = {}; }
  bool dragging() const { return dragging_; }

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  struct Bounds {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
  };
  // The content's and the view's extents in the view's local units.
  bool Measure(Bounds& content, Bounds& view) const;
  // Moves the content's anchored position to `pos`, clamped or stretched as the movement type
  // asks.
  void MoveContent(Vector2 pos);
  // How far (view units) the content must move on each moving axis to cover the view again.
  Vector2 OverEnd() const;
  // Elastic, released: the content springs back towards its ends; true while it was past one.
  bool SpringBack(float dt);
  void SetAxis(int axis, float value);
  // Moves the content by a distance in the view's units.
  void Shift(Vector2 viewDelta);
  // A screen point in the units of the content's parent.
  bool LocalPointer(Vector2 screen, Vector2& out) const;
  void LinkScrollbars(bool link);

  bool dragging_ = false;
  Vector2 pointerStart_;
  Vector2 contentStart_;
  Vector2 velocity_;
  Vector2 lastContentPos_;
  Bounds lastContent_, lastView_;
  bool havePrev_ = false;
  ListenerToken hToken_, vToken_;
  Ref<Scrollbar> linkedH_, linkedV_;
};

}  // namespace platform
