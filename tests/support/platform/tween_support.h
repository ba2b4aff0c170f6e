// Helpers for tween tests: a world with binary-exact frame steps, objects to tween, angle checks.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/tween/tween.h"
#include "platform/tween/tween_shortcuts.h"
#include "tests/support/platform/test_world.h"

namespace test_support {

class TweenTest : public WorldTest {
 protected:
  // A quarter second per frame: sums stay exact, so progress lands on exact fractions.
  static constexpr double kStep = 0.25;

  // A fresh object's transform, under `parent` when given.
  platform::Transform* Thing(const std::string& name = "Thing",
                             platform::Transform* parent = nullptr) {
    return platform::GameObject::Create(name, parent)->transform();
  }
  void Frames(int n = 1, double dt = kStep) { StepFrames(n, dt); }
};

// Two angles in degrees that name the same direction.
inline ::testing::AssertionResult SameAngle(float a, float b, float eps = 1e-3f) {
  float d = std::fmod(std::fabs(a - b), 360.0f);
  if (std::fmin(d, 360.0f - d) <= eps) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " and " << b << " differ by " << d << " degrees";
}

inline ::testing::AssertionResult Near(platform::Vector3 a, platform::Vector3 b,
                                       float eps = 1e-4f) {
  if ((a - b).Magnitude() <= eps) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                       << b.x << ", " << b.y << ", " << b.z << ")";
}

}  // namespace test_support
