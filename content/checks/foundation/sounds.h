// The sounds demo: one scene ("Sounds") to try sounds by name, the music switch, timed destroys
// and the title reveal by hand (`bash scripts/run.sh --scene Sounds`) and for its test
// (tests/content/sounds_demo_test.cpp).
//
// On a 1920 x 1080 canvas:
// - a striped title revealed from left to right over 2 s (after 0.3 s) while a white glint
//   sweeps across it and "开屏按钮" sounds, as the scene starts and on "Replay";
// - the music switch at the top right (green: music on; grey: off, which also silences every
//   effect); the background music "bgm" starts with the scene;
// - a row of seven pads, one per fixed sound (click_btn, dianji, 小成功, hecai, 换装小件,
//   错误音, 失败), each playing its clip on the press;
// - "Spark": a star appears at a random place with "小成功" and removes itself after 1.5 s.
// The clips are silent placeholders: every request shows in the log as "play sound:" + name.
#pragma once

#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace game {
class TitleDisplay;
}

namespace content {

class SoundsDemo : public platform::Behaviour {
  COMPONENT(SoundsDemo, platform::Behaviour)
 public:
  platform::Ref<game::TitleDisplay> title;
  platform::Ref<platform::Transform> sparks;  // where sparks appear

  static constexpr float kSparkLife = 1.5f;

  void Replay();
  void Spark();

 protected:
  void Start() override;
};

// Builds the scene into the world (call it inside a scene build, or register it).
void BuildSoundsDemo();

}  // namespace content
