/*
 * Turns the local outline of a shape component into Box2D shapes in world units, and tests points,
 * overlaps, rays and moving circles against them. A component describes itself through
 * LocalGeometry; ShapeCache::Of places that through the transform chain and keeps the result until
 * the geometry version or a transform in the chain changes. The tests call Box2D's shape functions
 * with an identity transform, because the vertices are already placed. While enabled, a component
 * is registered with PhysicsWorld2D, which runs the queries and contacts over the registered
 * shapes.
 */
#include "platform/physics/collider2d.h"

#include <box2d/b2_edge_shape.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/shape2d.h"

namespace platform {

REGISTER_PLATFORM_COMPONENT(Collider2D)
REGISTER_PLATFORM_COMPONENT(BoxCollider2D)
REGISTER_PLATFORM_COMPONENT(CircleCollider2D)
REGISTER_PLATFORM_COMPONENT(PolygonCollider2D)

namespace {
// Null when no world is current or it has no physics service, so teardown code can call this
// without a check of its own.
PhysicsWorld2D* TryPhysics() {
  World* w = World::TryCurrent();
  return w ? w->TryService<PhysicsWorld2D>() : nullptr;
}
}  // namespace

// Orders form the keys of the contact map in PhysicsWorld2D, so the counter moves on with each
// shape made. Without a current world the order is 0.
std::uint64_t Collider2D::NextOrder() {
  World* w = World::TryCurrent();
  return w ? w->Service<PhysicsWorld2D>().nextOrder_++ : 0;
}

// ------------------------------------------------------------------------------ Collider2D

Collider2D::Collider2D() : order_(NextOrder()) {}

// The copy takes a new order and starts with no cache and geometry version 0, so it places its own
// shape on first use.
Collider2D::Collider2D(const Collider2D& other)
    : Behaviour(other), isTrigger(other.isTrigger), offset_(other.offset_), order_(NextOrder()) {}

Collider2D::~Collider2D() {
  // Shapes leave in OnDisable, before their memory goes; this only guards against a shape freed
  // without one.
  if (PhysicsWorld2D* p = TryPhysics()) p->Forget(this);
}

// Only the version is bumped here; the world shape is rebuilt at the next ShapeCache::Of, so
// several changes in a row cost one rebuild.
void Collider2D::SetOffset(Vector2 offset) {
  offset_ = offset;
  GeometryChanged();
}

void Collider2D::OnEnable() { World::Current().Service<PhysicsWorld2D>().Add(this); }

void Collider2D::OnDisable() {
  if (PhysicsWorld2D* p = TryPhysics()) p->Remove(this);
}

// Converts two corners to position and size: a 100 x 100 box centred on the world origin under a
// scale of 0.01 gives {-0.5, -0.5, 1, 1}.
Rect Collider2D::bounds() const {
  const detail::WorldShape& s = detail::ShapeCache::Of(*this);
  if (s.empty) return {};
  return {s.aabb.lowerBound.x, s.aabb.lowerBound.y, s.aabb.upperBound.x - s.aabb.lowerBound.x,
          s.aabb.upperBound.y - s.aabb.lowerBound.y};
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
  const detail::WorldShape& s = detail::ShapeCache::Of(*this);
  return !s.empty && detail::ContainsPoint(s, detail::ToB2(worldPoint));
}

bool Collider2D::IsTouching(const Collider2D& other) const {
  PhysicsWorld2D* p = TryPhysics();
  return p && p->Touching(*this, other);
}

std::vector<Ref<Collider2D>> Collider2D::GetContacts() const {
  PhysicsWorld2D* p = TryPhysics();
  return p ? p->ContactsOf(*this) : std::vector<Ref<Collider2D>>{};
}

// ------------------------------------------------------------------------------ shapes

void BoxCollider2D::SetSize(Vector2 size) {
  size_ = {std::fabs(size.x), std::fabs(size.y)};
  // Tells Awake that a size was chosen, so the box sizer cannot replace it.
  sized_ = true;
  GeometryChanged();
}

void BoxCollider2D::Awake() {
  if (sized_) return;
  // Set before the sizer is asked, so a sizer without an answer leaves the 100 x 100 default in
  // place. The flag is copied with the component, so a copy of an awakened box keeps its size too.
  sized_ = true;
  const auto& sizer = World::Current().Service<PhysicsWorld2D>().boxSizer();
  if (!sizer || !gameObject()) return;
  if (std::optional<Vector2> s = sizer(*gameObject())) SetSize(*s);
}

// Corners run counter-clockwise from the lowest x and y: size {210, 80} without offset gives
// (-105, -40), (105, -40), (105, 40), (-105, 40).
detail::LocalShape BoxCollider2D::LocalGeometry() const {
  detail::LocalShape s;
  const Vector2 o = offset(), h = size_ * 0.5f;
  s.pieces.push_back({{o.x - h.x, o.y - h.y},
                      {o.x + h.x, o.y - h.y},
                      {o.x + h.x, o.y + h.y},
                      {o.x - h.x, o.y + h.y}});
  return s;
}

void CircleCollider2D::SetRadius(float radius) {
  radius_ = std::fabs(radius);
  GeometryChanged();
}

detail::LocalShape CircleCollider2D::LocalGeometry() const {
  detail::LocalShape s;
  s.circle = true;
  s.center = offset();
  s.radius = radius_;
  return s;
}

PolygonCollider2D::PolygonCollider2D() { SetPoints({{-50, -50}, {50, -50}, {50, 50}, {-50, 50}}); }

// The outline is cut up once here instead of at each placement. An outline without area leaves no
// triangles, and the placed shape is then empty.
void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
  points_ = std::move(points);
  triangles_ = detail::Triangulate(points_);
  GeometryChanged();
}

