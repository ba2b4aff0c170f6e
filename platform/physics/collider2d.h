// 2D shapes: boxes, circles and polygons that follow their object's transform.
//
//   auto* box = go->AddComponent<BoxCollider2D>();   // 100 x 100 local units unless sized
//   box->SetSize({210, 80});
//   box->isTrigger = true;
//
// A shape is given in its object's local units (canvas units on a canvas) and placed in the
// world through the object's whole transform chain: position, rotation and scale, so the root
// canvas's 0.01 world factor comes through as a scale. Only the x-y plane counts (z is dropped).
// A circle under a non-uniform scale stays a circle, scaled by the larger of |x| and |y| scale.
// A shape flattened to no area (a scale of 0) takes no part.
//
// A shape takes part in queries and contacts while it is enabled and its object is active: from
// its OnEnable to its OnDisable, so disabling, deactivating or destroying it removes it at once.
// Every shape on the object's `layer` counts for layer masks (layers.h). Queries: physics2d.h.
//
// Trigger contacts: once per frame (frame step 4) every pair of shapes on different objects of
// which at least one `isTrigger` is checked for overlap (touching counts). Components of the two
// objects that implement `ITriggerHandler2D` are told (see below). No body is needed.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/component.h"

namespace platform {

class Collider2D;
namespace detail {
struct ShapeCache;
// A shape in its object's local space: convex pieces, or one circle.
struct LocalShape {
  bool circle = false;
  Vector2 center;
  float radius = 0;
  std::vector<std::vector<Vector2>> pieces;  // each convex, 3 or more points
};
}  // namespace detail

// Implemented by components that want to hear about trigger contacts of their object's shapes:
//
//   class TrashCan : public Behaviour, public ITriggerHandler2D {
//     COMPONENT(TrashCan, Behaviour)
//     void OnTriggerEnter2D(Collider2D* other) override { ... }
//   };
//
// `other` is the other object's shape; it is valid for the call only (keep a Ref<Collider2D>).
// Every component of the object that implements the interface is called, disabled behaviours
// included (so a handler can enable itself in response), in component order; only objects that
// are active and not destroyed are told. Each call runs inside the engine's guard.
//
// Timing: enter, stay and exit of moving shapes are found in frame step 4 (before Start and
// Update): exits first, then enters, then stays, each in the order of the pairs' shape creation.
// A shape that appears already overlapping gets its enter in the next frame step 4. When a shape
// stops taking part (disabled, destroyed, its object deactivated) its contacts end at once,
// inside that call: the other side gets its exit with the leaving shape (whose object may already
// be destroyed: compare, don't keep); the leaving side is told too while its object is still
// active (a disabled shape). An exit only follows an enter that side received.
class ITriggerHandler2D {
 public:
  virtual ~ITriggerHandler2D() = default;
  virtual void OnTriggerEnter2D(Collider2D* other) { (void)other; }
  // Every frame step 4 while the contact lasts, from the frame after the enter.
  virtual void OnTriggerStay2D(Collider2D* other) { (void)other; }
  virtual void OnTriggerExit2D(Collider2D* other) { (void)other; }
};

class Collider2D : public Behaviour {
  COMPONENT(Collider2D, Behaviour)
 public:
  ~Collider2D() override;

  // A trigger shape makes contacts (with any shape); a pair of non-triggers makes none.
  bool isTrigger = false;

  // The shape's centre relative to the object's origin, in local units.
  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 offset);

  // Enabled on an active object: the shape counts for queries and contacts.
  bool takesPart() const { return isActiveAndEnabled(); }
  // The shape's axis-aligned bounds in world units (empty when it has no area).
  Rect bounds() const;
  // True if the world point is inside the shape or on its edge (whether or not it takes part).
  bool OverlapPoint(Vector2 worldPoint) const;
  // True while this shape and `other` are in a trigger contact.
  bool IsTouching(const Collider2D& other) const;
  // The shapes this one is in trigger contact with, in contact order.
  std::vector<Ref<Collider2D>> GetContacts() const;

  // Creation order among shapes (a copy is a new shape); the last tie-break of query order.
  std::uint64_t creationOrder() const { return order_; }
  // Bumped by every change of the shape's own geometry (not of its transform).
  unsigned geometryVersion() const { return geometryVersion_; }
  // The shape in local units; what the physics world places.
  virtual detail::LocalShape LocalGeometry() const = 0;

 protected:
  Collider2D();
  Collider2D(const Collider2D& other);
  void OnEnable() final;
  void OnDisable() final;
  void GeometryChanged() { ++geometryVersion_; }

 private:
  friend struct detail::ShapeCache;
  friend class PhysicsWorld2D;
  static std::uint64_t NextOrder();
  Vector2 offset_;
  std::uint64_t order_ = 0;
  unsigned geometryVersion_ = 0;
  mutable std::unique_ptr<detail::ShapeCache> cache_;
};

// A rectangle centred on the offset. 100 x 100 local units when added, unless code sizes it first
// or the physics world's box sizer (physics2d.h) gives a size for the object.
class BoxCollider2D : public Collider2D {
  COMPONENT(BoxCollider2D, Collider2D)
 public:
  BoxCollider2D() = default;
  BoxCollider2D(const BoxCollider2D&) = default;

  Vector2 size() const { return size_; }
  // Negative extents are read as positive.
  void SetSize(Vector2 size);
  detail::LocalShape LocalGeometry() const override;

 protected:
  void Awake() override;

 private:
  Vector2 size_{100, 100};
  bool sized_ = false;
};

class CircleCollider2D : public Collider2D {
  COMPONENT(CircleCollider2D, Collider2D)
 public:
  CircleCollider2D() = default;
  CircleCollider2D(const CircleCollider2D&) = default;

  float radius() const { return radius_; }
  // Negative radii are read as positive.
  void SetRadius(float radius);
  detail::LocalShape LocalGeometry() const override;

 private:
  float radius_ = 50;
};

// A closed outline (convex or not, not crossing itself; either winding), shifted by the offset.
// Fewer than 3 distinct points: no area, the shape takes no part.
class PolygonCollider2D : public Collider2D {
  COMPONENT(PolygonCollider2D, Collider2D)
 public:
  PolygonCollider2D();
  PolygonCollider2D(const PolygonCollider2D&) = default;

  const std::vector<Vector2>& points() const { return points_; }
  void SetPoints(std::vector<Vector2> points);
  detail::LocalShape LocalGeometry() const override;

 private:
  std::vector<Vector2> points_;
  std::vector<std::vector<Vector2>> triangles_;  // the outline cut into triangles
};

}  // namespace platform
