// The repeated-drag check scene "RepeatDragCheck" (pieces from content/kits/interaction/
// repeat_drag_kit.h): a panel of three sponges under three stains
// on a car, run by a guided part (`RepeatedlyDragItemToChange_withGuide`, tools in order, their
// sparkles (`RepeatedlyDragItem`, `ParticleGuide`) on while they wait, the guide's arrow at the
// last visible sponge after every stain) played at the start. A sponge, lifted by a press on it,
// cleans a stain it is rubbed over (`ItemFinish`; `StainClean` answers "Show") and releases the
// next sponge; 1.5 s after the third stain the part finishes ("小成功", the log says
// "RepeatDragCheck: done") and 1 s later the sponge panel hides.
//
//   bash scripts/run.sh --scene RepeatDragCheck --headless --frames 420
//     --input tests/data/scripts/repeat_drag_check.input
//     --screenshot 130:second_clean.png --screenshot 400:all_clean.png
#pragma once

#include "content/kits/interaction/repeat_drag_kit.h"
#include "platform/core/component.h"

namespace content::repeat_drag_check {

// Plays the part once every set-up of its first frame has run, and logs its finish.
class RepeatDragStart : public platform::Behaviour {
  COMPONENT(RepeatDragStart, platform::Behaviour)

 protected:
  void Start() override;
};

}  // namespace content::repeat_drag_check
