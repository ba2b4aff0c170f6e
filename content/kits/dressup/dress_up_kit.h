// The placeholder dress-up model the salon scenes share: a body with four worn-part parents
// ("P_Hair", "P_Shoe", "P_Dress", "P_Top", each a canvas group) under a root carrying the
// controller. Worn parts: Hair h1 (shown), h2 and "clear" (bald); Shoe s1; Dress d1; Top t1
// (shown). One rule keeps the dress and the top apart.
#pragma once

#include <string>

#include "platform/base/math.h"

namespace platform {
class Button;
class Component;
class GameObject;
class Image;
}  // namespace platform

namespace game {
class DressUpDataItem;
class DressUpSystemCreate3;
}  // namespace game

namespace content::dressup {

// Canvas units: where the model stands.
inline constexpr platform::Vector2 kModelAt{-420, -20};

// The model "Model" under `parent`, its controller with its parts, parents and rule set.
game::DressUpSystemCreate3* BuildModel(platform::Component* parent, platform::Vector2 at);

// A labelled button "Item_<type>_<item>" carrying the item's record (an item button).
platform::Button* ItemButton(platform::Component* parent, const std::string& type,
                             const std::string& item, platform::Vector2 pos);

// Makes `image` a worn part of the model on `model` (record, DressUpEntityCtrl), active when
// `shown`; the caller lists it.
game::DressUpDataItem* WornPart(platform::Image* image, platform::GameObject* model,
                                const std::string& type, const std::string& item, bool shown);

// A labelled category button "Class_<type>" in a vertical list, opening its type on the model on
// `model` when pressed (or swiped across the list).
game::DressUpDataItem* CategoryButton(platform::Component* parent, const std::string& type,
                                      platform::Vector2 pos, platform::GameObject* model);

// An item button (`ItemButton`) applying its item on the model on `model` when clicked.
game::DressUpDataItem* ItemButtonFor(platform::Component* parent, const std::string& type,
                                     const std::string& item, platform::Vector2 pos,
                                     platform::GameObject* model);

}  // namespace content::dressup
