// The names of the dress-up salon: every category button, item button and worn part carries a
// `DressUpDataItem` naming its type (the category) and its item within the type.
//
//   auto* item = go->AddComponent<DressUpDataItem>();
//   item->typeName = "Hair";  item->itemName = "h1";
//   item->FullKey();       // "Hair|h1": the unlock key in the central game state
//   item->ToJsonData();    // "{Hair|h1}": one piece of the stored outfit
//   item->Price();         // the price table's price, read anew each time (0 without a row)
//
// Names never hold "{", "|", "}" or "&": they delimit the stored outfit and the key. The text
// form is not JSON, despite the names of its two calls, and carries no escaping.
//
// A record can live on no object (`Detached`), as the outfit reader's scratch record does, and be
// copied; the central game state makes such records through its `dressUpItemMaker` hook.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/services/dress_up_seam.h"
#include "platform/event/event.h"

namespace game {

// The role of an element; scene data that no operation reads.
enum class DressUpLayer { Class1, Class2, Entity };

// The dress-up types of the table-driven salon.
enum class DressType {
  Error,
  Coat,
  Pants,
  Earring,
  Necklace,
  Hair,
  Eyebrow,
  Pupil,
  Eyelash,
  EyeShadow,
  Shoe,
  Other1,
  Other2,
  Other3,
  Other4,
  Other5,
  Other6,
  Other7,
  Other8,
  Other9,
  Other10,
  Other11,
  Other12,
  Other13,
  Other14,
  Other15,
  Other16,
};

// The member's name ("Hair", "Other3"); "" for a value outside the list.
std::string_view DressTypeName(DressType type);

// Raised with (type, item) after every change of a worn part.
using DressUpChangeEvent = platform::Event<std::string, std::string>;

class DressUpDataItem : public DressUpItemMarker {
  COMPONENT(DressUpDataItem, DressUpItemMarker)
 public:
  DressUpDataItem() = default;
  DressUpDataItem(const DressUpDataItem&) = default;

  DressUpLayer dressUpLayer = DressUpLayer::Class1;
  std::string typeName;  // compared exactly everywhere
  std::string itemName;  // compared exactly, except by isClearItem

  // A record on no object.
  static std::unique_ptr<DressUpDataItem> Detached(std::string_view typeName,
                                                   std::string_view itemName);

  // typeName + "|" + itemName.
  std::string FullKey() const override { return typeName + "|" + itemName; }
  // The price table's price of (type, item) at this moment; 0 without a row or a game state.
  int Price() const override;
  // The item, ASCII lower-cased, is "clear": such an item empties its type.
  bool isClearItem() const;

  // "{" + typeName + "|" + itemName + "}".
  std::string ToJsonData() const;
  // Reads the names back from the first "{", "|" and "}" (text around them ignored). With one
  // missing, or out of that order, logs "Data Error:" + text and keeps both names.
  void FromJsonData(std::string_view jsonValue);
};

// Tags an object of the table-driven salon; scene data only.
class DressUpItemInfo : public platform::Behaviour {
  COMPONENT(DressUpItemInfo, platform::Behaviour)
 public:
  int id = 0;
  DressType dressType = DressType::Error;
};

// Two groups of types that are not worn together (a dress against a top and a skirt).
struct MutuallyExclusiveDressUpItem {
  std::vector<std::string> type1List;
  std::vector<std::string> type2List;

  bool Contain(std::string_view typeName) const;
  // The type's own group and the other one: (type1List, type2List) when type1List holds the
  // type, else (type2List, type1List), also for a type in neither. Both are emptied first.
  void GetList(std::string_view typeName, std::vector<std::string>& sameList,
               std::vector<std::string>& difList) const;
};

// True when `list` holds `name`.
bool ListHolds(const std::vector<std::string>& list, std::string_view name);

}  // namespace game
