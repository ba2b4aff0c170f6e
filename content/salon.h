// The dress-up salon scene "Salon": the placeholder model (content/dress_up_kit.h) with its
// menus: the categories Hair, Shoe, Dress in a vertical list, each type's item buttons with a
// "Clear" in the item list, the hide-all area, the button that brings the categories back and
// the finish button, shown once Hair, Shoe and Dress each changed. The outfit is stored when the
// salon finishes and loaded when the scene starts.
//
//   bash scripts/run.sh --headless --scene Salon --data-dir=<new folder>
//     --input tests/content/data/salon.txt --screenshot 240:ready.png
//   bash scripts/run.sh --headless --scene Salon --data-dir=<same folder> --screenshot 30:again.png
#pragma once

#include "platform/base/math.h"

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

}  // namespace content
