// How a tappable thing answers a tap: the click animations (a sound, a squash or bounce, a
// sparkle, and a guard against a child's rapid double taps), the spring effect, the two buttons
// that show or hide a panel by message, the scene's click for buttons without a sound, and the
// alpha hit test of a button's picture.
//
//   auto* anim = button->gameObject()->AddComponent<MyButtonClickAnim>();
//   anim->onClick.AddListener(this, &Shop::Open);   // only accepted taps
//
// The click animations wire themselves 0.1 s of game time after their first frame (so a button
// other code wires before its first frame is wired first): to the `Button` on their object, else
// to the `trigger` of a `PointerDown` (added when missing; it answers the press, not the
// release). A tap before that gets no answer. `BtnClick`, in order:
//   1. with `disableTime` > 0 and a `Button`: the button is not interactable for `disableTime`
//      (on every call, a rejected one too; a new call restarts the wait). The wait is the
//      component's own named call, so a scene change that cancels the delayed calls of the run
//      does not leave a kept button disabled;
//   2. a tap less than 0.5 s of game time after the last accepted one is ignored;
//   3. the tap is accepted: `onClick` (`MyButtonClickAnim` only), the sound `clickSoundName`,
//      with `useScale` the scale tweened to the press value in 0.2 s and back to the rest value
//      in 0.1 s, and the particle: "" none, "SmallSuccess" a small-success burst at the own
//      transform, any other name `ParticleManager::Show` at the own world position.
//
// | kind                  | disable | scaled              | press -> rest               | particle
// |
// |-----------------------|---------|---------------------|-----------------------------|----------------|
// | MyButtonClickAnim     | 0.2 s   | scaleTran (or own)  | scaleValue1 -> scaleValue2  |
// "SmallSuccess" | | MyButtonClickAnim2    | 0.5 s   | own                 | 1.3 -> 1 | "" | |
// MyButtonClickAnimAD   | 0.5 s   | own                 | 1.3 -> 1                    | "" | |
// MyButtonClickAnim_AD  | 0.5 s   | own                 | 1.3 x defScale -> defScale  | "" |
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "foundation/services/sounds.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"
#include "platform/event/event.h"

namespace platform {
class Image;
}  // namespace platform

namespace game {

// What the four click animations share; each kind gives its defaults, its scaled transform and
// its press and rest scales.
class ClickAnimation : public platform::Behaviour {
  COMPONENT(ClickAnimation, platform::Behaviour)
 public:
  static constexpr float kRepeatGuard = 0.5f;  // seconds of game time between accepted taps
  static constexpr float kWireDelay = 0.1f;
  static constexpr float kPressTime = 0.2f;
  static constexpr float kReturnTime = 0.1f;

  bool useScale = true;
  std::string clickSoundName = "ok";
  std::string particleName;
  float disableTime = 0.5f;
  float lastClickTime = std::numeric_limits<float>::lowest();

  // Wires `BtnClick` to the button, else to a pointer-down trigger (added when missing).
  void Init();
  void BtnClick();
  // The end of the disable wait, called by name.
  void EnableButton();
  void Play() {}

 protected:
  void Start() override;
  virtual void ScheduleInit();
  virtual platform::Transform* ScaledTransform() { return transform(); }
  virtual platform::Vector3 PressScale() const { return {1.3f, 1.3f, 1.3f}; }
  virtual platform::Vector3 RestScale() const { return {1, 1, 1}; }
  virtual void Accepted() {}

 private:
  void ShowParticle();
};

class MyButtonClickAnim : public ClickAnimation {
  COMPONENT(MyButtonClickAnim, ClickAnimation)
 public:
  MyButtonClickAnim() {
    particleName = "SmallSuccess";
    disableTime = 0.2f;
  }
  float scaleValue1 = 0.7f;
  float scaleValue2 = 1;
  platform::Ref<platform::Transform> scaleTran;  // unset: the own transform, before the first frame
  platform::Event<> onClick;                     // each accepted tap

 protected:
  void Start() override;
  void ScheduleInit() override;
  platform::Transform* ScaledTransform() override { return scaleTran.get(); }
  platform::Vector3 PressScale() const override;
  platform::Vector3 RestScale() const override;
  void Accepted() override { onClick.Invoke(); }
};

class MyButtonClickAnim2 : public ClickAnimation {
  COMPONENT(MyButtonClickAnim2, ClickAnimation)
};

class MyButtonClickAnimAD : public ClickAnimation {
  COMPONENT(MyButtonClickAnimAD, ClickAnimation)
};

class MyButtonClickAnim_AD : public ClickAnimation {
  COMPONENT(MyButtonClickAnim_AD, ClickAnimation)
 public:
  platform::Vector3 defScale;  // the local scale at creation

 protected:
  void Awake() override;
  platform::Vector3 PressScale() const override { return defScale * 1.3f; }
  platform::Vector3 RestScale() const override { return defScale; }
};

// A spring of the scale on each click of the button on its object (none: nothing is wired).
class BtnClickEffect : public platform::Behaviour {
  COMPONENT(BtnClickEffect, platform::Behaviour)
 public:
  platform::Ref<platform::Transform> target;  // unset: the own transform, at the first click
  void Click();

 protected:
  void Start() override;
};

// Sends its message to `targetGO` on each click of the button on its object (no receiver needed;
// no `targetGO`: nothing): "Show" for `OpenBtn`, "Hide" for `CloseBtn`.
class MessageButton : public platform::Behaviour {
  COMPONENT(MessageButton, platform::Behaviour)
 public:
  explicit MessageButton(std::string_view message = {}) : message_(message) {}
  platform::Ref<platform::GameObject> targetGO;
  platform::Event<> finEvent;
  void Click();
  void Finish() { finEvent.Invoke(); }
  void Play() {}

 protected:
  void Start() override;

 private:
  std::string_view message_;
};

class OpenBtn : public MessageButton {
  COMPONENT(OpenBtn, MessageButton)
 public:
  OpenBtn() : MessageButton("Show") {}
};

class CloseBtn : public MessageButton {
  COMPONENT(CloseBtn, MessageButton)
 public:
  CloseBtn() : MessageButton("Hide") {}
};

// The click of a scene's buttons that have no sound of their own. At the end of each frame in
// which a pointer clicked a button (`Button::pointerClicks`) while nothing was asked to sound
// (`Audio::requestCount`, over the whole frame: a button's own listeners, click animations and
// what its click set going that frame), it plays `soundName`. One on a scene covers every
// button in it, those made later included; a button that sounds by itself is not doubled, and
// nothing plays while the effects are off. It counts from the frame it is enabled in.
class DefaultClickSound : public platform::Behaviour {
  COMPONENT(DefaultClickSound, platform::Behaviour)
 public:
  std::string soundName{ClipName(SoundName::Btn)};

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  platform::Routine Watch();
  std::uint64_t clicks_ = 0, requests_ = 0;
};

// Lets touches on the nearly transparent pixels (alpha below 0.1) of its object's image through
// to what lies behind. Without an image it logs a warning.
class TransparentAreaClick : public platform::Behaviour {
  COMPONENT(TransparentAreaClick, platform::Behaviour)
 public:
  static constexpr float kThreshold = 0.1f;
  platform::Ref<platform::Image> image;  // taken before the first frame
  void Play() {}

 protected:
  void Start() override;
};

}  // namespace game