detail::LocalShape PolygonCollider2D::LocalGeometry() const {
  detail::LocalShape s;
  s.pieces = triangles_;
  // The offset goes onto a copy of the triangles, so SetOffset needs no new triangulation.
  const Vector2 o = offset();
  for (auto& piece : s.pieces)
    for (Vector2& p : piece) p += o;
  return s;
}

// ------------------------------------------------------------------------------ geometry

namespace detail {
namespace {

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
float Cross(b2Vec2 a, b2Vec2 b) { return a.x * b.y - a.y * b.x; }

// Twice the enclosed area, positive for a counter-clockwise outline. The unit square (0,0), (1,0),
// (1,1), (0,1) sums 0 + 1 + 1 + 0 = 2.
float SignedArea2(const std::vector<Vector2>& p) {
  float a = 0;
  for (std::size_t i = 0; i < p.size(); ++i) a += Cross(p[i], p[(i + 1) % p.size()]);
  return a;
}

// Inside or on the edge of the counter-clockwise triangle abc.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

// Places a local shape through the object's transform. The chain maps the local x-y plane onto
// the world's x-y plane affinely, so three transformed points give the whole map.
void Place(const LocalShape& local, const Transform& t, WorldShape& out) {
  // Starting from a fresh shape means that each early return below leaves it empty, with nothing
  // kept from the previous placement.
  out = WorldShape{};
  const Vector3 o3 = t.TransformPoint(Vector3::zero());
  // The images of the two unit axes, relative to the placed origin. At position (3, 2) with scale
  // 0.01, ex is (0.01, 0) and ey is (0, 0.01), so local (50, -50) lands on (3.5, 1.5).
  const Vector2 o = o3.xy(), ex = t.TransformPoint({1, 0, 0}).xy() - o,
                ey = t.TransformPoint({0, 1, 0}).xy() - o;
  auto map = [&](Vector2 p) { return ToB2(o + ex * p.x + ey * p.y); };
  if (local.circle) {
    const b2Vec2 c = map(local.center);
    const float r = std::fabs(local.radius) * std::max(ex.Magnitude(), ey.Magnitude());
    // Written as !(r > 0) so that a NaN radius is rejected along with zero.
    if (!(r > 0) || !std::isfinite(r) || !c.IsValid()) return;
    out.circle = true;
    out.circleShape.m_p = c;
    out.circleShape.m_radius = r;
    out.aabb = {{c.x - r, c.y - r}, {c.x + r, c.y + r}};
    out.empty = false;
    return;
  }
  b2Vec2 pts[b2_maxPolygonVertices];
  for (const auto& piece : local.pieces) {
    const int n = static_cast<int>(piece.size());
    // The upper limit also protects the fixed-size pts array.
    if (n < 3 || n > b2_maxPolygonVertices) continue;
    for (int i = 0; i < n; ++i) pts[i] = map(piece[i]);
    b2PolygonShape shape;
    if (MakePiece(pts, n, shape)) out.pieces.push_back(shape);
  }
  if (out.pieces.empty()) return;
  const float inf = std::numeric_limits<float>::infinity();
  // An inside-out box: the first vertex replaces both bounds, whatever its position.
  out.aabb = {{inf, inf}, {-inf, -inf}};
  for (const b2PolygonShape& s : out.pieces)
    for (int i = 0; i < s.m_count; ++i) {
      out.aabb.lowerBound = b2Min(out.aabb.lowerBound, s.m_vertices[i]);
      out.aabb.upperBound = b2Max(out.aabb.upperBound, s.m_vertices[i]);
    }
  out.empty = false;
}

// Compares ids as well as versions, so reparenting is noticed even if the new parent has the same
// version number. A chain that grew fails inside the loop; one that shrank fails the final length
// check.
bool ChainMatches(const std::vector<std::pair<std::uint64_t, unsigned>>& chain,
                  const Transform* t) {
  std::size_t i = 0;
  for (; t; t = t->parent(), ++i)
    if (i >= chain.size() || chain[i].first != t->instanceId() || chain[i].second != t->version())
      return false;
  return i == chain.size();
}

b2Transform Identity() {
  b2Transform id;
  id.SetIdentity();
  return id;
}

}  // namespace

// The reference points into the collider's own cache. It lasts as long as the collider, but its
// content changes when a later call rebuilds the shape.
const WorldShape& ShapeCache::Of(const Collider2D& c) {
  if (!c.cache_) c.cache_ = std::make_unique<ShapeCache>();
  ShapeCache& k = *c.cache_;
  const Transform* t = c.transform();
  if (k.valid && k.geometryVersion == c.geometryVersion_ && ChainMatches(k.chain, t))
    return k.shape;
  k.chain.clear();
  for (const Transform* p = t; p; p = p->parent())
    k.chain.emplace_back(p->instanceId(), p->version());
  k.geometryVersion = c.geometryVersion_;
  // Without a transform the recorded chain is empty, so the empty shape is cached as well and
  // holds until a transform appears.
  if (t)
    Place(c.LocalGeometry(), *t, k.shape);
  else
    k.shape = WorldShape{};
  k.valid = true;
  return k.shape;
}

// Fills the polygon directly, because b2PolygonShape::Set welds vertices that lie close together.
// No hull is computed, so the caller must pass a convex outline in order; either winding will do.
bool MakePiece(const b2Vec2* points, int count, b2PolygonShape& out) {
  if (count < 3 || count > b2_maxPolygonVertices) return false;
  b2Vec2 v[b2_maxPolygonVertices];
  int n = 0;
  for (int i = 0; i < count; ++i) {
    if (!points[i].IsValid()) return false;
    // Repeated neighbours are skipped, since an edge of zero length has no normal.
    if (n == 0 || !(points[i] == v[n - 1])) v[n++] = points[i];
  }
  while (n > 1 && v[n - 1] == v[0]) --n;
  if (n < 3) return false;
  float area2 = 0, extent = 0;
  for (int i = 0; i < n; ++i) {
    area2 += Cross(v[i], v[(i + 1) % n]);
    extent = std::max(extent, (v[(i + 1) % n] - v[i]).LengthSquared());
  }
  // No area: thinner than a millionth of its size (a scale of 0 flattens to rounding noise).
  if (!(std::fabs(area2) > 1e-6f * extent)) return false;
  // A mirroring scale such as (-1, 1) turns a counter-clockwise piece clockwise; reversing it
  // keeps the normals below pointing outward.
  if (area2 < 0) std::reverse(v, v + n);
  out.m_count = n;
  // No skin around the polygon: Box2D's default polygon radius would make shapes overlap slightly
  // before they touch.
  out.m_radius = 0;
  b2Vec2 sum(0, 0);
  for (int i = 0; i < n; ++i) {
    const b2Vec2 edge = v[(i + 1) % n] - v[i];
    const float len = edge.Length();
    if (!(len > 0)) return false;
    out.m_vertices[i] = v[i];
    // The right-hand side of a counter-clockwise edge is the outside: the bottom edge (1, 0) gets
    // the normal (0, -1).
    out.m_normals[i] = b2Vec2(edge.y / len, -edge.x / len);
    sum += v[i];
  }
  // The mean of the corners equals the centre of area for triangles and parallelograms, which are
  // the pieces that the colliders here produce.
  out.m_centroid = (1.0f / n) * sum;
  return true;
}

// Ear clipping: finds a convex corner whose triangle holds no other remaining corner, emits that
// triangle, removes the corner and starts again. An outline of n corners gives at most n - 2
// triangles, so a square gives two.
std::vector<std::vector<Vector2>> Triangulate(const std::vector<Vector2>& outline) {
  std::vector<Vector2> p;
  for (Vector2 v : outline)
    if (p.empty() || !(v == p.back())) p.push_back(v);
  while (p.size() > 1 && p.back() == p.front()) p.pop_back();
  std::vector<std::vector<Vector2>> out;
  if (p.size() < 3) return out;
  const float area2 = SignedArea2(p);
  // Lobes of opposite winding can cancel out: (0,0), (1,1), (1,0), (0,1) sums to 0 and gives no
  // triangles.
  if (!std::isfinite(area2) || area2 == 0) return out;
  if (area2 < 0) std::reverse(p.begin(), p.end());

  // Holds the corners still to be cut, as indices into p, so clipping leaves the points themselves
  // in place.
  std::vector<int> idx(p.size());
  for (std::size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<int>(i);
  while (idx.size() > 3) {
    const std::size_t m = idx.size();
    bool clipped = false;
    for (std::size_t k = 0; k < m && !clipped; ++k) {
      // Previous, current and next corner with wrap-around; adding m before subtracting 1 keeps
      // the unsigned index from going below zero at k = 0.
      const int a = idx[(k + m - 1) % m], b = idx[k], c = idx[(k + 1) % m];
      const float turn = Cross(p[b] - p[a], p[c] - p[b]);
      if (turn == 0) {  // a straight or folded-back corner adds no area: drop it
        idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(k));
        clipped = true;
        break;
      }
      if (turn < 0) continue;  // reflex corner
      bool blocked = false;
      // InTriangle includes the border, so a corner that lies exactly on the cut line blocks the
      // ear too.
      for (int j : idx)
        if (j != a && j != b && j != c && InTriangle(p[j], p[a], p[b], p[c])) {
          blocked = true;
          break;
        }
      if (blocked) continue;
      out.push_back({p[a], p[b], p[c]});
      idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(k));
      clipped = true;
    }
    // A pass that removes no corner would repeat forever, so the rest is cut as a fan from its
    // first corner: five remaining corners give three triangles.
    if (!clipped) {
      Log::Warning("PolygonCollider2D: the outline crosses itself; its shape is approximate");
      for (std::size_t k = 1; k + 1 < idx.size(); ++k)
        out.push_back({p[idx[0]], p[idx[k]], p[idx[k + 1]]});
      return out;
    }
  }
  // These three may lie on one line; MakePiece then rejects the triangle when the shape is placed.
  out.push_back({p[idx[0]], p[idx[1]], p[idx[2]]});
  return out;
}

