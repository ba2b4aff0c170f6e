// The carry check scene "CarryCheck". Left: a sequence on the screen canvas whose first step
// waits for a press on the left hand and whose second is a carry step (`ItemCarry`) over three
// goods into a basket (`ItemEntersInventory`): the goods pulse and the guide's arrow points at the
// nearest; a touched good sits in the hand, the basket pulses and shows, and the guide draws the
// way to it; at the basket the good spins in and is swallowed. Lifting the finger ends the step.
// Right: a hand (`ItemCarry2`, started by a press on it) moving goods one at a time from a shelf
// (`ItemInventory`, 4 slots, 6 of 8) into a crate (`ItemInventory2`, 4 slots, 0 of 4); the hand
// shows the good it holds (`ItemCarryHand`).
//
//   bash scripts/run.sh --scene CarryCheck --headless --frames 330
//     --input tests/data/scripts/carry_check.input
//     --screenshot 60:carrying.png --screenshot 320:done.png
#pragma once

#include "platform/base/math.h"

namespace content::carry_check {

// Canvas positions (the screen canvas is 1920 x 1080, its centre at (0, 0)).
inline constexpr platform::Vector2 kGoods[] = {{-820, 200}, {-620, 200}, {-420, 200}};
inline constexpr float kGoodSize = 110;
inline constexpr platform::Vector2 kBasket{-560, -250};
inline constexpr platform::Vector2 kLeftHandHome{-860, -380};
inline constexpr platform::Vector2 kShelf{260, 200};
inline constexpr platform::Vector2 kCrate{720, 200};
inline constexpr platform::Vector2 kInventorySize{400, 150};
inline constexpr float kSlotStep = 95;
inline constexpr float kSlotSize = 80;
inline constexpr platform::Vector2 kRightHandHome{530, -330};
inline constexpr float kHandSize = 110;

}  // namespace content::carry_check
