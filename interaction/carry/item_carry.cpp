/*
 * Drives the hand that follows a held pointer and takes goods from one place to another. `Update`
 * runs a trigger check, the check's event calls an `InTrigger` method, and that leads to the
 * `ToStep` methods, which set `currentStep`: 1 looks for a good, 2 carries or uses it, 3 closes
 * the round. `isActive` switches the following on, `isAction` pauses it while the hand animates,
 * and letting go of the pointer leads to `Cancel`. `ItemCarry` moves the good itself,
 * `ItemTrigger` uses it up in place, and `ItemCarry2` moves counts between inventories.
 */
#include "interaction/carry/item_carry.h"

#include <stdexcept>
#include <string>

#include "foundation/scene_components/pointer_down.h"
#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/vector_tools.h"
#include "interaction/carry/inventory.h"
#include "interaction/guide.h"
#include "interaction/primary_pointer.h"
#include "platform/base/log.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/tween/tween_shortcuts.h"
#include "presentation/tweens/tween_anims.h"
#include "presentation/views/view_item_display.h"

namespace game {

using platform::GameObject;
using platform::Ref;
using platform::Transform;
using platform::Vector3;
namespace Tweens = platform::Tweens;

// `Invoke` and `CancelInvoke` below take method names as text, so renaming a step means changing
// those strings as well as this list.
REGISTER_COMPONENT(ItemCarry, METHOD(StartNewRound), METHOD(ActionStart), METHOD(ActionEnd),
                   METHOD(ToStep1), METHOD(ToStep2), METHOD(ToStep3), METHOD(Cancel))
REGISTER_COMPONENT(ItemTrigger, METHOD(StartNewRound), METHOD(ActionStart), METHOD(ActionEnd),
                   METHOD(ToStep1), METHOD(ToStep3), METHOD(Cancel))
REGISTER_COMPONENT(ItemCarry2, METHOD(Init), METHOD(StartNewRound), METHOD(ToStep1),
                   METHOD(ToStep2), METHOD(ToStep3), METHOD(GuideFullInv), METHOD(GuideEmptyInv),
                   METHOD(ActionStart), METHOD(ActionEnd), METHOD(Cancel))

namespace {

// A message by name to a hand or a good; nothing when it is none or nothing answers.
void Tell(GameObject* go, std::string_view message, const platform::Value& value = {}) {
  MyMessage::SendMessageOneTime(go, message, {}, value);
}
void Tell(Transform* tran, std::string_view message) {
  if (tran) Tell(tran->gameObject(), message);
}

void EndGuide() {
  if (Guide* guide = Guide::Instance()) guide->End();
}

// The guide arrow at the candidate nearest `from` among those with a 2D shape.
void ArrowAtNearest(const Transform* from, const std::vector<Ref<Transform>>& candidates) {
  Guide* guide = Guide::Instance();
  if (!guide) return;
  // Without a nearest candidate no arrow is made, for example when the last good has been taken.
  if (Transform* nearest = VectorTools::GetClosestTran(from, candidates))
    guide->CreateArrowAt(nearest);
}

// The live targets of a check, as transforms.
std::vector<Ref<Transform>> LiveTargets(const MyTriggerCheck& check) {
  // Skips cleared entries, which is how a good already delivered drops out of the guides and the
  // pulse.
  std::vector<Ref<Transform>> out;
  for (const Ref<GameObject>& target : check.targetTriggers)
    if (GameObject* go = target.get()) out.emplace_back(go->transform());
  return out;
}

// The hand follows the pointer in the plane of its parent (local z 0).
void FollowPointer(Transform* hand) {
  // The z is flattened after the world position is set, since setting that position rewrites the
  // local one.
  hand->SetPosition(PrimaryPointer::World());
  Vector3 local = hand->localPosition();
  local.z = 0;
  hand->SetLocalPosition(local);
}

// The switch of the two hand steps: on, they look for goods, following allowed.
template <class Step>
void SwitchHandStep(Step& step, bool on) {
  // Switching off leaves `goods` and `currentStep` alone; they are reset when the step is switched
  // on again.
  if (!on) {
    step.isActive = false;
    return;
  }
  step.ToStep1();
  step.goods = {};
  step.isAction = false;
  step.isActive = true;
}

// The release of a hand step: with `ClickStart` the hand goes home; the step cancels and goes
// off. False while the pointer is held.
template <class Step>
bool ReleaseHandStep(Step& step) {
  if (PrimaryPointer::Held()) return false;
  // With any other start type the hand stays where it was let go.
  if (step.followStartType == FollowStartType::ClickStart) {
    step.isActive = false;
    step.This()->transform()->SetLocalPosition({0, 0, 0});
  }
  // `Cancel` comes before the switch-off, so a carried good is handed back while the step is still
  // enabled.
  step.Cancel();
  step.SetEnable(false);
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------- ItemCarry

void ItemCarry::Init() {
  // Both checks run on this object: the first finds a good to pick up, the second the place to put
  // it down.
  myTriggerCheck.InitWithGO(gameObject());
  myTriggerCheck.InTriggerEvent.AddListener(this, &ItemCarry::InTrigger);
  myTriggerCheck2.InitWithGO(gameObject());
  myTriggerCheck2.InTriggerEvent.AddListener(this, &ItemCarry::InTrigger2);
  for (const Ref<GameObject>& target : myTriggerCheck.targetTriggers) {
    GameObject* good = target.get();
    if (!good) continue;
    auto* pulse = good->GetOrAddComponent<UIScaleAnim>();
    pulse->scaleMin = {0.8f, 0.8f, 1};
    pulse->scaleMax = {1.2f, 1.2f, 1};
    pulse->autoStart = false;
    // A second list is kept because `InTrigger2` clears entries of `targetTriggers`.
    // `PulseGoods(false)` walks this one and so still reaches goods that were already delivered.
    goodsList.emplace_back(good);
  }
  if (GameObject* inventory = InventoryGO.get()) {
    // Taken once at set-up; `ToStep2` points the guide at this place even if the inventory moves
    // later.
    InventoryDisplayPos = inventory->transform()->position();
    inventory->GetOrAddComponent<UIScaleAnim>()->autoStart = false;
  }
  if (!HandContent) HandContent = This()->transform();
}

void ItemCarry::SetEnable(bool value) {
  UIInteractiveItem::SetEnable(value);
  SwitchHandStep(*this, value);
}

void ItemCarry::StartNewRound() {
  ToStep1();
  goods = {};
}

// During the pause neither the pointer nor a release is looked at, so letting go then takes effect
// once `isAction` is cleared. In step 3 the hand still follows, but nothing is checked until
// `ToStep1`.
void ItemCarry::Update() {
  if (!isActive || isAction) return;
  if (ReleaseHandStep(*this)) return;  // the step is off: no checks in the release frame
  FollowPointer(This()->transform());
  if (currentStep <= 1)
    myTriggerCheck.Check();
  else if (currentStep == 2)
    myTriggerCheck2.Check();
}

std::vector<Ref<Transform>> ItemCarry::RemainingGoods() const {
  return LiveTargets(myTriggerCheck);
}

// Starts the pulse on the remaining goods only, but stops it on every good known from set-up.
void ItemCarry::PulseGoods(bool on) {
  if (on) {
    for (const Ref<Transform>& good : RemainingGoods())
      if (auto* pulse = good->gameObject()->GetComponent<UIScaleAnim>()) pulse->Play();
    return;
  }
  for (const Ref<GameObject>& good : goodsList)
    if (good)
      if (auto* pulse = good->GetComponent<UIScaleAnim>()) pulse->Stop();
}

void ItemCarry::ToStep1() {
  ArrowAtNearest(This()->transform(), RemainingGoods());
  Tell(Hand.get(), "AnimStop");
  currentStep = 1;
  PulseGoods(true);
}

// Step 2 or later ignores further hits, so the hand holds one good at a time.
void ItemCarry::InTrigger(Vector3, GameObject* hit) {
  if (!hit || currentStep > 1) return;
  Transform* good = hit->transform();
  goods = good;
  // Parent and local position are read before the good is reparented; `Cancel` needs them as they
  // were to put it back.
  goodsParentOld = good->parent();
  goodsPositionOld = good->localPosition();
  good->SetParent(HandContent.get(), true);
  good->SetLocalPosition({0, 0, 0});
  Tell(good, "PickUp");
  ToStep2();
}

// The pause begins here and `ActionEnd` is due after `HandAnimTime`. From here there are two ways
// on: with an inventory the step waits for `InTrigger2`, without one the good is used up at once.
void ItemCarry::ToStep2() {
  EndGuide();
  MyPlaySound::Play(kSound);
  Tell(Hand.get(), "AnimPlay");
  isAction = true;
  Invoke("ActionEnd", HandAnimTime);
  currentStep = 2;
  PulseGoods(false);
  if (GameObject* inventory = InventoryGO.get()) {
    inventory->GetOrAddComponent<UIScaleAnim>()->Play();
    inventory->GetOrAddComponent<ViewItemDisplay>()->Show();
    if (Guide* guide = Guide::Instance())
      guide->CreateAt(transform()->position(), InventoryDisplayPos);
    return;
  }
  // No inventory means nowhere to carry to. The good is destroyed and forgotten, so a release
  // before `ToStep3` has nothing to put back and `InTrigger2` finds no good.
  if (Transform* good = goods.get()) platform::Destroy(good->gameObject());
  goods = {};
  Invoke("ToStep3", HandAnimTime);
}

void ItemCarry::InTrigger2(Vector3, GameObject*) {
  Transform* good = goods.get();
  if (currentStep != 2 || !good) return;
  auto* entry = InventoryGO ? InventoryGO->GetComponent<ItemEntersInventory>() : nullptr;
  // Checked before anything changes: the good is still in the hand and in `goods` when this
  // throws.
  if (!entry)
    throw std::runtime_error("ItemCarry on '" + objectName() +
                             "': the inventory has no ItemEntersInventory to take the good");
  entry->Enter(good);
  // Cleared, never removed: an emptied list would accept any target.
  for (Ref<GameObject>& target : myTriggerCheck.targetTriggers)
    if (target.get() == good->gameObject()) target = {};
  // The inventory's entry animation owns the good from here. Left set, a release would let
  // `Cancel` pull it back out.
  goods = {};
  ToStep3();
}

void ItemCarry::ToStep3() {
  platform::Log::Info("Step2");
  currentStep = 3;
  if (GameObject* inventory = InventoryGO.get())
    inventory->GetOrAddComponent<UIScaleAnim>()->Play();
  // The next search starts after a delay, and until then `currentStep` 3 keeps both checks quiet.
  Invoke("ToStep1", kStep1Delay);
}

// Runs at each release, with or without a good in hand; the inventory is hidden, the pulses stop
// and `NextStep` follows either way.
void ItemCarry::Cancel() {
  if (Transform* good = goods.get()) {
    // Reparented before the tween, because `goodsPositionOld` is a local position under the old
    // parent.
    good->SetParent(goodsParentOld.get(), true);
    Tweens::LocalMove(good, goodsPositionOld, kReturnTime);
    Tell(good, "PickDown");
    MyPlaySound::Play(kSound);
    goods = {};
  }
  if (GameObject* inventory = InventoryGO.get())
    inventory->GetOrAddComponent<ViewItemDisplay>()->Hide();
  PulseGoods(false);
  NextStep();
}

// -------------------------------------------------------------------------------- ItemTrigger

void ItemTrigger::Init() {
  myTriggerCheck.InitWithGO(gameObject());
  myTriggerCheck.InTriggerEvent.AddListener(this, &ItemTrigger::InTrigger);
  if (!HandContent) HandContent = This()->transform();
}

void ItemTrigger::SetEnable(bool value) {
  UIInteractiveItem::SetEnable(value);
  SwitchHandStep(*this, value);
}

void ItemTrigger::StartNewRound() {
  ToStep1();
  goods = {};
}

void ItemTrigger::Update() {
  if (!isActive) return;
  // Seen during the trigger pause too, so that a release inside it keeps the good.
  if (ReleaseHandStep(*this)) return;
  if (isAction) return;
  This()->transform()->SetPosition(PrimaryPointer::World());
  if (currentStep <= 1) myTriggerCheck.Check();
}

// Besides the arrow at the nearest target, each listed good that still has its `TriggerActivation`
// gets an arrow of its own.
void ItemTrigger::ToStep1() {
  ArrowAtNearest(This()->transform(), LiveTargets(myTriggerCheck));
  Tell(Hand.get(), "AnimStop");
  currentStep = 1;
  if (Guide* guide = Guide::Instance())
    for (const Ref<GameObject>& entry : goodsList)
      if (entry && entry->GetComponent<TriggerActivation>())
        guide->CreateArrowAt(entry->transform());
}

// Calls the guide's end once for each good that still has its activation, the same test by which
// `ToStep1` gave out arrows.
void ItemTrigger::EndGoodsGuides() {
  for (const Ref<GameObject>& entry : goodsList)
    if (entry && entry->GetComponent<TriggerActivation>()) EndGuide();
}

// Step 2 lasts for `animTime`: `ActionEnd` and `ToStep3` are both due at its end, with `ActionEnd`
// scheduled first. Until then the hand stays put, but a release is still seen and calls off
// `ToStep3`.
void ItemTrigger::InTrigger(Vector3, GameObject* hit) {
  if (!hit || currentStep > 1) return;
  EndGuide();
  Transform* good = hit->transform();
  goods = good;
  // The offset is scaled by `UIDistance2World` before it is added to the good's world position.
  if (autoCloseToTrigger)
    This()->transform()->SetPosition(good->position() +
                                     triggerPosOffset * CoordinateConversion::UIDistance2World);
  // With the flag set, the hand's animation message carries the object that was hit.
  if (sendTrigger2Hand)
    Tell(Hand.get(), "AnimPlay", hit);
  else
    Tell(Hand.get(), "AnimPlay");
  isAction = true;
  Invoke("ActionEnd", animTime);
  currentStep = 2;
  EndGoodsGuides();
  Invoke("ToStep3", animTime);
}

// Uses the good up without destroying the object: it only loses its box and its activation.
// `ItemDrag2Trigger` counts the first and `FinishSteps` looks for the second, so both removals
// come before `finishCheckMsg`.
void ItemTrigger::ToStep3() {
  currentStep = 3;
  if (Transform* good = goods.get()) {
    Tell(good, "AnimPlay");
    GameObject* go = good->gameObject();
    if (auto* box = go->GetComponent<platform::BoxCollider2D>()) platform::Destroy(box);
    if (auto* activation = go->GetComponent<TriggerActivation>()) platform::Destroy(activation);
  }
  goods = {};
  finishCheckMsg.SendMessage();
  // `ToStep1` asks the goods for their `TriggerActivation`, so it waits a frame instead of running
  // in the same call as the removal.
  MySuperInvoke::SkipFrame({this, [this] { ToStep1(); }});
}

void ItemTrigger::Cancel() {
  CancelInvoke("ToStep3");  // the good being triggered is not used up
  EndGoodsGuides();
  NextStep();
}

// --------------------------------------------------------------------------------- ItemCarry2

void ItemCarry2::Init() {
  // Must come first, as the click listener below is put on `Hand`.
  if (!Hand) Hand = gameObject();
  StartingPoint.InitWithGO(gameObject());
  StartingPoint.InTriggerEvent.AddListener(this, &ItemCarry2::InTrigger);
  EndPoint.InitWithGO(gameObject());
  EndPoint.InTriggerEvent.AddListener(this, &ItemCarry2::InTrigger2);
  MethodExtensionForEvents::AddListener1Time(Hand->GetOrAddComponent<PointerDown>()->trigger, this,
                                             &ItemCarry2::StartNewRound);
}

// Clears `isAction` as well, so a pause left over from the last round does not hold up the new
// one.
void ItemCarry2::StartNewRound() {
  isActive = true;
  isAction = false;
  ToStep1();
}

void ItemCarry2::ToStep1() {
  GuideFullInv();
  Tell(Hand.get(), "AnimStop");
  currentStep = 1;
}

void ItemCarry2::Update() {
  if (!isActive || isAction || !Hand) return;
  Transform* hand = Hand->transform();
  if (!PrimaryPointer::Held()) {
    // With other start types `isActive` stays on, so `Cancel` runs again in each frame without a
    // held pointer. The good is given back just once, because `Cancel` clears `isHaveGoods`.
    if (followStartType == FollowStartType::ClickStart) {
      isActive = false;
      if (resetPosWhenCancel) hand->SetLocalPosition({0, 0, 0});
    }
    Cancel();
    return;  // a hand let go looks for nothing
  }
  const Vector3 p = PrimaryPointer::World();
  hand->SetPosition({p.x, p.y, 0});
  if (currentStep < 2)
    StartingPoint.Check();
  else if (currentStep == 2)
    EndPoint.Check();
}

// `wanted` is a plain function pointer, so the lambdas passed in cannot capture anything. Targets
// without an `ItemInventory` are left out.
void ItemCarry2::GuideTo(const MyTriggerCheck& check, bool (*wanted)(const ItemInventory&)) {
  std::vector<Ref<Transform>> candidates;
  for (const Ref<Transform>& target : LiveTargets(check))
    if (auto* inventory = target->gameObject()->GetComponent<ItemInventory>();
        inventory && wanted(*inventory))
      candidates.push_back(target);
  ArrowAtNearest(Hand ? Hand->transform() : transform(), candidates);
}

// One item is enough to qualify: a source with 1 of 10 is a candidate, an empty one is not.
void ItemCarry2::GuideFullInv() {
  GuideTo(StartingPoint, [](const ItemInventory& inventory) { return inventory.HaveItem(); });
}

// Any free place qualifies: a destination with 9 of 10 is still a candidate, one with 10 of 10 is
// not.
void ItemCarry2::GuideEmptyInv() {
  GuideTo(EndPoint, [](const ItemInventory& inventory) { return inventory.HaveSpace(); });
}

void ItemCarry2::ToStep2() {
  EndGuide();
  MyPlaySound::Play(pickUpSound);
  Tell(Hand.get(), "AnimPlay");
  isAction = true;
  Invoke("ActionEnd", kPickUpPause);
  currentStep = 2;
  GuideEmptyInv();
}

void ItemCarry2::InTrigger(Vector3, GameObject* hit) {
  if (!hit || currentStep >= 2) return;
  // Step 2 begins before the source is examined, so touching an empty source also sends the hand
  // on, with `isHaveGoods` still false.
  ToStep2();
  auto* source = hit->GetComponent<ItemInventory>();
  if (!source || !source->HaveItem()) return;
  // `RemoveItem` has no lower limit of its own, so it relies on the `HaveItem` test above.
  source->RemoveItem();
  // Remembered so that `Cancel` knows where the good belongs.
  fromInv = source;
  isHaveGoods = true;
  Tell(Hand.get(), "ShowItem");
}

void ItemCarry2::InTrigger2(Vector3, GameObject* hit) {
  if (!hit || currentStep != 2) return;
  auto* destination = hit->GetComponent<ItemInventory>();
  // A full destination leaves the hand in step 2, still carrying, so another one can be tried.
  if (!destination || !destination->HaveSpace()) return;
  // Only a good actually carried is added: a touch on an empty source carries nothing.
  if (isHaveGoods) {
    // Can raise `fullEvent` at once, so its listeners run before `isHaveGoods` is cleared and
    // before `ToStep3`.
    destination->AddItem();
    fromInv = {};
    isHaveGoods = false;
  }
  Tell(Hand.get(), "HideItem");
  ToStep3();
}

// Goes straight back to step 1 with no delay, so one long hold can carry several goods in turn.
void ItemCarry2::ToStep3() {
  MyPlaySound::Play(pickDownSound);
  platform::Log::Info("Step2");
  GuideFullInv();
  Tell(Hand.get(), "AnimStop");
  currentStep = 1;
}

// Undoes a pick-up by count: a source that went from 8 to 7 returns to 8, and no destination is
// touched. If the source is gone, the good is simply dropped. The return goes through `AddItem`,
// so it can raise the source's `fullEvent`.
void ItemCarry2::Cancel() {
  if (isHaveGoods)
    if (ItemInventory* source = fromInv.get()) source->AddItem();
  fromInv = {};
  isHaveGoods = false;
  Tell(Hand.get(), "HideItem");
}

}  // namespace game
