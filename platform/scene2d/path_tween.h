// A waypoint path on an object: one tween carries its transform from where it stands through the
// waypoints in order, in straight legs at an even speed, and raises `onComplete` at the end.
//
//   auto* path = car->AddComponent<PathTween>();
//   path->waypoints = {{2, 0, 0}, {2, 3, 0}, {-1, 3, 0}};   // world positions
//   path->duration = 2;
//   path->onComplete.AddListener(this, &Level::Parked);
//   path->Restart();                                       // from wherever the car is now
//
// The ease shapes the progress over the whole way (the default is the tweening default); an
// overshooting ease stops at the ends of the path. The tween's target is the transform, so
// `Tweens::Kill(transform)` stops the path where it is (no completion). A restart kills a running
// move first (no completion) and starts again from the transform's position at that moment. The
// component does not start by itself.
#pragma once

#include <vector>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/event/event.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace platform {

class PathTween : public Behaviour {
  COMPONENT(PathTween, Behaviour)
 public:
  std::vector<Vector3> waypoints;  // world positions, visited in order
  float duration = 1;              // seconds of game time for the whole path
  Ease ease = kDefaultEase;
  Event<> onComplete;  // raised once per move that reaches its end

  float Duration() const { return duration; }
  // Starts the path from the transform's current position; a running move is killed first.
  void Restart();
  // The running move (none when it has ended or never started).
  Tween tween() const { return tween_; }

  // The point at `progress` (0: `from`, 1: the last waypoint) along the legs from `from` through
  // the waypoints, by length; progress outside [0, 1] is held at the ends. A path without length
  // gives its last point.
  static Vector3 PointAt(Vector3 from, const std::vector<Vector3>& waypoints, float progress);

 protected:
  void OnDestroy() override;

 private:
  Tween tween_;
};

}  // namespace platform
