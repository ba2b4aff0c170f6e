// The check scene "TillCheck" for the till game: the game state, a coin counter with its floating
// words, the till stage (content/kits/levels/till_kit.h) and the victory view, whose next button
// goes to "Map". A `MyGameStart` plays the till; its end shows the victory view (the scene has no
// level manager).
//
//   bash scripts/run.sh --headless --data-dir=<new> --scene TillCheck --frames 2400
//     --input tests/data/scripts/till.input --screenshot 850:queue.png
//     --screenshot 2300:victory.png
#pragma once

#include "platform/base/math.h"

namespace content {

inline constexpr platform::Vector2 kTillCoins{-760, 440};

void BuildTillCheck();

}  // namespace content
