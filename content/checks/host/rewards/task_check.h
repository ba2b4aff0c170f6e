// The "TaskCheck" scene: the task panel (content/kits/progression/ren_wu_kit.h) with the central
// game state, the gold counter and a pool of three tasks that are complete as configured, so the
// chest is ready at once: open the panel, open the chest, pick a card, take its reward.
//
//   bash scripts/run.sh --headless --scene TaskCheck --data-dir=/tmp/tasks
//     --input tests/data/scripts/cards.input --screenshot 200:dealt.png --screenshot
//     330:flipped.png
#pragma once

#include "platform/base/math.h"

namespace content::task_check {

inline constexpr platform::Vector2 kOpenButton{820, 170};
inline constexpr platform::Vector2 kCollection{-820, 300};  // where won items fly

}  // namespace content::task_check