bool ContainsPoint(const WorldShape& s, b2Vec2 p) {
  if (s.empty) return false;
  const b2Transform id = Identity();
  if (s.circle) return s.circleShape.TestPoint(id, p);
  for (const b2PolygonShape& piece : s.pieces)
    if (piece.TestPoint(id, p)) return true;
  return false;
}

bool Overlaps(const WorldShape& a, const WorldShape& b) {
  if (a.empty || b.empty || !b2TestOverlap(a.aabb, b.aabb)) return false;
  const b2Transform id = Identity();
  if (a.circle && b.circle) return b2TestOverlap(&a.circleShape, 0, &b.circleShape, 0, id, id);
  // With one circle and one polygon, the polygon is passed as the shape and the circle as the
  // probe.
  if (a.circle || b.circle)
    return Overlaps(a.circle ? b : a, a.circle ? a.circleShape : b.circleShape);
  for (const b2PolygonShape& pa : a.pieces)
    for (const b2PolygonShape& pb : b.pieces)
      if (b2TestOverlap(&pa, 0, &pb, 0, id, id)) return true;
  return false;
}

bool Overlaps(const WorldShape& s, const b2CircleShape& circle) {
  if (s.empty) return false;
  const b2Transform id = Identity();
  if (s.circle) return b2TestOverlap(&s.circleShape, 0, &circle, 0, id, id);
  for (const b2PolygonShape& piece : s.pieces)
    if (b2TestOverlap(&piece, 0, &circle, 0, id, id)) return true;
  return false;
}

