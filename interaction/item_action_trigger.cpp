/*
 * Detects when a dragged item's check point comes near one of its targets and runs the reaction.
 * The drag item's child-action events call SetActive and Setdeactive, and Update measures only
 * while Armed() holds. A hit goes to OneShotHit, which runs ActionStart first and counts the
 * target afterwards. When the target carries a DragItemAnimLauncher, that launcher starts the
 * item's action and, after a delay, calls the item's ContinueCtrl. The target list is live state
 * shared by these steps, so an index must be checked again after a reaction has run.
 */
#include "interaction/item_action_trigger.h"

#include <string>

#include "foundation/coordinate_conversion.h"
#include "foundation/execution.h"
#include "foundation/object_list.h"
#include "foundation/transform_tools.h"
#include "interaction/drag_item.h"
#include "interaction/guide.h"
#include "platform/base/log.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace game {

using platform::GameObject;
using platform::Transform;
using platform::Vector2;
using platform::Vector3;

REGISTER_COMPONENT(ItemActionTrigger, METHOD(SetActive), METHOD(Setdeactive), METHOD(ShowGuide),
                   METHOD(ActionStart), METHOD(ContinueCtrl), METHOD(ContinueCtrl2),
                   METHOD(ActionStart_old), METHOD(AddPoint))
REGISTER_COMPONENT(DragItemAnimLauncher, METHOD(AnimPlay), METHOD(DragItemActionStart),
                   METHOD(ShowGuide))

// ---------------------------------------------------------------------------- ItemActionTrigger

void ItemActionTrigger::Start() {
  parentDragItem = GetComponent<DragItem>();
  // The detector may sit on the drag item itself or on a child of it, so its own object is tried
  // before the parents.
  if (!parentDragItem) parentDragItem = gameObject()->GetComponentInParent<DragItem>(true);
  // A detector belongs to a drag item; without one the guard reports the missing item here.
  parentDragItem->ChildActionStartEvent.AddListener(this, &ItemActionTrigger::SetActive);
  parentDragItem->ChildActionStopEvent.AddListener(this, &ItemActionTrigger::Setdeactive);
  if (!checkPoint) checkPoint = parentDragItem->transform();
}

// Before Start has filled in `checkPoint`, or when it reads null later, the detector's own
// position is used.
Vector3 ItemActionTrigger::CheckPosition() const {
  return (checkPoint ? checkPoint.get() : transform())->position();
}

// Null stands for both an index outside the list and an entry whose object is gone, so callers
// need a single test.
Transform* ItemActionTrigger::Target(int index) const {
  if (index < 0 || index >= static_cast<int>(targetTrans.size())) return nullptr;
  return targetTrans[static_cast<std::size_t>(index)].get();
}

void ItemActionTrigger::SetActive() {
  isActive = true;
  // Walks from the end, because an erase shifts only the entries behind it, which have been
  // visited already. Pruning comes before the guide, which then has only live targets to choose
  // from.
  for (auto i = static_cast<int>(targetTrans.size()) - 1; i >= 0; --i)
    if (!targetTrans[static_cast<std::size_t>(i)]) targetTrans.erase(targetTrans.begin() + i);
  if (!targetTrans.empty() && isShowGuide) ShowGuide();
}

void ItemActionTrigger::ShowGuide() {
  if (targetTrans.empty()) return;
  Guide* guide = Guide::Instance();
  if (!guide) return;
  // In order, the guide points at the front target, the one that Update measures first; otherwise
  // it points at the closest.
  Transform* target = IsTriggerInOrder
                          ? targetTrans.front().get()
                          : MethodExtensionForTransform::GetClosestChild(transform(), targetTrans);
  if (!target) return;
  if (guideTypeIsHand)
    guide->CreateAt(target->position());
  else
    guide->CreateArrowAt(target->position());
}

void ItemActionTrigger::ActionStart(int index) {
  Transform* target = Target(index);
  if (!target) {
    platform::Log::Error("ItemActionTrigger on '" + gameObject()->name() + "': no target " +
                         std::to_string(index));
    return;
  }
  GameObject* go = target->gameObject();
  // Listeners of `triggerEvent` run before the target's own launcher, and a target without a
  // launcher gets the event alone.
  triggerEvent.Invoke(go);
  if (auto* reaction = go->GetComponent<DragItemAnimLauncher>())
    reaction->AnimPlay(parentDragItem->gameObject());
}

