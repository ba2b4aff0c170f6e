// Radio groups: members of one group, named by a text, of which one shows itself chosen. A click
// is a record on the event bus naming the group and the chosen object; every enabled member of
// that group hears it and marks or unmarks itself. The members never know each other.
//
//   auto* tile = go->AddComponent<GroupBtn>();   // a Button is added when missing
//   tile->groupId = "Tiles";
//   tile->selectedDisplay = frame->transform();  // shown while chosen
//   tile->defSelected = true;                    // chosen before the first frame
//   ...
//   tile->SetSelected(true);                     // the chosen look only; isSelected stays
//
// - `GroupBtn`: a click chooses it (with `isClickCancel` a click on the chosen one clears it);
//   its two looks are faded at once, every other member of the group is cleared.
// - `GroupBtn2`: the chosen one is scaled to `selectScale`, the others to `unselectedScale`; a
//   click plays "click_btn".
// - Records of other groups or names are ignored; `GroupBtn` and `GroupBtn2` of one group text
//   answer each other's records, while marks (`GroupMarkEvent`, `GroupMark` in interaction/) are
//   a channel of their own.
// - Members listen only while enabled: one disabled while another is chosen keeps its old look
//   and state and is not told later. A `groupId` changed at run time counts from the next record.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace platform {
class Transform;
}

namespace game {

// The name every click record carries; `Trigger` raises others, which members ignore.
inline constexpr std::string_view kClickItem = "ClickItem";

// A group's record on the bus. Each record type keeps one shared record per world (`e()`),
// filled in place before each raise; handlers get a copy. `clickGO` is a handle: a `Trigger`
// after its object is destroyed carries none.
template <class Record>
struct GroupRecord {
  std::string EventName;
  std::string groupId;
  platform::Ref<platform::GameObject> clickGO;

  GroupRecord() = default;
  explicit GroupRecord(std::string newName) : EventName(std::move(newName)) {}

  static Record& e();
  // "ClickItem" for `groupId`, chosen `clickGO`.
  static void Click(std::string_view groupId, platform::GameObject* clickGO);
  // Only the name replaced: group and object stay those of the last `Click`.
  static void Trigger(std::string_view EventName);
};

struct GroupBtnEvent : GroupRecord<GroupBtnEvent> {
  using GroupRecord::GroupRecord;
};
struct GroupMarkEvent : GroupRecord<GroupMarkEvent> {
  using GroupRecord::GroupRecord;
};

class GroupBtn : public platform::Behaviour {
  COMPONENT(GroupBtn, platform::Behaviour)
 public:
  std::string groupId = "Group1";
  platform::Ref<platform::Transform> selectedDisplay;    // optional
  platform::Ref<platform::Transform> unselectedDisplay;  // optional
  bool defSelected = false;
  bool isSelected = false;
  bool isClickCancel = false;

  // Chooses this member: its group's record with its own object.
  void Click();
  // Selected: the selected look opaque and the unselected one transparent at once; else the
  // reverse. `isSelected` stays as it is (callers show a stored choice with it).
  void SetSelected(bool selected);
  virtual void OnGroupBtnEvent(const GroupBtnEvent& record);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
};

class GroupBtn2 : public platform::Behaviour {
  COMPONENT(GroupBtn2, platform::Behaviour)
 public:
  std::string groupId = "Group2";
  platform::Ref<platform::Transform> display;  // unset at creation: its own transform
  float selectScale = 1.3f;
  float unselectedScale = 1;
  bool defSelected = false;

  // "click_btn", then its group's record with its own object.
  void Click();
  virtual void OnGroupBtnEvent(const GroupBtnEvent& record);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
};

}  // namespace game
