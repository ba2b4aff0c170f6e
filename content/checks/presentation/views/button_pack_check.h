// The button pack's check scene "ButtonPackCheck": the pack in the top-left corner (settings
// unfolds Start, Map, Like and More to its right), a clock with its play button on the right, a
// panel zoomed in and out by two event buttons ("ToZoom", "ToNormal") on the left, and a picture
// spawner whose shoot button sends a sun across the screen.
//
//   bash scripts/run.sh --scene ButtonPackCheck --headless --frames 360
//     --input tests/data/scripts/button_pack_check.input
//     --screenshot 60:open.png --screenshot 140:folded.png --screenshot 260:clock.png
#pragma once

#include "platform/base/math.h"

namespace content {

// Canvas units (1920 x 1080, centre 0).
inline constexpr platform::Vector2 kPackCheckPack{-840, 420};
inline constexpr platform::Vector2 kPackCheckClock{500, 150};
inline constexpr float kPackCheckHand = 120;  // hand 1's length; hand 2 is 80
inline constexpr platform::Vector2 kPackCheckPlay{500, -250};
inline constexpr platform::Vector2 kPackCheckPanel{-500, -100};
inline constexpr platform::Vector2 kPackCheckZoom{-650, -400};
inline constexpr platform::Vector2 kPackCheckNormal{-350, -400};
inline constexpr platform::Vector2 kPackCheckShoot{0, -400};

inline constexpr platform::Color32 kPackCheckFace{245, 240, 225, 255};
inline constexpr platform::Color32 kPackCheckHand1{30, 30, 40, 255};
inline constexpr platform::Color32 kPackCheckHand2{200, 40, 40, 255};

}  // namespace content
