// The coin shop as scene content, and the scene "CoinShop" that shows it,
// by hand (`bash scripts/run.sh --scene CoinShop`) and for its tests (tests/content/
// coin_shop_test.cpp, tests/scenes/coin_shop_run_test.cpp).
//
// Templates (resource paths):
//   "ShoppingItem"       an entry in gold coins, 215 x 210: a light card, the picture "Picture",
//                        the description "Description", the price "Price" (coin and "Value") and
//                        the buy button "Buy"; its refusal word (`destoryWhenFinish`) is
//                        "ShoppingItem/NoCoins"
//   "ShoppingItem/Gem"   the same priced in the second currency (a blue gem beside the price)
//
// The scene on a 1920 x 1080 canvas: the kept game state, the gold counter (with its shower) and
// the gem counter, the coin flight, the button "Open", and the shop panel "Shop" (hidden at
// start): tabs "Tab0" (three gold entries: a wide hat, a tall hat, the crown for 3000) and
// "Tab1" (two gem entries from the shop's entry template), the list with its scroll bar, the
// close button and the confirmation "Confirm" with "OK" and "Cancel".
#pragma once

#include <string_view>

namespace content::shop {

inline constexpr std::string_view kEntry = "ShoppingItem";
inline constexpr std::string_view kGemEntry = "ShoppingItem/Gem";
inline constexpr std::string_view kNoCoinsWord = "ShoppingItem/NoCoins";

}  // namespace content::shop
