// What the carry tools act on (interaction/carry/item_carry.h): counted inventories that show their
// fill level on a row of slot pictures, the entry animation that swallows a carried object into an
// inventory picture, the hands that show the good they hold, and the base of goods answering
// "PickUp" and "PickDown".
//
//   auto* shelf = shelfObject->AddComponent<ItemInventory>();
//   shelf->itemCountMax = 8;
//   shelf->itemCount = 6;
//   shelf->displayArray = {slot0, slot1, slot2, slot3};   // fill order; each gets a canvas group
//   shelf->fullEvent.AddListener(this, &Level::ShelfFull);
//
//   basket->AddComponent<ItemEntersInventory>()->Entranc = mouth;   // Inner: the inside
//
// Inventories do not guard their count: callers test `HaveItem()` / `HaveSpace()` first. Below
// 0 every slot shows empty, at or above the capacity every slot full.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/event/event.h"
#include "platform/tween/tween.h"

namespace platform {
class Transform;
}  // namespace platform

namespace game {

class ItemInventory : public platform::Behaviour {
  COMPONENT(ItemInventory, platform::Behaviour)
 public:
  static constexpr float kChangeTime = 0.5f;

  int itemCount = 0;
  int itemCountMax = 10;
  // The fill slots in fill order; unset, empty or with a missing first entry: the own transform
  // (decided before the first frame).
  std::vector<platform::Ref<platform::Transform>> displayArray;
  // Raised by every addition that leaves the count at or above the capacity.
  platform::Event<> fullEvent;

  // +1, the display over 0.5 s, then `fullEvent` when full.
  virtual void AddItem();
  // -1, the display over 0.5 s.
  virtual void RemoveItem();
  // Every slot to its share of the fill level: slot i of n is empty below i/n, full from (i+1)/n,
  // and partly visible in between. `time` > 0 fades there and switches the slot's particle child
  // (its first child, when that carries a particle system) on and playing while it shows, off
  // otherwise; `time` <= 0 sets the alphas at once and leaves particles alone.
  virtual void UpdateDisplay(float time);
  void UpdateDisplayTest() { UpdateDisplay(0); }
  bool HaveItem() const { return itemCount > 0; }
  bool HaveSpace() const { return itemCount < itemCountMax; }

  // The fill share `itemCount / itemCountMax` (single precision).
  float FillShare() const {
    return static_cast<float>(itemCount) / static_cast<float>(itemCountMax);
  }
  // The alpha of slot `i` of `n` at fill share `a`.
  static float SlotAlpha(float a, int i, int n);

 protected:
  void Start() override;
};

// Slots either full or empty: the first round(a x n) slots show (halves to the even number).
class ItemInventory2 : public ItemInventory {
  COMPONENT(ItemInventory2, ItemInventory)
 public:
  void AddItem() override;
  void RemoveItem() override;
  void UpdateDisplay(float time) override;
  // How many of `n` slots show at fill share `a`.
  static int FullSlots(float a, int n);
};

// The entry of a carried good into an inventory picture: the good turns upright with a spin and
// flies to the mouth (`Entranc`) in 0.1 s, drops inside (`Inner`) in 0.1 s with `soundName` and a
// copy of `effectPrafab`, the inventory hides, and 0.3 s later the good is gone and `finishEvent`
// raised. A new entry cuts the previous one short: its good is destroyed at once and
// `finishEvent` raised for it, and again when its own 0.3 s end when it was inside already.
class ItemEntersInventory : public platform::Behaviour {
  COMPONENT(ItemEntersInventory, platform::Behaviour)
 public:
  static constexpr float kTurnTime = 0.2f;
  static constexpr float kSpinLegTime = 0.1f;
  static constexpr float kMouthTime = 0.1f;
  static constexpr float kInnerTime = 0.1f;
  static constexpr float kSwallowDelay = 0.3f;

  platform::Ref<platform::Transform> Entranc;
  platform::Ref<platform::Transform> Inner;
  std::string soundName;
  platform::Ref<platform::GameObject> effectPrafab;
  platform::Ref<platform::Transform> effectDisplayPos;  // none at set-up: the own transform
  platform::Event<> finishEvent;

  platform::Ref<platform::Transform> lastGoods;
  platform::Tween tweener;   // the flight to the mouth
  platform::Tween tweener2;  // the drop inside

  void Enter(platform::Transform* item);

 protected:
  void Awake() override;

 private:
  void AtMouth(platform::Ref<platform::Transform> item);
  void Inside(platform::Ref<platform::Transform> item);
};

// A hand showing the good it holds: `DisplayGoods` transparent at set-up, faded in and out over
// 0.5 s by "ShowItem" and "HideItem".
class ItemCarryHand : public platform::Behaviour {
  COMPONENT(ItemCarryHand, platform::Behaviour)
 public:
  static constexpr float kFadeTime = 0.5f;

  platform::Ref<platform::Transform> DisplayGoods;

  void ShowItem();
  void HideItem();

 protected:
  void Start() override;
};

// A hand drawn in two pictures, holding (`touchDisplay`) and empty (`cancelDisplay`), swapped at
// once; its own set-up and answers replace the fading ones.
class ItemCarryHand2 : public ItemCarryHand {
  COMPONENT(ItemCarryHand2, ItemCarryHand)
 public:
  platform::Ref<platform::Transform> touchDisplay;
  platform::Ref<platform::Transform> cancelDisplay;

  void ShowItem();
  void HideItem();

 protected:
  void Start() override;

 private:
  void Show(bool holding);
};

// The base of goods answering the carry step's "PickUp" and "PickDown"; it only logs them.
class PickUpItemAnimBase : public platform::Behaviour {
  COMPONENT(PickUpItemAnimBase, platform::Behaviour)
 public:
  virtual void PickUp();
  virtual void PickDown();
};

}  // namespace game
