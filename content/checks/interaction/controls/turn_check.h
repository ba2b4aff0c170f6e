// The check scene "TurnCheck" for the turning and rubbing controls: a 12-position dial, a knob on
// a circle whose angle a text shows, a rub area that turns a wheel and fills the shared bar, a
// hold button with a fill, and a star that bursts when the pointer comes onto it.
//
//   bash scripts/run.sh --headless --scene TurnCheck --frames 480
//     --input tests/data/scripts/turn_check.input --screenshot 470:turned.png
#pragma once

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace content {

// Canvas units (the screen's centre is 0, 0; 1920 x 1080).
inline constexpr platform::Vector2 kTurnDial{-700, 150};
inline constexpr float kTurnDialSize = 300;
inline constexpr platform::Vector2 kTurnKnobCentre{-250, 150};
inline constexpr float kTurnKnobRadius = 130;
inline constexpr platform::Vector2 kTurnRub{200, 150};
inline constexpr float kTurnRubSize = 300;
inline constexpr platform::Vector2 kTurnWheel{200, -180};
inline constexpr platform::Vector2 kTurnHold{650, 150};
inline constexpr platform::Vector2 kTurnStar{-400, -250};
inline constexpr platform::Vector2 kTurnBar{300, -430};

void BuildTurnCheck();

// Shows the knob's angle and the hold button's fill.
class TurnCheckDisplay : public platform::Behaviour {
  COMPONENT(TurnCheckDisplay, platform::Behaviour)
 public:
  platform::Ref<platform::Text> angleText;
  platform::Ref<platform::Image> holdFill;

  void ShowAngle(float angle);
  void ShowFill(float value);
};

}  // namespace content
