// The truck's spray paint: the player sprays the chosen colour over the truck.
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace game {

class ImageChange3;

class Lv5PenSeGame : public platform::Behaviour {
  COMPONENT(Lv5PenSeGame, platform::Behaviour)
 public:
  platform::Ref<platform::Transform> yanSeParent;  // the truck's colour slot
  platform::Ref<ImageChange3> imageChange;         // the truck's paint canvas
};

}  // namespace game
