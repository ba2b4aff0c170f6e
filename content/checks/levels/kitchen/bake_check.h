// The baking check scene "BakeCheck", every bakery game on one screen, played in turn by the
// scene's wiring (`BakeCheckFlow`):
// - tweezers (top left) pinch on "Pinch" and open on "Release" (messages by name);
// - the oven (left): "Open" opens the door with a puff, "Close" closes it, "Power" lights the
//   lamp and starts the heat and the running loop, and pressed again stops them; the stop finishes
//   the oven;
// - the knob (centre left) then follows the finger; let go with its pointer between the range
//   marks at 40 and 120 degrees and it finishes;
// - the sieve (centre right) then shows: drag the flour bowl onto the sieve, and once the sieve
//   has come down with its swipe hint, drag the sieve onto the shake spot;
// - the dough (right) then rolls out in two strokes, each swept down or up along its arrows.
// The log says "BakeCheck: <game> done" for the oven, the knob, the sieve and the dough.
//
//   bash scripts/run.sh --headless --scene BakeCheck --frames 1250
//     --input tests/data/scripts/bake.input --screenshot 150:oven.png --screenshot 1030:dough.png
#pragma once

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {
class FlourSieveGame;
class GanMianCtrl;
class KaoXiangCtrl;
class OvenKnobCtrl;
}  // namespace game

namespace content::bake_check {

// Canvas positions (the screen canvas is 1920 x 1080, its centre at (0, 0)).
inline constexpr platform::Vector2 kOven{-640, 120};
inline constexpr platform::Vector2 kLamp{-640, 330};
inline constexpr platform::Vector2 kDoorButton{-740, -110};
inline constexpr platform::Vector2 kStartButton{-540, -110};
inline constexpr platform::Vector2 kKnob{-160, 120};
inline constexpr float kKnobReach = 150;  // the finger's distance from the knob's centre
inline constexpr platform::Vector2 kBowl{120, -120};
inline constexpr platform::Vector2 kSieveStart{330, 330};
inline constexpr platform::Vector2 kSieveDown{330, 120};
inline constexpr platform::Vector2 kShakeSpot{330, -150};
inline constexpr platform::Vector2 kDough{700, 120};
inline constexpr platform::Vector2 kPinUp{700, 330};
inline constexpr platform::Vector2 kPinDown{700, -90};
inline constexpr platform::Vector2 kStrokes{880, 120};  // where both arrow templates stand
inline constexpr float kStrokeLength = 400;
inline constexpr platform::Vector2 kTweezers{-640, -380};
inline constexpr platform::Vector2 kPinch{-380, -330};
inline constexpr platform::Vector2 kRelease{-380, -440};

// Calls the oven's stand-by operations as the door and the oven change, then plays the knob, the
// sieve and the dough each after the one before has finished, logging every finish.
class BakeCheckFlow : public platform::Behaviour {
  COMPONENT(BakeCheckFlow, platform::Behaviour)
 public:
  platform::Ref<game::KaoXiangCtrl> oven;
  platform::Ref<game::OvenKnobCtrl> knob;
  platform::Ref<game::FlourSieveGame> sieve;
  platform::Ref<game::GanMianCtrl> dough;

 protected:
  void Start() override;

 private:
  void DoorChanged();
  int doorChanges_ = 0;
};

}  // namespace content::bake_check
