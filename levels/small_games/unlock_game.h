// The lock game: a marker circles the dial and the player taps while it passes the target notch.
// Three good taps unlock it (`finEvent`); a tap off the notch, or the marker running 5 degrees
// past it, fails and the lock restarts from zero 1.5 s later, turning the other way.
//
//   lock->finEvent.AddListener(this, &Lv::Unlocked);
//   lock->Play();   // its view shows; the marker starts 1 s later
//
// Angles are the local angles about the screen axis as the engine reports them (0 to 360) and
// are compared as they are: a window lying across 0/360 does not match there, the marker simply
// comes round again. `lastAngleZ` is the marker's running angle, which grows or shrinks without
// wrapping. Progress shows on the scene's shared bar, which stays at 1 after the unlock.
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/event/event.h"

namespace game {

class UnlockGame : public platform::Behaviour {
  COMPONENT(UnlockGame, platform::Behaviour)
 public:
  static constexpr float kStartDelay = 1;
  static constexpr float kRestartDelay = 1.5f;
  static constexpr float kFinishDelay = 1.5f;
  static constexpr float kBarTime = 0.5f;
  static constexpr float kWindow = 10;     // degrees either side of the notch
  static constexpr float kOvershoot = 10;  // the overshoot point past the notch
  static constexpr float kOvershootReach = 5;
  static constexpr float kHalfTurnBelow = 90;  // a random angle this close ahead is replaced

  platform::Ref<platform::Transform> target;    // the notch
  platform::Ref<platform::Transform> moveItem;  // the marker
  bool isClockwise = true;
  float lastAngleZ = 0;
  float moveSpeed = 50;  // degrees per second
  bool isPlaying = false;
  int score = 0;
  int scoreMax = 3;
  platform::Event<> finEvent;

  // Shows the view when hidden; 1 s later the lock starts from zero.
  void Play();
  // A tap: on the notch a point, else a failure.
  void Click();
  // The marker at the overshoot point: a failure.
  void CheckFail();
  // The marker's angle minus the notch's.
  float GetValue() const;
  float GetValueABS() const;
  void AddScore();
  void Fail();
  void Finish();

 protected:
  void Update() override;

 private:
  void Begin();
  void NewTarget();
  float MarkerAngle() const;
  float TargetAngle() const;
  void BarTo(float value);
};

}  // namespace game
