// The carry check scene (content/checks/interaction/carry/carry_check.h) fed its committed input
// script (tests/data/scripts/carry_check.input) frame by frame, as the runner feeds it: the carry
// step's state mid-carry, the fruit delivered and the step passed on, then the slot alphas of the
// shelf and the crate after two boxes moved.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "app/input_script.h"
#include "content/checks/interaction/carry/carry_check.h"
#include "content/scenes.h"
#include "interaction/carry/inventory.h"
#include "interaction/carry/item_carry.h"
#include "interaction/steps/interactive_sequence.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas_group.h"
#include "presentation/tweens/tween_anims.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;
using test_support::GroupAlphaOf;

class CarryCheckScript : public test_support::WorldTest {
 protected:
  void SetUp() override {
    auto loaded = app::InputScript::Load(std::filesystem::path(TESTS_SOURCE_DIR) /
                                         "data/scripts/carry_check.input");
    ASSERT_TRUE(loaded) << loaded.error();
    script.emplace(std::move(*loaded));
    content::RegisterScenes(world());
    world().scenes().LoadScene("CarryCheck");
  }
  void PlayTo(int last) {
    for (; frame <= last; ++frame) {
      script->Feed(frame);
      StepFrames(1);
    }
  }
  template <class T>
  static T* Find(const char* path) {
    GameObject* go = GameObject::Find(path);
    return go ? go->GetComponent<T>() : nullptr;
  }
  static std::vector<float> Alphas(const game::ItemInventory* inventory) {
    std::vector<float> out;
    for (const Ref<Transform>& slot : inventory->displayArray) out.push_back(GroupAlphaOf(slot));
    return out;
  }

  std::optional<app::InputScript> script;
  int frame = 1;
};

TEST_F(CarryCheckScript, ThreeFruitsInOnePressThenTwoBoxesFromShelfToCrate) {
  PlayTo(3);  // loaded and started
  auto* carry = Find<game::ItemCarry>("Canvas/Carry/LeftHandHome/LeftHand");
  auto* shelf = Find<game::ItemInventory>("Canvas/Stock/Shelf");
  auto* crate = Find<game::ItemInventory2>("Canvas/Stock/Crate");
  ASSERT_TRUE(carry && shelf && crate);
  EXPECT_EQ(Alphas(shelf), (std::vector<float>{1, 1, 1, 0}));  // 6 of 8: 0.75
  EXPECT_EQ(Alphas(crate), (std::vector<float>{0, 0, 0, 0}));

  PlayTo(96);  // the second fruit in hand, on its way to the basket
  EXPECT_EQ(carry->currentStep, 2);
  ASSERT_TRUE(carry->goods);
  EXPECT_EQ(carry->goods->gameObject()->name(), "Good1");
  EXPECT_TRUE(carry->InventoryGO->GetComponent<game::UIScaleAnim>()->isPlaying);

  PlayTo(200);  // let go at 195: all three delivered, the sequence finished
  EXPECT_EQ(log.Count("PickUp"), 3);
  for (const Ref<GameObject>& good : carry->goodsList) EXPECT_FALSE(good);
  EXPECT_TRUE(carry->Manager()->isFinish);

  PlayTo(330);
  EXPECT_EQ(shelf->itemCount, 4);
  EXPECT_EQ(crate->itemCount, 2);
  EXPECT_EQ(Alphas(shelf), (std::vector<float>{1, 1, 0, 0}));
  EXPECT_EQ(Alphas(crate), (std::vector<float>{1, 1, 0, 0}));
}

}  // namespace
