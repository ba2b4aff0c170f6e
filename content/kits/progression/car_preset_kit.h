// The car service's presets: scenes that keep a game state serving one car, then switch to "Lv2"
// in their first frame, so that each car's service can be opened on its own.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace content::lv2 {

inline constexpr const char* kCarSceneNames[] = {"Lv2Car0", "Lv2Car1", "Lv2Car2", "Lv2Car3"};

// Switches to `sceneName` in its first frame (a plain switch: nothing faded, nothing cancelled).
class SceneSwitch : public platform::Behaviour {
  COMPONENT(SceneSwitch, platform::Behaviour)
 public:
  std::string sceneName;

 protected:
  void Start() override;
};

// A kept game state serving car `index`, then "Lv2".
void BuildPreset(int index);

}  // namespace content::lv2
