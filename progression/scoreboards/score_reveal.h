// The three-digit score reveal: each digit spins (a frame animation) and stops on its value, the
// units first, then the tens, then the hundreds, over a looped "jiafenLoop".
//
//   reveal->Play(125);   // 5 at 1.5 s, 2 at 3 s, 1 at 3.1 s (`intervalTime` 3)
//
// A digit is a `ScoreAnimItem`: its spinning picture `frame` and the still pictures 0 to 9 in
// `displayArray`. A digit outside those (a negative score) leaves every still picture off.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/event/event.h"

namespace game {

class UIFrameAnim;

class ScoreAnimItem : public platform::Behaviour {
  COMPONENT(ScoreAnimItem, platform::Behaviour)
 public:
  platform::Ref<UIFrameAnim> frame;                               // the spinning picture
  std::vector<platform::Ref<platform::GameObject>> displayArray;  // digits 0 .. 9 by index

  // Spins, and after `intervalTime` stops on `endValue`.
  void Play(int endValue, float intervalTime);
  // Starts the spin only.
  void Play();
  // The spin stopped and hidden, exactly digit `endValue` shown.
  void Stop(int endValue);

 protected:
  void Start() override { ShowDigit(-1); }

 private:
  void ShowDigit(int digit);
};

class ScoreAnim : public platform::Behaviour {
  COMPONENT(ScoreAnim, platform::Behaviour)
 public:
  static constexpr std::string_view kLoopSound = "jiafenLoop";
  static constexpr float kLoopTime = 3.2f;  // the loop sound's length

  float intervalTime = 3;
  platform::Ref<ScoreAnimItem> item0;  // units
  platform::Ref<ScoreAnimItem> item1;  // tens
  platform::Ref<ScoreAnimItem> item2;  // hundreds
  platform::Event<> finEvent;

  // The last three digits of `score`.
  void Play(int score);
  void Test() { Play(100); }
  void Finish() { finEvent.Invoke(); }
};

}  // namespace game
