// A button of a radio group: within one `groupId` one button shows its selected look.
//
//   btn->GetComponent<GroupBtn>()->SetSelected(true);   // the selected look at once
//
// For now only the look: `SetSelected` sets the two looks' canvas-group alphas at once and leaves
// `isSelected` as it is. The group's clicks and their exclusive selection are still to come.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace platform {
class Transform;
}

namespace game {

class GroupBtn : public platform::Behaviour {
  COMPONENT(GroupBtn, platform::Behaviour)
 public:
  std::string groupId = "Group1";
  platform::Ref<platform::Transform> selectedDisplay;
  platform::Ref<platform::Transform> unselectedDisplay;  // optional
  bool isSelected = false;

  // Selected: the selected look opaque and the unselected one transparent; else the reverse.
  void SetSelected(bool selected);
};

}  // namespace game
