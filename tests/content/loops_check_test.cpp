// The loops check scene (content/checks/presentation/effects/loops_check.h) with the presses of its
// input script (tests/data/scripts/loops.input), frame by frame at 60 frames a second: the reveal
// after the "75 %" press, the smoke cleared 2 s after the "Smoke" press, and a belt that never
// holds more than six segments.
#include "content/checks/presentation/effects/loops_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/scenes.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "presentation/tweens/picture_cycles.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"

namespace content {
namespace {

using namespace platform;
using test_support::AlphaOf;

class LoopsCheckTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    RegisterScenes(world());
    world().scenes().LoadScene("LoopsCheck");
    StepFrames(1);
    frame = 1;
  }
  static Transform* Item(const std::string& path) {
    GameObject* go = GameObject::Find("Canvas/" + path);
    EXPECT_NE(go, nullptr) << path;
    return go ? go->transform() : nullptr;
  }
  // Runs to frame `to`, noting the most belt segments seen.
  void RunTo(int to) {
    for (; frame < to; ++frame) {
      StepFrames(1);
      mostSegments = std::max(mostSegments, Item("Belt/Segments")->childCount());
    }
  }
  void Tap(Vector2 canvasPoint) {
    finger.Tap(canvasPoint + Vector2{960, 540});
    frame += 2;
  }

  test_support::Pointer finger;
  int frame = 0;
  int mostSegments = 0;
};

TEST_F(LoopsCheckTest, TheScriptRevealsTheStagesFillsTheGlassAndClearsTheSmoke) {
  RunTo(60);
  EXPECT_EQ(AlphaOf(Item("Gradient/Stage0")), 1);
  EXPECT_EQ(AlphaOf(Item("Glass/Water")), 0);
  Tap(kLoopsButton75);
  RunTo(120);
  EXPECT_NEAR(AlphaOf(Item("Gradient/Stage0")), 0, 1e-4f);
  EXPECT_NEAR(AlphaOf(Item("Gradient/Stage1")), 0.75f, 1e-4f);
  EXPECT_NEAR(AlphaOf(Item("Gradient/Stage2")), 0.5f, 1e-4f);
  EXPECT_EQ(AlphaOf(Item("Glass/Water")), 1);
  EXPECT_NEAR(RectOf(Item("Glass/Water"))->anchoredPosition().y, -0.25f * kLoopsGlassHeight, 1e-3f);

  RunTo(200);
  EXPECT_EQ(AlphaOf(Item("Smoke")), 0);
  Tap(kLoopsButtonSmoke);
  EXPECT_EQ(AlphaOf(Item("Smoke")), 1);
  EXPECT_TRUE(log.Contains("play sound:光魔法"));
  RunTo(300);
  EXPECT_NEAR(AlphaOf(Item("Car")), 0, 1e-4f);
  EXPECT_EQ(AlphaOf(Item("Smoke")), 1);
  EXPECT_FALSE(log.Contains(kLoopsSmokeCleared));
  RunTo(330);
  EXPECT_EQ(log.Count(kLoopsSmokeCleared), 1);
  EXPECT_EQ(AlphaOf(Item("Smoke")), 0);

  RunTo(60 * 30);  // eight belt steps and more: the oldest segment is reused from the seventh
  auto* belt = Item("Belt")->GetComponent<game::UIBGLoopMoveBack>();
  EXPECT_GE(belt->diZuoItemCount, 10);
  EXPECT_EQ(mostSegments, 6);
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
  EXPECT_FALSE(log.Contains(LogLevel::Warning, ""));
}

}  // namespace
}  // namespace content
