/*
 * Pins down the numeric edge cases of the vector helpers: rounding to integer points, distance to
 * a segment, projection, conversion between two and three dimensions, nearest transform and region
 * lookup. Most cases work on plain values with expected results small enough to check by hand.
 * Where a helper has several overloads or a flag, the same case goes through each form and the
 * answers must agree. The nearest-transform case alone builds game objects, so it runs on a world
 * fixture.
 */
#include "foundation/utilities/vector_tools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <unordered_set>

#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "tests/support/platform/test_world.h"

namespace game {
namespace {

TEST(PointTest, RoundsHalvesToEvenAndMeasuresInIntegers) {
  EXPECT_EQ(Point(2.5f, 3.5f), Point(2, 4));
  // -2.5 goes to the even neighbour -2, not -3, and -0.5 goes to 0.
  EXPECT_EQ(Point(-2.5, -0.5), Point(-2, 0));
  EXPECT_EQ(Point(1.49f, 1.51f), Point(1, 2));
  // Neither value fits an int, and a plain cast of either would be undefined in C++. NaN must give
  // 0 and a too-large value must stop at the int maximum.
  EXPECT_EQ(Point(std::nan(""), 1e30), Point(0, std::numeric_limits<int>::max()));
  EXPECT_EQ(Point::Distance2(Point(0, 0), Point(3, 4)), 25.0f);
  // The gap is 140000, whose square is 19,600,000,000, far above the int maximum of 2,147,483,647.
  EXPECT_EQ(Point::Distance2(Point(-70000, 0), Point(70000, 0)), 1.96e10f);  // no int overflow
  Point p(3, 4);
  EXPECT_TRUE(p.Equals(Point(1, 2), Point(1, 2)));  // the receiver plays no part
  EXPECT_FALSE(p.Equals(Point(3, 4), Point(4, 3)));
  EXPECT_EQ(p.Copy(), p);
  // The hash is x * 10000 + y: 12 * 10000 + 34 = 120034. With x = 1000000 the product is 10^10,
  // which no longer fits an int.
  EXPECT_EQ(Point(12, 34).GetHashCode(), 120034);
  (void)Point(1000000, 7).GetHashCode();  // wraps, no overflow trap
  // The repeated (1, 2) collapses, while (2, 1) stays apart because the order of the coordinates
  // matters to equality.
  std::unordered_set<Point> set{Point(1, 2), Point(1, 2), Point(2, 1)};
  EXPECT_EQ(set.size(), 2u);
}

TEST(PointToLine, DiagonalSegmentBeforeOnBesideAndAfter) {
  // The segment (1, 1)-(5, 5); distances are exact in these cases.
  const float r2 = std::sqrt(2.0f);
  // One probe point with its expected distance to the segment; `where` labels a failure.
  struct Case {
    const char* where;
    float x, y;
    float distance;
  };
  // The last row separates a segment from an endless line: (5, 7) is 2 away from B, but only
  // sqrt(2) from the line y = x.
  for (const Case& k : std::vector<Case>{{"before A, on the line", -1, -1, 2 * r2},
                                         {"before A, off the line", 0, 2, r2},
                                         {"at A", 1, 1, 0},
                                         {"on, the middle", 3, 3, 0},
                                         {"on, near B", 4.9f, 4.9f, 0},
                                         {"beside, above", 2, 4, r2},
                                         {"beside, below", 4, 2, r2},
                                         {"at B", 5, 5, 0},
                                         {"after B, on the line", 7, 7, 2 * r2},
                                         {"after B, off the line", 5, 7, 2}}) {
    float d = MathVector2::pointToLine(1, 1, 5, 5, k.x, k.y);
    EXPECT_TRUE(std::isfinite(d)) << k.where;
    EXPECT_NEAR(d, k.distance, 1e-5) << k.where;
    EXPECT_FLOAT_EQ(
        MathVector2::PointToLineDistanceSegment(Vector2(k.x, k.y), Vector2(1, 1), Vector2(5, 5)),
        d);
    // The z values 9, -3 and 0 differ on purpose: the result must still equal the flat distance,
    // so z is ignored.
    EXPECT_FLOAT_EQ(MathVector3::PointToLineDistanceSegment(Vector3(k.x, k.y, 9), Vector3(1, 1, -3),
                                                            Vector3(5, 5, 0)),
                    d);
  }
  EXPECT_NEAR(MathVector2::pointToLine(0, 0, 10, 0, 5, 1), 1, 1e-6);
  EXPECT_NEAR(MathVector2::pointToLine(0, 0, 10, 0, 12, 0), 2, 1e-6);
  // Both ends coincide, so the answer is the plain distance to that end: offsets 3 and 4 give 5.
  EXPECT_NEAR(MathVector2::pointToLine(2, 2, 2, 2, 5, 6), 5, 1e-6);  // a degenerate segment
  EXPECT_NEAR(MathVector2::PointToLineDistanceSegment(Point(5, 1), Point(0, 0), Point(10, 0)), 1,
              1e-6);
}

TEST(PointToLine, PointsOnAnAwkwardSegmentAreZeroNeverNaN) {
  // Heron's product of a flat triangle rounds to a tiny value of either sign.
  const float x1 = 0.1f, y1 = 0.3f, x2 = 7.7f, y2 = 9.9f;
  for (int i = 1; i < 1000; ++i) {
    float t = i / 1000.0f;
    float x = x1 + (x2 - x1) * t, y = y1 + (y2 - y1) * t;
    float d = MathVector2::pointToLine(x1, y1, x2, y2, x, y);
    // The square root of a slightly negative product would be NaN, so finiteness is asserted
    // before size.
    ASSERT_TRUE(std::isfinite(d)) << t;
    EXPECT_LT(d, 1e-5) << t;
  }
  // Exactly collinear pixel points too.
  for (int i = 1; i < 100; ++i) {
    float d =
        MathVector2::PointToLineDistanceSegment(Point(3 * i, 7 * i), Point(0, 0), Point(300, 700));
    ASSERT_TRUE(std::isfinite(d)) << i;
    // Coordinates reach 693 here, where neighbouring floats lie about 6e-5 apart, hence a wider
    // tolerance than the 1e-5 above.
    EXPECT_LT(d, 1e-4) << i;
  }
  EXPECT_NEAR(MathVector2::lineSpace(0, 0, 3, 4), 5, 1e-6);
}

TEST(Projection, OnTheLineAndOnTheSegment) {
  using platform::Vector3;
  Vector3 a{0, 0, 0}, b{4, 0, 0};
  EXPECT_EQ(MathVector3::ProjectionOnStraightLine({1, 3, 0}, a, b), Vector3(1, 0, 0));
  // The foot at x = 9 lies past b and is kept, since a straight line has no ends; the segment
  // version below clamps to b.
  EXPECT_EQ(MathVector3::ProjectionOnStraightLine({9, -3, 0}, a, b), Vector3(9, 0, 0));
  EXPECT_EQ(MathVector3::ProjectionOnStraightLine({1, 3, 0}, a, a), a);  // no line: lineP1
  EXPECT_EQ(MathVector3::ProjectionOnLineSegment({1, 3, 0}, a, b), Vector3(1, 0, 0));
  EXPECT_EQ(MathVector3::ProjectionOnLineSegment({9, 3, 0}, a, b), b);   // beyond B
  EXPECT_EQ(MathVector3::ProjectionOnLineSegment({-1, 3, 0}, a, b), a);  // before A
  EXPECT_EQ(MathVector3::ProjectionOnLineSegment({8, 1, 0}, a, b), b);   // one length from A
  EXPECT_EQ(MathVector3::ProjectionOnLineSegment({1, 1, 0}, b, b), b);   // degenerate
}

TEST(VectorConversions, TwoAndThreeDimensions) {
  using platform::Vector2;
  using platform::Vector3;
  EXPECT_EQ(MethodExtensionForVector::ToV2(Vector3(1, 2, 3)), Vector2(1, 2));
  EXPECT_EQ(MethodExtensionForVector::ToV3(Vector2(1, 2)), Vector3(1, 2, 0));
  EXPECT_EQ(VectorTools::GetV3({5, 6}), Vector3(5, 6, 0));
  std::vector<Vector3> v3{{1, 2, 3}, {4, 5, 6}};
  EXPECT_EQ(VectorTools::ToV2(v3), (std::vector<Vector2>{{1, 2}, {4, 5}}));
  std::vector<Vector2> v2{{1, 2}};
  EXPECT_EQ(VectorTools::ToV3(v2), (std::vector<Vector3>{{1, 2, 0}}));
}

class ClosestTran : public test_support::WorldTest {};

TEST_F(ClosestTran, NearestAmongElementsWithACollider) {
  using platform::Vector3;
  Transform* self = Make("Self")->transform();
  // Makes a named object at a position, with a box collider only on request, and returns its
  // transform.
  auto place = [&](const char* name, Vector3 at, bool collider) {
    platform::GameObject* go = Make(name);
    go->transform()->SetPosition(at);
    if (collider) go->AddComponent<platform::BoxCollider2D>();
    return go->transform();
  };
  Transform* bare = place("bare", {0.5f, 0, 0}, false);  // nearest, but no collider
  Transform* east = place("east", {2, 0, 0}, true);
  Transform* north = place("north", {0, 2, 0}, true);
  Transform* far = place("far", {0, 0, 9}, true);
  far->GetComponent<platform::Collider2D>()->SetEnabled(false);  // disabled still counts
  // Starts with a null entry, which the search must skip. East and north are both 2 away, so list
  // order decides between them.
  std::vector<platform::Ref<Transform>> list{nullptr, bare, far, east, north};
  EXPECT_EQ(VectorTools::GetClosestTran(self, list), east);  // the earlier on a tie
  std::vector<Transform*> reversed{north, east, far};
  EXPECT_EQ(VectorTools::GetClosestTran(self, reversed), north);
  std::vector<Transform*> onlyFar{bare, far};
  // The collider outranks distance: far wins at 9 although bare is only 0.5 away.
  EXPECT_EQ(VectorTools::GetClosestTran(self, onlyFar), far);
  std::vector<Transform*> none{bare};
  EXPECT_EQ(VectorTools::GetClosestTran(self, none), nullptr);
  EXPECT_EQ(VectorTools::GetClosestTran(nullptr, reversed), nullptr);
}

TEST(RegionIndex, FirstRegionHoldingTheValue) {
  // Each region includes its lower bound and excludes its upper one. The repeated 20 makes region
  // 2 empty, so the value 20 falls in region 3, and 30 is already outside and gives -1.
  std::vector<float> bounds{0, 10, 20, 20, 30};
  struct Case {
    float value;
    int index;
  };
  for (Case k :
       std::vector<Case>{{-1, -1}, {0, 0}, {9.99f, 0}, {10, 1}, {20, 3}, {29, 3}, {30, -1}}) {
    // Both settings of the flag must give the same index for these ascending bounds.
    EXPECT_EQ(MathTools::GetRegionIndex(bounds, k.value, false), k.index) << k.value;
    EXPECT_EQ(MathTools::GetRegionIndex(bounds, k.value, true), k.index) << k.value;
  }
  EXPECT_EQ(MathTools::GetRegionIndex({}, 1), -1);
}

}  // namespace
}  // namespace game
