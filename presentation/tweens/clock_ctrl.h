// A clock that shows that time passes: its two hands spin while it ticks, then it hides.
//
//   auto* clock = go->AddComponent<ClockCtrl>();   // beside the clock's ViewItemDisplay
//   clock->rotate1 = minuteHand; clock->rotate2 = hourHand;
//   clock->Play();
//
// `Play()`: a hidden clock is shown first and the spin starts 0.8 s later (d), a showing one at
// once (d = 0); the spin lasts t = duration - d, "钟表" ticks every 0.5 s from its start
// (2t times, halves rounded to even), and the clock hides when it ends, `duration` after `Play`.
// Clockwise the hands start at 0 and turn to `angle1`/`angle2` (the default hand 1 two whole
// turns, hand 2 to -60°); anticlockwise they start there and unwind by the same angles to 0.
// `ClockCtrl2` spins clockwise only and, when the spin ends, shakes `shakeTran` for 2 s and hides
// the clock after the shake. A clock without its `ViewItemDisplay` logs and does not play.
#pragma once

#include "platform/base/math.h"
#include "platform/core/component.h"

namespace platform {
class Transform;
}

namespace game {

class ViewItemDisplay;

// The wait of a hidden clock for its show, and the tick step.
inline constexpr float kClockShowTime = 0.8f;
inline constexpr float kClockTick = 0.5f;
inline constexpr const char* kClockSound = "钟表";

// Ticks a spin of `spin` seconds makes: 2 x spin, halves to the even neighbour.
int ClockTicks(float spin);

class ClockCtrl : public platform::Behaviour {
  COMPONENT(ClockCtrl, platform::Behaviour)
 public:
  platform::Ref<platform::Transform> rotate1, rotate2;
  platform::Vector3 angle1{0, 0, -720};
  platform::Vector3 angle2{0, 0, -60};
  float duration = 3;
  bool isClockwise = true;

  virtual void Play();
  // Queued: shown when hidden.
  void Show();
  void Hide();
  // A check of hand 1: at `angle1`, then to (0, 0, 90) in 3 s.
  void Test();

 protected:
  // The clock's display; none logs for `what`.
  ViewItemDisplay* Display(const char* what);
  // Shows when hidden and runs `spin(t)` after the wait; false without a display.
  template <class Spin>
  bool StartSpin(Spin spin);
  // Ticks over `spin` seconds from now.
  static void Tick(float spin);
};

class ClockCtrl2 : public ClockCtrl {
  COMPONENT(ClockCtrl2, ClockCtrl)
 public:
  platform::Ref<platform::Transform> shakeTran;
  static constexpr float kShakeTime = 2;

  void Play() override;
};

}  // namespace game
