/*
 * Holds the enabled shapes and bodies, answers line and circle casts over the shapes, and once per
 * frame moves the bodies and then updates the trigger contacts, so contacts reflect the new
 * positions. Contacts persist in a map keyed by the creation orders of both shapes; each frame's
 * overlaps are compared with it to find exits, enters and stays. Handlers may change shapes while
 * they are being told, so erasures_ marks when a held map iterator may be stale, and Tell queues
 * events raised during a delivery. The Physics2D functions forward to the current world's service.
 */
#include "platform/physics/physics2d.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>

#include "platform/base/guard.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/shape2d.h"

namespace platform {

REGISTER_PLATFORM_COMPONENT(Rigidbody2D)

namespace {
// Casts longer than this are cut (an endless cast would lose all precision).
constexpr float kMaxCastDistance = 1e6f;

}  // namespace

namespace {
// Each PhysicsWorld2D copies these when it is constructed, so a later change does not reach worlds
// that already exist.
struct DefaultHooks {
  PhysicsWorld2D::DrawRank drawRank;
  PhysicsWorld2D::BoxSizer boxSizer;
};
// Read at every world's start, written once at load; a function-local static, so the writer's
// own static initialiser may run first.
DefaultHooks& Defaults() {
  static DefaultHooks hooks;
  return hooks;
}
}  // namespace

void PhysicsWorld2D::SetDefaultHooks(DrawRank rank, BoxSizer sizer) {
  Defaults() = {std::move(rank), std::move(sizer)};
}

PhysicsWorld2D::PhysicsWorld2D() : drawRank_(Defaults().drawRank), boxSizer_(Defaults().boxSizer) {
  hook_ = World::Current().AddFrameHook(FrameStep::Contacts, [this] { Step(); });
}

// The frame hook captured `this`, so it must be gone before the object is. With no current world
// there is nothing to unhook from.
PhysicsWorld2D::~PhysicsWorld2D() {
  if (World* w = World::TryCurrent()) w->RemoveFrameHook(hook_);
}

// ------------------------------------------------------------------------------ membership

void PhysicsWorld2D::Add(Collider2D* c) {
  // The search keeps a shape from being listed twice. The list is in order of enabling, not
  // creation, so results that need a fixed order are sorted afterwards.
  if (std::find(live_.begin(), live_.end(), c) == live_.end()) live_.push_back(c);
}

void PhysicsWorld2D::Remove(Collider2D* c) {
  std::erase(live_, c);
  // The contacts end now, so no contact list ever holds a hidden or dead shape.
  std::vector<Contact> ended;
  // Contacts are collected and erased first and announced only after the loop, because a handler
  // may change contacts_ and invalidate the iterator.
  for (auto it = contacts_.begin(); it != contacts_.end();) {
    if (it->second.a == c || it->second.b == c) {
      ended.push_back(it->second);
      it = contacts_.erase(it);
      ++erasures_;
    } else {
      ++it;
    }
  }
  for (const Contact& contact : ended) EndContact(contact);
}

// Drops the contacts without any exit event: this runs from the collider's destructor, when the
// shape can no longer be handed to handlers.
void PhysicsWorld2D::Forget(Collider2D* c) {
  std::erase(live_, c);
  erasures_ +=
      std::erase_if(contacts_, [c](const auto& e) { return e.second.a == c || e.second.b == c; });
}

void PhysicsWorld2D::AddBody(Rigidbody2D* b) {
  if (std::find(bodies_.begin(), bodies_.end(), b) == bodies_.end()) bodies_.push_back(b);
}

void PhysicsWorld2D::RemoveBody(Rigidbody2D* b) { std::erase(bodies_, b); }

std::vector<Ref<Collider2D>> PhysicsWorld2D::shapes() const { return {live_.begin(), live_.end()}; }

// ------------------------------------------------------------------------------ queries

std::vector<RaycastHit2D> PhysicsWorld2D::Linecast(Vector2 start, Vector2 end,
                                                   int layerMask) const {
  std::vector<RaycastHit2D> hits;
  if (!start.IsFinite() || !end.IsFinite()) {
    Log::Warning("Physics2D: a line cast with a non-finite point was ignored");
    return hits;
  }
  const Vector2 d = end - start;
  const float length = d.Magnitude();
  const Vector2 dir = d.Normalized();
  const b2Vec2 p1 = detail::ToB2(start), p2 = detail::ToB2(end);
  // The segment's bounding box cheaply rules out far shapes before the exact test.
  const b2AABB box{b2Min(p1, p2), b2Max(p1, p2)};
  for (Collider2D* c : live_) {
    if (!LayerMask::Includes(layerMask, c->gameObject()->layer)) continue;
    const detail::WorldShape& s = detail::ShapeCache::Of(*c);
    if (s.empty || !b2TestOverlap(s.aabb, box)) continue;
    RaycastHit2D hit;
    float f = 0;
    b2Vec2 n;
    // A ray cast misses a shape that contains its start, so that case is tested separately. It
    // also turns a zero-length line into a point test, which OverlapPointAll relies on.
    if (detail::ContainsPoint(s, p1)) {
      hit.point = start;
      hit.normal = -dir;
    } else if (length > 0 && detail::RayCast(s, p1, p2, f, n)) {
      // The fraction runs from 0 at start to 1 at end: a line from (0, 0) to (10, 0) that meets a
      // shape at x = 4 gives fraction 0.4 and distance 4.
      hit.fraction = f;
      hit.distance = f * length;
      hit.point = start + d * f;
      hit.normal = detail::FromB2(n);
    } else {
      continue;
    }
    hit.centroid = hit.point;
    hit.collider = c;
    hits.push_back(std::move(hit));
  }
  Sort(hits);
  return hits;
}

std::vector<RaycastHit2D> PhysicsWorld2D::CircleCast(Vector2 origin, float radius,
                                                     Vector2 direction, float distance,
                                                     int layerMask) const {
  std::vector<RaycastHit2D> hits;
  if (!origin.IsFinite() || !direction.IsFinite() || !std::isfinite(radius) ||
      std::isnan(distance)) {
    Log::Warning("Physics2D: a circle cast with a non-finite value was ignored");
    return hits;
  }
  radius = std::fabs(radius);
  const Vector2 dir = direction.Normalized();
  // An infinite distance passes the check above and is cut to the limit here; a negative one
  // becomes 0.
  distance = std::clamp(distance, 0.0f, kMaxCastDistance);
  // Without a direction the cast becomes an overlap test at the origin, which OverlapCircleAll
  // relies on.
  if (dir.SqrMagnitude() == 0) distance = 0;
  const Vector2 end = origin + dir * distance;
  const b2Vec2 p1 = detail::ToB2(origin), p2 = detail::ToB2(end);
  b2CircleShape probe;
  probe.m_p = p1;
  probe.m_radius = radius;
  const b2Vec2 r(radius, radius);
  // Covers everything the circle sweeps, so the radius is added on all sides.
  const b2AABB box{b2Min(p1, p2) - r, b2Max(p1, p2) + r};
  for (Collider2D* c : live_) {
    if (!LayerMask::Includes(layerMask, c->gameObject()->layer)) continue;
    const detail::WorldShape& s = detail::ShapeCache::Of(*c);
    if (s.empty || !b2TestOverlap(s.aabb, box)) continue;
    RaycastHit2D hit;
    b2Vec2 n, at;
    float f = 0;
    // The circle touches the shape before moving, so both the contact point and the centroid are
    // reported as the origin.
    if (detail::Overlaps(s, probe)) {
      hit.point = hit.centroid = origin;
      hit.normal = -dir;
    } else if (distance > 0 && (radius > 0 ? detail::CircleCast(s, radius, p1, p2, f, n, at)
                                           : detail::RayCast(s, p1, p2, f, n))) {
      // RayCast gives no contact point, so for a zero radius it is computed from the fraction.
      if (radius <= 0) at = p1 + f * (p2 - p1);
      hit.fraction = f;
      hit.distance = f * distance;
      // The centroid is the circle's centre at the moment of contact, while the point lies on the
      // shape's surface.
      hit.centroid = origin + dir * hit.distance;
      hit.point = detail::FromB2(at);
      hit.normal = detail::FromB2(n);
    } else {
      continue;
    }
    hit.collider = c;
    hits.push_back(std::move(hit));
  }
  Sort(hits);
  return hits;
}

// Orders hits by distance, then higher draw rank, then older shape. Keys are computed once before
// sorting, so the rank hook runs once per hit and the comparison sees fixed values. Two shapes
// under the same point with ranks 3 and 7 tie on distance, and the one with rank 7 comes first.
void PhysicsWorld2D::Sort(std::vector<RaycastHit2D>& hits) const {
  if (hits.size() < 2) return;
  struct Key {
    float distance;
    std::int64_t rank;
    std::uint64_t order;
  };
  std::vector<Key> keys;
  keys.reserve(hits.size());
  for (const RaycastHit2D& h : hits) {
    const Collider2D* c = h.collider.get();
    std::int64_t rank = 0;
    if (c && drawRank_) Guarded("Physics2D draw rank", c, [&] { rank = drawRank_(*c); });
    // A hit without a shape gets the highest order and so goes last among equals.
    keys.push_back({h.distance, rank, c ? c->creationOrder() : UINT64_MAX});
  }
  // Sorts indices rather than hits, so that keys and hits stay matched by position while the order
  // is worked out.
  std::vector<std::size_t> order(hits.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](std::size_t i, std::size_t j) {
    const Key &a = keys[i], &b = keys[j];
    if (a.distance != b.distance) return a.distance < b.distance;
    if (a.rank != b.rank) return a.rank > b.rank;
    return a.order < b.order;
  });
  std::vector<RaycastHit2D> sorted;
  sorted.reserve(hits.size());
  for (std::size_t i : order) sorted.push_back(std::move(hits[i]));
  hits = std::move(sorted);
}

