// The check scene "LampCheck": the headlight game of content/kits/levels/car_lamp.h on its
// screw panel: a lamp behind its cover held by screws, three arrow rows (the cover off, the old
// bulb out, the new bulb in), the second wrench and the new screws. A `MyGameStart` plays the
// game; the scene logs "LampCheck: finished" at its `finEvent`.
//
//   bash scripts/run.sh --headless --scene LampCheck --frames 600
//     --input tests/data/scripts/lamp.input --screenshot 340:swap.png --screenshot 590:done.png
#pragma once

#include "content/kits/levels/car_lamp.h"
#include "platform/base/math.h"
#include "platform/core/component.h"

namespace content::lamp {

inline constexpr const char* kFinished = "LampCheck: finished";

void BuildLampCheck();

// Logs the game's end.
class LampCheckReport : public platform::Behaviour {
  COMPONENT(LampCheckReport, platform::Behaviour)
 public:
  void Finished();
};

}  // namespace content::lamp
