// The two-way list check scene "TwoWayListCheck": a face at the top, a two-page carousel of make-up
// items below it (three a page, each with a proxy made before the first frame) and, on the left,
// a vertical list whose button starts the sponge (a tool following the finger).
//
// A sideways drag on an item moves its page with the finger; an upward pull hands the drag to
// the item, which can be dropped on the face (it settles there); a tap logs
// "TwoWayListCheck: tapped MakeUpN"; a long leftward swipe turns to page 1 (logged
// "TwoWayListCheck: page 1") and sends the proxy home; a sideways pull on the button starts the
// sponge under the finger, the button hidden meanwhile.
//
//   bash scripts/run.sh --headless --scene TwoWayListCheck --frames 330
//     --input tests/data/scripts/two_way_list.input --screenshot 95:handed.png
//     --screenshot 300:sponge.png
#pragma once

#include "platform/base/math.h"

namespace content {

// Canvas units (1920 x 1080, centre 0); a screen point is (960 + x, 540 + y).
inline constexpr platform::Vector2 kTwoWayFace{0, 230};
inline constexpr float kTwoWayFaceSize = 300;
inline constexpr float kTwoWayPagesY = -250, kTwoWayPageH = 300;
inline constexpr float kTwoWayItemX[] = {-300, 0, 300};
inline constexpr float kTwoWayItemSize = 150;
inline constexpr platform::Vector2 kTwoWayList{-780, 150}, kTwoWayListSize{260, 500};
inline constexpr float kTwoWayButtonY = 150;  // the button in the list content (screen 180, 590)
inline constexpr platform::Vector2 kTwoWaySpongeHome{780, 250};

}  // namespace content
