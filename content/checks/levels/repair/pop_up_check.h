// The check scene "PopUpCheck": the part removal pop-up of content/kits/levels/part_pop_up.h, a
// car part on a panel held by three screws, taken out one by one with the wrench from the tray
// (dragged onto a screw, then circled over it). A `MyGameStart` opens the pop-up; the scene logs
// "PopUpCheck: finished" at its `finEvent`.
//
//   bash scripts/run.sh --headless --scene PopUpCheck --frames 1400
//     --input tests/data/scripts/pop_up.input --screenshot 150:popup.png
//     --screenshot 1390:done.png
#pragma once

#include "content/kits/levels/part_pop_up.h"
#include "platform/base/math.h"
#include "platform/core/component.h"

namespace content::pop_up {

inline constexpr const char* kFinished = "PopUpCheck: finished";

void BuildPopUpCheck();

// Logs the pop-up's end.
class PopUpCheckReport : public platform::Behaviour {
  COMPONENT(PopUpCheckReport, platform::Behaviour)
 public:
  void Finished();
};

}  // namespace content::pop_up
