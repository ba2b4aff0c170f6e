// Coin locks, the spread of their prices, and price tags.
//
// `GoldCoinLockBtn` lays a lock button over an item bought with coins. At its creation it takes
// the item's unlock key (its own `key`, else the `FullKey` of the dress-up record on its object)
// and, with a record, the record's price; a key still locked gets the lock button: a copy of
// `btnPrefab` (else the template "GoldCoinLockBtnPrefab") over the whole object, showing the
// price in its first text. The object's own `Button` and `PointerDown` are turned off 0.1 s
// after the first frame and on again when the lock goes. A tap with enough coins pays, stores
// the key (one save holds both) and removes the lock; short, the game state's refusal.
//
//   auto* lock = item->AddComponent<GoldCoinLockBtn>();   // on a dress-up record's object
//   lock->SetCoinSpend(150);                              // the label follows
//
// `GoldCoinValueSet` prices every lock on its object and below, inactive ones included, in
// hierarchy pre-order (its own object first): with n locks, lock k (1..n) costs
// 10 x round(lerp(min, max, k / n) / 10), halves to even. With the defaults and four locks:
// 120, 150, 180, 200 (the first never gets `min`); `min` above `max` counts down alike.
//
// `DragItemJiaGeCtrl` is a price tag on a drag item of a level: below the player level
// `unlockLevel` it shows its level lock and refuses with the level text; from that level on it
// sells the item for `price`, storing the int 1 under `key` (with the lower balance) and showing
// `mark` in place of its buy button once that flag is stored. The flag is never removed here.
//
// Without a game state a lock logs and stays as it was built, and a tag or lock tap logs and
// does nothing.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/event/event.h"

namespace platform {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace platform

namespace game {

class DragItem;

class GoldCoinLockBtn : public platform::Behaviour {
  COMPONENT(GoldCoinLockBtn, platform::Behaviour)
 public:
  static constexpr std::string_view kLockTemplate = "GoldCoinLockBtnPrefab";
  static constexpr std::string_view kClickSound = "click_btn";

  bool isUnlock = false;  // the key was unlocked at creation; never changes after
  std::string key;        // the unlock key; empty: the dress-up record's FullKey
  platform::Ref<platform::GameObject> btnPrefab;  // empty: the template, loaded once and kept
  platform::Ref<platform::GameObject> btnEntity;  // the lock button made

  // The price; setting it rewrites the lock button's label.
  int coinSpend() const { return coinSpend_; }
  void SetCoinSpend(int value);

  // isUnlock = the game state holds `key`.
  void Load();
  // Replaces the lock button by a new one over the object.
  void Create();
  // Removes the lock button; the object's own button and press handler on.
  void Clear();
  // The purchase (or the refusal), and "click_btn".
  void LockBtnClick();
  // Stores the key (which saves the whole progress).
  void Save();
  // The object's own button and press handler off.
  void BtnDisable();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void SetHandlersEnabled(bool on);
  void WriteLabel();

  int coinSpend_ = 1;
  bool locked_ = false;  // a lock button was made at creation
};

class GoldCoinValueSet : public platform::Behaviour {
  COMPONENT(GoldCoinValueSet, platform::Behaviour)
 public:
  int min = 100;
  int max = 200;
  int interval = 10;  // not read: prices always step by 10
  platform::Event<> finEvent;

  // Prices the locks; none below: nothing.
  void Play();
  void Finish() { finEvent.Invoke(); }

  // The price of lock k of n.
  static int PriceOf(int min, int max, int k, int n);
};

class DragItemJiaGeCtrl : public platform::Behaviour {
  COMPONENT(DragItemJiaGeCtrl, platform::Behaviour)
 public:
  static constexpr std::string_view kWrongSound = "错误";
  static constexpr std::string_view kPaySound = "收银机";

  std::string key;                           // the stored flag; empty: the drag item's object name
  platform::Ref<DragItem> dragItem;          // empty: the parent's
  platform::Ref<platform::Button> clickBtn;  // laid over the drag item
  platform::Ref<platform::Text> priceTxt;
  platform::Ref<platform::Transform> mark;       // shown once bought
  platform::Ref<platform::Transform> priceTran;  // the price tag
  platform::Ref<platform::Transform> lockImg;    // the level lock
  int price = 0;
  int unlockLevel = 0;  // the player level from which the item is for sale

  // Level lock, or the tag with either its buy button or its mark.
  void UpdateDisplay();
  // The level refusal, the purchase, or the coin refusal.
  void Click();

 protected:
  void Start() override;
};

}  // namespace game
