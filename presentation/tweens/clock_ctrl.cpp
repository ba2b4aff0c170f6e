/*
 * Drives a clock's two hands through one timed spin, with ticks queued beside it and a hide at the
 * end. A play puts the hands at their start angles, then `StartSpin` shows a hidden clock and
 * passes the time left to a callback. That callback starts the turns, queues the ticks and
 * schedules the hide. The second clock takes the same path with a shake put in before the hide.
 */
#include "presentation/tweens/clock_ctrl.h"

#include <cmath>

#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "platform/base/log.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_shortcuts.h"
#include "presentation/my_ugui.h"
#include "presentation/views/view_item_display.h"

namespace game {

using platform::Vector3;

REGISTER_COMPONENT(ClockCtrl, METHOD(Play), METHOD(Show), METHOD(Hide), METHOD(Test))
REGISTER_COMPONENT(ClockCtrl2, METHOD(Play))

int ClockTicks(float spin) {
  // Halves to even: 2.5 ticks are 2, 3.5 are 4.
  const double twice = 2.0 * static_cast<double>(spin);
  const double down = std::floor(twice);
  const double rest = twice - down;
  // A hidden clock with the default duration spins 2.2 s: twice is 4.4, the rest 0.4, so 4 ticks.
  double n = rest > 0.5   ? down + 1
             : rest < 0.5 ? down
                          : (std::fmod(down, 2.0) == 0 ? down : down + 1);
  // A duration shorter than the show wait gives a negative spin, which ends here as 0 ticks.
  return n > 0 ? static_cast<int>(n) : 0;
}

ViewItemDisplay* ClockCtrl::Display(const char* what) {
  auto* view = GetComponent<ViewItemDisplay>();
  if (!view)
    platform::Log::Warning(type().name + " on '" + objectName() + "': no ViewItemDisplay, " + what);
  return view;
}

void ClockCtrl::Show() {
  if (ViewItemDisplay* view = Display("nothing to show"); view && !view->isShowing()) view->Show();
}

void ClockCtrl::Hide() {
  if (ViewItemDisplay* view = Display("nothing to hide")) view->Hide();
}

void ClockCtrl::Tick(float spin) {
  const int ticks = ClockTicks(spin);
  // The first tick has no delay; 4 ticks fall at 0, 0.5, 1 and 1.5 s.
  for (int i = 0; i < ticks; ++i)
    MyPlaySound::Play(kClockSound, kClockTick * static_cast<float>(i));
}

template <class Spin>
bool ClockCtrl::StartSpin(Spin spin) {
  ViewItemDisplay* view = Display("the clock does not play");
  if (!view) return false;
  float wait = 0;
  if (!view->isShowing()) {
    Show();
    wait = kClockShowTime;
  }
  const float t = duration - wait;
  // `spin` and `t` are captured by value because the callback can run after this function has
  // returned.
  MySuperInvoke::Run(wait, Action(this, [this, spin, t] { spin(t); }));
  return true;
}

void ClockCtrl::Play() {
  // Read once, so a flag changed during the show wait cannot turn the hands away from the wrong
  // start angles.
  const bool clockwise = isClockwise;
  // Checked before the hands are touched: without a display they keep their angles.
  if (!Display("the clock does not play")) return;
  if (clockwise) {
    if (rotate1) rotate1->SetLocalEulerAngles(Vector3::zero());
    if (rotate2) rotate2->SetLocalEulerAngles(Vector3::zero());
  } else {
    if (rotate1) rotate1->SetLocalEulerAngles(angle1);
    if (rotate2) rotate2->SetLocalEulerAngles(angle2);
  }
  StartSpin([this, clockwise](float t) {
    if (clockwise) {
      MyUGUI::Rotate(rotate1.get(), angle1, t);
      MyUGUI::Rotate(rotate2.get(), angle2, t);
    } else {
      // Unwound by the angles they were set to: a turn to 0 would read them within 0-360.
      MyUGUI::RotateAdd(rotate1.get(), -angle1, t);
      MyUGUI::RotateAdd(rotate2.get(), -angle2, t);
    }
    Tick(t);
    MySuperInvoke::Run(t, {this, &ClockCtrl::Hide});
  });
}

void ClockCtrl::Test() {
  if (!rotate1) return;
  rotate1->SetLocalEulerAngles(angle1);
  MyUGUI::Rotate(rotate1.get(), {0, 0, 90}, 3);
}

void ClockCtrl2::Play() {
  if (!Display("the clock does not play")) return;
  if (rotate1) rotate1->SetLocalEulerAngles(Vector3::zero());
  if (rotate2) rotate2->SetLocalEulerAngles(Vector3::zero());
  StartSpin([this](float t) {
    MyUGUI::Rotate(rotate1.get(), angle1, t);
    MyUGUI::Rotate(rotate2.get(), angle2, t);
    Tick(t);
    // The shake time comes on top of `duration`: with 3 s the clock hides 5 s after `Play`.
    // Without `shakeTran` the 2 s still pass.
    MySuperInvoke::Run(t, Action(this, [this] {
                         if (shakeTran)
                           platform::Tweens::ShakePosition(shakeTran.get(), kShakeTime, 50, 500, 90,
                                                           false, true);
                         MySuperInvoke::Run(kShakeTime, {this, &ClockCtrl::Hide});
                       }));
  });
}

}  // namespace game
