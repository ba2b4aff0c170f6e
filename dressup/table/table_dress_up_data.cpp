/*
 * Answers lookups in the dress-up assets and sends the dress-up events. Lookups scan the rows in
 * order and the first match wins. Senders change a record held by the current world and publish it
 * whole, so a subscriber has to check EventName to know which field is new.
 */
#include "dressup/table/table_dress_up_data.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/core/world.h"
#include "platform/event/event_bus.h"

namespace game {

namespace {

// The record every sender of a world fills in.
struct SharedDressUpEvent {
  // The wrapper gives the record a type known only in this file, so other code reaches it through
  // e().
  DressUpEvent record;
};

void Publish(const DressUpEvent& record) { platform::EventBus::Publish(record); }

}  // namespace

// The pointer leads into dataList, so adding lists or clearing the data can leave it dangling.
const DressDataItem* DressData::GetItemWithId(DressType type, int id) const {
  for (const DressDataList& list : dataList) {
    if (list.type != type) continue;
    // A miss moves on to later lists of the same type: with Hair {0, 1} and Hair {2}, id 2 is
    // found in the second.
    for (const DressDataItem& item : list.dressItems)
      if (item.id == id) return &item;
  }
  platform::Log::Info("dressItem is not exist");
  return nullptr;
}

void DressTypeCorrespondence::OnEnable() {
  // Rows already present are kept, so a repeated call changes nothing.
  if (!dataList.empty()) return;
  dataList = {{DressType::Coat, {"衣服"}},      {DressType::Earring, {"耳环"}},
              {DressType::Eyebrow, {"眉毛"}},   {DressType::Eyelash, {"睫毛"}},
              {DressType::EyeShadow, {"眼影"}}, {DressType::Hair, {"头发"}},
              {DressType::Necklace, {"项链"}},  {DressType::Pants, {"裤子"}},
              {DressType::Pupil, {"美瞳"}},     {DressType::Shoe, {"鞋"}}};
}

// Names must match in full: with the default rows "头发" gives Hair, but "头发1" gives Error.
DressType DressTypeCorrespondence::GetDress(std::string_view customName) const {
  for (const DressTypeCorrespondenceItem& row : dataList)
    for (const std::string& name : row.customNameList)
      if (name == customName) return row.dressType;
  return DressType::Error;
}

const DressTypeCorrespondence::Relationship& DressTypeCorrespondence::GetAllRelationship() {
  // The returned reference is to this member, so the next call rewrites what an earlier caller
  // still holds.
  result.clear();
  for (const DressTypeCorrespondenceItem& row : dataList)
    for (const std::string& name : row.customNameList) {
      const auto known = std::find_if(result.begin(), result.end(),
                                      [&](const auto& entry) { return entry.first == name; });
      if (known == result.end()) {
        result.emplace_back(name, row.dressType);
        continue;
      }
      // A name repeated within one row is reported too, with the same type shown twice.
      platform::Log::Error("定义错误，有重复的customName:" + name +
                           ",dressType1:" + std::string(DressTypeName(known->second)) +
                           ",dressType2:" + std::string(DressTypeName(row.dressType)));
    }
  return result;
}

DressUpEvent& DressUpEvent::e() {
  return platform::World::Current().Service<SharedDressUpEvent>().record;
}

void DressUpEvent::Trigger(std::string name) {
  e().EventName = std::move(name);
  Publish(e());
}

void DressUpEvent::ChangeType(DressType type) {
  e().EventName = "ChangeType";
  e().dressType = type;
  Publish(e());
}

void DressUpEvent::ChangeItem(int newItemId) {
  e().EventName = "ChangeItem";
  e().itemId = newItemId;
  Publish(e());
}

}  // namespace game