// ------------------------------------------------------------------------------ frame step

void PhysicsWorld2D::Step() {
  MoveBodies();
  FindContacts();
}

void PhysicsWorld2D::MoveBodies() {
  const double dt = World::Current().clock().deltaTime();
  // With no time passed nothing moves, but Step still looks for contacts.
  if (!(dt > 0)) return;
  // Loops over a copy, so adding or removing a body meanwhile does not disturb the iteration.
  for (Rigidbody2D* b : std::vector<Rigidbody2D*>(bodies_))
    if (b->simulated) b->Integrate(gravity, dt);
}

// Sorts shapes by their left edge and compares each with those that start before its right edge.
// The entries point into the shape caches, which is sound because no handler runs in here.
std::vector<PhysicsWorld2D::Overlap> PhysicsWorld2D::OverlappingPairs() const {
  struct Entry {
    Collider2D* c;
    const detail::WorldShape* s;
  };
  std::vector<Entry> entries;
  entries.reserve(live_.size());
  bool anyTrigger = false;
  for (Collider2D* c : live_) {
    const detail::WorldShape& s = detail::ShapeCache::Of(*c);
    if (s.empty) continue;
    entries.push_back({c, &s});
    anyTrigger = anyTrigger || c->isTrigger;
  }
  std::vector<Overlap> pairs;
  // A contact needs at least one trigger, so without any the sweep is skipped.
  if (!anyTrigger) return pairs;
  // Sweep along x: only shapes whose x ranges meet are compared.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return a.s->aabb.lowerBound.x < b.s->aabb.lowerBound.x;
  });
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& a = entries[i];
    for (std::size_t j = i + 1; j < entries.size(); ++j) {
      const Entry& b = entries[j];
      // Later entries start no further left, so none of them can reach a either. With a covering x
      // 0 to 2, a shape starting at 1 is compared and one starting at 3 ends the inner loop.
      // Ranges that just touch are still compared.
      if (b.s->aabb.lowerBound.x > a.s->aabb.upperBound.x) break;
      if (!a.c->isTrigger && !b.c->isTrigger) continue;
      if (a.c->gameObject() == b.c->gameObject()) continue;
      if (!detail::Overlaps(*a.s, *b.s)) continue;
      // Putting the older shape first gives a pair the same key in every frame, however the sweep
      // came across it.
      const bool aFirst = a.c->creationOrder() < b.c->creationOrder();
      Collider2D* older = aFirst ? a.c : b.c;
      Collider2D* newer = aFirst ? b.c : a.c;
      pairs.push_back({{older->creationOrder(), newer->creationOrder()}, older, newer});
    }
  }
  // FindContacts walks this list alongside contacts_, so both must be in key order.
  std::sort(pairs.begin(), pairs.end(),
            [](const Overlap& x, const Overlap& y) { return x.key < y.key; });
  return pairs;
}

