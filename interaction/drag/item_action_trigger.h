// Drop detectors and drop reactions. A drag item (drag_item.h) does not know its targets: its
// detector, an `ItemActionTrigger` on the item or a child, measures every frame of a drag the
// distance in the x-y plane from its check point to each target, in list order, and fires every
// target in reach: it raises `triggerEvent` with the target and calls the target's reaction, a
// `DragItemAnimLauncher`, with the item's object. No nearest-target choice is made; only the
// guide points at the nearest target.
//
//   auto* detector = item->AddActionTrigger();
//   detector->targetTrans = {plate->transform()};     // reach 50 canvas units x 1.5
//   plate->AddComponent<DragItemAnimLauncher>();     // freeze, and hand the item back 1 s later
//
// One-shot mode (`is1Time1Target`, the default): a reached target fires its reaction; one hit
// counter per detector (`triggerTime`) says when reached targets leave the list, and the list
// running empty sends `finMsg`. The walk is by index over the live list: a reaction runs before
// its target is counted and removed, and the entry that moves into a removed place is measured
// in the next frame.
//
// Continuous mode (`is1Time1Target` false): every armed frame in which the check point moved more
// than 0.01 world units, each target within `distance` x 0.01 (no factor 1.5) gets one call of
// its continuous reaction (`DragItemContinuousAnim::Action1Time`, continuous_anim.h); a full
// reaction's target leaves the list, and the last one sends `finMsg` and the item home
// (`isBackHomeWhenFinish`).
//
// Three more detectors: `ItemActionTrigger2` fires the first target in reach, one per frame,
// and never removes targets; `ItemActionTrigger3` finds targets by a point cast against 2D
// trigger shapes (`TriggerActivation`) and only raises its in and out events; `ItemActionTrigger4`
// is a stand-alone twin that only raises its event and that the item's own detector look-up
// (and so its `ContinueCtrl` and `BackHome`) does not see. The logged distances are written in
// the shortest form that reads back.
//
// Reaction protocol: the default `AnimPlay` ends the guide, stops the item blocking the pointer,
// freezes it (`DragItemActionStart`: the item's `ActionStart`, which disarms its detectors) and
// 1 s later lets it block again and calls the item's `ContinueCtrl`, which re-arms the detector
// or, with no target left, sends the item home and finishes it.
#pragma once

#include <vector>

#include "foundation/services/messages.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/event/event.h"

namespace game {

class DragItem;
class TriggerActivation;

class ItemActionTrigger : public platform::Behaviour {
  COMPONENT(ItemActionTrigger, platform::Behaviour)
 public:
  using Transform = platform::Transform;

  static constexpr float kOneShotReach = 1.5f;  // times the reach in one-shot mode
  static constexpr const char* kCheckPointName = "CheckPoint";

  std::vector<platform::Ref<Transform>> targetTrans;
  bool IsTriggerInOrder = false;        // only the first target is measured (and guided to)
  float distance = 50;                  // canvas units (x 0.01 world units)
  platform::Ref<Transform> checkPoint;  // unset before the first frame: the item
  bool checkDisableGO = true;           // false: inactive targets are skipped
  bool isShowGuide = true;
  bool guideTypeIsHand = false;  // the guide's hand, else its arrow
  MyMessage finMsg;              // the list became empty
  platform::Ref<DragItem> parentDragItem;
  bool isActive = false;
  bool is1Time1Target = true;  // one-shot, else continuous
  int triggerTime = 1;         // hits of this detector before reached targets are removed
  GameObjectEvent triggerEvent;
  bool isBackHomeWhenFinish = true;
  platform::Vector2 lastPos;  // the check point at the end of the last armed frame

  // Arms: prunes destroyed targets (last to first) and shows the guide at a target.
  virtual void SetActive();
  void Setdeactive() { isActive = false; }
  // The guide's hand or arrow at the first target (`IsTriggerInOrder`) or the nearest one.
  void ShowGuide();
  // `triggerEvent` with target `index`, then its reaction's `AnimPlay(item)`.
  void ActionStart(int index);
  // No target left: "count = 0" and the item home; else armed again.
  void ContinueCtrl();
  // No target left: "count = 0" and the item's `finEvent` (it stays held); else armed again.
  void ContinueCtrl2();
  void ActionStart_old(int index);
  // Authoring: a child rect "CheckPoint" as the check point, when unset.
  void AddPoint();

 protected:
  void Start() override;
  void Update() override;  // the per-frame step (virtual)

