// Component-wise near-equality checks for vectors, with a failure naming the component.
#pragma once

#include <gtest/gtest.h>

#include "platform/base/math.h"

namespace test_support {

inline void ExpectNear(platform::Vector2 got, platform::Vector2 want, float tol = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
}
inline void ExpectNear(platform::Vector3 got, platform::Vector3 want, float tol = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

}  // namespace test_support