// Box2D reports no hit for a ray that starts inside a shape, so callers check the start point
// first. The outputs are written only on a hit.
bool RayCast(const WorldShape& s, b2Vec2 p1, b2Vec2 p2, float& fraction, b2Vec2& normal) {
  if (s.empty) return false;
  const b2Transform id = Identity();
  b2RayCastInput in{p1, p2, 1.0f};
  b2RayCastOutput o;
  bool hit = false;
  auto take = [&](const b2Shape& shape) {
    if (shape.RayCast(&o, in, id, 0) && o.fraction <= in.maxFraction) {
      hit = true;
      // Shortening the ray to the best hit so far lets only a nearer piece replace it.
      fraction = in.maxFraction = o.fraction;
      normal = o.normal;
    }
  };
  if (s.circle) take(s.circleShape);
  for (const b2PolygonShape& piece : s.pieces) take(piece);
  return hit;
}

// Expects the circle not to overlap the shape at p1; PhysicsWorld2D::CircleCast handles that case
// before calling.
bool CircleCast(const WorldShape& s, float radius, b2Vec2 p1, b2Vec2 p2, float& fraction,
                b2Vec2& normal, b2Vec2& point) {
  if (s.empty) return false;
  const b2Transform id = Identity();
  b2RayCastInput in{p1, p2, 1.0f};
  b2RayCastOutput o;
  bool hit = false;
  // The moving circle's centre against the shape grown by the radius: each edge pushed out along
  // its normal, and a circle of that radius round each corner.
  auto take = [&](const b2Shape& shape, b2Vec2 contact, bool fromNormal) {
    if (!shape.RayCast(&o, in, id, 0) || o.fraction > in.maxFraction) return;
    hit = true;
    fraction = in.maxFraction = o.fraction;
    normal = o.normal;
    // Steps back from the stopped centre to the surface. Radius 1 going from (-5, 0) to (5, 0)
    // against a face at x = -0.5 stops at x = -1.5, fraction 0.35, and the contact is (-0.5, 0).
    point = fromNormal ? p1 + o.fraction * (p2 - p1) - radius * o.normal : contact;
  };
  if (s.circle) {
    b2CircleShape grown;
    grown.m_p = s.circleShape.m_p;
    grown.m_radius = s.circleShape.m_radius + radius;
    take(grown, {}, true);
    return hit;
  }
  for (const b2PolygonShape& piece : s.pieces)
    for (int i = 0; i < piece.m_count; ++i) {
      const b2Vec2 v1 = piece.m_vertices[i], v2 = piece.m_vertices[(i + 1) % piece.m_count];
      // Edges shared by two triangles are pushed out too, but they stay within the grown outline,
      // so a cast from outside meets the outer boundary first.
      const b2Vec2 push = radius * piece.m_normals[i];
      b2EdgeShape edge;
      edge.SetTwoSided(v1 + push, v2 + push);
      take(edge, {}, true);
      b2CircleShape corner;
      // Each vertex is v1 of exactly one edge, so one circle per edge covers all the corners of
      // the piece.
      corner.m_p = v1;
      corner.m_radius = radius;
      take(corner, v1, false);
    }
  return hit;
}

}  // namespace detail
}  // namespace platform