void PhysicsWorld2D::FindContacts() {
  if (live_.empty() && contacts_.empty()) return;
  const std::vector<Overlap> now = OverlappingPairs();

  // Both lists are sorted by key: one walk sorts them into ended, begun and lasting contacts.
  std::vector<PairKey> ended, stayed;
  std::vector<const Overlap*> begun;
  auto it = contacts_.begin();
  // With known contacts (1,2), (1,3) and overlaps (1,3), (2,4), the walk finds (1,2) ended, (1,3)
  // lasting and (2,4) begun.
  for (std::size_t i = 0; it != contacts_.end() || i < now.size();) {
    if (i == now.size() || (it != contacts_.end() && it->first < now[i].key)) {
      ended.push_back((it++)->first);
    } else if (it == contacts_.end() || now[i].key < it->first) {
      begun.push_back(&now[i++]);
    } else {
      stayed.push_back((it++)->first);
      ++i;
    }
  }

  // Handlers may disable, destroy, move or add shapes: a contact is looked up again after any
  // handler ran, and shapes that left meanwhile have ended their contacts themselves.
  for (const PairKey& key : ended) {
    auto found = contacts_.find(key);
    if (found == contacts_.end()) continue;
    // Copied and erased before anyone is told, so IsTouching is already false inside the exit
    // handler, and disabling a shape there cannot end the same contact twice.
    Contact contact = found->second;
    contacts_.erase(found);
    ++erasures_;
    EndContact(contact);
  }
  for (const Overlap* o : begun) {
    // A handler that ran earlier in this step may have disabled either shape since the overlap was
    // found.
    if (!o->a->takesPart() || !o->b->takesPart()) continue;
    auto [entry, added] = contacts_.emplace(o->key, Contact{o->a, o->b});
    if (!added) continue;
    // Set before the call because the handler may disable a shape. Remove then ends the contact
    // with only this side marked, so the other side, which heard no enter, gets no exit.
    entry->second.aEntered = true;
    // Inserting into a std::map leaves iterators valid and erasing may not, so entry is looked up
    // again only when the count has moved. If the contact is gone, the second side is not told.
    const std::uint64_t mark = erasures_;
    Tell(Event::Enter, *o->a, *o->b);
    if (erasures_ != mark && (entry = contacts_.find(o->key)) == contacts_.end()) continue;
    entry->second.bEntered = true;
    Tell(Event::Enter, *o->b, *o->a);
  }
  for (const PairKey& key : stayed) {
    auto entry = contacts_.find(key);
    if (entry == contacts_.end()) continue;
    const std::uint64_t mark = erasures_;
    // A stay goes only to a side that has been sent the enter.
    if (entry->second.aEntered) Tell(Event::Stay, *entry->second.a, *entry->second.b);
    if (erasures_ != mark && (entry = contacts_.find(key)) == contacts_.end()) continue;
    if (entry->second.bEntered) Tell(Event::Stay, *entry->second.b, *entry->second.a);
  }
}

