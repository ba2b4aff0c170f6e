// The carousel's check scene "CarouselCheck": three pages side by side, the page dots below and
// an arrow on each side. Page 0 (blue) holds three swapping group tiles (tile 1 chosen at the
// start), page 1 (green) three scaling ones (the middle one chosen), page 2 (purple) shows the
// table picture in front of the strip. A leftward pull of more than an eighth of the screen on a
// page turns to the next one, a rightward one to the previous page.
//
//   bash scripts/run.sh --scene CarouselCheck --headless --frames 250
//     --input tests/data/scripts/carousel_check.input
//     --screenshot 50:tiles.png --screenshot 150:page1.png --screenshot 240:last.png
#pragma once

#include "platform/base/math.h"

namespace content {

// Canvas units (1920 x 1080, centre 0).
inline constexpr float kCarouselTileX[] = {-400, 0, 400};  // the tiles of pages 0 and 1
inline constexpr float kCarouselTileSize = 260;
inline constexpr platform::Vector2 kCarouselNext{860, 0};
inline constexpr platform::Vector2 kCarouselPrevious{-860, 0};
inline constexpr platform::Vector2 kCarouselDots{0, -420};  // their row, 300 x 40
inline constexpr float kCarouselDotStep = 100;
inline constexpr platform::Vector2 kCarouselTable{0, -300};  // 1200 x 60

inline constexpr platform::Color32 kCarouselPageColors[] = {
    {40, 70, 160, 255}, {40, 130, 70, 255}, {110, 50, 140, 255}};
inline constexpr platform::Color32 kCarouselChosen{250, 210, 40, 255};
inline constexpr platform::Color32 kCarouselUnchosen{90, 90, 100, 255};
inline constexpr platform::Color32 kCarouselDotLight{255, 255, 255, 255};
inline constexpr platform::Color32 kCarouselDotDark{70, 70, 80, 255};
inline constexpr platform::Color32 kCarouselTableColor{150, 95, 45, 255};

}  // namespace content
