// The pet shower (levels/small_games/pet_shower.h) in its check scene
// (content/checks/levels/small_games/pet_shower_check.h): which shower step drops which leaf for
// three, four and five leaves (single precision), the fall itself, and a second Play that adds no
// second listeners.
#include "content/checks/levels/small_games/pet_shower_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes.h"
#include "interaction/steps/value_drag_steps.h"
#include "levels/small_games/pet_shower.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/scene_kit.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"

namespace content::pet_shower {
namespace {

using namespace platform;
using game::PetShowerCtrl;
using test_support::GroupAlphaOf;

class PetShowerTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    RegisterScenes(world());
    Load();
  }
  void Load() {
    world().scenes().LoadScene("PetShowerCheck");
    StepFrames(2);  // its start plays the shower
    shower = FindObjectOfType<PetShowerCtrl>();
    shower->finEvent.AddListener([this] { ++finished; });
  }
  // `n` leaves: the scene's four, fewer, or more added on the canvas.
  void UseLeaves(std::size_t n) {
    auto* canvas = FindObjectOfType<Canvas>();
    while (shower->shuYeArray.size() < n) {
      RectTransform* leaf = kit::Rect("Extra", canvas, {300, -200}, {40, 40});
      leaf->gameObject()->AddComponent<CanvasGroup>();
      shower->shuYeArray.emplace_back(leaf->transform());
    }
    shower->shuYeArray.resize(n);
    for (const auto& leaf : shower->shuYeArray) starts.push_back(leaf->localPosition().y);
  }
  bool Fallen(std::size_t k) const {
    return shower->shuYeArray[k]->localPosition().y < starts[k] - 0.5f;
  }

  PetShowerCtrl* shower = nullptr;
  std::vector<float> starts;
  int finished = 0;
};

TEST_F(PetShowerTest, EachLeafFallsAtTheFirstStepPastItsShare) {
  struct Row {
    std::size_t leaves;
    std::vector<int> steps;  // the step at which each leaf falls
  };
  const Row rows[] = {{4, {3, 6, 8, 10}}, {3, {4, 7, 10}}, {5, {3, 5, 7, 8, 10}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.leaves);
    Load();  // a fresh scene
    UseLeaves(row.leaves);
    for (int step = 1; step <= 10; ++step) {
      shower->huaSa->FloatValueAdd();
      StepFrames(2);
      for (std::size_t k = 0; k < row.leaves; ++k)
        EXPECT_EQ(Fallen(k), step >= row.steps[k]) << "leaf " << k << " step " << step;
    }
    starts.clear();
    finished = 0;
  }
}

TEST_F(PetShowerTest, ALeafFallsTwoHundredUnitsInTwoSecondsFadingAtTheEnd) {
  UseLeaves(4);
  for (int step = 0; step < 3; ++step) shower->huaSa->FloatValueAdd();
  const Ref<Transform> leaf = shower->shuYeArray[0];
  Advance(1.45);
  EXPECT_EQ(GroupAlphaOf(leaf), 1);
  EXPECT_GT(leaf->localPosition().y, starts[0] - 200);
  Advance(0.6);
  EXPECT_NEAR(leaf->localPosition().y, starts[0] - 200, 1e-3);
  EXPECT_NEAR(GroupAlphaOf(leaf), 0, 1e-3);
}

TEST_F(PetShowerTest, PlayedTwiceEveryLeafFallsOnceAndTheShowerFinishesOnce) {
  UseLeaves(4);
  shower->Play();  // a second time
  for (int step = 0; step < 10; ++step) {
    shower->huaSa->FloatValueAdd();
    StepFrames(1);
  }
  Advance(3);
  for (std::size_t k = 0; k < 4; ++k)
    EXPECT_NEAR(shower->shuYeArray[k]->localPosition().y, starts[k] - 200, 1e-3) << k;
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(log.Count(kShowerDone), 1);
}

}  // namespace
}  // namespace content::pet_shower
