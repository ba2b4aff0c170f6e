// The button check scene "ButtonCheck": the four click animations in a row (A `MyButtonClickAnim`,
// B `MyButtonClickAnim2`, C `MyButtonClickAnimAD`, D `MyButtonClickAnim_AD` on a button at
// scale 0.8), a round button with `TransparentAreaClick` over a square one, an `OpenBtn` that
// shows a panel (`ViewItemDisplay`), a three-cell list whose entries carry `ItemSelectEffectBtn`,
// and the particle spawner with its small-success template.
//
// Canvas layout (1920 x 1080, centre origin): A-D at y 300, x -600, -200, 200, 600 (240 x 120);
// the square and round buttons at (-300, -100), 240 x 240; "Open" at (300, -100); the panel at
// (650, -100); the cells at y -380, x -250, 0, 250 (160 x 160).
#pragma once

#include <string_view>

#include "platform/core/component.h"

namespace content {

// Logs the clicks of the square and the round buttons.
class ButtonCheck : public platform::Behaviour {
  COMPONENT(ButtonCheck, platform::Behaviour)
 public:
  static constexpr std::string_view kSquareLog = "ButtonCheck: square clicked";
  static constexpr std::string_view kRoundLog = "ButtonCheck: round clicked";
  void Square();
  void Round();
};

}  // namespace content
