// The skeleton panel of the effects check (content/checks/platform/effects_check.h): the walker
// crosses the panel and back on its 8 s round, its legs swinging while it walks, its right arm
// raised and waving all the while, and the round ends where it began.
#include <gtest/gtest.h>

#include <cmath>

#include "content/scenes.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/scene2d/skeleton.h"
#include "tests/support/platform/test_world.h"

namespace content {
namespace {

using namespace platform;

class EffectsCheckSkeletonTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    RegisterScenes(world());
    world().scenes().LoadScene("EffectsCheck");
    StepFrames(1);
  }
  static Transform* Part(const std::string& path) {
    GameObject* go = GameObject::Find("Canvas/Skeleton/Walker/" + path);
    EXPECT_NE(go, nullptr) << path;
    return go->transform();
  }
  // Degrees in (-180, 180].
  static float Angle(Transform* t) {
    const float z = t->localEulerAngles().z;
    return z > 180 ? z - 360 : z;
  }
};

TEST_F(EffectsCheckSkeletonTest, TheWalkerCrossesAndComesBackSwingingAndWaving) {
  Transform* figure = Part("Figure");
  Transform* leg = Part("Figure/Bob/LegL");
  Transform* arm = Part("Figure/Bob/Body/ArmR");
  const float start = figure->localPosition().x;
  float right = start, widestStep = 0, lowestWave = 180, highestWave = 0;
  for (int frame = 0; frame < 8 * 60; ++frame) {
    StepFrames(1);
    right = std::max(right, figure->localPosition().x);
    widestStep = std::max(widestStep, std::abs(Angle(leg)));
    lowestWave = std::min(lowestWave, Angle(arm));
    highestWave = std::max(highestWave, Angle(arm));
  }
  EXPECT_GT(right - start, 400) << "across the panel";
  EXPECT_NEAR(figure->localPosition().x, start, 5) << "and back";
  EXPECT_GT(widestStep, 20);
  EXPECT_GT(lowestWave, 100) << "the arm stays up";
  EXPECT_GT(highestWave - lowestWave, 30) << "and waves";
  EXPECT_TRUE(SkeletonUnder(*figure->parent()->gameObject(), false)->isPlaying());
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "SkeletonAnimation"));
}

}  // namespace
}  // namespace content
