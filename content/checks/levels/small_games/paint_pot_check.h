// The paint-pot check scene "PaintPotCheck": three paint pots at the bottom (red, green,
// blue), three grey balls with a circle shape and a painted look per colour, the brush with
// its sparks, a finish button and the two hint points of a `YouQiTongGame` (started by a
// `MyGameStart`), the guide, and a "done" label ("PaintPotCheck: done").
//
//   bash scripts/run.sh --headless --scene PaintPotCheck --frames 200
//     --input tests/data/scripts/paint_pot.input --screenshot 190:painted.png
#pragma once

#include "platform/base/math.h"

namespace content::paint_pot {

inline constexpr float kBucketY = -330;
inline constexpr float kBucketXs[] = {-400, 0, 400};
inline constexpr float kItemY = 120;
inline constexpr float kItemXs[] = {-500, 0, 500};
inline constexpr float kItemRadius = 110;
inline constexpr platform::Vector2 kFinishButton{780, -450};
inline constexpr platform::Color32 kUnpainted{150, 150, 150, 255};
inline constexpr platform::Color32 kPaints[] = {
    {230, 60, 60, 255}, {60, 200, 90, 255}, {70, 120, 240, 255}};
inline constexpr const char* kPaintDone = "PaintPotCheck: done";

}  // namespace content::paint_pot
