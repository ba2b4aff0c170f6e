/*
 * Checks the math types through their results: angles are turned into quaternions and back or
 * applied to unit vectors, and scalars, colours and text are compared with worked values.
 * Rotations are compared within a small tolerance, since they pass through floating-point
 * trigonometry. Rounding and text cases are compared exactly, because there the tie or the last
 * digit is the point.
 */
#include "platform/base/math.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Math, EulerRoundTripsEachAxisIntoZeroTo360) {
  struct Case {
    Vector3 in, out;
  } cases[] = {
      {{0, 0, 90}, {0, 0, 90}},       {{0, 0, -10}, {0, 0, 350}}, {{0, 0, 350}, {0, 0, 350}},
      {{30, 0, 0}, {30, 0, 0}},       {{0, 45, 0}, {0, 45, 0}},   {{10, 20, 30}, {10, 20, 30}},
      {{0, 0, 720 + 15}, {0, 0, 15}},
  };
  for (const auto& c : cases) {
    Vector3 e = Quaternion::Euler(c.in).EulerAngles();
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(e[i], c.out[i], 1e-3) << c.in.x << "," << c.in.y << "," << c.in.z;
  }
}

TEST(Math, EulerAppliesZThenXThenY) {
  // Turning (1,0,0) by z 90 gives (0,1,0); then x 90 takes it to (0,0,1).
  Vector3 v = Quaternion::Euler(90, 0, 90) * Vector3{1, 0, 0};
  EXPECT_NEAR(v.x, 0, 1e-5);
  EXPECT_NEAR(v.y, 0, 1e-5);
  EXPECT_NEAR(v.z, 1, 1e-5);
}

// The result lies above -180 and up to 180: from 350 to 10 is 20, and a turn of -180 comes back as
// 180.
TEST(Math, DeltaAngleTakesTheShortWayAndHalfTurnIsPositive) {
  EXPECT_FLOAT_EQ(mathf::DeltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(mathf::DeltaAngle(10, 350), -20);
  EXPECT_FLOAT_EQ(mathf::DeltaAngle(0, 180), 180);
  EXPECT_FLOAT_EQ(mathf::DeltaAngle(0, -180), 180);
}

TEST(Math, NormalisingZeroGivesZeroAndRoundingIsHalfToEven) {
  EXPECT_EQ(Vector3().Normalized(), Vector3());
  EXPECT_EQ(mathf::RoundToInt(2.5f), 2);
  EXPECT_EQ(mathf::RoundToInt(3.5f), 4);
}

// The input is clamped to 0..1, then scaled by 255: 0.025 gives 6.375, so 6, and 0.05 gives 12.75,
// so 13.
TEST(Math, ColorBytesRoundToNearest) {
  struct {
    float in;
    int out;
  } cases[] = {{1 / 255.0f, 1}, {0.01f, 3}, {0.025f, 6}, {0.05f, 13}, {-1, 0}, {2, 255}};
  for (auto c : cases) EXPECT_EQ(Color32::ToByte(c.in), c.out) << c.in;
  EXPECT_EQ(Color32::From(Color(0, 0, 0, 1 / 255.0f)).ToColor().a, 1 / 255.0f);
}

TEST(Math, LookAndFromToRotations) {
  Quaternion q = Quaternion::FromToRotation({1, 0, 0}, {0, 1, 0});
  Vector3 v = q * Vector3{1, 0, 0};
  EXPECT_NEAR(v.y, 1, 1e-5);
  // Opposite vectors have a zero cross product, so it yields no axis to turn about.
  Quaternion opposite = Quaternion::FromToRotation({1, 0, 0}, {-1, 0, 0});
  EXPECT_NEAR((opposite * Vector3{1, 0, 0}).x, -1, 1e-5);
  Quaternion look = Quaternion::LookRotation({1, 0, 0});
  Vector3 f = look * Vector3::forward();
  EXPECT_NEAR(f.x, 1, 1e-5);
}

TEST(Math, VectorTextHasTwoDecimalsAndRoomForAnyFloat) {
  EXPECT_EQ(ToString(Vector2{1920, 1080}), "(1920.00, 1080.00)");
  EXPECT_EQ(ToString(Vector2{-0.125f, 2.5f}), "(-0.12, 2.50)");  // halves to even
  // Each number has 39 digits before the point; the intact ending shows that nothing was cut off.
  const std::string huge = ToString(Vector2{-3.4e38f, 3.4e38f});
  EXPECT_EQ(huge.front(), '(');
  EXPECT_EQ(huge.substr(huge.size() - 4), ".00)");
}

}  // namespace
}  // namespace platform
