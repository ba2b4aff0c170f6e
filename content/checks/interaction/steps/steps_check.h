// The step sequence check scene "StepsCheck": one sequence of four steps on the screen canvas,
// played at the start. Press the button (after 5 s without a press the guide's hand points at
// it), wait a second, drag the piece that grows in onto its slot; a sound, and the sequence
// finishes with the "xiaochenggong" star burst, three stars flying to the check mark's place and
// the mark shown 2 s later. The manager logs every step it starts ("Steps: step 0 ClickOneTime
// on 'Button'", ...) and "Steps: finished".
//
//   bash scripts/run.sh --scene StepsCheck --headless --frames 660
//     --input tests/data/scripts/steps_check.input
//     --screenshot 320:hint.png --screenshot 540:stars.png --screenshot 650:mark.png
#pragma once

#include "platform/base/math.h"

namespace content::steps_check {

// Canvas positions (the screen canvas is 1920 x 1080, its centre at (0, 0)).
inline constexpr platform::Vector2 kButton{-560, 60};
inline constexpr platform::Vector2 kPiece{-60, -220};
inline constexpr platform::Vector2 kSlot{520, -220};
inline constexpr platform::Vector2 kMark{720, 380};
inline constexpr float kSlotSize = 180;  // the reach: 1.8 world units around the slot's centre
inline constexpr float kPieceSize = 150;

}  // namespace content::steps_check
