/*
 * Computes rect sizes on demand from the chain of parents and settles local positions lazily,
 * since the local position can be written from outside while the anchored position is what must
 * survive a parent's resize. Both readings meet in SyncSelf, which decides which of the two is
 * newer. Setters that change size, anchors, pivot or offsets go through ChangeLayout, which
 * settles the subtree, applies the change and settles it again. A counter shared by all rects
 * marks each such change and invalidates answers kept by rect().
 */
#include "platform/ui/canvas/rect_transform.h"

#include <algorithm>
#include <vector>

#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas/canvas.h"

namespace platform {

REGISTER_PLATFORM_COMPONENT(RectTransform)

namespace {
// True means the value was refused and the setter must return. A NaN let through would spread from
// this rect's size into the local positions of everything below it.
bool Refuse(Vector2 v, const char* what) {
  if (v.IsFinite()) return false;
  Log::Warning(std::string("RectTransform: refused a non-finite ") + what);
  return true;
}
Vector2 Mul(Vector2 a, Vector2 b) { return Vector2::Scale(a, b); }
RectTransform* RectParent(const Transform* t) {
  return t->parent() ? AsRect(t->parent()) : nullptr;
}
}  // namespace

// ---------------------------------------------------------------------------------- maths

Vector2 RectTransform::SizeIn(const Rect& p) const {
  // With equal anchors the parent term is zero and the size is just the size delta. Stretched over
  // a parent 800 wide with a delta of -40, the width is 760.
  return Mul(p.size(), anchorMax_ - anchorMin_) + sizeDelta_;
}

// For a parent spanning -400 to 400, anchors 0.5 and 1 with pivot 0.5 give the fraction 0.75, so
// the reference is -400 + 800 * 0.75 = 200.
Vector2 RectTransform::ReferenceIn(const Rect& p) const {
  Vector2 a = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
  return p.min() + Mul(p.size(), a);
}

Rect RectTransform::RectIn(const Rect& p) const {
  Vector2 s = SizeIn(p);
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Rect RectTransform::parentRect() const {
  if (RectTransform* p = RectParent(this)) return p->rect();
  return Rect{};
}

// Climbs the parents recursively through parentRect(). A kept answer is reused only if neither
// shared counter has moved; keptShapes_ starts at 0 and the shape counter at 1, so a rect not yet
// asked cannot match by accident.
Rect RectTransform::rect() const {
  if (keeping_ > 0 && keptShapes_ == shapeChanges_ &&
      keptHierarchy_ == Transform::hierarchyChanges())
    return kept_;
  DriveFromCanvas();
  const Rect r = RectIn(parentRect());
  if (keeping_ > 0) {
    // The counters are read after the work above, because sizing the top rect to the screen can
    // itself bump the shape counter.
    kept_ = r;
    keptShapes_ = shapeChanges_;
    keptHierarchy_ = Transform::hierarchyChanges();
  }
  return r;
}

void RectTransform::DriveFromCanvas() const {
  if (parent() || !gameObject()) return;
  if (Canvas* c = gameObject()->GetComponent<Canvas>()) c->SyncScreen();
}

// ---------------------------------------------------------------------------------- sync

void RectTransform::SyncSelf(const Rect& parent) const {
  // Reads are const yet have to settle the position first, hence the cast and the mutable fields.
  auto* self = const_cast<RectTransform*>(this);
  Vector2 ref = ReferenceIn(parent);
  Vector3 local = localPosition();
  // A local position that differs from written_ was set from outside and wins. With the reference
  // at 0 and 10 written, a tween to 30 makes the anchored position 30; if instead the reference
  // moves to 50, local still equals written_ and is put at 60.
  if (!synced_ || !(local == written_)) anchored_ = {local.x - ref.x, local.y - ref.y, local.z};
  synced_ = true;
  Vector3 want{ref.x + anchored_.x, ref.y + anchored_.y, anchored_.z};
  // Skipping equal writes keeps the position counter still, which the UI refresh needs to find a
  // layout settled.
  if (!(want == local)) self->SetLocalPosition(want);
  written_ = localPosition();
}

// Plain transforms in the chain are passed over. Each parentRect() climbs the chain again unless a
// KeepRects is alive.
void RectTransform::Sync() const {
  std::vector<const RectTransform*> chain;
  for (const Transform* t = this; t; t = t->parent())
    if (auto* r = AsRect(t)) chain.push_back(r);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->SyncSelf((*it)->parentRect());
}

void RectTransform::SyncTreeIn(const Rect& parent) const {
  SyncSelf(parent);
  // Worked out from the rect carried down, so the walk does not climb back to the root for each
  // child.
  const Rect own = RectIn(parent);
  // Walk through plain transforms too: rects below them sit in a zero parent rect.
  auto visit = [&](auto&& self, const Transform* t, const Rect& pr) -> void {
    for (Transform* c : t->children()) {
      if (auto* r = AsRect(c))
        r->SyncTreeIn(pr);
      else
        self(self, c, Rect{});
    }
  };
  visit(visit, this, own);
}

void RectTransform::SyncTree() const {
  DriveFromCanvas();
  SyncTreeIn(parentRect());
}

// The parent rect is read once, since the change touches only this rect and those below. Without
// the first settling, a pending local write of 30 made against reference 0 would be read against
// the new one, say 50, and become an anchored position of -20.
template <class F>
void RectTransform::ChangeLayout(F&& change) {
  const Rect parent = parentRect();
  SyncTreeIn(parent);  // settle anchored positions against the old rect first
  change();
  ++shapeChanges_;
  SyncTreeIn(parent);
  Touch();
}

void RectTransform::OnParentChanged() {
  // The local position says where the reparent put this rect (see the header); the children
  // keep their anchored positions in its possibly new size.
  SyncTree();
}

// ---------------------------------------------------------------------------------- setters

void RectTransform::SetAnchorMin(Vector2 v) {
  if (Refuse(v, "anchor")) return;
  ChangeLayout([&] { anchorMin_ = v; });
}

void RectTransform::SetAnchorMax(Vector2 v) {
  if (Refuse(v, "anchor")) return;
  ChangeLayout([&] { anchorMax_ = v; });
}

// Both values are checked before either is stored, so a refusal never leaves half of the pair
// applied.
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  if (Refuse(min, "anchor") || Refuse(max, "anchor")) return;
  ChangeLayout([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}

void RectTransform::SetPivot(Vector2 v) {
  if (Refuse(v, "pivot")) return;
  ChangeLayout([&] { pivot_ = v; });
}

void RectTransform::SetSizeDelta(Vector2 v) {
  if (Refuse(v, "size")) return;
  // Setting the same size again must not bump the shape counter, or a layout that sets sizes in
  // every round would never count as settled.
  if (v == sizeDelta_) return;
  ChangeLayout([&] { sizeDelta_ = v; });
}

Vector3 RectTransform::anchoredPosition3D() const {
  SyncSelf(parentRect());
  return anchored_;
}

void RectTransform::SetAnchoredPosition3D(Vector3 p) {
  if (!p.IsFinite()) {
    Log::Warning("RectTransform: refused a non-finite position");
    return;
  }
  const Rect parent = parentRect();
  // Absorbs any outside write first. Otherwise the second SyncSelf would see local differ from
  // written_ and replace the new anchored position with the old place.
  SyncSelf(parent);
  anchored_ = p;
  SyncSelf(parent);
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
  SetAnchoredPosition3D({p.x, p.y, anchoredPosition3D().z});
}

void RectTransform::SetAnchoredPositionX(float x) {
  Vector3 a = anchoredPosition3D();
  SetAnchoredPosition3D({x, a.y, a.z});
}

void RectTransform::SetAnchoredPositionY(float y) {
  Vector3 a = anchoredPosition3D();
  SetAnchoredPosition3D({a.x, y, a.z});
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + Mul(sizeDelta_, Vector2::one() - pivot_);
}

// Moves the lower-left corner and leaves offsetMax where it was. With size 100, pivot 0.5 and
// position 0, moving offsetMin from -50 to -30 gives size 80 and position 10, so offsetMax stays
// 50.
void RectTransform::SetOffsetMin(Vector2 v) {
  if (Refuse(v, "offset")) return;
  ChangeLayout([&] {
    Vector2 offset = v - offsetMin();
    sizeDelta_ -= offset;
    Vector2 a = anchored_.xy() + Mul(offset, Vector2::one() - pivot_);
    anchored_ = {a.x, a.y, anchored_.z};
  });
}

// The mirror case weighs the shift by the pivot itself: from the same start, moving offsetMax from
// 50 to 70 gives size 120 and position 10, and offsetMin stays -50.
void RectTransform::SetOffsetMax(Vector2 v) {
  if (Refuse(v, "offset")) return;
  ChangeLayout([&] {
    Vector2 offset = v - offsetMax();
    sizeDelta_ += offset;
    Vector2 a = anchored_.xy() + Mul(offset, pivot_);
    anchored_ = {a.x, a.y, anchored_.z};
  });
}

// Solves SizeIn for the delta: 760 inside a parent 800 wide with anchors 0 and 1 needs -40. The
// rect still stretches when the parent changes later.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  if (!std::isfinite(size)) {
    Log::Warning("RectTransform: refused a non-finite size");
    return;
  }
  Vector2 parentSize = parentRect().size();
  Vector2 d = sizeDelta_;
  if (axis == Axis::Horizontal)
    d.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
  else
    d.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
  SetSizeDelta(d);
}

void RectTransform::SetSizeLike(const RectTransform& other) {
  // Read once before either write, so a rect stretched inside this one cannot change the target
  // halfway.
  Rect r = other.rect();
  SetWidth(r.width);
  SetHeight(r.height);
}

// ---------------------------------------------------------------------------------- corners

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  Rect r = rect();
  return {Vector3(r.xMin(), r.yMin()), Vector3(r.xMin(), r.yMax()), Vector3(r.xMax(), r.yMax()),
          Vector3(r.xMax(), r.yMin())};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  // Local corners need sizes only, but TransformPoint uses the stored positions, so the chain must
  // be settled first.
  Sync();
  std::array<Vector3, 4> c = GetLocalCorners();
  for (Vector3& p : c) p = TransformPoint(p);
  return c;
}

Rect RectTransform::worldBox() const {
  const auto corners = GetWorldCorners();
  // Starting from a real corner rather than zero keeps the box right for rects that do not contain
  // the origin.
  Vector2 lo = corners[0].xy(), hi = lo;
  for (const Vector3& c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// ---------------------------------------------------------------------------------- helpers

RectTransform* RectOf(const GameObject* go) { return go ? AsRect(go->transform()) : nullptr; }

RectTransform* RectOf(const Component* c) { return c ? RectOf(c->gameObject()) : nullptr; }

RectTransform* EnsureRect(GameObject* go) {
  if (!go) return nullptr;
  if (RectTransform* r = RectOf(go)) return r;
  return AsRect(go->SetTransformType(RectTransform::StaticType()));
}

}  // namespace platform
