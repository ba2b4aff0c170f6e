// The scene "Collection", the showroom (progression/map/collection.h), drawn, 1920 x
// 1080: six showcases "ShowCase0".."ShowCase5" keyed by the reward cards' items
// (`content::tasks::kCardItemKeys`), each with its car "Item/Car" (scaled to 0.4), its cover
// "Star" and its sign plate "PaiZi"; the dark background, the glow, the centre slot, the close
// button, the back button (to "Map") and the test button that unlocks the first showcase
// (inactive unless the runner's --test-buttons: content/kits/platform/test_buttons.h).
//
//   bash scripts/run.sh --headless --scene Collection --frames 200 --test-buttons
//       --input tests/data/scripts/showroom.input --screenshot 180:car.png
#pragma once

#include "platform/base/math.h"

namespace content::collection {

inline constexpr float kShowcaseX[3] = {-520, 0, 520};
inline constexpr float kShowcaseY[2] = {180, -220};
inline constexpr float kCarScale = 0.4f;
inline constexpr platform::Vector2 kBackButton{-820, 450};
inline constexpr platform::Vector2 kTestButton{820, 450};
inline constexpr platform::Vector2 kCloseButton{600, 330};

}  // namespace content::collection
