// The suit shop: one scene ("SuitShop") with a suit bought piece by piece and a level lock over
// item buttons, by hand (`bash scripts/run.sh --scene SuitShop`) and for its tests
// (tests/dressup/suits_test.cpp, tests/scenes/suit_shop_run_test.cpp).
//
// On a 1920 x 1080 canvas: the kept game state (2000 coins on a new game), the gold counter, the
// suit "summer" (pieces "Suit|summer_1" 300, "Suit|summer_2" 500 and "Suit|summer_3" 200 of the
// price table) with its result picture on the left (grey, `Material::Grey()`, until the suit is
// complete and its bonus collected), the "Unlock" button opening the pieces panel
// at the bottom, the bonus button "Bonus" (hidden until every piece is owned), the purchase
// dialog, and at the top a row of five "Bow" item buttons of which a `DressUpItemLockCtrl`
// leaves the first three open at level index 0 (the others dimmed in the lock area).
#pragma once

#include "platform/base/math.h"

namespace content::suits {

// Canvas units from the centre.
inline constexpr platform::Vector2 kUnlockAt{-500, -200};
inline constexpr platform::Vector2 kBonusAt{-500, -360};
inline constexpr platform::Vector2 kResultAt{-500, 80};
inline constexpr platform::Vector2 kPanelAt{300, -300};
inline constexpr float kEntryStep = 240;  // between the entries, left to right from -240
inline constexpr platform::Vector2 kBowsAt{300, 300};

}  // namespace content::suits
