// The spray paint in the food truck level (content/game/food_truck_scene.h): the kept truck's
// colour slot starts it as its first fitting, and its canvas has a brush for every colour the slot
// shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes.h"
#include "interaction/canvas/colouring_canvas.h"
#include "interaction/drag/drag_item.h"
#include "levels/food_truck/food_truck.h"
#include "levels/food_truck/pen_se_game.h"
#include "levels/food_truck/she_bei_display.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "tests/support/platform/test_world.h"

namespace content {
namespace {

using namespace platform;

// Loads the level and checks how the scene wires its spray paint, without playing it. The paint
// game, the truck and the colour slot must refer to the same objects, and the brush list must
// match the slot's children by name and order.
class FoodTruckPaintTest : public test_support::WorldTest {};

TEST_F(FoodTruckPaintTest, TheColourSlotStartsThePaintWithABrushPerColour) {
  RegisterScenes(world());
  world().scenes().LoadScene("Lv3");
  StepFrames(2);
  auto* menus = FindObjectOfType<game::Lv5Class2Manager>();
  ASSERT_NE(menus, nullptr);
  ASSERT_TRUE(menus->cheCtrl);
  game::Lv5PenSeGame* paint = menus->penSeGame.get();
  ASSERT_NE(paint, nullptr);
  // The game must paint the very objects the served truck shows. References to another truck's
  // would leave this one unchanged.
  EXPECT_EQ(paint->yanSeParent.get(), menus->cheCtrl->yanSeParent.get());
  EXPECT_EQ(paint->imageChange.get(), menus->cheCtrl->yanSe.get());
  EXPECT_TRUE(paint->huaShua);
  EXPECT_TRUE(paint->gongJuView);

  auto* slot = paint->yanSeParent->GetComponent<game::SheBeiDisplay2>();
  ASSERT_NE(slot, nullptr);
  EXPECT_TRUE(slot->firstWithHandle);
  // The slot finds its first game through this object and the component name below, so both must
  // point at the paint.
  EXPECT_EQ(slot->firstGameGO.get(), paint->gameObject());
  EXPECT_EQ(slot->componentName, "Lv5PenSeGame");

  std::vector<std::string> variants;
  for (Transform* child : paint->yanSeParent->children())
    variants.push_back(child->gameObject()->name());
  // With no variants, two empty brush lists would pass the comparisons below and prove nothing.
  ASSERT_FALSE(variants.empty());
  EXPECT_EQ(paint->imageChange->brushNameArray, variants);
  EXPECT_EQ(paint->imageChange->brushSpriteArray.size(), variants.size());
  EXPECT_EQ(paint->imageChange->dragItem.get(), paint->huaShua.get());
}

}  // namespace
}  // namespace content
