// The food truck's show effects, placed and started by scene content.
//
// `Lv5FlashCtrl`: camera flashes. Before its first frame the flash picture goes transparent;
// 1 to 3 s later (random) the first flash: the picture under a random slot at its origin, alpha
// 1, scaling from 0 to 1 over 0.5 s, fading out from 0.75 s over 0.5 s; the next one 3 to 7 s
// after each, without end.
//
// `Lv5BiaoYanCtrl`: the stage show. Its two buttons step the stage lights through seven
// patterns and the particle objects one by one; `Play()` shows the buttons' views, cheers (again
// every 6 to 8 s) and 5 s later shows the victory view and raises `finEvent`.
//
//   show->guangGOArray = {light0, light1, light2};
//   show->guangBtn = lightButton;                 // each press: the next light pattern
//   show->Play();
//
// Every delay is a delayed call owned by the component.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/event/event.h"

namespace platform {
class Button;
}  // namespace platform

namespace game {

class Lv5FlashCtrl : public platform::Behaviour {
  COMPONENT(Lv5FlashCtrl, platform::Behaviour)
 public:
  static constexpr float kFirstMin = 1, kFirstMax = 3;  // until the first flash
  static constexpr float kNextMin = 3, kNextMax = 7;    // from one flash to the next
  static constexpr float kGrowTime = 0.5f, kFadeAt = 0.75f, kFadeTime = 0.5f;

  platform::Ref<platform::Transform> flashImage;
  std::vector<platform::Ref<platform::Transform>> slots;  // where a flash can appear
  platform::Event<> finEvent;                             // raised by Finish only

  // One flash now, and the next one scheduled. Without a picture or a live slot nothing shows
  // and no next flash comes (one error line).
  void Play();
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
};

class Lv5BiaoYanCtrl : public platform::Behaviour {
  COMPONENT(Lv5BiaoYanCtrl, platform::Behaviour)
 public:
  static constexpr int kLightPatterns = 7;
  // The lights on in each pattern, one bit per light: {0}, {1}, {2}, {0, 1}, {0, 2}, {1, 2},
  // {0, 1, 2}.
  static constexpr std::array<std::uint8_t, kLightPatterns> kLightBits{1, 2, 4, 3, 5, 6, 7};
  static constexpr float kVictoryDelay = 5;
  static constexpr float kCheerMin = 6, kCheerMax = 8;
  static constexpr std::string_view kCheerSound = "2欢呼音效";

  std::vector<platform::Ref<platform::GameObject>> guangGOArray;  // the stage lights
  std::vector<platform::Ref<platform::GameObject>> liZiArray;     // objects with particles
  platform::Ref<platform::Button> guangBtn, liZiBtn;              // optional
  int lightIndex = 0;
  int particleIndex = 0;
  platform::Event<> finEvent;

  void Play();
  // The cheer, and the next one in 6 to 8 s.
  void Cheer();
  // The next light pattern; lights missing from the array are skipped.
  void ChangeLight();
  // The next particle object on and played, the others off; nothing without any.
  void ChangeParticle();
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;

 private:
  void Victory();
};

}  // namespace game
