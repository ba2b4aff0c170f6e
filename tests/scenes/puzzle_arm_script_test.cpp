// The puzzle check's arm script (tests/data/scripts/puzzle_arm.input) fed frame by frame as the
// runner feeds it: the pulled block is turned twice to the right, scaled one step up and put
// down on the start area; the plank dropped on empty space and the one dropped on the trash can
// are both gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/input_script.h"
#include "content/checks/interaction/controls/puzzle_check.h"
#include "content/scenes.h"
#include "interaction/puzzle/operating_arm.h"
#include "interaction/puzzle/puzzle.h"
#include "platform/core/world.h"
#include "tests/support/platform/test_world.h"

namespace content {
namespace {

using namespace platform;

class PuzzleCheckScript : public test_support::WorldTest {
 protected:
  void SetUp() override {
    auto loaded = app::InputScript::Load(std::filesystem::path(TESTS_SOURCE_DIR) /
                                         "data/scripts/puzzle_arm.input");
    ASSERT_TRUE(loaded) << loaded.error();
    script = std::move(*loaded);
    RegisterScenes(world());
    world().scenes().LoadScene("PuzzleCheck");
  }
  void PlayTo(long long last) {
    for (; frame <= last; ++frame) {
      script.Feed(frame);
      StepFrames(1);
    }
  }
  std::vector<game::PuzzleItem*> Placed() const { return game::PuzzleCtrl::Instance()->Pieces(); }

  app::InputScript script;
  long long frame = 1;
};

TEST_F(PuzzleCheckScript, TheTurnedBlockStaysAndBothPlanksGo) {
  PlayTo(140);  // the block held, turned and scaled, the controls back
  auto* arm = FindObjectOfType<game::OperatingArmCtrl>();
  ASSERT_TRUE(arm->isActive);
  EXPECT_FALSE(arm->isDraging);
  EXPECT_NEAR(arm->content->localEulerAngles().z, 300, 1e-3);
  ASSERT_TRUE(arm->dragItem);
  EXPECT_NEAR(arm->dragItem->scaleValue, 0.6f, 1e-5);
  EXPECT_TRUE(arm->dragItem->isFirm) << "it touches the start area";

  PlayTo(360);
  EXPECT_FALSE(arm->isActive);
  const auto pieces = Placed();
  ASSERT_EQ(pieces.size(), 1u);
  const game::PuzzleItem* block = pieces[0];
  EXPECT_EQ(block->key, "Block");
  EXPECT_TRUE(block->isFirm);
  EXPECT_NEAR(block->transform()->eulerAngles().z, 300, 1e-3);
  EXPECT_NEAR(block->scaleValue, 0.6f, 1e-5);
  const float s = block->scaleMin + (block->scaleMax - block->scaleMin) * 0.6f;
  EXPECT_NEAR(block->transform()->localScale().x, s, 1e-4);
  EXPECT_FALSE(log.Contains("no piece held"));
}

}  // namespace
}  // namespace content
