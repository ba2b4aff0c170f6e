/*
 * Keeps at most one mark lit among the enabled members of a group, without the members knowing
 * each other. `ShowMark` broadcasts a click with the group id and its own object, and each
 * subscribed member lights or clears its mark by comparing that object with its own.
 */
#include "interaction/drag/group_mark.h"

#include "foundation/utilities/object_tools.h"
#include "interaction/drag/drag_item.h"
#include "platform/base/log.h"
#include "platform/core/transform.h"
#include "platform/event/event_bus.h"

namespace game {

using platform::EventBus;
namespace Log = platform::Log;

REGISTER_COMPONENT(GroupMark, METHOD(ShowMark), METHOD(HideMark))

void GroupMark::OnEnable() {
  // Subscribed only while enabled: a disabled member misses clicks and keeps its mark as it was.
  EventBus::Subscribe<GroupMarkEvent>(this, &GroupMark::OnGroupMarkEvent);
}

void GroupMark::OnDisable() { EventBus::Unsubscribe<GroupMarkEvent>(this); }

void GroupMark::Start() {
  if (!markSlot) markSlot = transform()->Find("DragItemMark");
  if (!mark && markSlot) mark = markSlot->Find("Image");
  HideMark();
  auto* item = GetComponent<DragItem>();
  if (!item) {
    Log::Warning("GroupMark on '" + objectName() +
                 "': no DragItem on its object, the mark slot stays during drags");
    return;
  }
  // Toggles the slot, not `mark`, so the choice made by clicks is still there when the drag ends.
  item->ChildActionStartEvent.AddListener(
      this, [this] { GameObjectTools::SetActive(markSlot.get(), false); });
  item->ChildActionStopEvent.AddListener(
      this, [this] { GameObjectTools::SetActive(markSlot.get(), true); });
}

void GroupMark::ShowMark() {
  GroupMarkEvent::Click(groupId, gameObject());
  // Set directly as well, so the mark shows even while this component is not subscribed.
  GameObjectTools::SetActive(mark.get(), true);
}

void GroupMark::HideMark() { GameObjectTools::SetActive(mark.get(), false); }

void GroupMark::OnGroupMarkEvent(const GroupMarkEvent& record) {
  if (record.EventName != kClickItem || record.groupId != groupId) return;
  GameObjectTools::SetActive(mark.get(), record.clickGO.get() == gameObject());
}

}  // namespace game
