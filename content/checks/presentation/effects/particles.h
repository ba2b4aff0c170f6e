// The particles and motions demo: one scene ("Particles") to try the particle spawner, its
// templates and the tween components by hand (`bash scripts/run.sh --scene Particles`) and for
// its test (tests/content/particles_demo_test.cpp).
//
// On a 1920 x 1080 canvas, a card on the left and a row of looping decorations (a bobbing ghost,
// a pulsing button, a fading lamp, a hopping ball with a landing puff, a spinning star, a
// swinging sign, a wobbling badge, and a walker on an endless waypoint path that turns to face
// its way), above a row of buttons:
//   Small    a random small-success burst on the card, with its sound
//   Success  a random success burst on the card
//   Big      the big-success burst at the centre
//   Star     the effect named "Star" on the right
//   Twinkle  "星星闪烁" on the right, removed after 3 s
//   SWave    the S-wave trails from the card's top to its bottom corners (gone after 5 s)
//   Fly      a star flies across, spinning, with its sparkle
#pragma once

#include "platform/core/component.h"
#include "platform/ui/canvas/rect_transform.h"

namespace game {
class LiZiAnim1;
}

namespace content {

// Answers the demo's buttons (scene-set listeners calling these methods by name).
class ParticlesDemo : public platform::Behaviour {
  COMPONENT(ParticlesDemo, platform::Behaviour)
 public:
  platform::Ref<platform::RectTransform> card, right;
  platform::Ref<game::LiZiAnim1> flight;

  static constexpr float kTwinkleTime = 3;

  void Small();
  void Success();
  void Big();
  void Star();
  void Twinkle();
  void SWave();
  void Fly();
};

void BuildParticlesDemo();

}  // namespace content
