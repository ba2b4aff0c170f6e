// The rewards demo's committed input script (tests/data/scripts/rewards.input), fed frame by
// frame as the runner feeds it: stars, a coin shower, a praise and both bars at once.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/input_script.h"
#include "content/checks/presentation/effects/rewards.h"
#include "content/scenes.h"
#include "platform/core/world.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "presentation/effects/progress_bars.h"
#include "presentation/effects/text_change_anim.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;

class RewardsScript : public test_support::WorldTest {};

TEST_F(RewardsScript, StarsCoinsWordsAndBars) {
  auto script = app::InputScript::Load(std::filesystem::path(TESTS_SOURCE_DIR) /
                                       "data/scripts/rewards.input");
  ASSERT_TRUE(script) << script.error();
  content::RegisterScenes(world());
  world().scenes().LoadScene("Rewards");
  auto* demo = static_cast<content::RewardsDemo*>(nullptr);
  for (int frame = 1; frame <= 120; ++frame) {
    script->Feed(frame);
    StepFrames(1);
    if (frame == 60) {
      demo = FindObjectOfType<content::RewardsDemo>();
      ASSERT_NE(demo, nullptr);
      EXPECT_EQ(demo->starSlot->childCount(), 3);  // flying into the slot
      EXPECT_TRUE(game::ProgressBar::Instance()->isShowing);
      EXPECT_GT(game::ProgressBar::Instance()->slider->value(), 0.2f);
      EXPECT_TRUE(demo->fillBar->isShowing);
    }
  }
  EXPECT_EQ(demo->coinCount->valueTxt->text(), "9");
  EXPECT_TRUE(log.Contains("play sound:呼啦圈成功"));
  // Both bars fill over 2 s from frames 17 and 19.
  EXPECT_NEAR(game::ProgressBar::Instance()->slider->value(), 103 / 120.0f, 0.02f);
  EXPECT_NEAR(demo->fillBar->display->fill->fillAmount(), 101 / 120.0f, 0.02f);
}

}  // namespace
