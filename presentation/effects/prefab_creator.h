// Shoots a random picture from a random launch point across the screen: a copy of one of
// `prefabs` made under one of `exports` flies `moveDistance` world units along the point's right
// over a uniformly drawn time in [durationMin, durationMax], then is destroyed.
//
//   auto* traffic = go->AddComponent<PrefabCreater>();
//   traffic->prefabs = {car, bus};            // templates (or live objects)
//   traffic->exports = {leftLane};            // launch points
//   traffic->Shot();                          // by a button or a timer, after its first frame
//
// `moveDistance` is set before the first frame: 1.2 x the larger screen side in pixels, as world
// units (0.01 per canvas unit). No template or no launch point: one log line, no shot.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace game {

class PrefabCreater : public platform::Behaviour {
  COMPONENT(PrefabCreater, platform::Behaviour)
 public:
  std::vector<platform::Ref<platform::GameObject>> prefabs;
  std::vector<platform::Ref<platform::GameObject>> exports;
  float durationMin = 0;
  float durationMax = 0;
  float moveDistance = 0;

  void Shot();

 protected:
  void Start() override;
};

}  // namespace game
