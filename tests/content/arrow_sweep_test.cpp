// The arrow-sweep templates and check scene
// (content/checks/interaction/controls/arrow_sweep_check.h), swept with a finger.
#include "content/checks/interaction/controls/arrow_sweep_check.h"

#include <gtest/gtest.h>

#include <string>

#include "content/scenes.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/text.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/test_world.h"

namespace content {
namespace {

using namespace platform;
using game::ArrowOrbitBtn;
using test_support::ScreenPointOf;

class ArrowSweepContentTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    RegisterScenes(world());
    world().scenes().LoadScene("ArrowSweepCheck");
    StepFrames(2);
    check = FindObjectOfType<ArrowSweepCheck>();
    ASSERT_NE(check, nullptr);
    Advance(0.6);  // shown
  }
  // Presses off the arrows, passes over each in turn, lets go.
  void Sweep(const ArrowOrbitBtn* g) {
    finger.Press({960, 100});
    for (const auto& arrow : g->btns) finger.MoveTo(ScreenPointOf(RectOf(arrow.get())), 2);
    finger.Release();
  }

  ArrowSweepCheck* check = nullptr;
  test_support::Pointer finger;
};

TEST_F(ArrowSweepContentTest, TheRowOfTheCheckSceneFinishesWhenSwept) {
  ASSERT_TRUE(check->gesture);
  ArrowOrbitBtn* g = check->gesture.get();
  EXPECT_EQ(g->btns.size(), 4u);
  EXPECT_EQ(g->transform()->parent(), check->transform());
  Sweep(g);
  EXPECT_EQ(log.Count(ArrowSweepCheck::kFinishedLog), 1);
  EXPECT_EQ(check->status->text(), "Done!");
  Advance(0.6);
  EXPECT_FALSE(check->gesture);  // destroyed after its fade
}

TEST_F(ArrowSweepContentTest, TheRingTurnsClockwiseFromTheTop) {
  ArrowOrbitBtn* ring = ArrowOrbitBtn::CreateRound({0, 0, 0}, check->transform());
  ASSERT_NE(ring, nullptr);
  int finished = 0;
  ring->finishEvent.AddListener([&] { ++finished; });
  ring->Play();
  StepFrames(1);
  ASSERT_EQ(ring->btns.size(), 8u);
  const Vector2 top = ScreenPointOf(RectOf(ring->btns[0].get()));
  const Vector2 next = ScreenPointOf(RectOf(ring->btns[1].get()));
  EXPECT_GT(top.y, next.y);  // the first on top, the second to its right
  EXPECT_GT(next.x, top.x);
  Advance(0.6);
  check->gesture->finishEvent.RemoveAllListeners();
  Destroy(check->gesture->gameObject());  // only the ring on screen
  Sweep(ring);
  EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace content
