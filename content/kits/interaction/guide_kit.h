// The tutorial guide as scene content: every scene that teaches puts one on its UI canvas.
//
//   platform::Canvas* canvas = content::demo::Stage();
//   game::Guide* guide = content::MakeGuide(canvas);     // Guide::Instance() from now on
//
// Drawn: a hand whose finger taps (its tap loop starts once, at the scene's start, and
// runs for the guide's life), a ring under the hand, the pointing arrow (`HintArrowAim`) and a
// left arrow, a ring of sparks for the particle hint, and a 150 x 150 click area. The guide draws
// above the rest of the canvas and takes no pointer hits, so a press reaches what lies under the
// hand.
#pragma once

#include "platform/base/math.h"
#include "platform/core/component.h"

namespace platform {
class Canvas;
}  // namespace platform

namespace game {
class Guide;
}  // namespace game

namespace content {

inline constexpr float kGuideClickSize = 150;

// Turns the guide's pointing arrow to where the hint means, wherever the guide puts it: a tool
// on the shelf along the screen's bottom (below `kShelfTop` on the canvas) gets an arrow rising
// from it towards the play area, where it is to go; anything else (a place to drop on, a part to
// work) an arrow pointing down at it from just above.
class HintArrowAim : public platform::Behaviour {
  COMPONENT(HintArrowAim, platform::Behaviour)
 public:
  static constexpr float kShelfTop = -250;  // canvas units from the centre
  static constexpr float kGap = 0.4f;       // of the arrow's length, between it and its point

 protected:
  void LateUpdate() override;

 private:
  bool aimed_ = false, shelf_ = false;
};

// The guide "Guide" on `canvas`, with its parts as children. Build it inside a scene builder (or
// a build scope): the guide hides its hand, circle and arrow when the build ends.
game::Guide* MakeGuide(platform::Canvas* canvas);

}  // namespace content
