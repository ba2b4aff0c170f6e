// Equipment slots on a small fixture: what a slot takes before its first frame. Fittings, the
// chain and the first-install handshake are played on the scene "Lv3"
// (tests/content/food_truck_fitting_test.cpp).
#include "levels/food_truck/she_bei_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interaction/drag/drag_item.h"
#include "interaction/drag/item_action_trigger.h"
#include "levels/food_truck/food_truck.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "tests/support/platform/test_world.h"

namespace {

using namespace platform;

class SheBeiDisplayTest : public test_support::WorldTest {
 protected:
  // A category "招牌" of three drag items, the middle one without a drop detector, and a slot
  // of kind `Slot` named like it.
  template <class Slot>
  Slot* Fixture() {
    return Build([&] {
      GameObject* panel = Make("Panel");
      auto* menus = panel->AddComponent<game::Lv5Class2Manager>();
      GameObject* parent = Make("招牌", panel);
      for (int i = 0; i < 3; ++i) {
        auto* item = Make("招牌_" + std::to_string(i + 2), parent)->AddComponent<game::DragItem>();
        if (i != 1) item->AddActionTrigger();
        items.emplace_back(item);
      }
      menus->dragItemParentArray.emplace_back(parent->transform());
      GameObject* slot = Make("招牌");
      outline = Make("XuXian");
      auto* s = slot->AddComponent<Slot>();
      s->xuXian = outline;
      return s;
    });
  }

  std::vector<Ref<game::DragItem>> items;
  GameObject* outline = nullptr;
};

TEST_F(SheBeiDisplayTest, ASlotAimsItsItemsAtItselfAndLogsOneThatCannotBeAimed) {
  auto* slot = Fixture<game::SheBeiDisplay>();
  StepFrames(1);
  EXPECT_EQ(log.Count("SheBeiDisplay 招牌"), 1);
  for (int i : {0, 2}) {
    const auto& targets = items[i]->GetItemActionTrigger()->targetTrans;
    ASSERT_EQ(targets.size(), 1u) << i;
    EXPECT_EQ(targets[0].get(), slot->transform());
  }
  EXPECT_EQ(slot->dragItems.size(), 2u);
  EXPECT_FALSE(outline->activeSelf());
  // The items after the failing one still show the outline while held.
  items[2]->ChildActionStartEvent.Invoke();
  EXPECT_TRUE(outline->activeSelf());
  items[2]->ChildActionStopEvent.Invoke();
  EXPECT_FALSE(outline->activeSelf());
}

TEST_F(SheBeiDisplayTest, TheColourSlotSkipsAnItemItCannotAimWithoutALogLine) {
  auto* slot = Fixture<game::SheBeiDisplay2>();
  StepFrames(1);
  EXPECT_EQ(log.Count("SheBeiDisplay 招牌"), 0);
  EXPECT_EQ(items[2]->GetItemActionTrigger()->targetTrans[0].get(), slot->transform());
}

TEST_F(SheBeiDisplayTest, OnlyAChainSlotWithANextSlotTakesItems) {
  game::SheBeiDisplay3* last = Fixture<game::SheBeiDisplay3>();
  StepFrames(1);
  EXPECT_TRUE(last->dragItems.empty());
  EXPECT_TRUE(items[0]->GetItemActionTrigger()->targetTrans.empty());
}

}  // namespace
