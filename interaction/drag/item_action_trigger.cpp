/*
 * Measures a dragged item against a list of drop targets and passes each hit on to the target's
 * reaction. Start ties a detector to the drag item on or above it, whose start event arms it and
 * whose stop event disarms it. A hit goes through ActionStart to AnimPlay on the target, which
 * freezes the item and one delay later calls the item's ContinueCtrl; that leads back to the
 * detector, which arms again or ends the drag. Reactions and listeners may change the target list
 * during a walk, so entries are fetched by index and tested each time, or a copy is walked.
 */
#include "interaction/drag/item_action_trigger.h"

#include <charconv>
#include <string>
#include <vector>

#include "foundation/services/execution.h"
#include "foundation/utilities/coordinate_conversion.h"
#include "foundation/utilities/object_list.h"
#include "foundation/utilities/transform_tools.h"
#include "interaction/drag/continuous_anim.h"
#include "interaction/drag/drag_item.h"
#include "interaction/guide.h"
#include "interaction/trigger_activation.h"
#include "platform/base/log.h"
#include "platform/core/missing_piece.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"

namespace game {

using platform::GameObject;
using platform::Transform;
using platform::Vector2;
using platform::Vector3;

REGISTER_COMPONENT(ItemActionTrigger, METHOD(SetActive), METHOD(Setdeactive), METHOD(ShowGuide),
                   METHOD(ActionStart), METHOD(ContinueCtrl), METHOD(ContinueCtrl2),
                   METHOD(ActionStart_old), METHOD(AddPoint))
REGISTER_COMPONENT(ItemActionTrigger2)
REGISTER_COMPONENT(ItemActionTrigger3, METHOD_NOARG(TriggerCheck),
                   METHOD_OVERLOAD(TriggerCheck, Vector3))
REGISTER_COMPONENT(ItemActionTrigger4, METHOD(SetActive), METHOD(Setdeactive), METHOD(ShowGuide),
                   METHOD(ActionStart), METHOD(ContinueCtrl), METHOD(AddPoint))
REGISTER_COMPONENT(DragItemAnimLauncher, METHOD(AnimPlay), METHOD(DragItemActionStart),
                   METHOD(ShowGuide))

// ------------------------------------------------------------------- what the detectors share

namespace {

using TargetList = std::vector<platform::Ref<Transform>>;
constexpr float kMinMove = 0.01f;  // world units the check point must move (continuous)

// The item on the component's object, else the first among its ancestors.
DragItem* FindItem(const platform::Component& detector) {
  if (auto* item = detector.GetComponent<DragItem>()) return item;
  return detector.gameObject()->GetComponentInParent<DragItem>(true);
}

// Removes destroyed entries, last to first.
void PruneDestroyed(TargetList& targets) {
  // Walking backwards keeps the indexes still to be visited valid: erasing entry 2 of 4 moves only
  // entry 3, which has already been looked at.
  for (auto i = static_cast<int>(targets.size()) - 1; i >= 0; --i)
    if (!targets[static_cast<std::size_t>(i)]) targets.erase(targets.begin() + i);
}

// The guide's hand or arrow at the first target (`inOrder`) or the one nearest to `from`.
void GuideTo(const TargetList& targets, bool inOrder, bool hand, const Transform* from) {
  if (targets.empty()) return;
  Guide* guide = Guide::Instance();
  if (!guide) return;
  // Both callers pass the detector's own transform as `from`, not its check point. A destroyed
  // first entry gives null in ordered mode and no guide appears, so the pruning in Arm has to come
  // before the guide.
  Transform* target =
      inOrder ? targets.front().get() : MethodExtensionForTransform::GetClosestChild(from, targets);
  if (!target) return;
  if (hand)
    guide->CreateAt(target->position());
  else
    guide->CreateArrowAt(target->position());
}

// `number` in the shortest form that reads back as the same float.
std::string Number(float number) {
  // The result code needs no test: the shortest form of a float takes at most some fifteen
  // characters. 0.1f comes out as "0.1", where std::to_string would give "0.100000".
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
  return std::string(buffer, result.ptr);
}

// The target's continuous reaction, or nullptr with the error line.
DragItemContinuousAnim* ContinuousReaction(Transform* target) {
  auto* reaction = target->gameObject()->GetComponent<DragItemContinuousAnim>();
  if (!reaction) platform::Log::Error("不存在 DragItemContinuousAnim");
  return reaction;
}

// The detector's drag item, or none with its one log line: a detector belongs to a drag item.
template <class D>
DragItem* ItemOf(const D& d) {
  DragItem* item = d.parentDragItem.get();
  return platform::Given(d, item, "DragItem on it or above it") ? item : nullptr;
}

// The set-ups, arming and hand-backs the detector and its stand-alone twin share.
template <class D>
void SetUpDetector(D& d) {
  d.parentDragItem = FindItem(d);
  DragItem* item = ItemOf(d);
  if (!item) return;
  // SetActive is virtual, so the derived detectors, which inherit Start, are armed through their
  // own override.
  item->ChildActionStartEvent.AddListener(&d, &D::SetActive);
  item->ChildActionStopEvent.AddListener(&d, &D::Setdeactive);
  // A check point set in advance is kept. CheckPosition falls back to the detector itself only
  // before this has run, when no item was found, or after the check point was destroyed.
  if (!d.checkPoint) d.checkPoint = item->transform();
}

template <class D>
void Arm(D& d) {
  // Set even when pruning leaves no target; both Update methods that rely on this arming test for
  // an empty list themselves.
  d.isActive = true;
  PruneDestroyed(d.targetTrans);
  if (!d.targetTrans.empty() && d.isShowGuide) d.ShowGuide();
}

// Targets left: armed again; none: "count = 0" and `done`.
template <class D, class F>
void HandBack(D& d, F done) {
  if (!d.targetTrans.empty()) {
    d.SetActive();
    return;
  }
  platform::Log::Info("count = 0");
  done();
}

Transform* TargetAt(const TargetList& targets, int index) {
  if (index < 0 || index >= static_cast<int>(targets.size())) return nullptr;
  return targets[static_cast<std::size_t>(index)].get();
}

// Erases entry `index` when it is still inside the list (a reaction may have changed it).
void EraseAt(TargetList& targets, int index) {
  if (index >= 0 && index < static_cast<int>(targets.size()))
    targets.erase(targets.begin() + index);
}

}  // namespace

// ---------------------------------------------------------------------------- ItemActionTrigger

void ItemActionTrigger::Start() { SetUpDetector(*this); }

Vector3 ItemActionTrigger::CheckPosition() const {
  return (checkPoint ? checkPoint.get() : transform())->position();
}

Transform* ItemActionTrigger::Target(int index) const { return TargetAt(targetTrans, index); }

void ItemActionTrigger::SetActive() { Arm(*this); }

void ItemActionTrigger::ShowGuide() {
  GuideTo(targetTrans, IsTriggerInOrder, guideTypeIsHand, transform());
}

void ItemActionTrigger::ActionStart(int index) {
  Transform* target = Target(index);
  if (!target) {
    platform::Log::Error("ItemActionTrigger on '" + gameObject()->name() + "': no target " +
                         std::to_string(index));
    return;
  }
  GameObject* go = target->gameObject();
  // The event goes out first, so listeners run before this reaction can freeze the item. Nothing
  // here clears `isActive`: disarming comes from the reaction by way of the item's ActionStart, so
  // a target without a DragItemAnimLauncher leaves the detector armed.
  triggerEvent.Invoke(go);
  if (auto* reaction = go->GetComponent<DragItemAnimLauncher>())
    if (DragItem* item = ItemOf(*this)) reaction->AnimPlay(item->gameObject());
}

void ItemActionTrigger::ContinueCtrl() {
  // When the item's own look-up leads to this detector, BackHome finds the same empty list and
  // also runs PlayNext, which finishes the item.
  HandBack(*this, [this] {
    if (DragItem* item = ItemOf(*this)) item->BackHome();
  });
}

void ItemActionTrigger::ContinueCtrl2() {
  // Only the event is raised at the end; PlayNext is not run, so this step does not touch the
  // item's `isFinish` and `isActive`.
  HandBack(*this, [this] {
    if (DragItem* item = ItemOf(*this)) item->finEvent.Invoke();
  });
}

void ItemActionTrigger::ActionStart_old(int index) {
  // Disarms by itself and calls no reaction, so no hand-back is scheduled here; ContinueCtrl or a
  // new drag has to arm the detector again. An index without a live target still freezes the item
  // and only leaves out the event.
  isActive = false;
  if (DragItem* item = ItemOf(*this)) item->ActionStart();
  if (Transform* target = Target(index)) triggerEvent.Invoke(target->gameObject());
}

void ItemActionTrigger::AddPoint() {
  if (!checkPoint)
    checkPoint = MethodExtensionForTransform::AddChildRect(transform(), kCheckPointName);
}

void ItemActionTrigger::Update() {
  if (!Armed()) return;
  const Vector2 c = CheckPosition().xy();
  const float reach = distance * CoordinateConversion::UIDistance2World;
  // Compared with the previous armed frame, not with the last counted step: moves of 0.008 per
  // frame never count, however far they add up, while 0.02 counts at once. In the first armed
  // frame of a drag, `lastPos` still holds the end of the previous armed stretch.
  const bool moved = Vector2::Distance(lastPos, c) > kMinMove;
  // By index over the live list: a reaction may change it, so nothing is held across a hit.
  for (int i = 0; i < static_cast<int>(targetTrans.size()); ++i) {
    Transform* target = Target(i);
    if (!target) continue;
    // With `checkDisableGO` true, the default, an inactive target is still measured and can fire.
    if (!checkDisableGO && !target->gameObject()->activeInHierarchy()) continue;
    const float d = Vector2::Distance(c, target->position().xy());
    if (is1Time1Target) {
      // With `distance` 50 the reach is 0.5 world units and one-shot hits count below 0.75.
      // Suppose A, B and C are all in reach and `triggerTime` is 1: A fires at index 0 and is
      // erased, B moves to 0, and index 1 now holds C, so B waits for the next armed frame.
      if (d < reach * kOneShotReach) OneShotHit(i);
      // The break comes after the skips above, so an ordered walk passes over destroyed entries
      // and stops at the first one it could measure, hit or not.
      if (IsTriggerInOrder) break;
    } else if (d < reach && moved) {
      ContinuousStep(i);
    }
  }
  lastPos = c;
}

void ItemActionTrigger::OneShotHit(int index) {
  ActionStart(index);  // the reaction runs before its target is counted
  // Starting from 3, the first two hits only run their reactions and the third removes its target.
  // The counter then stays at 0, so each later hit removes its target straight away. A negative
  // start never reaches 0 and removes nothing.
  if (triggerTime > 0) --triggerTime;
  if (triggerTime == 0) EraseAt(targetTrans, index);
  if (targetTrans.empty()) finMsg.SendMessage();
}

void ItemActionTrigger::ContinuousStep(int index) {
  DragItemContinuousAnim* reaction = ContinuousReaction(Target(index));
  if (!reaction || !reaction->Action1Time(parentDragItem.get())) return;
  // The erase has to come before BackHome, because the item finishes only when it finds its
  // detector's list empty.
  EraseAt(targetTrans, index);
  if (!targetTrans.empty()) return;
  finMsg.SendMessage();
  if (isBackHomeWhenFinish)
    if (DragItem* item = ItemOf(*this)) item->BackHome();
}

// --------------------------------------------------------------------------- ItemActionTrigger2

void ItemActionTrigger::ArmAndSendShowGuide() {
  isActive = true;
  if (targetTrans.empty() || !isShowGuide) return;
  // The walk runs over a copy, since a receiver of the message may change the live list and
  // invalidate the iteration.
  for (const auto& target : TargetList(targetTrans))
    if (target) target->gameObject()->SendMessage("ShowGuide");
}

void ItemActionTrigger2::SetActive() { ArmAndSendShowGuide(); }

void ItemActionTrigger2::Update() {
  if (!Armed()) return;
  const Vector2 c = CheckPosition().xy();
  const float reach = distance * CoordinateConversion::UIDistance2World;
  // Ordered mode looks at entry 0 alone and does not move on when that one is destroyed. Armed has
  // made sure that the entry exists.
  const int count = IsTriggerInOrder ? 1 : static_cast<int>(targetTrans.size());
  for (int i = 0; i < count; ++i) {
    Transform* target = Target(i);
    if (!target) continue;
    const float d = Vector2::Distance(c, target->position().xy());
    if (d >= reach) continue;
    platform::Log::Info("distance:" + Number(d));
    ActionStart(i);
    // This walk erases nothing, so the list can be empty here only if a listener or the reaction
    // emptied it during ActionStart.
    if (targetTrans.empty()) finMsg.SendMessage();
    return;  // one target per frame
  }
}

// --------------------------------------------------------------------------- ItemActionTrigger3

void ItemActionTrigger3::SetActive() { ArmAndSendShowGuide(); }

void ItemActionTrigger3::Update() {
  // Tests `isActive` alone instead of Armed, because an empty target list is a valid set-up here.
  if (isActive) TriggerCheck();
}

void ItemActionTrigger3::TriggerCheck() { TriggerCheck(CheckPosition()); }

void ItemActionTrigger3::TriggerCheck(Vector3 position) {
  const TargetList targets = targetTrans;  // listeners may change the list
  const int mask = targets.empty() ? castLayerMask : platform::kAllLayers;
  bool in = false;
  for (const platform::RaycastHit2D& hit :
       platform::Physics2D::LinecastAll(position.xy(), position.xy(), mask)) {
    GameObject* go = hit.collider ? hit.collider->gameObject() : nullptr;
    auto* activation = go ? go->GetComponent<TriggerActivation>() : nullptr;
    if (!activation) continue;
    if (targets.empty()) {
      InTrigger(position, activation);
      in = true;
      continue;
    }
    for (const auto& target : targets)
      if (target && target.get() == go->transform()) {
        InTrigger(position, activation);
        in = true;
      }
  }
  // Raised at most once per cast, but again in each later frame that finds nothing: listeners get
  // a repeated state, not a single signal on leaving.
  if (!in) OutTrigger();
}

void ItemActionTrigger3::InTrigger(Vector3 position, TriggerActivation* triggerActivation) {
  InTriggerEvent.Invoke(position, triggerActivation ? triggerActivation->gameObject() : nullptr);
}

// --------------------------------------------------------------------------- ItemActionTrigger4

void ItemActionTrigger4::Start() { SetUpDetector(*this); }

Transform* ItemActionTrigger4::Target(int index) const { return TargetAt(targetTrans, index); }

void ItemActionTrigger4::SetActive() { Arm(*this); }

void ItemActionTrigger4::ShowGuide() {
  GuideTo(targetTrans, IsTriggerInOrder, guideTypeIsHand, transform());
}

void ItemActionTrigger4::ActionStart(int index) {
  // Has to disarm itself, because the item's ActionStart switches off only ItemActionTrigger
  // detectors and this class is not one. For the same reason the item's ContinueCtrl does not arm
  // it again; its own ContinueCtrl or the next drag start does.
  isActive = false;
  if (DragItem* item = ItemOf(*this)) item->ActionStart();
  if (Transform* target = Target(index)) triggerEvent.Invoke(target->gameObject());
}

void ItemActionTrigger4::ContinueCtrl() {
  HandBack(*this, [this] {
    if (DragItem* item = ItemOf(*this)) item->BackHome();
  });
}

void ItemActionTrigger4::AddPoint() {
  if (!checkPoint)
    checkPoint =
        MethodExtensionForTransform::AddChildRect(transform(), ItemActionTrigger::kCheckPointName);
}

void ItemActionTrigger4::Update() {
  if (!isActive || targetTrans.empty()) return;
  const Vector2 c = (checkPoint ? checkPoint.get() : transform())->position().xy();
  const float moved = Vector2::Distance(lastPos, c);
  for (int i = 0; i < static_cast<int>(targetTrans.size()); ++i) {
    Transform* target = Target(i);
    if (!target) continue;
    const float d = Vector2::Distance(c, target->position().xy());
    const bool removed = is1Time1Target ? OneShotStep(i, d) : ContinuousStep(i, d, moved);
    if (removed || IsTriggerInOrder) break;
  }
  lastPos = c;
}

bool ItemActionTrigger4::OneShotStep(int index, float d) {
  const float reach = distance * CoordinateConversion::UIDistance2World;
  if (d >= reach * ItemActionTrigger::kOneShotReach) return false;
  platform::Log::Info("distance:" + Number(d));
  // Update has just found this index alive and only a log line ran since, so the target needs no
  // null test.
  platform::Log::Info("targetName:" + Target(index)->gameObject()->name());
  ActionStart(index);
  EraseAt(targetTrans, index);
  return true;
}

bool ItemActionTrigger4::ContinuousStep(int index, float d, float moved) {
  platform::Log::Info("距离" + Number(d));
  if (d >= distance * CoordinateConversion::UIDistance2World) return false;
  platform::Log::Info("移动距离" + Number(moved));
  // Reach is tested before movement, so an item resting on a target writes both log lines but
  // feeds nothing to the reaction.
  if (moved <= kMinMove) return false;
  DragItemContinuousAnim* reaction = ContinuousReaction(Target(index));
  if (!reaction || !reaction->Action1Time(parentDragItem.get())) return false;
  EraseAt(targetTrans, index);
  // BackHome asks the item's ItemActionTrigger, not this list, whether the item is done, so
  // emptying this list sends the item home without finishing it by itself.
  if (targetTrans.empty() && isBackHomeWhenFinish)
    if (DragItem* item = ItemOf(*this)) item->BackHome();
  return true;
}

// ------------------------------------------------------------------------- DragItemAnimLauncher

void DragItemAnimLauncher::AnimPlay(GameObject* targetGO) {
  if (!Live(targetGO)) {
    platform::Log::Error("DragItemAnimLauncher on '" + gameObject()->name() + "': no item");
    return;
  }
  if (Guide* guide = Guide::Instance()) guide->End();
  // Group and item are held as references because the callback runs `kHandBackDelay`, one second,
  // later, when either may be gone; it then skips that part.
  platform::Ref<platform::CanvasGroup> group = targetGO->GetOrAddComponent<platform::CanvasGroup>();
  group->blocksRaycasts = false;
  platform::Ref<DragItem> item = targetGO->GetComponent<DragItem>();
  DragItemActionStart(targetGO);
  MySuperInvoke::Run(kHandBackDelay, {this, [group, item] {
                                        if (group) group->blocksRaycasts = true;
                                        // Without this call a frozen item would neither follow the
                                        // pointer nor notice its release, since its Update returns
                                        // early while `isInAction` is set.
                                        if (item) item->ContinueCtrl();
                                      }});
}

void DragItemAnimLauncher::DragItemActionStart(GameObject* targetGO) {
  if (!Live(targetGO)) return;
  if (auto* item = targetGO->GetComponent<DragItem>()) item->ActionStart();
}

}  // namespace game
