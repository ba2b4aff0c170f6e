/*
 * Provides rounding, distance, projection and range lookup for 2D play as plain calculations
 * without shared state. The PointToLineDistanceSegment overloads only reorder or convert their
 * arguments and hand over to MathVector2::pointToLine, which works in doubles. The 3D projections
 * are separate: the segment version takes the straight-line result and falls back to an end when
 * that lies outside.
 */
#include "foundation/utilities/vector_tools.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"

namespace game {

namespace {
int RoundToInt(double v) {
  // NaN fails both range comparisons below and would reach the cast, where converting it to int is
  // undefined.
  if (std::isnan(v)) return 0;
  double r = std::nearbyint(v);  // halves to even
  constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  // Clamping happens while the value is still a double, because casting one outside the int range
  // is undefined. For example, 3e9 becomes 2147483647.
  return static_cast<int>(r < lo ? lo : (r > hi ? hi : r));
}

// Lengths up to this size, in the units of the input, are treated as zero by pointToLine.
constexpr double kOnPoint = 1e-6;
}  // namespace

// ---------------------------------------------------------------------------------- Point

Point::Point(double x_, double y_) : x(RoundToInt(x_)), y(RoundToInt(y_)) {}

int Point::GetHashCode() const {
  // Unsigned arithmetic wraps where a signed overflow would be undefined.
  return static_cast<int>(static_cast<std::uint32_t>(x) * 10000u + static_cast<std::uint32_t>(y));
}

float Point::Distance2(const Point& a, const Point& b) {
  // Widening before the subtraction keeps the difference from overflowing int. (1, 2) and (4, 6)
  // give 9 + 16 = 25, the square and not the distance 5.
  std::int64_t dx = std::int64_t(a.x) - b.x, dy = std::int64_t(a.y) - b.y;
  return static_cast<float>(dx * dx + dy * dy);
}

// ---------------------------------------------------------------------------------- vectors

Transform* VectorTools::GetClosestTran(const Transform* selfTran,
                                       const ObjectList<Transform>& transforms) {
  if (!Live(selfTran)) return nullptr;
  Vector3 from = selfTran->position();
  Transform* best = nullptr;
  float bestDistance = 0;
  for (Transform* t : transforms) {
    // Elements without a 2D collider are passed over however near they are.
    if (!t || !t->GetComponent<platform::Collider2D>()) continue;
    float d = Vector3::Distance(from, t->position());
    if (!best || d < bestDistance) {  // a later element wins only when strictly nearer
      best = t;
      bestDistance = d;
    }
  }
  return best;
}

std::vector<Vector2> VectorTools::ToV2(std::span<const Vector3> vectors) {
  std::vector<Vector2> out;
  out.reserve(vectors.size());
  for (Vector3 v : vectors) out.push_back(MethodExtensionForVector::ToV2(v));
  return out;
}

std::vector<Vector3> VectorTools::ToV3(std::span<const Vector2> vectors) {
  std::vector<Vector3> out;
  out.reserve(vectors.size());
  for (Vector2 v : vectors) out.push_back(MethodExtensionForVector::ToV3(v));
  return out;
}

// ---------------------------------------------------------------------------------- MathVector2

float MathVector2::lineSpace(float x1, float y1, float x2, float y2) {
  return static_cast<float>(std::hypot(double(x2) - x1, double(y2) - y1));
}

float MathVector2::pointToLine(float x1, float y1, float x2, float y2, float x0, float y0) {
  // Sides of the triangle A (x1, y1), B (x2, y2), P (x0, y0); doubles keep Heron's formula
  // accurate for thin triangles.
  double a = std::hypot(double(x2) - x1, double(y2) - y1);                    // |AB|
  // For A (0, 0), B (10, 0) and P (5, 3), the sides are 10, 5.83 and 5.83. Neither end test
  // applies, the area is 15, and the result is 2 * 15 / 10 = 3.
  double b = std::hypot(double(x0) - x1, double(y0) - y1);                    // |AP|
  double c = std::hypot(double(x0) - x2, double(y0) - y2);                    // |BP|
  if (b <= kOnPoint || c <= kOnPoint) return 0;                               // P on an end
  // By the law of cosines this means the angle at A is 90 degrees or more, so A is the nearest
  // point. With the same segment, P (-3, 4) has c * c = 185 against 100 + 25 and gives 5. The test
  // on a must stay ahead of the division by a below.
  if (a <= kOnPoint || c * c >= a * a + b * b) return static_cast<float>(b);  // beyond A
  if (b * b >= a * a + c * c) return static_cast<float>(c);                   // beyond B
  // Twice the area over the base. Rounding can make the product slightly negative for a point
  // on the segment; the distance is then 0, not the root of a negative number.
  double s = (a + b + c) / 2;
  double product = s * (s - a) * (s - b) * (s - c);
  return static_cast<float>(2 * std::sqrt(product > 0 ? product : 0) / a);
}

float MathVector2::PointToLineDistanceSegment(Vector2 pointPos, Vector2 lineStartPos,
                                              Vector2 lineEndPos) {
  return pointToLine(lineStartPos.x, lineStartPos.y, lineEndPos.x, lineEndPos.y, pointPos.x,
                     pointPos.y);
}

float MathVector2::PointToLineDistanceSegment(const Point& pointPos, const Point& lineStartPos,
                                              const Point& lineEndPos) {
  return pointToLine(float(lineStartPos.x), float(lineStartPos.y), float(lineEndPos.x),
                     float(lineEndPos.y), float(pointPos.x), float(pointPos.y));
}

// ---------------------------------------------------------------------------------- MathVector3

float MathVector3::PointToLineDistanceSegment(Vector3 pointPos, Vector3 lineStartPos,
                                              Vector3 lineEndPos) {
  return MathVector2::pointToLine(lineStartPos.x, lineStartPos.y, lineEndPos.x, lineEndPos.y,
                                  pointPos.x, pointPos.y);
}

Vector3 MathVector3::ProjectionOnStraightLine(Vector3 point, Vector3 lineP1, Vector3 lineP2) {
  Vector3 d = lineP2 - lineP1;
  float len2 = d.SqrMagnitude();
  // Written as a negation so that a NaN length also returns lineP1 instead of dividing.
  if (!(len2 > 0)) return lineP1;
  // The factor is the position along the line, 0 at lineP1 and 1 at lineP2, and is not clamped.
  // Point (3, 4, 0) on the line from the origin to (10, 0, 0) gives 30 / 100 = 0.3, hence (3, 0,
  // 0).
  return lineP1 + d * (Vector3::Dot(point - lineP1, d) / len2);
}

Vector3 MathVector3::ProjectionOnLineSegment(Vector3 point, Vector3 lineP1, Vector3 lineP2) {
  Vector3 p = ProjectionOnStraightLine(point, lineP1, lineP2);
  float length = Vector3::Distance(lineP1, lineP2);
  float to1 = Vector3::Distance(p, lineP1), to2 = Vector3::Distance(p, lineP2);
  // A projection outside the segment is at least the full length away from the far end. On a
  // segment from x = 0 to x = 10, a projection at 12 has to1 = 12, fails the test and yields
  // lineP2. Coinciding ends have length 0 and yield lineP1.
  if (to1 < length && to2 < length) return p;
  return to2 < to1 ? lineP2 : lineP1;
}

// ---------------------------------------------------------------------------------- MathTools

int MathTools::GetRegionIndex(std::span<const float> regionArray, float value, bool isOutRegion) {
  (void)isOutRegion;
  // Comparing i + 1 with the size avoids subtracting from an unsigned zero when the array is
  // empty. Regions include their lower bound only: for {0, 10, 20}, value 10 gives 1 and value 20
  // gives -1.
  for (std::size_t i = 0; i + 1 < regionArray.size(); ++i)
    if (regionArray[i] <= value && value < regionArray[i + 1]) return static_cast<int>(i);
  return -1;
}

}  // namespace game
