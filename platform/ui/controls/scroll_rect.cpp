#include "platform/ui/controls/scroll_rect.h"

#include <cmath>

#include "platform/core/clock.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/scrollbar.h"
#include "platform/ui/screen/screen_space.h"

namespace platform {

REGISTER_PLATFORM_COMPONENT(ScrollRect)

namespace {
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

RectTransform* ScrollRect::view() const {
  if (RectTransform* v = viewport.get()) return v;
  return RectOf(this);
}

bool ScrollRect::Measure(Bounds& c, Bounds& v) const {
  RectTransform* ct = content.get();
  RectTransform* vt = view();
  if (!ct || !vt) return false;
  Rect vr = vt->rect();
  v = {vr.min(), vr.max()};
  bool first = true;
  for (Vector3 w : ct->GetWorldCorners()) {
    Vector2 p = vt->InverseTransformPoint(w).xy();
    if (first) {
      c = {p, p};
      first = false;
    } else {
      c.min = {std::fmin(c.min.x, p.x), std::fmin(c.min.y, p.y)};
      c.max = {std::fmax(c.max.x, p.x), std::fmax(c.max.y, p.y)};
    }
  }
  // Content smaller than the view counts as the view's size, placed by the content's pivot.
  Vector2 pivot = ct->pivot();
  for (int axis = 0; axis < 2; ++axis) {
    float excess = At(v.size(), axis) - At(c.size(), axis);
    if (excess > 0) {
      At(c.min, axis) -= excess * At(pivot, axis);
      At(c.max, axis) += excess * (1 - At(pivot, axis));
    }
  }
  return true;
}

Vector2 ScrollRect::normalizedPosition() const {
  Bounds c, v;
  if (!Measure(c, v)) return {};
  Vector2 out;
  for (int axis = 0; axis < 2; ++axis) {
    float hidden = At(c.size(), axis) - At(v.size(), axis);
    if (hidden <= 1e-4f)
      At(out, axis) = At(v.min, axis) > At(c.min, axis) + 1e-4f ? 1.0f : 0.0f;
    else
      At(out, axis) = (At(v.min, axis) - At(c.min, axis)) / hidden;
  }
  return out;
}

void ScrollRect::Shift(Vector2 viewDelta) {
  RectTransform* ct = content.get();
  RectTransform* vt = view();
  if (!ct || !vt || viewDelta == Vector2()) return;
  // From the view's units to those of the content's parent, where its anchored position lives.
  Vector3 a = vt->TransformPoint(Vector3::zero());
  Vector3 b = vt->TransformPoint(Vector3(viewDelta));
  Transform* cp = ct->parent();
  Vector3 delta = cp ? cp->InverseTransformPoint(b) - cp->InverseTransformPoint(a) : b - a;
  ct->SetAnchoredPosition(ct->anchoredPosition() + delta.xy());
}

void ScrollRect::SetAxis(int axis, float value) {
  Bounds c, v;
  if (!std::isfinite(value) || !Measure(c, v)) return;
  float hidden = At(c.size(), axis) - At(v.size(), axis);
  Vector2 shift;
  At(shift, axis) = At(v.min, axis) - value * hidden - At(c.min, axis);
  Shift(shift);
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  SetAxis(0, p.x);
  SetAxis(1, p.y);
}

bool ScrollRect::LocalPointer(Vector2 screen, Vector2& out) const {
  RectTransform* ct = content.get();
  if (!ct) return false;
  // In the units of the content's parent, where its anchored position lives.
  auto* parent = AsRect(ct->parent());
  RectTransform* space = parent ? parent : view();
  if (!space) return false;
  auto local = ScreenToRectLocal(*space, screen);
  if (!local) return false;
  out = *local;
  return true;
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  // From the press point, so the content stays under the finger from the first move on.
  if (!content || !LocalPointer(e.pressPosition, pointerStart_)) return;
  dragging_ = true;
  velocity_ = {};
  contentStart_ = content->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& e) {
  Vector2 local;
  if (!dragging_ || !content || !LocalPointer(e.position, local)) return;
  Vector2 before = content->anchoredPosition();
  Vector2 target = contentStart_ + (local - pointerStart_);
  MoveContent(target);
  float dt = Time::unscaledDeltaTime();
  if (dt > 0) velocity_ = (content->anchoredPosition() - before) / dt;
}

void ScrollRect::OnEndDrag(PointerEventData&) {
  dragging_ = false;
  if (!inertia) velocity_ = {};
}

namespace {
// Where a pull of `over` beyond an end leaves the content, for a view of `viewSize`: damped, so
// the content lags ever more behind the finger and never leaves the view whole.
float RubberBand(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  const float shown = (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize;
  return over < 0 ? -shown : shown;
}
// Below this (view units) the spring back ends exactly on the end.
constexpr float kSpringRest = 0.5f;
}  // namespace

Vector2 ScrollRect::OverEnd() const {
  Bounds c, v;
  Vector2 offset;
  if (!Measure(c, v)) return offset;
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal : vertical)) continue;
    float toMin = At(v.min, axis) - At(c.min, axis);
    float toMax = At(v.max, axis) - At(c.max, axis);
    if (toMin < -1e-3f)
      At(offset, axis) = toMin;
    else if (toMax > 1e-3f)
      At(offset, axis) = toMax;
  }
  return offset;
}

