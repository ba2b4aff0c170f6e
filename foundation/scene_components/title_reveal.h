// The start screen's title, revealed from left to right while a glint sweeps across and a sound
// plays. The start screen calls `Play`; both only animate and report nothing.
//
// `TitleDisplay` fills the title image: the fill is 0 from creation; `Play` runs it 0 -> 1 over
// 2 s after 0.3 s, moves the glint's world x to `movePos`'s over 2 s at once, and plays
// `soundName` at once. A second `Play` restarts both from the beginning.
//
// `TitleDisplay2` uncovers a title that stays put: at creation the title goes under `mask`
// (keeping its world placement) and its world position is remembered in `titlePos`; after every
// frame's updates it is put back there, so it stands still on screen however the mask moves.
// `Play` moves the mask's world x to `movePos`'s over 2 s, linearly, after 0.3 s, the glint to
// `effectMovePos`'s over 2 s at once, plays the sound, and with `liZi` activates and plays those
// sparkles 2 s later.
//
// Moves without a named ease use the tween library's default (OutQuad); all count game time.
// Missing scene references skip their own part of `Play` with a warning.
#pragma once

#include <string>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/delayed_calls.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/tween/tween.h"

namespace platform {
class Image;
class ParticleSystem;
}  // namespace platform

namespace game {

class TitleDisplay : public platform::Behaviour {
  COMPONENT(TitleDisplay, platform::Behaviour)
 public:
  TitleDisplay() = default;
  // A copy has the settings and nothing running.
  TitleDisplay(const TitleDisplay& other);

  platform::Ref<platform::Image> title;  // filled horizontally
  platform::Ref<platform::GameObject> effect;
  platform::Ref<platform::Transform> movePos;
  std::string soundName = "开屏按钮";

  static constexpr float kDelay = 0.3f, kDuration = 2;

  void Play();

 protected:
  void Awake() override;

 private:
  platform::Tween fill_, glint_;
};

class TitleDisplay2 : public platform::Behaviour {
  COMPONENT(TitleDisplay2, platform::Behaviour)
 public:
  TitleDisplay2() = default;
  TitleDisplay2(const TitleDisplay2& other);

  platform::Ref<platform::Transform> mask;
  platform::Ref<platform::Transform> title;
  platform::Ref<platform::Transform> movePos;
  platform::Ref<platform::GameObject> effect;
  platform::Ref<platform::Transform> effectMovePos;
  std::string soundName = "开屏按钮";
  platform::Vector3 titlePos;
  platform::Ref<platform::ParticleSystem> liZi;  // optional

  static constexpr float kDelay = 0.3f, kDuration = 2, kSparkleDelay = 2;

  void Play();

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void StartSparkles();

  platform::Tween mask_, glint_;
  platform::DelayedCalls::Token sparkles_ = 0;
};

}  // namespace game
