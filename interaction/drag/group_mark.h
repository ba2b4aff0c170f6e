// A mark on the last chosen drag item of a group: `ShowMark()` raises the group's mark record
// (`GroupMarkEvent`, presentation/lists/group_btn.h) and shows its own mark; every other enabled
// `GroupMark` of that group hides its mark. The mark's slot is hidden while its item is dragged
// and shown again when the drag ends; the mark itself keeps its state meanwhile.
//
//   auto* mark = item->gameObject()->AddComponent<GroupMark>();  // beside its DragItem
//   mark->groupId = "Wrenches";
//   ...
//   mark->ShowMark();                 // after the item was placed
//
// Unset at its first frame: `markSlot` is the child "DragItemMark", `mark` the slot's child
// "Image". Without a `DragItem` on its object the mark still works; only the drag listening is
// skipped (logged).
#pragma once

#include <string>

#include "platform/core/component.h"
#include "presentation/lists/group_btn.h"

namespace platform {
class Transform;
}

namespace game {

class GroupMark : public platform::Behaviour {
  COMPONENT(GroupMark, platform::Behaviour)
 public:
  std::string groupId = "GroupMark1";
  platform::Ref<platform::Transform> markSlot;
  platform::Ref<platform::Transform> mark;

  void ShowMark();
  void HideMark();
  virtual void OnGroupMarkEvent(const GroupMarkEvent& record);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
};

}  // namespace game
