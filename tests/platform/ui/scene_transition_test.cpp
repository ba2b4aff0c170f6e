// The plain scene transition: a fade on the main camera, a direct load, the fade clearing.
#include "platform/ui/screen/scene_transition.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/world.h"
#include "platform/ui/screen/camera.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;

// Checks a timed scene change end to end: the old camera is covered, the scene loads, and the new
// camera is uncovered. SetUp registers two scenes whose builders each create a camera and bump a
// shared counter, which shows how often a scene was really built. Tests begin with A active and
// the counter at zero, then step frames and read the cover from whichever camera is main.
class SceneTransitionTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    for (const char* name : {"A", "B"})
      AddScene(name, [name] {
        GameObject::Create(std::string(name) + " Camera")->AddComponent<Camera>();
        ++builds;
      });
    world().scenes().LoadScene("A");
    StepFrames(1);
    builds = 0;
  }
  static float FadeOnMainCamera() {
    auto* fade = Camera::main()->gameObject()->GetComponent<ScreenFade>();
    // A camera without the component reads as 0, so a check for 0 accepts a removed fade as well
    // as a cleared one.
    return fade ? fade->alpha() : 0;
  }
  static std::string Active() { return World::Current().scenes().activeScene()->name(); }
  static inline int builds = 0;
};

TEST_F(SceneTransitionTest, FadesOutLoadsAndFadesIn) {
  SetTimeScale(0);  // real time
  SceneTransition::LoadScene("B", 0.5f);
  EXPECT_TRUE(SceneTransition::running());
  // Half cover after 15 frames puts the full 0.5 s near frame 30, so the 16 frames below end just
  // past the load.
  StepFrames(15);
  EXPECT_NEAR(FadeOnMainCamera(), 0.5f, 0.05f);
  EXPECT_EQ(Active(), "A");
  StepFrames(16);
  EXPECT_EQ(Active(), "B");
  EXPECT_GT(FadeOnMainCamera(), 0.9f) << "the new scene's camera starts covered";
  Advance(0.6);
  EXPECT_FALSE(SceneTransition::running());
  EXPECT_EQ(FadeOnMainCamera(), 0.f);
  EXPECT_EQ(builds, 1);
}

TEST_F(SceneTransitionTest, ARequestWhileRunningIsIgnored) {
  SceneTransition::LoadScene("B");
  StepFrames(2);
  SceneTransition::LoadScene("A");
  Advance(1);
  EXPECT_EQ(Active(), "B");
  EXPECT_EQ(builds, 1);
  EXPECT_TRUE(log.Contains("ignored"));
}

TEST_F(SceneTransitionTest, UnknownScenesAreLogged) {
  SceneTransition::LoadScene("Nowhere");
  EXPECT_FALSE(SceneTransition::running());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no scene named 'Nowhere'"));
  Advance(1);
  EXPECT_EQ(Active(), "A");
}

}  // namespace
