// The drag companions check scene "CompanionCheck". Left: an armed drag item (a wrench) inside a
// drawn box it cannot leave (`DragItemRangeArea`); it springs now and then while it waits
// (`DragItemGuide`), plays "doudou" at each pick-up (`DragItemSound`), shows an arrow while it is
// held (`DisplayWhenDragItemPlay`), and the hint "Drag me" shows only while nothing touches
// (`DisableWhenTouch`). Middle: a button that counts as clicked only when the finger stays put
// (`DragItemClickCtrl`) and turns a text on. Right: a sponge (`UIDragFSM`) wiped over a dirty
// picture, a trigger target whose `DisplayChangeWithTrigger` swaps it for the clean one.
//
//   bash scripts/run.sh --scene CompanionCheck --headless --frames 420
//     --input tests/data/scripts/companion_check.input
//     --screenshot 275:dragging.png --screenshot 410:done.png
#pragma once

#include "platform/base/math.h"

namespace content::companion_check {

// Canvas positions (the screen canvas is 1920 x 1080, its centre at (0, 0)).
inline constexpr platform::Vector2 kItem{-600, 0};
inline constexpr platform::Vector2 kBoxLeftTop{-800, 220};
inline constexpr platform::Vector2 kBoxRightBottom{-350, -220};
inline constexpr platform::Vector2 kSlot{-600, -160};
inline constexpr platform::Vector2 kArrow{-200, 0};
inline constexpr platform::Vector2 kButton{0, -300};
inline constexpr platform::Vector2 kClickedText{0, -160};
inline constexpr platform::Vector2 kPicture{550, 100};
inline constexpr platform::Vector2 kSponge{550, -330};
inline constexpr float kPictureSize = 320;

}  // namespace content::companion_check
