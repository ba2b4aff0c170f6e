/*
 * Registers the answering slot and builds a small truck menu for tests: a root with a shown view
 * and the manager, holding one truck and one class view.
 */
#include "tests/support/game/first_game_slot.h"

#include "levels/food_truck/food_truck.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/scene_kit.h"
#include "presentation/views/view_item_display.h"

namespace test_support {

REGISTER_COMPONENT(FirstGameSlot, METHOD(FirstGameEnd))

namespace {

// Reuses a CanvasGroup already on the object but adds a new view each time, so call it once per
// object.
game::ViewItemDisplay* ShownView(platform::GameObject* go) {
  go->GetOrAddComponent<platform::CanvasGroup>();
  auto* view = go->AddComponent<game::ViewItemDisplay>();
  view->HideAtStart = false;
  view->ShowAtStart = true;
  return view;
}

}  // namespace

game::Lv5Class2Manager* BuildTruckMenus(platform::Component* canvas) {
  platform::RectTransform* root = platform::kit::Rect("Menus", canvas, {0, -480}, {1800, 100});
  ShownView(root->gameObject());
  auto* menus = root->gameObject()->AddComponent<game::Lv5Class2Manager>();
  platform::RectTransform* truck = platform::kit::Rect("Truck", root);
  truck->gameObject()->AddComponent<game::CheCtrl>();
  // The array entry is made from the truck's transform, not from its CheCtrl.
  menus->cheCtrlArray.emplace_back(truck->transform());
  menus->class1View = ShownView(platform::kit::Rect("Class1View", root)->gameObject());
  return menus;
}

}  // namespace test_support
