// The lock check: one scene ("LockCheck") with both kinds of coin locks of the game, by hand
// (`bash scripts/run.sh --scene LockCheck`) and for its tests (tests/progression/
// coin_locks_test.cpp, tests/scenes/lock_check_run_test.cpp).
//
// On a 1920 x 1080 canvas: the kept game state (`CreateTotalGameManager`: 2000 coins on a new
// game, player level 0), the gold counter, and
// - two dress-up item buttons "Item_Hat_Hat_1" (100 coins) and "Item_Hat_Hat_2" (150), each
//   under a `GoldCoinLockBtn` priced by the price table, on the left;
// - two drag items "Wrench" (300 coins, for sale from level 0) and "Tyre" (500 coins, from
//   level 3), each with a `DragItemJiaGeCtrl`: a buy button over the item, a price tag below it,
//   a green mark once bought and a grey level lock, on the right.
// Bought dress-up items are logged "GoldCoinLockBtn: bought <key> for <n> coins", bought drag
// items "DragItemJiaGeCtrl: bought <key> for <n> coins".
//
// Templates: "GoldCoinLockBtnPrefab" (the lock button: a dark plate with a padlock and its price
// "Price"), "SaveDataManager" (an object carrying the earlier save manager).
#pragma once

#include "platform/base/math.h"

namespace content::locks {

// Canvas units, from the centre.
inline constexpr platform::Vector2 kHat1At{-500, 120};
inline constexpr platform::Vector2 kHat2At{-500, -120};
inline constexpr platform::Vector2 kWrenchAt{300, 100};
inline constexpr platform::Vector2 kTyreAt{650, 100};
inline constexpr int kWrenchPrice = 300;
inline constexpr int kTyrePrice = 500;
inline constexpr int kTyreLevel = 3;

}  // namespace content::locks
