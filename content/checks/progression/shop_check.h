// The shop check: one scene ("ShopCheck") that buys things the way every buyer of the game does,
// by hand (`bash scripts/run.sh --scene ShopCheck`) and for its tests (tests/content/
// shop_check_test.cpp, tests/scenes/shop_check_run_test.cpp).
//
// On a 1920 x 1080 canvas: the kept game state (`CreateTotalGameManager`), the gold counter
// with its coin shower and the gem counter at the top, four coin locks (cards of the goods they
// sell) priced by a `GoldCoinValueSet` (each price "Price" on a tag under its card), a status line,
// the alert for short coins, both purchase dialogs and a row of buttons:
//   Buy    the hat for 500 coins: the coin test, then the dialog, whose confirm deducts
//   Car    the car for 5000 coins: refused while the coins are short (sounds and the alert)
//   Offer  the cap for 800 coins or a video (the second dialog)
//   Earn   +300 coins (the shower)
// Every purchase is logged as "ShopCheck: " + what + ", balance " + the coins left.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"

namespace platform {
class Text;
}

namespace game {
class GoldCoinLockBtn;
class GoldCoinValueSet;
}  // namespace game

namespace content {

class ShopCheck : public platform::Behaviour {
  COMPONENT(ShopCheck, platform::Behaviour)
 public:
  static constexpr int kHatPrice = 500;
  static constexpr int kCarPrice = 5000;
  static constexpr int kCapPrice = 800;
  static constexpr int kEarn = 300;

  platform::Ref<platform::Text> status;
  platform::Ref<game::GoldCoinValueSet> lockPrices;

  void Buy();
  void Car();
  void Offer();
  void Earn();

 protected:
  void Start() override;

 private:
  // The purchase order: the coin test (the refusal when short), then the confirmation.
  void Purchase(int price, const std::string& item);
  void Record(const std::string& what);
};

}  // namespace content
