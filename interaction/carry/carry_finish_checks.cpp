#include "interaction/carry/carry_finish_checks.h"

#include <string>

#include "foundation/services/sounds.h"
#include "foundation/utilities/object_tools.h"
#include "interaction/carry/inventory.h"
#include "interaction/carry/item_carry.h"
#include "interaction/steps/interactive_sequence.h"
#include "interaction/trigger_activation.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "presentation/effects/progress_bars.h"
#include "presentation/views/view_item_display.h"

namespace game {

using platform::GameObject;
using platform::Ref;
using platform::Transform;

REGISTER_COMPONENT(ItemDrag2Inventory, METHOD(FinishCheck))
REGISTER_COMPONENT(ItemDrag2Nothing, METHOD(FinishCheck))
REGISTER_COMPONENT(ItemDrag2Trigger, METHOD(FinishCheck), METHOD(Finish))
REGISTER_COMPONENT(ItemDrag2InventoryType2, METHOD(Play), METHOD(Finish), METHOD(EditorInit))

namespace {

// The `T` on `tran`'s object; a missing one ends the caller in the engine's guard.
template <class T>
T& Need(const Ref<Transform>& tran, const char* what) {
  T* found = tran ? tran->GetComponent<T>() : nullptr;
  if (!found)
    throw platform::DestroyedObjectError(std::string(what) + " has no " +
                                         std::string(platform::TypeOf<T>().name));
  return *found;
}

bool GoodsRemain(const Ref<Transform>& goodsParent) {
  return !goodsParent->gameObject()->GetComponentsInChildren<TriggerActivation>().empty();
}

// The finish steps both carry checks share: false while a good remains, else the start button's
// sequence and (when it plays) the hand's move on and the cheer plays.
bool FinishSteps(const Ref<Transform>& startBtn, const Ref<Transform>& hand,
                 const Ref<Transform>& goodsParent) {
  if (GoodsRemain(goodsParent)) return false;
  Need<UIInteractiveManager>(startBtn, "StartBtn").PlayNext();
  UIInteractiveManager& handSequence = Need<UIInteractiveManager>(hand, "Hand");
  if (handSequence.isPlaying()) handSequence.PlayNext();
  MyPlaySound::PlayDef(SoundName::Cheer);
  return true;
}

}  // namespace

// -------------------------------------------------------------------------- ItemDrag2Inventory

void ItemDrag2Inventory::Start() {
  Need<ItemEntersInventory>(Inventory, "Inventory")
      .finishEvent.AddListener(this, &ItemDrag2Inventory::FinishCheck);
}

void ItemDrag2Inventory::FinishCheck() {
  if (!FinishSteps(StartBtn, Hand, GoodsParent)) return;
  Need<ItemEntersInventory>(Inventory, "Inventory")
      .finishEvent.RemoveListener(this, &ItemDrag2Inventory::FinishCheck);
  finMsg.SendMessage();
  finEvent.Invoke();
}

// ---------------------------------------------------------------------------- ItemDrag2Nothing

void ItemDrag2Nothing::FinishCheck() {
  if (FinishSteps(StartBtn, Hand, GoodsParent)) finMsg.SendMessage();
}

// ---------------------------------------------------------------------------- ItemDrag2Trigger

void ItemDrag2Trigger::FinishCheck() {
  std::size_t used = 0;
  for (const Ref<GameObject>& good : GoodsArray)
    used += !good || !good->GetComponent<platform::BoxCollider2D>();
  // No goods count as all used up: nothing is left to do.
  completion = GoodsArray.empty() ? 1.0f : float(used) / float(GoodsArray.size());
  CompletionChangeEvent.Invoke(completion);
  ProgressBar* bar = ProgressBar::Instance();
  if (IsShowProgressBar && bar) {
    bar->ShowWithZero();
    bar->UpdateValue(completion, kBarTime);
  }
  if (used < GoodsArray.size()) return;
  Finish();
  if (bar) bar->Hide(false);
}

void ItemDrag2Trigger::Finish() {
  Need<UIInteractiveManager>(StartBtn, "StartBtn").PlayNext();
  Need<UIInteractiveManager>(Hand, "Hand").PlayNext();
  finMsg.SendMessage();
}

// --------------------------------------------------------------------- ItemDrag2InventoryType2

void ItemDrag2InventoryType2::Start() {
  for (const Ref<Transform>& end : EndInvs)
    Need<ItemInventory>(end, "EndInvs")
        .fullEvent.AddListener(this, &ItemDrag2InventoryType2::Finish);
}

void ItemDrag2InventoryType2::Play() {
  if (auto* display = GetComponent<ViewItemDisplay>()) display->Show();
}

void ItemDrag2InventoryType2::Finish() {
  for (const Ref<Transform>& end : EndInvs)
    if (Need<ItemInventory>(end, "EndInvs").HaveSpace()) return;
  MyPlaySound::SmallSuccess();
  finishMessage.SendMessage();
  finEvent.Invoke();
}

void ItemDrag2InventoryType2::EditorInit() {
  auto targets = [](const std::vector<Ref<Transform>>& invs) {
    std::vector<Ref<GameObject>> out;
    for (const Ref<Transform>& inv : invs) {
      if (!inv) continue;
      MethodExtensionForObjects::GetOrAddComponent<ItemInventory>(inv.get());
      out.emplace_back(inv->gameObject());
    }
    return out;
  };
  Transform& hand = *Hand;
  Transform* checkPoint = hand.Find("CheckPoint");
  if (!checkPoint) checkPoint = GameObject::Create("CheckPoint", &hand)->transform();
  MethodExtensionForObjects::GetOrAddComponent<ItemCarryHand>(&hand);
  auto* carry = MethodExtensionForObjects::GetOrAddComponent<ItemCarry2>(&hand);
  carry->followStartType = FollowStartType::ClickStart;
  carry->StartingPoint = MyTriggerCheck();
  carry->StartingPoint.targetTriggers = targets(StartInvs);
  carry->StartingPoint.checkPoint = checkPoint;
  carry->EndPoint = MyTriggerCheck();
  carry->EndPoint.targetTriggers = targets(EndInvs);
  carry->EndPoint.checkPoint = checkPoint;
  carry->Hand = hand.gameObject();
}

}  // namespace game
