// The scene "TableDressUp": the table-driven dress-up (dressup/table/table_dress_up.h) around a
// salon model (content/kits/dressup/dress_up_kit.h). Its data assets are built in code and
// registered as resources:
//   "TableDressUp/Categories" (`DressClass1Data`): Hair, Shoe, Necklace
//   "TableDressUp/Items" (`DressClass2Data`): Hair 0-2, Shoe 0-1, Necklace 0-1
//   "TableDressUp/Data" (`DressData`): each item's icon and model part (templates
//   "TableDressUp/Icon_<type>_<id>", "TableDressUp/Category_<type>", "TableDressUp/CategoryCell",
//   "TableDressUp/ItemCell")
// The model "Model" carries the parts under "Hair", "Shoe" and "Necklace" (each part tagged with
// its id; Hair 2 is a reveal surface to rub in), the model manager and the zoom. The category grid
// "Categories" lies on the left, the item panel "ItemPanel" (hidden until a category is chosen)
// on the right, the next-step button "Next" bottom right; an empty-space button "Space" behind
// everything hides the item panel. A `MyGameStart` plays the controller: the categories sweep at
// 1 s and the first category opens at 3 s.
#pragma once

#include <string>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/ui/controls/scroll_rect.h"

namespace content {

// Canvas units from the screen centre (1920 x 1080).
inline constexpr platform::Vector2 kTableCategoriesAt{-720, -20};
inline constexpr platform::Vector2 kTableCategoriesSize{220, 580};
inline constexpr platform::Vector2 kTableCategoryCell{220, 180};
inline constexpr float kTableCategorySpacing = 20;
inline constexpr platform::Vector2 kTableItemPanelAt{660, -20};
inline constexpr platform::Vector2 kTableItemGridSize{300, 600};
inline constexpr platform::Vector2 kTableItemCell{280, 140};  // height: the first icon's
inline constexpr float kTableItemSpacing = 16;
inline constexpr platform::Vector2 kTableNextAt{760, -440};

// A vertical scroll view "name" at `at` under `parent`: a clipping frame of colour `back`
// holding an empty "Content" rect. The dress-up scenes' grids sit in these.
platform::ScrollRect* DressUpScrollView(const std::string& name, platform::Component* parent,
                                        platform::Vector2 at, platform::Vector2 size,
                                        platform::Color back);

}  // namespace content
