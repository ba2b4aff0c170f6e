/*
 * Finds dress-up items by type and id, and sends named, type and item events through one record
 * kept by the current world.
 */
#include "dressup/table_dress_up_data.h"

#include "platform/base/log.h"
#include "platform/core/world.h"
#include "platform/event/event_bus.h"

namespace game {

namespace {

// The record every sender of a world fills in.
struct SharedDressUpEvent {
  DressUpEvent record;
};

void Publish(const DressUpEvent& record) { platform::EventBus::Publish(record); }

}  // namespace

const DressDataItem* DressData::GetItemWithId(DressType type, int id) const {
  for (const DressDataList& list : dataList) {
    // Several lists may share a type; the search goes on through all of them before the miss is
    // logged.
    if (list.type != type) continue;
    for (const DressDataItem& item : list.dressItems)
      if (item.id == id) return &item;
  }
  platform::Log::Info("dressItem is not exist");
  return nullptr;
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
  // Only the id changes here, so the type from the last ChangeType goes out with it.
  e().itemId = newItemId;
  Publish(e());
}

}  // namespace game
