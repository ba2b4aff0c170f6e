// The views demo: one scene ("Views") to try the item display, the grouped view display and the
// shared small views by hand (`bash scripts/run.sh --scene Views`) and for its test
// (tests/content/views_demo_test.cpp).
//
// On a 1920 x 1080 canvas: a card (a `Move` item display) and, along the bottom, the control
// layer (`UIView`) with four buttons:
//   Card    the card slides in from the left or back out
//   Reward  the control layer hides and the "Reward" view shows group by group: a title that
//           fades, three stars that move in, a Back button that springs in from the right;
//           Back hides it again (groups in reverse) and brings the control layer back
//   Alert   the alert panel pops up with "Not enough coins!"; its Close button closes it
//   Wait    the waiting overlay covers the screen for 1.5 s
#pragma once

#include "platform/core/component.h"

namespace game {
class ViewDisplay;
class ViewItemDisplay;
}  // namespace game

namespace content {

// Answers the demo's buttons (scene-set listeners calling these methods by name).
class ViewsDemo : public platform::Behaviour {
  COMPONENT(ViewsDemo, platform::Behaviour)
 public:
  static constexpr float kWaitTime = 1.5f;

  platform::Ref<game::ViewItemDisplay> card;
  platform::Ref<game::ViewDisplay> reward;

  void Card();
  void Reward();
  void Back();
  void Alert();
  void Wait();
};

// Builds the scene into the world (call it inside a scene build, or register it).
void BuildViewsDemo();

}  // namespace content