  // The check point's world position (the detector itself when unset).
  platform::Vector3 CheckPosition() const;
  // The live target at `index`, or nullptr (destroyed, or out of range).
  Transform* Target(int index) const;
  // Armed, with targets.
  bool Armed() const { return isActive && !targetTrans.empty(); }
  // Arming of the derived detectors: armed, and "ShowGuide" to every target (no receiver
  // required) when there are targets and `isShowGuide`; nothing pruned.
  void ArmAndSendShowGuide();

 private:
  void OneShotHit(int index);
  void ContinuousStep(int index);
};

// A simpler distance test: the first target in reach (list order, destroyed ones skipped; with
// `IsTriggerInOrder` only the first entry) fires, one per frame, logging "distance:" and the
// distance; nothing is removed, so a reaction that does not disarm the detector fires again every
// frame. Arming sends "ShowGuide" to every target (no receiver required) and prunes nothing.
class ItemActionTrigger2 : public ItemActionTrigger {
  COMPONENT(ItemActionTrigger2, ItemActionTrigger)
 public:
  void SetActive() override;

 protected:
  void Update() override;
};

// Finds targets by a point cast at the check point (the detector itself when unset): with no
// targets, every hit carrying a `TriggerActivation` (filtered by a non-empty `castLayerMask`);
// with targets, every hit that is a listed target and carries one (unfiltered, once per matching
// entry). Each raises `InTriggerEvent(point, the trigger's object)`; an armed frame without one
// raises `OutTriggerEvent`. No reaction is called, nothing removed, no `finMsg`.
class ItemActionTrigger3 : public ItemActionTrigger {
  COMPONENT(ItemActionTrigger3, ItemActionTrigger)
 public:
  int castLayerMask = 0;
  Vector3GOEvent InTriggerEvent;
  platform::Event<> OutTriggerEvent;

  void SetActive() override;
  void TriggerCheck();
  void TriggerCheck(platform::Vector3 position);
  void InTrigger(platform::Vector3 position, TriggerActivation* triggerActivation);
  void OutTrigger() { OutTriggerEvent.Invoke(); }

 protected:
  void Update() override;
};

// A stand-alone twin of the detector (not derived, so the item's look-up does not find it): it
// raises `triggerEvent` and calls no reaction. One-shot: the first target within reach x 1.5 logs
// "distance:" and "targetName:", disarms, freezes the item and raises the event, and is removed.
// Continuous: logs "距离" for every measured target, "移动距离" in reach, and feeds a moving item
// to the target's continuous reaction; a full one is removed (the last sends the item home with
// `isBackHomeWhenFinish`). The walk ends at the first removal. The second set of settings is
// kept for content and read by nothing.
class ItemActionTrigger4 : public platform::Behaviour {
  COMPONENT(ItemActionTrigger4, platform::Behaviour)
 public:
  using Transform = platform::Transform;

  std::vector<platform::Ref<Transform>> targetTrans;
  bool IsTriggerInOrder = false;
  float distance = 50;
  platform::Ref<Transform> checkPoint;
  bool isShowGuide = true;
  bool guideTypeIsHand = false;
  GameObjectEvent triggerEvent;
  platform::Ref<DragItem> parentDragItem;
  bool isActive = false;
  bool is1Time1Target = true;
  bool isBackHomeWhenFinish = true;
  std::vector<platform::Ref<Transform>> targetTrans2;
  bool IsTriggerInOrder2 = false;
  float distance2 = 50;
  platform::Ref<Transform> checkPoint2;
  bool is1Time1Target2 = true;
  bool isBackHomeWhenFinish2 = true;
  platform::Vector2 lastPos;

  virtual void SetActive();
  void Setdeactive() { isActive = false; }
  void ShowGuide();
  // Disarms, freezes the item (its `ActionStart`) and raises `triggerEvent` with target `index`.
  void ActionStart(int index);
  void ContinueCtrl();
  void AddPoint();

 protected:
  void Start() override;
  void Update() override;  // the per-frame step (virtual)

 private:
  Transform* Target(int index) const;
  bool OneShotStep(int index, float d);
  bool ContinuousStep(int index, float d, float moved);
};

// The base of every drop reaction, on a target. `targetGO` is the dropped item's object.
class DragItemAnimLauncher : public platform::Behaviour {
  COMPONENT(DragItemAnimLauncher, platform::Behaviour)
 public:
  static constexpr float kHandBackDelay = 1;

  platform::Event<> finEvent;  // raised by derived reactions when their work is done

  virtual void AnimPlay(platform::GameObject* targetGO);
  // Freezes the item (its `ActionStart`); a reaction that must not freeze it overrides this.
  virtual void DragItemActionStart(platform::GameObject* targetGO);
  // Answers the "ShowGuide" message of detectors that send it when they arm; nothing here.
  virtual void ShowGuide() {}
};

}  // namespace game