void ScrollRect::MoveContent(Vector2 target) {
  RectTransform* ct = content.get();
  if (!ct) return;
  Vector2 pos = ct->anchoredPosition();
  if (horizontal) pos.x = target.x;
  if (vertical) pos.y = target.y;
  ct->SetAnchoredPosition(pos);
  if (movementType == MovementType::Unrestricted) return;
  // Released elastic content may pass an end: the spring brings it back in LateUpdate.
  if (movementType == MovementType::Elastic && !dragging_) return;
  const Vector2 offset = OverEnd();
  if (movementType == MovementType::Clamped) {
    Shift(offset);  // back so the content covers the view on each moving axis
    return;
  }
  // Dragged past an end: back to it, then out again by the damped part of the pull.
  Bounds c, v;
  if (!Measure(c, v)) return;
  Vector2 stretch = offset;
  for (int axis = 0; axis < 2; ++axis)
    if (At(offset, axis) != 0)
      At(stretch, axis) -= RubberBand(At(offset, axis), At(v.size(), axis));
  Shift(stretch);
}

bool ScrollRect::SpringBack(float dt) {
  const Vector2 offset = OverEnd();
  if (offset == Vector2()) return false;
  const float share = dt > 0 && elasticity > 0 ? 1 - std::exp(-dt / elasticity) : 1;
  Vector2 step = offset * share;
  for (int axis = 0; axis < 2; ++axis)
    if (std::fabs(At(offset, axis) - At(step, axis)) < kSpringRest)
      At(step, axis) = At(offset, axis);
  Shift(step);
  return true;
}

void ScrollRect::LinkScrollbars(bool link) {
  if (Scrollbar* h = linkedH_.get()) h->onValueChanged.RemoveListener(hToken_);
  if (Scrollbar* v = linkedV_.get()) v->onValueChanged.RemoveListener(vToken_);
  linkedH_ = linkedV_ = nullptr;
  if (!link) return;
  havePrev_ = false;  // bring the bars up to date at the next LateUpdate
  if (Scrollbar* h = horizontalScrollbar.get()) {
    hToken_ = h->onValueChanged.AddListener(this, [this](float x) { SetAxis(0, x); });
    linkedH_ = h;
  }
  if (Scrollbar* v = verticalScrollbar.get()) {
    vToken_ = v->onValueChanged.AddListener(this, [this](float y) { SetAxis(1, y); });
    linkedV_ = v;
  }
}

void ScrollRect::OnEnable() {
  LinkScrollbars(true);
  havePrev_ = false;
}

void ScrollRect::OnDisable() {
  LinkScrollbars(false);
  dragging_ = false;
  velocity_ = {};
}

void ScrollRect::LateUpdate() {
  RectTransform* ct = content.get();
  if (!ct) return;
  if (linkedH_ != horizontalScrollbar || linkedV_ != verticalScrollbar) LinkScrollbars(true);
  const float dt = Time::unscaledDeltaTime();
  if (!dragging_ && movementType == MovementType::Elastic && SpringBack(dt))
    velocity_ = {};  // past an end the spring alone moves it
  else if (!dragging_ && inertia && velocity_.SqrMagnitude() > 1e-4f) {
    const Vector2 want = ct->anchoredPosition() + velocity_ * dt;
    MoveContent(want);
    const Vector2 got = ct->anchoredPosition();
    // Stopped at an end: no more gliding along that axis.
    if (std::fabs(got.x - want.x) > 1e-3f) velocity_.x = 0;
    if (std::fabs(got.y - want.y) > 1e-3f) velocity_.y = 0;
    velocity_ *= std::pow(decelerationRate, dt);
    if (velocity_.SqrMagnitude() < 1) velocity_ = {};
  }
  Bounds c, v;
  if (!Measure(c, v)) return;
  Vector2 pos = ct->anchoredPosition();
  bool changed = !havePrev_ || pos != lastContentPos_ || c.min != lastContent_.min ||
                 c.max != lastContent_.max || v.min != lastView_.min || v.max != lastView_.max;
  lastContentPos_ = pos;
  lastContent_ = c;
  lastView_ = v;
  const bool first = !havePrev_;
  havePrev_ = true;
  if (!changed) return;
  Vector2 n = normalizedPosition();
  if (Scrollbar* h = horizontalScrollbar.get()) {
    h->SetSize(c.size().x > 0 ? mathf::Clamp01(v.size().x / c.size().x) : 1);
    h->SetValueWithoutNotify(n.x);
  }
  if (Scrollbar* sv = verticalScrollbar.get()) {
    sv->SetSize(c.size().y > 0 ? mathf::Clamp01(v.size().y / c.size().y) : 1);
    sv->SetValueWithoutNotify(n.y);
  }
  if (!first) onValueChanged.Invoke(n);
}

}  // namespace platform
