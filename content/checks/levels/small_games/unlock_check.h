// The lock check scene "UnlockCheck": a dial with its notch (`target`) and the circling marker of
// an `UnlockGame` (started by a `MyGameStart`), the shared bar at the top and a label that reads
// "done" once the lock opens (also logged as "UnlockCheck: done").
//
//   bash scripts/run.sh --headless --scene UnlockCheck --frames 1100
//     --input tests/data/scripts/unlock.input --screenshot 1080:lock.png
#pragma once

#include <string>

#include "content/kits/presentation/done_label_kit.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Text;
}  // namespace platform

namespace content {

inline constexpr float kDialRadius = 230;  // canvas units, from the dial's centre (0, 0)
inline constexpr platform::Color32 kNotchColour{250, 210, 60, 255};
inline constexpr const char* kUnlockDone = "UnlockCheck: done";

}  // namespace content
