// Small looping motions placed on a moving object: bobs and walks, pulses, fade loops, hops,
// spins, swings and the occasional wobble. Each starts itself before its first frame when its
// auto-start flag is set, counts scaled game time, draws ranged durations anew for every leg and
// runs until stopped or until its object goes away.
//
//   auto* pulse = button->AddComponent<UIScaleAnim>();   // 1.1 <-> 0.9, 1 s a leg, linear
//   pulse->Stop();                                        // back to scale 1
//   hand->GetComponent<UIJumpAnim>()->PlayOneTime();      // one silent hop
//
// One loop per component: `Play`, `Stop` and every restart end all the legs the component has
// running (see tween_loop.h). Where a restart ends them "with completion" the property takes the
// leg's end value, but no next leg starts from it (and a jump so ended makes no landing puff).
// Delayed steps (poses, wobbles, delayed starts) die with their object and with a restart.
#pragma once

#include <functional>
#include <string>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"
#include "presentation/tweens/tween_loop.h"

namespace game {

using platform::Ref;
using platform::Tween;
using platform::Vector2;
using platform::Vector3;

// The empty base of animation components: a before-first-frame step, `Init` and `Play`, the last
// two doing nothing.
class UIAnimBase : public platform::Behaviour {
  COMPONENT(UIAnimBase, platform::Behaviour)
 public:
  bool autoStart = true;

  virtual void Init() {}
  virtual void Play() {}

 protected:
  void Start() override {}
};

// Tweens `moveTran` (none: its own transform) to the world position of `targetPos` in `time`.
class MyUIMoveAnim : public platform::Behaviour {
  COMPONENT(MyUIMoveAnim, platform::Behaviour)
 public:
  Ref<platform::Transform> moveTran;
  Ref<platform::Transform> targetPos;
  float time = 1;

  void Move();
};

// A bob of +-`OffsetY` and/or a walk of +-`OffsetX` around the local position recorded before the
// first frame, linear legs of `timeMin` to `timeMax` seconds. The bob starts upwards with
// `StartTop`, the walk leftwards with `StartLeft`; with `turnChangeAngle` the walker faces its
// way (recorded angles going left, turned 180° about y going right).
class UIMoveAnim : public platform::Behaviour {
  COMPONENT(UIMoveAnim, platform::Behaviour)
 public:
  float OffsetY = 25;
  float startY = 0, endY = 0;  // computed by Play
  float OffsetX = 0;
  float startX = 0, endX = 0;  // computed by Play
  float timeMin = 3, timeMax = 5;
  bool StartTop = true;
  bool StartLeft = true;
  Tween tweener;  // the leg started last
  bool turnChangeAngle = false;
  bool AutoStart = true;
  bool isLoop = true;
  Vector3 defLocalPos;  // recorded by Init
  Vector3 defAngle;     // local Euler angles, recorded by Init

  void Init();
  // Ends both chains where they are, then starts them again from `defLocalPos`'s offsets.
  void Play();
  // Ends both chains where they are.
  void Stop();
  void BackDefPos();

 protected:
  void Start() override;

 private:
  void FlowTop();
  void FlowDown();
  void FlowLeft();
  void FlowRight();
  float LegTime() const;
  TweenLoop loop_;
};

// Ping-pong of the anchored position between `AnchorPos1` and `AnchorPos2`, linear legs of
// `timeMin` to `timeMax` seconds (nothing without a rect transform).
class UIMoveAnim2 : public platform::Behaviour {
  COMPONENT(UIMoveAnim2, platform::Behaviour)
 public:
  Vector2 AnchorPos1, AnchorPos2;
  float timeMin = 3, timeMax = 5;
  Tween tweener;
  bool AutoStart = true;
  bool isLoop = true;

  void Play();
  void Stop();

 protected:
  void Start() override;

 private:
  void ToPos(bool first);
  TweenLoop loop_;
};

// The pulse: local scale `scaleMax` <-> `scaleMin` with `ease`, `durationMin` to `durationMax`
// seconds a leg. `Stop` tweens the scale back to 1.
class UIScaleAnim : public platform::Behaviour {
  COMPONENT(UIScaleAnim, platform::Behaviour)
 public:
  Vector3 scaleMin{0.9f, 0.9f, 0.9f};
  Vector3 scaleMax{1.1f, 1.1f, 1.1f};
  float durationMin = 1, durationMax = 1;
  platform::Ease ease = platform::Ease::Linear;
  bool autoStart = true;
  Tween tweener;
  bool StopWhenTouch = false;  // not read
  bool isPlaying = false;

  void Play();
  void Stop();
  // Restart towards the one end; with `isLoop` the pulse goes on from there.
  void ToMax(bool isLoop);
  void ToMax() { ToMax(true); }
  void ToMin(bool isLoop);
  void ToMin() { ToMin(true); }

 protected:
  void Start() override;

 private:
  void ToScale(bool max, bool isLoop);
  TweenLoop loop_;
};

// The fade loop of its object's canvas group (through `MyUGUI::Fade`): `valueMin` <-> `valueMax`
// over `duration`, linear. `AnimPlay` is the drop-reaction form: one fade out with the default
// ease, looping on only with `isLoop`.
class UIFadeAnim : public platform::Behaviour {
  COMPONENT(UIFadeAnim, platform::Behaviour)
 public:
  Tween tweener;
  float duration = 1;
  float valueMin = 0;
  float valueMax = 1;
  bool AutoStart = true;
  bool isLoop = true;
  bool isPlaying = false;

