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

}  // namespace content::dressup
