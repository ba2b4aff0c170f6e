// Points, vector conversions and the distance and projection helpers of 2D play.
//
//   Point p(2.5f, 3.5f);                                   // (2, 4): halves round to even
//   float d = MathVector2::PointToLineDistanceSegment(pos, a, b);   // point to segment
//   Vector3 q = MathVector3::ProjectionOnLineSegment(pos, a, b);    // nearest point on it
//
// Extension methods of other engines become free functions taking the extended value first:
// `v.ToV2()` is `MethodExtensionForVector::ToV2(v)`.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

#include "foundation/utilities/object_list.h"
#include "platform/base/math.h"
#include "platform/core/transform.h"

namespace game {

using platform::Transform;
using platform::Vector2;
using platform::Vector3;

// An integer pixel coordinate (colouring and rubbing canvases).
class Point {
 public:
  int x = 0;
  int y = 0;

  Point() = default;
  Point(int x_, int y_) : x(x_), y(y_) {}
  // Each coordinate rounded to the nearest integer, halves to even: (2.5, 3.5) is (2, 4).
  // Values beyond the int range are clamped to it; NaN reads 0.
  Point(double x_, double y_);

  Point Copy() const { return *this; }
  // Whether both coordinates of a and b are equal (this point plays no part).
  static bool Equals(const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; }
  bool operator==(const Point&) const = default;
  // x * 10000 + y, wrapping on overflow.
  int GetHashCode() const;
  // The squared distance, computed exactly in integers.
  static float Distance2(const Point& a, const Point& b);
};

namespace MethodExtensionForVector {
inline Vector2 ToV2(Vector3 v) { return {v.x, v.y}; }
inline Vector3 ToV3(Vector2 v) { return {v.x, v.y, 0}; }
}  // namespace MethodExtensionForVector

namespace VectorTools {
// Among the elements that carry a 2D collider (enabled or not), the one at the smallest world
// distance from `selfTran`; the earlier one on a tie; none when no element has a collider.
Transform* GetClosestTran(const Transform* selfTran, const ObjectList<Transform>& transforms);
inline Vector3 GetV3(Vector2 v) { return {v.x, v.y, 0}; }
std::vector<Vector2> ToV2(std::span<const Vector3> vectors);
std::vector<Vector3> ToV3(std::span<const Vector2> vectors);
}  // namespace VectorTools

class MathVector2 {
 public:
  // The distance between (x1, y1) and (x2, y2).
  static float lineSpace(float x1, float y1, float x2, float y2);
  // The distance from (x0, y0) to the segment (x1, y1)-(x2, y2): to the nearer end when the
  // point lies beyond one, else straight across. Always finite for finite input; a point on
  // the segment gives 0.
  static float pointToLine(float x1, float y1, float x2, float y2, float x0, float y0);
  // The same, with the point first and the segment ends after it.
  static float PointToLineDistanceSegment(Vector2 pointPos, Vector2 lineStartPos,
                                          Vector2 lineEndPos);
  static float PointToLineDistanceSegment(const Point& pointPos, const Point& lineStartPos,
                                          const Point& lineEndPos);
};

class MathVector3 {
 public:
  // Point to segment in the x-y plane; z is ignored.
  static float PointToLineDistanceSegment(Vector3 pointPos, Vector3 lineStartPos,
                                          Vector3 lineEndPos);
  // The orthogonal projection of `point` on the infinite line through lineP1 and lineP2;
  // lineP1 when the two coincide (there is no line).
  static Vector3 ProjectionOnStraightLine(Vector3 point, Vector3 lineP1, Vector3 lineP2);
  // The projection when it lies closer than the segment's length to both ends, else the end
  // nearer to the projection (lineP1 on a tie).
  static Vector3 ProjectionOnLineSegment(Vector3 point, Vector3 lineP1, Vector3 lineP2);
};

namespace MathTools {
// The first i (0 to size - 2) with regionArray[i] <= value < regionArray[i + 1]; -1 when none.
// `isOutRegion` changes nothing.
int GetRegionIndex(std::span<const float> regionArray, float value, bool isOutRegion = false);
}  // namespace MathTools

}  // namespace game

template <>
struct std::hash<game::Point> {
  std::size_t operator()(const game::Point& p) const noexcept {
    return std::hash<int>()(p.GetHashCode());
  }
};
