// When a carry set-up is done (interaction/carry/item_carry.h): a start button and a hand, each a
// transform carrying its step sequence, and the goods. Each check, once its set-up is done, moves
// both sequences on and reports the finish.
//
//   ItemDrag2Inventory       every good has left `GoodsParent` into `Inventory` (checked at each
//                            entry's `finishEvent`); finishes once
//   ItemDrag2Nothing         every good under `GoodsParent` is used up, by any means; scenes call
//                            it (a trigger step's `finishCheckMsg`), it finishes at every call
//   ItemDrag2Trigger         every entry of `GoodsArray` is used up (gone or without its box),
//                            the share shown on the shared progress bar
//   ItemDrag2InventoryType2  every destination inventory is full; `EditorInit` builds the
//                            stand-alone carry hand (`ItemCarry2`) between sources and
//                            destinations
//
// A good is still to do while a `TriggerActivation` remains on it: "under" a parent includes the
// parent, active objects only. A missing part (a sequence, the inventory, the goods' parent) is
// logged once and the step that needed it skipped.
#pragma once

#include <string>
#include <vector>

#include "foundation/services/messages.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/event/event.h"

namespace platform {
class Transform;
}  // namespace platform

namespace game {

class ItemDrag2Inventory : public platform::Behaviour {
  COMPONENT(ItemDrag2Inventory, platform::Behaviour)
 public:
  platform::Ref<platform::Transform> StartBtn;  // carries the start button's sequence
  platform::Ref<platform::Transform> Hand;      // carries the hand's sequence
  platform::Ref<platform::Transform> GoodsParent;
  platform::Ref<platform::Transform> Inventory;  // carries an `ItemEntersInventory`
  MyMessage finMsg;
  platform::Event<> finEvent;
  // Not read.
  platform::Ref<platform::Transform> HandContent;
  std::vector<platform::Ref<platform::GameObject>> GoodsArray;
  std::string EnterInvSound;

  // Nothing while a good remains under `GoodsParent`; else the start button's sequence and (when
  // it plays) the hand's move on, "hecai", this check leaves the inventory's `finishEvent`,
  // `finMsg`, `finEvent`.
  void FinishCheck();

 protected:
  void Start() override;  // registers `FinishCheck` on the inventory's `finishEvent`
};

class ItemDrag2Nothing : public platform::Behaviour {
  COMPONENT(ItemDrag2Nothing, platform::Behaviour)
 public:
  platform::Ref<platform::Transform> StartBtn;
  platform::Ref<platform::Transform> Hand;
  platform::Ref<platform::Transform> GoodsParent;
  MyMessage finMsg;
  // Not read.
  platform::Ref<platform::Transform> HandContent;
  std::vector<platform::Ref<platform::GameObject>> GoodsArray;
  std::string EnterInvSound;

  // As `ItemDrag2Inventory::FinishCheck` up to the cheer, then `finMsg`; it finishes again at
  // every call once no good remains.
  void FinishCheck();
};

class ItemDrag2Trigger : public platform::Behaviour {
  COMPONENT(ItemDrag2Trigger, platform::Behaviour)
 public:
  static constexpr float kBarTime = 0.2f;

  platform::Ref<platform::Transform> StartBtn;
  platform::Ref<platform::Transform> Hand;
  std::vector<platform::Ref<platform::GameObject>> GoodsArray;
  bool IsShowProgressBar = true;
  float completion = 0;
  FloatEvent CompletionChangeEvent;
  MyMessage finMsg;
  // Not read.
  platform::Ref<platform::Transform> GoodsParent;
  float handAnimTime = 0.5f;
  bool sendTrigger2Hand = false;
  std::string triggerSound;

  // `completion` = used-up entries / all (1 without entries), raised, and shown on the shared
  // bar refilled from 0; all used up: `Finish()` and the bar hidden.
  void FinishCheck();
  // Both sequences move on, `finMsg`.
  void Finish();
};

class ItemDrag2InventoryType2 : public platform::Behaviour {
  COMPONENT(ItemDrag2InventoryType2, platform::Behaviour)
 public:
  std::vector<platform::Ref<platform::Transform>> StartInvs;  // sources
  std::vector<platform::Ref<platform::Transform>> EndInvs;    // destinations
  platform::Ref<platform::Transform> Hand;
  MyMessage finishMessage;
  platform::Event<> finEvent;

  // Shows its `ViewItemDisplay`, when it has one.
  void Play();
  // Nothing while a destination has space; else "小成功", `finishMessage`, `finEvent` (at every
  // call).
  void Finish();
  // Authoring: inventories on every source and destination, the hand's "CheckPoint" child and
  // `ItemCarryHand`, and its `ItemCarry2` (click to start) checking the sources, then the
  // destinations, at "CheckPoint". Found parts are reused, so a second call adds nothing.
  void EditorInit();

 protected:
  void Start() override;
};

}  // namespace game
