// Hand tools that move goods with a finger instead of dragging each one. A hand follows the
// primary pointer (interaction/primary_pointer.h) and looks for targets with trigger checks
// (`MyTriggerCheck`) at a check point moving with it; it tells the hand object and the goods
// what happens by messages sent by name (no receiver required).
//
//   ItemCarry    a step: pick up goods by touching them (candidates pulse, an arrow at the
//                nearest), carry each to `InventoryGO` (a line guide shows the way), where it
//                enters (`ItemEntersInventory`); lifting the finger ends the step, the good in
//                hand slides home.
//   ItemTrigger  a step: touch goods to trigger them; each plays "AnimPlay" and is used up,
//                `finishCheckMsg` follows every trigger.
//   ItemCarry2   on a hand pressed to start: moves counted goods one at a time from source to
//                destination inventories (`ItemInventory`), with sounds and arrows at a source
//                with goods and a destination with space.
//
//   auto* carry = hand->AddComponent<ItemCarry>();      // a step of the sequence above it
//   carry->InteractiveItem = hand;                      // the hand is what follows
//   carry->myTriggerCheck.targetTriggers = {a, b, c};   // the goods
//   carry->myTriggerCheck2.targetTriggers = {basket};
//   carry->InventoryGO = basket;
//
// Messages: to `Hand` "AnimPlay" and "AnimStop" (all three), "ShowItem" and "HideItem"
// (`ItemCarry2`, answered by `ItemCarryHand`); to goods "PickUp", "PickDown" (`ItemCarry`,
// answered by `PickUpItemAnimBase`) and "AnimPlay" (`ItemTrigger`).
#pragma once

#include <vector>

#include "foundation/services/messages.h"
#include "interaction/steps/follow_mouse.h"
#include "interaction/steps/interactive_sequence.h"
#include "interaction/trigger_activation.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace platform {
class Transform;
}  // namespace platform

namespace game {

class ItemInventory;

class ItemCarry : public UIInteractiveItem {
  COMPONENT(ItemCarry, UIInteractiveItem)
 public:
  static constexpr float kStep1Delay = 0.5f;
  static constexpr float kReturnTime = 0.5f;
  static constexpr const char* kSound = "doudou";

  FollowStartType followStartType = FollowStartType::AutoStart;
  MyTriggerCheck myTriggerCheck;   // the goods
  MyTriggerCheck myTriggerCheck2;  // the inventory
  platform::Ref<platform::GameObject> Hand;
  platform::Ref<platform::Transform> HandContent;  // none at `Init`: `This`
  float HandAnimTime = 0.1f;
  // Carries an `ItemEntersInventory`; none: goods are used up at the pick-up.
  platform::Ref<platform::GameObject> InventoryGO;
  platform::Vector3 InventoryDisplayPos;
  std::vector<platform::Ref<platform::GameObject>> goodsList;  // filled at `Init`
  bool isActive = false;
  bool isAction = false;
  int currentStep = 0;  // 1 looking for goods, 2 carrying, 3 delivered
  platform::Ref<platform::Transform> goods;
  platform::Ref<platform::Transform> goodsParentOld;
  platform::Vector3 goodsPositionOld;

  void Init() override;
  void SetEnable(bool value) override;
  void StartNewRound();
  void ActionStart() { isAction = true; }
  void ActionEnd() { isAction = false; }
  // Looking: the arrow at the nearest good still to deliver, which all pulse.
  void ToStep1();
  // Carrying: the way to the inventory shown (or, without one, the good used up).
  void ToStep2();
  // Delivered: "ToStep1" 0.5 s later.
  void ToStep3();
  // The release: a held good slides home; the sequence moves on.
  void Cancel();
  void InTrigger(platform::Vector3 position, platform::GameObject* hit);
  void InTrigger2(platform::Vector3 position, platform::GameObject* hit);

 protected:
  void Update() override;

 private:
  // The goods still listed in the goods check, live.
  std::vector<platform::Ref<platform::Transform>> RemainingGoods() const;
  void PulseGoods(bool on);
};

class ItemTrigger : public UIInteractiveItem {
  COMPONENT(ItemTrigger, UIInteractiveItem)
 public:
  FollowStartType followStartType = FollowStartType::AutoStart;
  MyTriggerCheck myTriggerCheck;  // the goods
  platform::Ref<platform::GameObject> Hand;
  platform::Ref<platform::Transform> HandContent;  // none at `Init`: `This`
  bool isActive = false;
  bool isAction = false;
  int currentStep = 0;  // 1 looking, 2 triggering, 3 used up
  platform::Ref<platform::Transform> goods;
  std::vector<platform::Ref<platform::GameObject>> goodsList;  // goods that get guide arrows
  float animTime = 0.2f;
  MyMessage finishCheckMsg;
  bool sendTrigger2Hand = false;       // "AnimPlay" to the hand carries the good
  bool autoCloseToTrigger = false;     // the hand jumps onto the good
  platform::Vector3 triggerPosOffset;  // canvas units, from the good

  void Init() override;
  void SetEnable(bool value) override;
  void StartNewRound();
  void ActionStart() { isAction = true; }
  void ActionEnd() { isAction = false; }
  void ToStep1();
  // The triggered good plays and is used up: its box and `TriggerActivation` go.
  void ToStep3();
  // The release: a good still being triggered is not used up; the sequence moves on.
  void Cancel();
  void InTrigger(platform::Vector3 position, platform::GameObject* hit);

 protected:
  void Update() override;

 private:
  void EndGoodsGuides();
};

// On a hand: idle until the hand is pressed, then source -> destination -> source while held.
// A release puts a carried good back into its source; with `ClickStart` it also ends the
// carrying (the hand goes home with `resetPosWhenCancel`), with `AutoStart` the hand stays where
// it was let go and follows the next press anywhere.
class ItemCarry2 : public platform::Behaviour {
  COMPONENT(ItemCarry2, platform::Behaviour)
 public:
  static constexpr float kPickUpPause = 0.2f;

  FollowStartType followStartType = FollowStartType::AutoStart;
  MyTriggerCheck StartingPoint;              // the sources
  MyTriggerCheck EndPoint;                   // the destinations
  platform::Ref<platform::GameObject> Hand;  // none at `Init`: the own object
  std::string pickUpSound = "shua";
  std::string pickDownSound = "shua";
  bool resetPosWhenCancel = true;
  bool isActive = false;
  bool isAction = false;
  int currentStep = 0;  // 1 looking for a source, 2 carrying
  bool isHaveGoods = false;
  platform::Ref<ItemInventory> fromInv;

  void Init();
  // The hand press.
  void StartNewRound();
  void ToStep1();
  void ToStep2();
  void ToStep3();
  // The arrow at the nearest source with goods / destination with space.
  void GuideFullInv();
  void GuideEmptyInv();
  void ActionStart() { isAction = true; }
  void ActionEnd() { isAction = false; }
  void InTrigger(platform::Vector3 position, platform::GameObject* hit);
  void InTrigger2(platform::Vector3 position, platform::GameObject* hit);
  // A carried good goes back to its source.
  void Cancel();

 protected:
  void Start() override { Init(); }
  void Update() override;

 private:
  void GuideTo(const MyTriggerCheck& check, bool (*wanted)(const ItemInventory&));
};

}  // namespace game
