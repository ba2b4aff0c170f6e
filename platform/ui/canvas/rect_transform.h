// Rect transforms: the transform of every canvas element, placing a rectangle inside its
// parent's rectangle by anchors, pivot, size delta and anchored position.
//
//   auto* go = GameObject::Create("Panel", canvasRect, &RectTransform::StaticType());
//   auto* rt = static_cast<RectTransform*>(go->transform());
//   rt->SetAnchors({0, 0}, {1, 1});   // stretch over the parent
//   rt->SetSizeDelta({-40, -40});     // 20 units in from every edge
//
// The layout maths, in the parent's local units (the parent rect P is the parent's `rect()`;
// a zero rect at the origin when the parent is not a rect transform):
//   size      = P.size * (anchorMax - anchorMin) + sizeDelta
//   reference = P.min + P.size * (anchorMin + (anchorMax - anchorMin) * pivot)
//   localPosition.xy = reference + anchoredPosition,  localPosition.z = anchoredPosition3D.z
//   rect      = (-pivot * size, size)                 (local units, around the pivot)
//   offsetMin = anchoredPosition - sizeDelta * pivot  (lower-left corner from the anchorMin point)
//   offsetMax = anchoredPosition + sizeDelta * (1 - pivot)
// Sizes are computed from the parent chain whenever asked, so they follow the parent (and the
// screen, for a screen canvas at the top). The anchored position is kept when the parent rect
// changes: changing a rect's size, anchors or pivot moves its descendants' local positions at
// once. Writing the local position (a tween, `SetPosition`, a reparent keeping the world
// placement) changes the anchored position instead; `SetParent(p, false)` keeps the anchored
// position. A rect transform's anchored position is taken from its local position the first
// time it is laid out (a new element at local (0, 0) under a centred parent sits at its anchor).
//
// Add one where missing with `GameObject::SetTransformType(RectTransform::StaticType())`; the
// object keeps its place.
#pragma once

#include <array>
#include <cstdint>

#include "platform/base/math.h"
#include "platform/core/game_object.h"  // also completes the types value.h needs

namespace platform {

class RectTransform : public Transform {
  COMPONENT(RectTransform, Transform)
 public:
  RectTransform() { MarkRect(); }
  RectTransform(const RectTransform& other) = default;  // the base copy keeps the mark

  enum class Axis { Horizontal, Vertical };

  // --- placement inside the parent. Setters refuse non-finite values with a log line.
  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 v);
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 v);

  Vector2 anchoredPosition() const { return anchoredPosition3D().xy(); }
  Vector3 anchoredPosition3D() const;
  void SetAnchoredPosition(Vector2 p);  // keeps z
  void SetAnchoredPosition3D(Vector3 p);
  void SetAnchoredPositionX(float x);
  void SetAnchoredPositionY(float y);

  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);

  // --- the rectangle
  // In local units, relative to the pivot.
  Rect rect() const;
  float width() const { return rect().width; }
  float height() const { return rect().height; }
  // The parent's rect (zero when the parent is not a rect transform).
  Rect parentRect() const;
  // For walks down the tree that carry the parent's rect: the rect this one has inside it, and
  // the sync of this rect alone against it (the parent already synced).
  Rect rectIn(const Rect& parentRect) const { return RectIn(parentRect); }
  void SyncIn(const Rect& parentRect) const { SyncSelf(parentRect); }
  // Sets the size along one axis (size delta adjusted for the anchors), keeping the other.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  void SetWidth(float w) { SetSizeWithCurrentAnchors(Axis::Horizontal, w); }
  void SetHeight(float h) { SetSizeWithCurrentAnchors(Axis::Vertical, h); }
  // Gives this rect the width and height of `other`'s rect.
  void SetSizeLike(const RectTransform& other);

  // Corners in local units and in world space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetLocalCorners() const;
  std::array<Vector3, 4> GetWorldCorners() const;
  // The box around the world corners in the world's x-y plane (the rect's extent on screen
  // axes, whatever turns it).
  Rect worldBox() const;

  // Brings the local positions of this rect and of its rect ancestors up to date with their
  // parents' rects (done by every rect read and once per frame by the UI system; call it before
  // reading plain transform positions right after changing a parent's rect elsewhere).
  void Sync() const;
  // The same for this rect and everything below it.
  void SyncTree() const;

  // While one is alive, rect() answers are kept and reused until some rect changes shape or
  // some transform changes parent. The UI refresh holds one: the screen and the canvas scalers
  // do not change inside it, so a kept answer is the one rect() would work out again.
  // Bumped by every change of any rect's shape (size, anchors, pivot, offsets).
  static std::uint64_t shapeChanges() { return shapeChanges_; }

  class KeepRects {
   public:
    KeepRects() { ++keeping_; }
    ~KeepRects() { --keeping_; }
    KeepRects(const KeepRects&) = delete;
    KeepRects& operator=(const KeepRects&) = delete;
  };

 protected:
  void OnParentChanged() override;

 private:
  Vector2 SizeIn(const Rect& parent) const;
  Vector2 ReferenceIn(const Rect& parent) const;
  Rect RectIn(const Rect& parent) const;
  // Takes the anchored position from the local position if that was written since, then puts
  // the local position where the anchored position and the parent rect say.
  void SyncSelf(const Rect& parent) const;
  void SyncTreeIn(const Rect& parent) const;
  // Keeps the subtree's anchored positions across a change of this rect.
  template <class F>
  void ChangeLayout(F&& change);
  // A screen canvas at the top sizes this rect to the screen.
  void DriveFromCanvas() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  mutable Vector3 anchored_;
  mutable Vector3 written_;  // the local position last put by the layout
  mutable bool synced_ = false;
  // The last rect() answer and the changes it was worked out at (see KeepRects).
  mutable Rect kept_;
  mutable std::uint64_t keptShapes_ = 0, keptHierarchy_ = 0;
  static inline int keeping_ = 0;
  static inline std::uint64_t shapeChanges_ = 1;  // bumped by every change of a rect's shape
};

// The transform as a rect transform, or nullptr (a flag test, no dynamic cast).
inline RectTransform* AsRect(Transform* t) {
  return t && t->isRect() ? static_cast<RectTransform*>(t) : nullptr;
}
inline const RectTransform* AsRect(const Transform* t) {
  return t && t->isRect() ? static_cast<const RectTransform*>(t) : nullptr;
}
// The rect transform of an object, or nullptr when it has a plain transform.
RectTransform* RectOf(const GameObject* go);
RectTransform* RectOf(const Component* c);
// The object's rect transform, replacing a plain transform (keeping its place) if needed.
RectTransform* EnsureRect(GameObject* go);

}  // namespace platform
