/*
 * Builds, names and serialises the (type, item) records that the rest of the salon compares by
 * string. Loading it also installs the hook through which the central game state gets detached
 * records. ToJsonData and FromJsonData are a pair: the reader relies on the exact mark order the
 * writer produces. The group helpers at the end answer which types share a side of an exclusion
 * rule.
 */
#include "dressup/dress_up_data_item.h"

#include <algorithm>

#include "platform/base/log.h"
#include "progression/state/total_game_manager.h"

namespace game {

REGISTER_COMPONENT(DressUpDataItem, METHOD(FromJsonData))
REGISTER_COMPONENT(DressUpItemInfo)

namespace {

// The central game state makes its records through this library.
const bool kMakerFilled = [] {
  // The constant exists for its initialiser, which fills the hook during static initialisation,
  // before any salon object is created.
  TotalGameManager::dressUpItemMaker = [](std::string_view typeName, std::string_view itemName) {
    return std::unique_ptr<DressUpItemMarker>(DressUpDataItem::Detached(typeName, itemName));
  };
  return true;
}();

}  // namespace

std::string_view DressTypeName(DressType type) {
  static constexpr std::string_view kNames[] = {
      "Error",   "Coat",    "Pants",     "Earring", "Necklace", "Hair",   "Eyebrow",
      "Pupil",   "Eyelash", "EyeShadow", "Shoe",    "Other1",   "Other2", "Other3",
      "Other4",  "Other5",  "Other6",    "Other7",  "Other8",   "Other9", "Other10",
      "Other11", "Other12", "Other13",   "Other14", "Other15",  "Other16"};
  // The cast turns a negative value into a huge index, so one bound check covers both ends. The
  // table must keep the enum's order: Hair is 5 and reads kNames[5].
  const auto index = static_cast<std::size_t>(type);
  return index < std::size(kNames) ? kNames[index] : std::string_view{};
}

std::unique_ptr<DressUpDataItem> DressUpDataItem::Detached(std::string_view typeName,
                                                           std::string_view itemName) {
  auto item = std::make_unique<DressUpDataItem>();
  item->typeName = typeName;
  item->itemName = itemName;
  return item;
}

int DressUpDataItem::Price() const {
  TotalGameManager* tgm = TotalGameManager::Instance();
  return tgm ? tgm->GetDressUpInfo(typeName, itemName).price : 0;
}

bool DressUpDataItem::isClearItem() const {
  constexpr std::string_view kClear = "clear";
  // Both ranges have an end, so lengths must match too: "Clear" and "CLEAR" pass, "clear1" does
  // not. Only the item's side is lowered, so the constant itself must stay lower case.
  return std::equal(itemName.begin(), itemName.end(), kClear.begin(), kClear.end(),
                    [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a + 32 : a) == b; });
}

std::string DressUpDataItem::ToJsonData() const { return "{" + typeName + "|" + itemName + "}"; }

void DressUpDataItem::FromJsonData(std::string_view jsonValue) {
  const auto a = jsonValue.find('{'), b = jsonValue.find('|'), c = jsonValue.find('}');
  // Marks out of order never come from a stored outfit; reading them would take a negative
  // length, so they count as malformed like a missing mark.
  if (a == jsonValue.npos || b == jsonValue.npos || c == jsonValue.npos || !(a < b && b < c)) {
    platform::Log::Warning("Data Error:" + std::string(jsonValue));
    return;
  }
  // For "{Hair|h1}" the marks stand at 0, 5 and 8, giving substr(1, 4) = "Hair" and substr(6, 2) =
  // "h1". An empty name is accepted here; ReadOutfit skips it.
  typeName = jsonValue.substr(a + 1, b - a - 1);
  itemName = jsonValue.substr(b + 1, c - b - 1);
}

bool ListHolds(const std::vector<std::string>& list, std::string_view name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

bool MutuallyExclusiveDressUpItem::Contain(std::string_view typeName) const {
  return ListHolds(type1List, typeName) || ListHolds(type2List, typeName);
}

void MutuallyExclusiveDressUpItem::GetList(std::string_view typeName,
                                           std::vector<std::string>& sameList,
                                           std::vector<std::string>& difList) const {
  const bool first = ListHolds(type1List, typeName);
  sameList = first ? type1List : type2List;
  difList = first ? type2List : type1List;
}

}  // namespace game
