// Internal to the 2D physics: a shape placed in world units as Box2D geometry, cached per shape
// until its geometry or any transform up its chain changes. Game code uses collider2d.h and
// physics2d.h instead.
//
// Pieces are filled in directly (counter-clockwise, with edge normals) instead of through
// b2PolygonShape::Set, which welds points closer than Box2D's slop (0.0025 units — tiny canvas
// shapes would collapse) and falls back to a 2 x 2 box on bad input. The skin radius Box2D gives
// polygons is set to 0, so shapes meet exactly where they are drawn.
#pragma once

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/physics/collider2d.h"

namespace platform::detail {

struct WorldShape {
  bool empty = true;  // no area: takes no part in geometry
  bool circle = false;
  b2CircleShape circleShape;
  std::vector<b2PolygonShape> pieces;
  b2AABB aabb{b2Vec2(0, 0), b2Vec2(0, 0)};
};

struct ShapeCache {
  bool valid = false;
  unsigned geometryVersion = 0;
  std::vector<std::pair<std::uint64_t, unsigned>> chain;  // (transform id, version), up to root
  WorldShape shape;

  // The collider's world shape, rebuilt when stale.
  static const WorldShape& Of(const Collider2D& collider);
};

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

// A convex piece from points in order (either winding); false when it has no area.
bool MakePiece(const b2Vec2* points, int count, b2PolygonShape& out);
// Cuts a simple outline into triangles (ear clipping). Outlines that cross themselves are cut
// as well as they go, with a log line.
std::vector<std::vector<Vector2>> Triangulate(const std::vector<Vector2>& outline);

bool ContainsPoint(const WorldShape& s, b2Vec2 p);
bool Overlaps(const WorldShape& a, const WorldShape& b);
bool Overlaps(const WorldShape& s, const b2CircleShape& circle);
// The first point where the segment p1 -> p2 enters the shape (the segment starts outside it):
// the fraction along the segment and the surface normal.
bool RayCast(const WorldShape& s, b2Vec2 p1, b2Vec2 p2, float& fraction, b2Vec2& normal);
// The first point where a circle of `radius` moved from p1 to p2 touches the shape (it starts
// clear of it): the fraction, the normal and the touching point on the shape.
bool CircleCast(const WorldShape& s, float radius, b2Vec2 p1, b2Vec2 p2, float& fraction,
                b2Vec2& normal, b2Vec2& point);

}  // namespace platform::detail
