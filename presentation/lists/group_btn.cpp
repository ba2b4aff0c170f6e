/*
 * Turns a click on one member into a record on the event bus, from which each listening member of
 * the same group works out its own look. A click never marks the clicked object directly: it fills
 * the shared record and publishes a copy, and the handlers compare the record's object with their
 * own. A member must therefore be subscribed, which happens in `OnEnable`, before its own click
 * can mark it.
 */
#include "presentation/lists/group_btn.h"

#include "foundation/services/sounds.h"
#include "foundation/utilities/object_tools.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/event/event_bus.h"
#include "platform/ui/controls/button.h"
#include "presentation/my_ugui.h"

namespace game {

using platform::EventBus;

REGISTER_COMPONENT(GroupBtn, METHOD(Click), METHOD(SetSelected))
REGISTER_COMPONENT(GroupBtn2, METHOD(Click))

// ------------------------------------------------------------------------------ the records

namespace {
template <class Record>
struct SharedRecord {
  Record record;
};

// The record is for this member: a click of its own group.
template <class Record>
bool ForGroup(const Record& record, const std::string& groupId) {
  return record.EventName == kClickItem && record.groupId == groupId;
}
}  // namespace

template <class Record>
Record& GroupRecord<Record>::e() {
  return platform::World::Current().Service<SharedRecord<Record>>().record;
}

template <class Record>
void GroupRecord<Record>::Click(std::string_view groupId, platform::GameObject* clickGO) {
  Record& shared = e();
  shared.groupId = groupId;
  shared.clickGO = clickGO;
  // Comes last because `Trigger` copies the whole record: group and object must be in place by
  // then.
  Trigger(kClickItem);
}

template <class Record>
void GroupRecord<Record>::Trigger(std::string_view EventName) {
  Record& shared = e();
  shared.EventName = EventName;
  // Handlers get a copy: one that raises again changes only the shared record.
  const Record published = shared;
  EventBus::Publish(published);
}

// The template's bodies are in this source file, so a new record type needs its own line here
// before other files can link against it.
template struct GroupRecord<GroupBtnEvent>;
template struct GroupRecord<GroupMarkEvent>;

// ------------------------------------------------------------------------------------ GroupBtn

void GroupBtn::Awake() { gameObject()->GetOrAddComponent<platform::Button>(); }

void GroupBtn::OnEnable() { EventBus::Subscribe<GroupBtnEvent>(this, &GroupBtn::OnGroupBtnEvent); }

void GroupBtn::OnDisable() { EventBus::Unsubscribe<GroupBtnEvent>(this); }

void GroupBtn::Start() {
  if (auto* button = GetComponent<platform::Button>())
    button->onClick.AddListener(this, &GroupBtn::Click);
  // With `isClickCancel` the click below toggles, so `isSelected` must still be false here for the
  // member to end up chosen.
  SetSelected(defSelected);
  // Its own listener is on already: it chooses itself and clears the others.
  if (defSelected) Click();
}

void GroupBtn::Click() { GroupBtnEvent::Click(groupId, gameObject()); }

void GroupBtn::SetSelected(bool selected) {
  MyUGUI::FadeImmediate(selectedDisplay.get(), selected ? 1.0f : 0.0f);
  MyUGUI::FadeImmediate(unselectedDisplay.get(), selected ? 0.0f : 1.0f);
}

void GroupBtn::OnGroupBtnEvent(const GroupBtnEvent& record) {
  if (!ForGroup(record, groupId)) return;
  // With A chosen, a click on B makes A's handler store false and B's store true. A second click
  // on B leaves it chosen, or with `isClickCancel` leaves the group with none chosen.
  if (record.clickGO.get() == gameObject())
    isSelected = isClickCancel ? !isSelected : true;
  else
    isSelected = false;
  SetSelected(isSelected);
}

// ----------------------------------------------------------------------------------- GroupBtn2

void GroupBtn2::Awake() {
  gameObject()->GetOrAddComponent<platform::Button>();
  if (!display) display = transform();
}

void GroupBtn2::OnEnable() {
  EventBus::Subscribe<GroupBtnEvent>(this, &GroupBtn2::OnGroupBtnEvent);
}

void GroupBtn2::OnDisable() { EventBus::Unsubscribe<GroupBtnEvent>(this); }

void GroupBtn2::Start() {
  // The default choice takes the path of a real click, so it also plays the click sound and
  // unscales members already listening.
  if (defSelected) Click();
  if (auto* button = GetComponent<platform::Button>())
    button->onClick.AddListener(this, &GroupBtn2::Click);
  const float scale = defSelected ? selectScale : unselectedScale;
  if (display) display->SetLocalScale({scale, scale, scale});
}

void GroupBtn2::Click() {
  MyPlaySound::PlayDef(SoundName::Btn);
  GroupBtnEvent::Click(groupId, gameObject());
}

void GroupBtn2::OnGroupBtnEvent(const GroupBtnEvent& record) {
  // No flag is kept here: the scale is the only sign of the choice, so clicking the chosen member
  // again just sets the same scale.
  if (!ForGroup(record, groupId) || !display) return;
  const float scale = record.clickGO.get() == gameObject() ? selectScale : unselectedScale;
  display->SetLocalScale({scale, scale, scale});
}

}  // namespace game
