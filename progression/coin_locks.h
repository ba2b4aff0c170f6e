// Coin locks and the spread of their prices.
//
// `GoldCoinLockBtn` is the lock laid over an item that is bought with coins; so far it holds
// only its price. `GoldCoinValueSet` prices every lock on its object and below, inactive ones
// included, in hierarchy pre-order (its own object first): with n locks, lock k (1..n) costs
// 10 x round(lerp(min, max, k / n) / 10), halves to even. With the defaults and four locks:
// 120, 150, 180, 200 (the first never gets `min`); `min` above `max` counts down alike.
#pragma once

#include "platform/core/component.h"
#include "platform/event/event.h"

namespace game {

class GoldCoinLockBtn : public platform::Behaviour {
  COMPONENT(GoldCoinLockBtn, platform::Behaviour)
 public:
  int coinSpend = 1;  // the price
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

}  // namespace game