  // Nothing while playing; else `Fade`.
  void Play();
  void Stop();
  // Restart: the running leg takes its end value, then a leg to `valueMin` (or `valueMax`).
  void Fade();
  void Show();
  void AnimPlay();
  void ShowImmediately();
  void HideImmediately();

 protected:
  void Start() override;

 private:
  void Leg(bool toMin);
  TweenLoop loop_;
};

// A hop of `jumpPower` local units that lands where it started, `durationMin` to `durationMax`
// seconds. `Play` loops (with `isLoop`), sounds `jumpSoundName` on every hop and leaves a puff of
// `startLiZiPrefab` at `liZiExportPos` on every landing; `PlayOneTime` makes one silent hop.
// A jump that starts while one is in the air, or after one was stopped in the air, lands where
// that one would have: the resting height never creeps up.
class UIJumpAnim : public platform::Behaviour {
  COMPONENT(UIJumpAnim, platform::Behaviour)
 public:
  float durationMin = 1, durationMax = 1;
  float jumpPower = 15;
  bool autoStart = true;
  bool isLoop = true;
  Tween tweener;  // the jump
  Ref<platform::GameObject> startLiZiPrefab;
  Ref<platform::Transform> liZiExportPos;  // none: its own transform
  std::string jumpSoundName;

  // Ends the running jump with completion, then hops (and loops with `isLoop`).
  virtual void Play();
  // Ends the running jump where it is.
  void Stop();
  virtual void PlayOneTime();

 protected:
  void Start() override;
  // Ends the running jump; with `complete` it lands at once (without its landing step).
  void EndJump(bool complete);
  // A sounding hop that lands with `Land`; returns its duration.
  float Hop();
  // One hop over `duration` to the owed landing point (else where it stands); `next` runs at the
  // landing.
  Tween Jump(float duration, std::function<void()> next);
  float JumpTime() const;
  TweenLoop loop_;

 private:
  void Land();
  void Puff();
  Vector3 landing_;
  bool landingPending_ = false;  // a jump left the ground and has not landed
};

// `UIJumpAnim` with an air pose: before the first frame `displayOnAir` hides and
// `displayOnGround` shows; every `Play` hop shows the air pose from 0.125 to 0.625 of its
// duration. `Play` and `PlayOneTime` end the running jump where it is (and put the ground pose
// back).
class UIJumpAnim2 : public UIJumpAnim {
  COMPONENT(UIJumpAnim2, UIJumpAnim)
 public:
  Ref<platform::GameObject> displayOnAir;
  Ref<platform::GameObject> displayOnGround;

  static constexpr float kAirFrom = 0.125f, kAirTo = 0.625f;

  void Play() override;
  void PlayOneTime() override;

 protected:
  void Start() override;

 private:
  void Pose(bool air);
};

// The endless spin: the local z angle turns by -`offsetZ` every `m_duration` seconds, linear
// (300° a second clockwise with the defaults).
class UIRotate : public platform::Behaviour {
  COMPONENT(UIRotate, platform::Behaviour)
 public:
  float m_duration = 0.1f;
  float offsetZ = 30;
  bool AutoStart = true;

  // Ends every tween on its transform where it is, then spins.
  void PlayAnim();
  void SetSpeedAndRestart(float offsetZ);
  void Stop();

 protected:
  void Start() override;
};

// The swing between the local Euler angles `angle1` and `angle2`: each leg after a delay of
// `delayMin` to `delayMax`, over `m_duration` (0: `durationMin` to `durationMax`).
class UILoopRotateAnim : public platform::Behaviour {
  COMPONENT(UILoopRotateAnim, platform::Behaviour)
 public:
  float m_duration = 0;
  float durationMin = 0.5f, durationMax = 0.5f;
  float delayMin = 0, delayMax = 0;
  Vector3 angle1, angle2;
  bool AutoStart = true;
  Tween tweener;
  Vector3 defLocalEulerAngles;  // recorded before the first frame

  void Play();
  // One swing to `angle1` and back to `angle2`, then rest.
  void PlayOneTime();
  void Stop();
  // Restart with a leg to the one angle; with `autoToNext` the swing goes on from there.
  Tween ToAngle1(bool autoToNext);
  Tween ToAngle2(bool autoToNext);
  void ResetAngle();

 protected:
  void Start() override;

 private:
  Tween ToAngle(bool first, bool autoToNext, bool thenOther);
  float LegTime() const;
  TweenLoop loop_;
};

// The occasional wobble: `MyUGUI::PunchRotation` now and again every 3 to 5 s.
class UIPunchRotationAnim : public platform::Behaviour {
  COMPONENT(UIPunchRotationAnim, platform::Behaviour)
 public:
  Tween tweener;
  bool autoStart = true;

  static constexpr float kPauseMin = 3, kPauseMax = 5;

  // Ends the running wobble at rest, then wobbles after `delay` seconds.
  void Punch(float delay);
  void Punch() { Punch(0); }
  // Ends the running wobble at rest; no next one.
  void Stop();

 protected:
  void Start() override;

 private:
  void Wobble();
  TweenLoop loop_;
};

}  // namespace game
