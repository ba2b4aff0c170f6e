// 2D physics queries, trigger contacts and simple bodies, over the shapes of collider2d.h.
//
//   for (const RaycastHit2D& hit : Physics2D::LinecastAll(p, p))   // what lies under p
//     if (hit.collider->isTrigger) ...
//
// Every query returns every shape it meets, triggers included, that takes part (enabled, object
// active) and whose object's layer is in the mask (0 or kAllLayers: every layer). A shape
// destroyed, disabled or deactivated a moment ago is already gone.
//
// Hit order, stable and the same for every query:
//   1. by distance along the cast (a shape that holds the start point is at distance 0);
//   2. ties (every hit of a point or overlap query): topmost in draw order first, by the world's
//      draw rank function (larger rank = drawn later = nearer the viewer);
//   3. then by shape creation order, oldest first.
// The canvas UI gives every new physics world its draw order as the rank function (and its rect
// sizes as the box sizer) through `SetDefaultHooks`, from platform/ui/physics_hooks.cpp; physics
// itself knows nothing of the UI. Without them every shape has rank 0, so ties go by creation
// order alone.
//
// Geometry comes from Box2D's collision functions on world-space shapes (no simulated world).
// Points on an edge count as inside; touching shapes overlap.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/layers.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"

namespace platform {

class Rigidbody2D;

struct RaycastHit2D {
  Ref<Collider2D> collider;  // none when the hit is empty
  Vector2 point;       // where the cast first touches the shape (the start point at distance 0)
  Vector2 normal;      // the shape's outward normal there; against the cast at distance 0
  Vector2 centroid;    // where the cast's centre is at the hit (circle casts; = point for lines)
  float distance = 0;  // along the cast, world units
  float fraction = 0;  // of the cast's length (0 for point and overlap queries)

  explicit operator bool() const { return static_cast<bool>(collider); }
  Transform* transform() const { return collider ? collider->transform() : nullptr; }
};

// The world's physics: the shapes taking part, their contacts and the bodies. A world service
// (World::Service<PhysicsWorld2D>()), usually reached through `Physics2D::`.
class PhysicsWorld2D {
 public:
  PhysicsWorld2D();
  ~PhysicsWorld2D();
  PhysicsWorld2D(const PhysicsWorld2D&) = delete;
  PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

  // Larger = drawn later (on top). Called once per hit of a query; none: every shape rank 0.
  using DrawRank = std::function<std::int64_t(const Collider2D&)>;
  void SetDrawRank(DrawRank rank) { drawRank_ = std::move(rank); }

  // The size a box gets when first awoken on an object, unless code sized it before (say the
  // object's rect or sprite). Returning nothing keeps 100 x 100. None: always 100 x 100.
  using BoxSizer = std::function<std::optional<Vector2>(const GameObject&)>;
  void SetBoxSizer(BoxSizer sizer) { boxSizer_ = std::move(sizer); }
  const BoxSizer& boxSizer() const { return boxSizer_; }

  // The rank function and box sizer every physics world made afterwards starts with. Set once,
  // when the library loads, by the system that knows what is drawn (the canvas UI); a world's
  // own setters above replace them for that world only.
  static void SetDefaultHooks(DrawRank rank, BoxSizer sizer);

  // World units per second squared, for bodies with a gravity scale.
  Vector2 gravity{0, -9.81f};

  std::vector<RaycastHit2D> Linecast(Vector2 start, Vector2 end, int layerMask) const;
  // A circle moved from origin along direction for distance; distance 0 is an overlap test.
  std::vector<RaycastHit2D> CircleCast(Vector2 origin, float radius, Vector2 direction,
                                       float distance, int layerMask) const;

  // The shapes taking part, in the order they started taking part.
  std::vector<Ref<Collider2D>> shapes() const;
  // Current trigger contacts.
  std::size_t contactCount() const { return contacts_.size(); }

  // Frame step 4: moves the bodies by the frame's game delta, then finds the trigger contacts.
  // Runs by itself every frame; public for tools that need contacts between frames.
  void Step();

 private:
  friend class Collider2D;
  friend class Rigidbody2D;

  // Raw pointers are safe here: a contact ends (in Remove) before either shape's memory goes.
  struct Contact {
    Collider2D* a = nullptr;  // the older shape
    Collider2D* b = nullptr;
    bool aEntered = false, bEntered = false;
  };
  using PairKey = std::pair<std::uint64_t, std::uint64_t>;

  void Add(Collider2D* c);
  void Remove(Collider2D* c);
  void Forget(Collider2D* c);  // drops a shape without telling anyone
  void AddBody(Rigidbody2D* b);
  void RemoveBody(Rigidbody2D* b);
  void MoveBodies();
  void FindContacts();
  struct Overlap {
    PairKey key;
    Collider2D* a;
    Collider2D* b;
  };
  std::vector<Overlap> OverlappingPairs() const;
  void Sort(std::vector<RaycastHit2D>& hits) const;
  // Enter/exit/stay to the handlers of `self`'s object about `other`. Events raised while
  // handlers run (a handler disabling a shape) wait until the running event has reached every
  // handler, so each handler hears a contact's enter before its exit.
  enum class Event { Enter, Stay, Exit };
  void Tell(Event e, Collider2D& self, Collider2D& other);
  static void Deliver(Event e, Collider2D& self, Collider2D& other);
  void EndContact(const Contact& contact);
  bool Touching(const Collider2D& a, const Collider2D& b) const;
  std::vector<Ref<Collider2D>> ContactsOf(const Collider2D& c) const;

  std::vector<Collider2D*> live_;  // every shape between its OnEnable and OnDisable
  std::vector<Rigidbody2D*> bodies_;
  std::map<PairKey, Contact> contacts_;
  std::uint64_t erasures_ = 0;  // bumped whenever a contact is erased (iterators may be stale)
  struct Pending {
    Event event;
    Collider2D* self;
    Collider2D* other;
  };
  std::vector<Pending> pending_;
  bool telling_ = false;
  std::uint64_t nextOrder_ = 0;
  DrawRank drawRank_;
  BoxSizer boxSizer_;
  World::HookId hook_ = 0;
};

namespace Physics2D {
// Every shape the segment start -> end meets; LinecastAll(p, p) is a point query.
std::vector<RaycastHit2D> LinecastAll(Vector2 start, Vector2 end, int layerMask = kAllLayers);
// The first of them, or an empty hit.
RaycastHit2D Linecast(Vector2 start, Vector2 end, int layerMask = kAllLayers);
// A circle swept from origin along direction for distance (0: the shapes it overlaps).
std::vector<RaycastHit2D> CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                                        float distance, int layerMask = kAllLayers);
// The shapes a circle overlaps, in hit order.
std::vector<Ref<Collider2D>> OverlapCircleAll(Vector2 center, float radius,
                                              int layerMask = kAllLayers);
Collider2D* OverlapCircle(Vector2 center, float radius, int layerMask = kAllLayers);
// The shapes holding a point, in hit order.
std::vector<Ref<Collider2D>> OverlapPointAll(Vector2 point, int layerMask = kAllLayers);
Collider2D* OverlapPoint(Vector2 point, int layerMask = kAllLayers);

Vector2 gravity();
void SetGravity(Vector2 gravity);
void SetDrawRank(PhysicsWorld2D::DrawRank rank);
PhysicsWorld2D& world();
}  // namespace Physics2D

}  // namespace platform
