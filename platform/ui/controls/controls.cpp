/*
 * Turns pointer events into clicks and values for buttons, sliders and scrollbars, and shows a
 * value by moving the anchors of a handle or fill. A slider maps the pointer's place along its
 * track straight to a value; a scrollbar adds the distance dragged to the value it had when the
 * drag began. Both end in a Set that limits the value, drops it if unchanged, stores it, redraws
 * and only then tells listeners. The setters work even while the control is not interactable.
 */
#include <cmath>

#include "platform/core/world.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/scrollbar.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/screen/screen_space.h"

namespace platform {

REGISTER_PLATFORM_COMPONENT(Selectable)
REGISTER_PLATFORM_COMPONENT(Button, METHOD(Press))
REGISTER_PLATFORM_COMPONENT(Slider)
REGISTER_PLATFORM_COMPONENT(Scrollbar)

bool Selectable::IsInteractable() const {
  return interactable_ && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

// ---------------------------------------------------------------------------------- button

namespace {
struct ButtonClicks {
  std::uint64_t byPointer = 0;
};
}  // namespace

void Button::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  // Counted before the listeners run, so a listener that reads pointerClicks already sees this
  // click.
  ++World::Current().Service<ButtonClicks>().byPointer;
  onClick.Invoke();
}

std::uint64_t Button::pointerClicks() { return World::Current().Service<ButtonClicks>().byPointer; }

void Button::Press() {
  if (IsInteractable()) onClick.Invoke();
}

// ---------------------------------------------------------------------------------- helpers

namespace {
// The rect a control's handle or fill moves in: the parent of `part`, else the control's own.
RectTransform* Track(const Component* control, const Ref<RectTransform>& part) {
  // Anchors are fractions of the parent, so the pointer is measured in that same parent to match
  // them.
  if (RectTransform* p = part.get())
    if (auto* parent = AsRect(p->parent())) return parent;
  return RectOf(control);
}

// Along one axis, anchors `part` over [lo, hi] of its parent.
void AnchorAlong(RectTransform* part, bool vertical, float lo, float hi) {
  if (!part) return;
  Vector2 min = part->anchorMin(), max = part->anchorMax();
  if (vertical)
    min.y = lo, max.y = hi;
  else
    min.x = lo, max.x = hi;
  part->SetAnchors(min, max);
}

// Where the pointer is along the track, 0..1 (none when the track cannot be hit).
std::optional<float> PointerAlong(RectTransform* track, Vector2 screen, bool vertical,
                                  bool reversed) {
  if (!track) return std::nullopt;
  auto local = ScreenToRectLocal(*track, screen);
  if (!local) return std::nullopt;
  Rect r = track->rect();
  float len = vertical ? r.height : r.width;
  if (!(std::fabs(len) > 0)) return std::nullopt;
  // r.x and r.y are the low edges: with x -50 and width 200, a pointer at local 0 gives 50 / 200 =
  // 0.25, or 0.75 when reversed.
  float t = mathf::Clamp01(vertical ? (local->y - r.y) / len : (local->x - r.x) / len);
  return reversed ? 1 - t : t;
}
}  // namespace

// ---------------------------------------------------------------------------------- slider

void Slider::OnEnable() { UpdateVisuals(); }

void Slider::SetMinValue(float v) {
  if (!std::isfinite(v)) return;
  min_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  if (!std::isfinite(v)) return;
  max_ = v;
  Set(value_, true);
  // Set returns early when the value still fits the new range, yet the handle has to move: 5 sits
  // at 0.5 of 0..10 but at 0.25 of 0..20.
  UpdateVisuals();
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
  if (!std::isfinite(v)) return;
  const float lo = std::fmin(min_, max_), hi = std::fmax(min_, max_);
  v = mathf::Clamp(v, lo, hi);
  if (wholeNumbers) v = mathf::Round(v);
  if (v == value_) return;
  // Stored before the listeners run, so one that reads the value sees the new one.
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
  if (mathf::Approximately(min_, max_)) return 0;
  return mathf::Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::SetNormalizedValue(float t) {
  if (std::isfinite(t)) SetValue(min_ + (max_ - min_) * mathf::Clamp01(t));
}

void Slider::UpdateVisuals() {
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  const float t = normalizedValue();
  // At 0.3 the fill covers 0..0.3, or 0.7..1 when reversed; both handle anchors meet at 0.3 or
  // 0.7.
  if (RectTransform* fill = fillRect.get())
    reversed ? AnchorAlong(fill, vertical, 1 - t, 1) : AnchorAlong(fill, vertical, 0, t);
  if (RectTransform* handle = handleRect.get()) {
    const float at = reversed ? 1 - t : t;
    AnchorAlong(handle, vertical, at, at);
  }
}

void Slider::FollowPointer(const PointerEventData& e) {
  if (!IsInteractable()) return;
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  RectTransform* track = Track(this, handleRect ? handleRect : fillRect);
  if (auto t = PointerAlong(track, e.position, vertical, reversed)) SetNormalizedValue(*t);
}

void Slider::OnPointerDown(PointerEventData& e) { FollowPointer(e); }
void Slider::OnDrag(PointerEventData& e) { FollowPointer(e); }

// ---------------------------------------------------------------------------------- scrollbar

void Scrollbar::OnEnable() { UpdateVisuals(); }

void Scrollbar::SetValue(float v) { Set(v, true); }
// ScrollRect writes its position to the bar this way; notifying would send it back into SetAxis.
void Scrollbar::SetValueWithoutNotify(float v) { Set(v, false); }

void Scrollbar::Set(float v, bool notify) {
  if (!std::isfinite(v)) return;
  v = mathf::Clamp01(v);
  // N steps have N - 1 gaps: with 5 steps, 0.6 becomes round(2.4) / 4 = 0.5. A count of 0 or 1
  // leaves the value smooth.
  if (numberOfSteps > 1) v = mathf::Round(v * (numberOfSteps - 1)) / float(numberOfSteps - 1);
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::SetSize(float s) {
  if (!std::isfinite(s)) return;
  size_ = mathf::Clamp01(s);
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  RectTransform* handle = handleRect.get();
  if (!handle) return;
  const float at = reversed() ? 1 - value_ : value_;
  // The handle travels only over the track it does not fill: size 0.25 covers 0.375..0.625 at
  // value 0.5 and 0.75..1 at value 1.
  const float lo = at * (1 - size_);
  AnchorAlong(handle, vertical(), lo, lo + size_);
}

void Scrollbar::OnBeginDrag(PointerEventData& e) {
  // From the press point, so the handle stays under the finger.
  RectTransform* track = Track(this, handleRect);
  auto local = track ? ScreenToRectLocal(*track, e.pressPosition) : std::nullopt;
  dragStartLocal_ = local ? *local : Vector2{};
  dragStartValue_ = value_;
}

void Scrollbar::OnDrag(PointerEventData& e) {
  if (!IsInteractable()) return;
  RectTransform* track = Track(this, handleRect);
  if (!track) return;
  auto local = ScreenToRectLocal(*track, e.position);
  if (!local) return;
  const Rect r = track->rect();
  // A 200 unit track with size 0.25 leaves 150 free, so dragging 30 adds 0.2. A handle that fills
  // the track cannot be dragged.
  const float free = (vertical() ? r.height : r.width) * (1 - size_);
  if (!(std::fabs(free) > 0)) return;
  float moved = vertical() ? local->y - dragStartLocal_.y : local->x - dragStartLocal_.x;
  if (reversed()) moved = -moved;
  // Reckoned from the drag's start, since with steps small moves added to the current value would
  // each be rounded away.
  SetValue(dragStartValue_ + moved / free);
}

}  // namespace platform
