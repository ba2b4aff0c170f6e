// The check scene "ArrowSweepCheck" (the gesture's templates are content/kits/interaction/
// arrow_sweep.cpp): a row in the middle of the screen, played at once, that reports its finish
// in the log ("ArrowSweepCheck: the sweep finished") and on screen.
//
// On a 1920 x 1080 screen the row's arrows are 160 pixels wide with their centres at
// x = 600, 840, 1080 and 1320, y = 540; sweeping from left to right in one press finishes it.
#pragma once

#include "interaction/controls/arrow_orbit_btn.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/graphics/text.h"

namespace content {

// Creates and plays the row, then tells of its finish.
class ArrowSweepCheck : public platform::Behaviour {
  COMPONENT(ArrowSweepCheck, platform::Behaviour)
 public:
  static constexpr const char* kFinishedLog = "ArrowSweepCheck: the sweep finished";

  platform::Ref<platform::Text> status;
  platform::Ref<game::ArrowOrbitBtn> gesture;

  void Finished();

 protected:
  void Start() override;
};

}  // namespace content
