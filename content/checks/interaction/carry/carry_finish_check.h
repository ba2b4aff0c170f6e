// The carry finish check scene "CarryFinishCheck": a hand moving boxes from two shelves (2 boxes
// each) into two crates (room for 2 each). The carry set-up is built by
// `ItemDrag2InventoryType2::EditorInit` in the builder: the hand (`ItemCarry2`, started by a press
// on it) goes from a shelf with boxes to a crate with room while held. When both crates are full
// the set-up finishes: "小成功", and its `finishMessage` writes "Done" (the log says
// "CarryFinishCheck: done").
//
//   bash scripts/run.sh --scene CarryFinishCheck --headless --frames 300
//     --input tests/data/scripts/carry_finish_check.input --screenshot 290:crates_full.png
#pragma once

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Text;
}  // namespace platform

namespace content::carry_finish_check {

// Canvas positions (the screen canvas is 1920 x 1080, its centre at (0, 0)).
inline constexpr platform::Vector2 kShelves[] = {{-500, 220}, {-500, -80}};
inline constexpr platform::Vector2 kCrates[] = {{500, 220}, {500, -80}};
inline constexpr platform::Vector2 kHandHome{0, -370};
inline constexpr platform::Vector2 kDonePos{0, 400};

// Writes "Done" when played (the set-up's finish message).
class FinishLabel : public platform::Behaviour {
  COMPONENT(FinishLabel, platform::Behaviour)
 public:
  platform::Ref<platform::Text> label;
  void Play();
};

}  // namespace content::carry_finish_check
