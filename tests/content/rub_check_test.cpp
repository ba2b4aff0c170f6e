// The rub check scene (content/checks/interaction/canvas/rub_check.h), rubbed with a finger: the
// shared bar fills from 0 to 1 and hides 0.2 s after the full call, the sponge goes home and
// finishes once.
#include "content/checks/interaction/canvas/rub_check.h"

#include <gtest/gtest.h>

#include "content/scenes.h"
#include "interaction/drag/drag_item.h"
#include "interaction/drag/item_action_trigger.h"
#include "platform/core/world.h"
#include "platform/ui/controls/slider.h"
#include "presentation/effects/progress_bars.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/test_world.h"

namespace content {
namespace {

using namespace platform;

using test_support::kFrame;

class RubCheckSceneTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    RegisterScenes(world());
    world().scenes().LoadScene("RubCheck");
    StepFrames(2, kFrame);
  }
};

TEST_F(RubCheckSceneTest, RubbingFillsTheSharedBarAndTheSpongeFinishesOnce) {
  auto* sponge = FindObjectOfType<game::DragItem>();
  auto* dirt = FindObjectOfType<RubCheckDirt>();
  game::ProgressBar* bar = game::ProgressBar::Instance();
  ASSERT_TRUE(sponge && dirt && bar);
  EXPECT_EQ(dirt->progressBar.get(), bar);
  int finished = 0;
  sponge->finEvent.AddListener([&] { ++finished; });
  const Vector3 home = sponge->transform()->position();

  const Vector2 centre = kRubCheckHubcap + Vector2{960, 540};
  test_support::Pointer finger{test_support::Pointer::Mode::Touch, 0, kFrame};
  finger.Press(kRubCheckSponge + Vector2{960, 540});
  finger.MoveTo(centre, 10);
  EXPECT_TRUE(bar->isShowing);
  float shown = bar->slider->value();
  int frames = 0;
  for (; !sponge->itemActionTrigger->targetTrans.empty() && frames < 600; ++frames) {
    finger.MoveTo(centre + Vector2{frames % 2 ? 30.0f : -30.0f, 0}, 1);
    EXPECT_GE(bar->slider->value(), shown);  // it only grows
    shown = bar->slider->value();
  }
  ASSERT_TRUE(sponge->itemActionTrigger->targetTrans.empty()) << "never filled";
  EXPECT_GE(dirt->value, 1);
  EXPECT_GT(frames, 3 * 60);  // some 3.5 s of rubbing
  EXPECT_EQ(finished, 1);     // the full call sent it home
  EXPECT_FALSE(sponge->isPickUp);

  StepFrames(10, kFrame);  // 1/6 s: the bar not hidden yet
  EXPECT_TRUE(bar->isShowing);
  StepFrames(4, kFrame);
  EXPECT_FALSE(bar->isShowing);
  EXPECT_FLOAT_EQ(bar->slider->value(), 1);
  finger.Release();
  StepFrames(30, kFrame);
  EXPECT_NEAR(Vector3::Distance(sponge->transform()->position(), home), 0, 1e-4f);
  EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace content