// Each side hears the exit only if it was marked as entered, the older shape first.
void PhysicsWorld2D::EndContact(const Contact& contact) {
  if (contact.aEntered) Tell(Event::Exit, *contact.a, *contact.b);
  if (contact.bEntered) Tell(Event::Exit, *contact.b, *contact.a);
}

// Called outside a delivery, it delivers the event before returning. Called from within a handler,
// it only queues, and the outer loop delivers the event after that handler returns. Handlers are
// therefore not nested, and events arrive in the order they were raised.
void PhysicsWorld2D::Tell(Event e, Collider2D& self, Collider2D& other) {
  pending_.push_back({e, &self, &other});
  if (telling_) return;
  telling_ = true;
  // Uses an index and reads the size again each time, since a handler may append and make the
  // vector reallocate.
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    const Pending p = pending_[i];  // delivering may add to the list
    Deliver(p.event, *p.self, *p.other);
  }
  pending_.clear();
  telling_ = false;
}

void PhysicsWorld2D::Deliver(Event e, Collider2D& self, Collider2D& other) {
  GameObject* go = self.gameObject();
  // The object may have been deactivated or destroyed after the event was queued; its components
  // are then not told.
  if (!go || !go->alive() || !go->activeInHierarchy()) return;
  static constexpr const char* kNames[] = {"OnTriggerEnter2D", "OnTriggerStay2D",
                                           "OnTriggerExit2D"};
  // The names must stay in the order of the Event values, which index the array.
  const char* name = kNames[static_cast<int>(e)];
  for (Component* comp : go->GetAllComponents()) {
    // Checked again for each component, because the handler before it may have destroyed this one
    // or deactivated the object.
    if (!comp->alive() || !go->activeInHierarchy()) continue;
    // The interface is not a Component, so reaching it from a component pointer takes a
    // dynamic_cast across the class hierarchy.
    auto* handler = dynamic_cast<ITriggerHandler2D*>(comp);
    if (!handler) continue;
    Guarded(name, comp, [&] {
      switch (e) {
        case Event::Enter:
          handler->OnTriggerEnter2D(&other);
          break;
        case Event::Stay:
          handler->OnTriggerStay2D(&other);
          break;
        case Event::Exit:
          handler->OnTriggerExit2D(&other);
          break;
      }
    });
  }
}

