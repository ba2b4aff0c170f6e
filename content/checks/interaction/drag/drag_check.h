// The drag item's check scene "DragCheck": a wrench in a tray on the left, a panel on the right
// with two drop targets (A above, B below) that carry the default drop reaction, the tutorial
// guide and the star flight. The wrench is armed at the start and marks itself when finished.
// Dragged onto A it freezes for 1 s and is handed back (the guide's arrow moves to B); dragged
// on to B it freezes again, then returns home, finishes (the log says "DragCheck: the wrench
// finished") and its check mark fades in 2.5 s after the return.
//
//   bash scripts/run.sh --scene DragCheck --headless --frames 380
//     --input tests/data/scripts/drag_check.input --screenshot 40:mid.png --screenshot 370:end.png
#pragma once

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Text;
}  // namespace platform

namespace content {

inline constexpr platform::Vector2 kDragCheckItem{-600, 0};  // the wrench, canvas units
inline constexpr platform::Vector2 kDragCheckTargetA{300, 200};
inline constexpr platform::Vector2 kDragCheckTargetB{300, -200};
inline constexpr const char* kDragCheckFinished = "DragCheck: the wrench finished";

// Reports the wrench's finish in the log and on the status line.
class DragCheckStatus : public platform::Behaviour {
  COMPONENT(DragCheckStatus, platform::Behaviour)
 public:
  platform::Ref<platform::Text> status;
  void Finished();
};

}  // namespace content
