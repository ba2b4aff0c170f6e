// The rubbing salon scene "RubbingSalon": a model on the second dress-up controller whose hair
// changes by rubbing. Hair h1 (worn) and h2 are 260 x 260 reveal surfaces; choosing h2 leaves h1
// to be rubbed away and h2 to be rubbed in with the comb "tool_Hair" (a pointer-following tool
// in its tray below the model). Shoe s1 (worn) and s2 change at once. The categories Hair and
// Shoe, each type's item buttons and the finish button (shown at the third change) sit on the
// right; the outfit is stored when the salon finishes.
//
//   bash scripts/run.sh --headless --scene RubbingSalon --data-dir=<new folder>
//     --input tests/data/scripts/rub.input --screenshot 150:rubbing.png --screenshot 400:done.png
#pragma once

#include "platform/base/math.h"

namespace content {

// Canvas units: the model's root, the hair on its head (260 x 260, the salon's hair layer), the
// comb's tray and the finish button; the menus stand where the salon's do (content/game/salon.h).
inline constexpr platform::Vector2 kRubSalonModel{-450, -40};
inline constexpr platform::Vector2 kRubSalonHair{0, 220};  // from the model's root
inline constexpr float kRubSalonHairSize = 260;
inline constexpr platform::Vector2 kRubSalonComb{-100, -300};
inline constexpr platform::Vector2 kRubSalonFinish{700, -380};

void BuildRubbingSalon();

}  // namespace content
