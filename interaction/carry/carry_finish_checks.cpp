/*
 * Reports the end of a carry once the goods or the inventories show that it is over. Nothing here
 * polls: the two inventory checks register their finish methods on inventory events in `Start`,
 * and the other two are called from outside. Two checks share `FinishSteps`, which looks for
 * `TriggerActivation` under the goods' parent; `ItemDrag2Trigger` counts goods without a box
 * collider instead, and `ItemDrag2InventoryType2` asks its destinations for space. Sequences and
 * sounds come first, then the finish message, then `finEvent` where a check has one.
 */
#include "interaction/carry/carry_finish_checks.h"

#include <string>

#include "foundation/services/sounds.h"
#include "foundation/utilities/object_tools.h"
#include "interaction/carry/inventory.h"
#include "interaction/carry/item_carry.h"
#include "interaction/steps/interactive_sequence.h"
#include "interaction/trigger_activation.h"
#include "platform/core/missing_piece.h"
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

// The `T` on `tran`'s object, or none with `owner`'s one log line for it.
template <class T>
T* Need(const platform::Component& owner, const Ref<Transform>& tran, const char* what) {
  T* found = tran ? tran->GetComponent<T>() : nullptr;
  if (!found)
    platform::LogMissingPiece(owner, std::string(platform::TypeOf<T>().name) + " on " + what);
  return found;
}

// The finish steps both carry checks share: false while a good remains (or without the goods'
// parent to look under), else the start button's sequence and (when it plays) the hand's move on
// and the cheer plays. A missing sequence skips its move only.
bool FinishSteps(const platform::Component& owner, const Ref<Transform>& startBtn,
                 const Ref<Transform>& hand, const Ref<Transform>& goodsParent) {
  // Tested before any sequence moves, so a refused check changes nothing and can be called again.
  if (!platform::Given(owner, goodsParent, "GoodsParent")) return false;
  if (!goodsParent->gameObject()->GetComponentsInChildren<TriggerActivation>().empty())
    return false;
  // The start button's sequence moves on whether or not it plays; the hand's is asked first.
  if (auto* start = Need<UIInteractiveManager>(owner, startBtn, "StartBtn")) start->PlayNext();
  if (auto* handSequence = Need<UIInteractiveManager>(owner, hand, "Hand");
      handSequence && handSequence->isPlaying())
    handSequence->PlayNext();
  MyPlaySound::PlayDef(SoundName::Cheer);
  return true;
}

}  // namespace

// -------------------------------------------------------------------------- ItemDrag2Inventory

void ItemDrag2Inventory::Start() {
  // `FinishCheck` takes this listener off again, so both places must name the same event and
  // method.
  if (auto* inventory = Need<ItemEntersInventory>(*this, Inventory, "Inventory"))
    inventory->finishEvent.AddListener(this, &ItemDrag2Inventory::FinishCheck);
}

// Normally runs from inside the inventory's `finishEvent`. The event only prompts the check;
// whether goods remain is read from the hierarchy each time.
void ItemDrag2Inventory::FinishCheck() {
  if (!FinishSteps(*this, StartBtn, Hand, GoodsParent)) return;
  // Leaves the event before the message and `finEvent` go out, so an entry they set off does not
  // finish this check twice. The removal happens while `finishEvent` is still being raised.
  if (auto* inventory = Need<ItemEntersInventory>(*this, Inventory, "Inventory"))
    inventory->finishEvent.RemoveListener(this, &ItemDrag2Inventory::FinishCheck);
  finMsg.SendMessage();
  finEvent.Invoke();
}

// ---------------------------------------------------------------------------- ItemDrag2Nothing

void ItemDrag2Nothing::FinishCheck() {
  if (FinishSteps(*this, StartBtn, Hand, GoodsParent)) finMsg.SendMessage();
}

// ---------------------------------------------------------------------------- ItemDrag2Trigger

void ItemDrag2Trigger::FinishCheck() {
  // Each entry adds 0 or 1, and an entry that is gone is never asked for its collider. With four
  // goods, one gone and one without its box, `used` is 2, `completion` 0.5, and the method returns
  // before `Finish`.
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
  // An empty array gives 0 < 0, which is false, so it goes on to `Finish` and agrees with the
  // completion of 1.
  if (used < GoodsArray.size()) return;
  Finish();
  if (bar) bar->Hide(false);
}

// Also registered by name, so it can run without the count. Unlike `FinishSteps` it moves the
// hand's sequence without asking whether it plays, and there is no cheer.
void ItemDrag2Trigger::Finish() {
  if (auto* start = Need<UIInteractiveManager>(*this, StartBtn, "StartBtn")) start->PlayNext();
  if (auto* hand = Need<UIInteractiveManager>(*this, Hand, "Hand")) hand->PlayNext();
  finMsg.SendMessage();
}

// --------------------------------------------------------------------- ItemDrag2InventoryType2

void ItemDrag2InventoryType2::Start() {
  for (const Ref<Transform>& end : EndInvs)
    if (auto* inventory = Need<ItemInventory>(*this, end, "EndInvs"))
      inventory->fullEvent.AddListener(this, &ItemDrag2InventoryType2::Finish);
}

void ItemDrag2InventoryType2::Play() {
  if (auto* display = GetComponent<ViewItemDisplay>()) display->Show();
}

// One destination's `fullEvent` is not enough, so each is asked again. With two destinations of
// capacity 3, the first reaching 3 while the second holds 1 returns here; the second reaching 3
// gets through.
void ItemDrag2InventoryType2::Finish() {
  // A destination without an inventory can never fill: it is left out of the count.
  for (const Ref<Transform>& end : EndInvs)
    if (auto* inventory = Need<ItemInventory>(*this, end, "EndInvs");
        inventory && inventory->HaveSpace())
      return;
  MyPlaySound::SmallSuccess();
  finishMessage.SendMessage();
  finEvent.Invoke();
}

void ItemDrag2InventoryType2::EditorInit() {
  // Unset entries are dropped, so the result can be shorter than `invs`. The inventory is added
  // because `ItemCarry2` ignores a hit object that has none.
  auto targets = [](const std::vector<Ref<Transform>>& invs) {
    std::vector<Ref<GameObject>> out;
    for (const Ref<Transform>& inv : invs) {
      if (!inv) continue;
      MethodExtensionForObjects::GetOrAddComponent<ItemInventory>(inv.get());
      out.emplace_back(inv->gameObject());
    }
    return out;
  };
  if (!platform::Given(*this, Hand, "Hand")) return;
  Transform& hand = *Hand;
  Transform* checkPoint = hand.Find("CheckPoint");
  if (!checkPoint) checkPoint = GameObject::Create("CheckPoint", &hand)->transform();
  MethodExtensionForObjects::GetOrAddComponent<ItemCarryHand>(&hand);
  auto* carry = MethodExtensionForObjects::GetOrAddComponent<ItemCarry2>(&hand);
  carry->followStartType = FollowStartType::ClickStart;
  // Starts from a fresh check, so settings from an earlier call do not survive. Both checks get
  // the same point on the hand, which therefore decides picking up and putting down alike.
  carry->StartingPoint = MyTriggerCheck();
  carry->StartingPoint.targetTriggers = targets(StartInvs);
  carry->StartingPoint.checkPoint = checkPoint;
  carry->EndPoint = MyTriggerCheck();
  carry->EndPoint.targetTriggers = targets(EndInvs);
  carry->EndPoint.checkPoint = checkPoint;
  carry->Hand = hand.gameObject();
}

}  // namespace game