bool PhysicsWorld2D::Touching(const Collider2D& a, const Collider2D& b) const {
  // The smaller order goes first, as in the stored keys, so the result does not depend on which
  // shape is passed first.
  return contacts_.count(std::minmax(a.creationOrder(), b.creationOrder())) > 0 && &a != &b;
}

// Walks the whole map, so the cost grows with all contacts in the world and the result comes in
// key order.
std::vector<Ref<Collider2D>> PhysicsWorld2D::ContactsOf(const Collider2D& c) const {
  std::vector<Ref<Collider2D>> out;
  for (const auto& [key, contact] : contacts_) {
    if (contact.a == &c) out.emplace_back(contact.b);
    if (contact.b == &c) out.emplace_back(contact.a);
  }
  return out;
}

// ------------------------------------------------------------------------------ bodies

void Rigidbody2D::OnEnable() { World::Current().Service<PhysicsWorld2D>().AddBody(this); }

void Rigidbody2D::OnDisable() {
  if (World* w = World::TryCurrent())
    if (auto* p = w->TryService<PhysicsWorld2D>()) p->RemoveBody(this);
}

// Updates the velocity first and then moves by the new velocity. From rest with gravity -10,
// gravityScale 1 and dt 0.1, the velocity becomes -1 and y drops by 0.1 in the same step.
void Rigidbody2D::Integrate(Vector2 gravity, double dt) {
  if (!velocity.IsFinite()) {
    Log::Warning("Rigidbody2D on '" + objectName() + "': non-finite velocity reset to 0");
    velocity = {};
  }
  const float step = static_cast<float>(dt);
  // A kinematic body ignores gravity but still moves by its own velocity.
  if (!isKinematic) velocity += gravity * (gravityScale * step);
  // Works on the full position so that z is written back unchanged.
  Vector3 p = transform()->position();
  p.x += velocity.x * step;
  p.y += velocity.y * step;
  transform()->SetPosition(p);
}

// ------------------------------------------------------------------------------ facade

namespace Physics2D {
PhysicsWorld2D& world() { return platform::World::Current().Service<PhysicsWorld2D>(); }

std::vector<RaycastHit2D> LinecastAll(Vector2 start, Vector2 end, int layerMask) {
  return world().Linecast(start, end, layerMask);
}

RaycastHit2D Linecast(Vector2 start, Vector2 end, int layerMask) {
  std::vector<RaycastHit2D> hits = LinecastAll(start, end, layerMask);
  // Hits come sorted, so the front one is the nearest; without hits the result is a default
  // RaycastHit2D.
  return hits.empty() ? RaycastHit2D{} : std::move(hits.front());
}

std::vector<RaycastHit2D> CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                                        float distance, int layerMask) {
  return world().CircleCast(origin, radius, direction, distance, layerMask);
}

namespace {
std::vector<Ref<Collider2D>> Colliders(const std::vector<RaycastHit2D>& hits) {
  std::vector<Ref<Collider2D>> out;
  out.reserve(hits.size());
  for (const RaycastHit2D& h : hits) out.push_back(h.collider);
  return out;
}
}  // namespace

std::vector<Ref<Collider2D>> OverlapCircleAll(Vector2 center, float radius, int layerMask) {
  // A zero direction and distance leave only the overlap test, so all hits tie on distance and
  // come by draw rank, then age.
  return Colliders(CircleCastAll(center, radius, {}, 0, layerMask));
}

Collider2D* OverlapCircle(Vector2 center, float radius, int layerMask) {
  auto all = OverlapCircleAll(center, radius, layerMask);
  return all.empty() ? nullptr : all.front().get();
}

std::vector<Ref<Collider2D>> OverlapPointAll(Vector2 point, int layerMask) {
  // A line with equal ends keeps just the shapes that contain the point.
  return Colliders(LinecastAll(point, point, layerMask));
}

// Gives the shape with the highest draw rank under the point, or the oldest among equals; null
// when there is none.
Collider2D* OverlapPoint(Vector2 point, int layerMask) {
  auto all = OverlapPointAll(point, layerMask);
  return all.empty() ? nullptr : all.front().get();
}

Vector2 gravity() { return world().gravity; }
void SetGravity(Vector2 gravity) { world().gravity = gravity; }
void SetDrawRank(PhysicsWorld2D::DrawRank rank) { world().SetDrawRank(std::move(rank)); }
}  // namespace Physics2D

}  // namespace platform