// With targets left, the detector is armed again for the next one; with none left, the item is
// sent home. ContinueCtrl2 differs only in that last step, where it raises the item's `finEvent`.
void ItemActionTrigger::ContinueCtrl() {
  if (!targetTrans.empty()) {
    SetActive();
    return;
  }
  platform::Log::Info("count = 0");
  parentDragItem->BackHome();
}

void ItemActionTrigger::ContinueCtrl2() {
  if (!targetTrans.empty()) {
    SetActive();
    return;
  }
  platform::Log::Info("count = 0");
  parentDragItem->finEvent.Invoke();
}

// Disarms the detector and starts the item's action itself, without the target's launcher; a
// missing target is passed over without an error.
void ItemActionTrigger::ActionStart_old(int index) {
  isActive = false;
  parentDragItem->ActionStart();
  if (Transform* target = Target(index)) triggerEvent.Invoke(target->gameObject());
}

void ItemActionTrigger::AddPoint() {
  // An existing point is kept, so repeated calls add no second child. Start falls back to the drag
  // item's transform, so a child point has to be added before Start to be used.
  if (!checkPoint)
    checkPoint = MethodExtensionForTransform::AddChildRect(transform(), kCheckPointName);
}

void ItemActionTrigger::Update() {
  if (!Armed()) return;
  const Vector2 c = CheckPosition().xy();
  // `distance` is in UI units and is converted once per frame, since the positions compared below
  // are world positions. Only x and y count; a difference in depth doesn't prevent a hit.
  const float reach = distance * CoordinateConversion::UIDistance2World;
  // By index over the live list: a reaction may change it, so nothing is held across a hit.
  for (int i = 0; i < static_cast<int>(targetTrans.size()); ++i) {
    Transform* target = Target(i);
    if (!target) continue;
    if (!checkDisableGO && !target->gameObject()->activeInHierarchy()) continue;
    const float d = Vector2::Distance(c, target->position().xy());
    if (is1Time1Target) {
      if (d < reach * kOneShotReach) OneShotHit(i);
      // In order, only the first target that passes the checks above is measured in a frame,
      // whether or not it was hit.
      if (IsTriggerInOrder) break;
    } else if (!warnedContinuous_) {
      warnedContinuous_ = true;
      platform::Log::Warning("ItemActionTrigger on '" + gameObject()->name() +
                             "': continuous mode is not available; nothing is measured");
      return;
    }
  }
  lastPos = c;
}

void ItemActionTrigger::OneShotHit(int index) {
  ActionStart(index);  // the reaction runs before its target is counted
  // `triggerTime` counts down over all hits, not per target. Starting at 2, the first hit leaves 1
  // and keeps its target; the second reaches 0 and removes its target, as does each later hit. A
  // negative value never removes one.
  if (triggerTime > 0) --triggerTime;
  // The size is tested again because the reaction may have shortened the list.
  if (triggerTime == 0 && index < static_cast<int>(targetTrans.size()))
    targetTrans.erase(targetTrans.begin() + index);
  if (targetTrans.empty()) finMsg.SendMessage();
}

// ------------------------------------------------------------------------- DragItemAnimLauncher

void DragItemAnimLauncher::AnimPlay(GameObject* targetGO) {
  if (!Live(targetGO)) {
    platform::Log::Error("DragItemAnimLauncher on '" + gameObject()->name() + "': no item");
    return;
  }
  if (Guide* guide = Guide::Instance()) guide->End();
  platform::Ref<platform::CanvasGroup> group = targetGO->GetOrAddComponent<platform::CanvasGroup>();
  // The item ignores raycasts while the reaction plays, until the delayed call below turns them on
  // again.
  group->blocksRaycasts = false;
  platform::Ref<DragItem> item = targetGO->GetComponent<DragItem>();
  DragItemActionStart(targetGO);
  // The item may be destroyed during the delay, so the callback holds handles and tests each one
  // before use.
  MySuperInvoke::Run(kHandBackDelay, {this, [group, item] {
                                        if (group) group->blocksRaycasts = true;
                                        if (item) item->ContinueCtrl();
                                      }});
}

void DragItemAnimLauncher::DragItemActionStart(GameObject* targetGO) {
  if (!Live(targetGO)) return;
  if (auto* item = targetGO->GetComponent<DragItem>()) item->ActionStart();
}

}  // namespace game
