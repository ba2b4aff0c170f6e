// The check scene "OutfitCheck" for the dress-up model and its outfit: the salon model
// (content/kits/dressup/dress_up_kit.h) with plain buttons wired by the builder to the controller's
// ChangeItem (h1, h2, s1, d1, t1), ClearType ("Clear", Hair) and SaveData ("Save").
//
//   bash scripts/run.sh --headless --scene OutfitCheck --data-dir=<new folder>
//     --input tests/data/scripts/outfit.input --screenshot 120:dressed.png
#pragma once

#include "platform/base/math.h"

namespace content {

// Canvas units: the button column's x and the first row's y, one row per 110.
inline constexpr float kOutfitButtonsX = 300;
inline constexpr float kOutfitButtonsTop = 330;

void BuildOutfitCheck();

}  // namespace content
