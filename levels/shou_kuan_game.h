// The till game of the food truck: customers queue at the truck and the player serves them.
#pragma once

#include "platform/core/component.h"

namespace game {

class ShouKuanGame : public platform::Behaviour {
  COMPONENT(ShouKuanGame, platform::Behaviour)
 public:
  void Play();
};

}  // namespace game
