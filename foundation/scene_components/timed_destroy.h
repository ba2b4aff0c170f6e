// Objects that remove themselves after a while: spawned effects, marks and helpers.
//
//   auto* d = spark->AddComponent<DestroyByTime>();
//   d->time = 10;                   // set right after adding, before its first frame
//
// Both count game time (they slow down and stop with the time scale) and start counting before
// their first frame; a `time` changed after that is not seen.
#pragma once

#include "platform/core/component.h"

namespace game {

// Destroys its object `time` seconds after its first frame, through the named call
// "DestorySelf".
class DestroyByTime : public platform::Behaviour {
  COMPONENT(DestroyByTime, platform::Behaviour)
 public:
  float time = 1.5f;

  void DestorySelf();

 protected:
  void Start() override;
};

// Destroys its object 3 s after its first frame.
class TimedDestroy : public platform::Behaviour {
  COMPONENT(TimedDestroy, platform::Behaviour)
 public:
  static constexpr float kLifetime = 3;

 protected:
  void Start() override;
};

}  // namespace game
