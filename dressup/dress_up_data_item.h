// The dress-up item record on an item's object: which type and item the object stands for.
// Reward locks read it for their key and their type.
//
//   auto* item = go->AddComponent<DressUpDataItem>();
//   item->typeName = "Hat";  item->itemName = "Red";
//   item->FullKey();   // "Hat|Red": the item's unlock key in the central game state
#pragma once

#include <string>

#include "foundation/dress_up_seam.h"

namespace game {

class DressUpDataItem : public DressUpItemMarker {
  COMPONENT(DressUpDataItem, DressUpItemMarker)

 public:
  std::string typeName;
  std::string itemName;

  // typeName + "|" + itemName.
  std::string FullKey() const { return typeName + "|" + itemName; }
};

}  // namespace game
