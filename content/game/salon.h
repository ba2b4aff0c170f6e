// The dress-up salon scene "Salon": the salon model (content/kits/dressup/dress_up_kit.h)
// with its menus: the categories Hair, Shoe, Dress, Top in a vertical list, each type's item
// buttons with a "Clear" in the item list, the hide-all area, the button that brings the categories
// back and the finish button, shown once Hair, Shoe and Dress each changed. The outfit is stored
// when the salon finishes and loaded when the scene starts.
//
//   bash scripts/run.sh --headless --scene Salon --data-dir=<new folder>
//     --input tests/data/scripts/salon.input --screenshot 240:ready.png
//   bash scripts/run.sh --headless --scene Salon --data-dir=<same folder> --screenshot 30:again.png
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/base/math.h"

namespace platform {
class Button;
class Component;
class GameObject;
class Transform;
}  // namespace platform

namespace game {
class DressUpDataItem;
class SampleScrollView2;
class ViewItemDisplay;
}  // namespace game

namespace content {

// Canvas units: the category column, the item column, their first row and the row pitch; the
// hide-all area, the menu button and the finish button.
inline constexpr float kSalonCategoryX = 150;
inline constexpr float kSalonItemX = 450;
inline constexpr float kSalonTop = 250;
inline constexpr float kSalonRow = 120;
inline constexpr platform::Vector2 kSalonHideAll{150, -300};
inline constexpr platform::Vector2 kSalonMenu{150, -420};
inline constexpr platform::Vector2 kSalonFinish{700, -380};

void BuildSalon();

// The menus of a salon scene, for either controller on the object `model`: the category buttons
// in a vertical list (the view "Categories"), each type's item buttons in the item list
// ("Items", hidden until a category opens), the hide-all area and the menu button.
struct SalonMenus {
  game::ViewItemDisplay* categories = nullptr;
  game::SampleScrollView2* items = nullptr;
  std::vector<game::DressUpDataItem*> categoryButtons, itemButtons;
  platform::Transform* hideAll = nullptr;
  game::ViewItemDisplay* menuView = nullptr;
  platform::Button* menu = nullptr;
};
using SalonItems = std::vector<std::pair<std::string, std::vector<std::string>>>;
SalonMenus BuildSalonMenus(platform::Component* canvas, platform::GameObject* model,
                           const std::vector<std::string>& types, const SalonItems& items);

// The controller's menu fields set from `menus`.
template <class Controller>
void UseSalonMenus(Controller* c, const SalonMenus& menus) {
  c->Class1View = menus.categories;
  c->class2View = menus.items;
  for (game::DressUpDataItem* button : menus.categoryButtons) c->class1DataList.push_back(button);
  for (game::DressUpDataItem* button : menus.itemButtons) c->class2DataList.push_back(button);
  c->classAllHideBtn = menus.hideAll;
  c->class1ShowBtnView = menus.menuView;
  c->class1ShowBtn = menus.menu;
}

}  // namespace content
