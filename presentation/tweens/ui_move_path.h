// The waypoint path: `moveTran` visits `posArray` in order in straight, linear legs, lap after
// lap, then sends `finMsg` and raises `finEvent`.
//
//   auto* path = scissors->AddComponent<UIMovePath>();
//   path->posArray = {a, b, c};
//   path->timeArray = {6};          // with UniformSpeed: 6 s in all, shared out by leg length
//   path->loopRound = -1;           // endless
//   path->Init();                   // again, now that the waypoints are set
//   path->Move();
//
// Legs: a lap begins with the leg to waypoint 0, which takes `timeArray[0]` (0 s after the
// uniform spread, so the mover jumps there). Every leg takes `timeArray[i]`; a missing entry
// counts as 0 s (one error line per `Move`). With `UniformSpeed` the total of `timeArray` is
// shared out over the legs by their length; a path of no length makes every leg 0 s, and 0 s
// legs move one leg per frame, so even an endless lap of them never stalls a frame.
// Facing: with `changeLookAt` the mover turns 180° about y in 0.2 s whenever its horizontal way
// changes, and back to the recorded facing at the end (`isEndWithDefaultLookAt`).
#pragma once

#include <vector>

#include "foundation/services/messages.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/event/event.h"
#include "platform/tween/tween.h"
#include "presentation/tweens/tween_loop.h"

namespace game {

class UIMovePath : public platform::Behaviour {
  COMPONENT(UIMovePath, platform::Behaviour)
 public:
  bool autoStart = false;
  float autoStartDelayTime = 0;
  platform::Ref<platform::Transform> moveTran;   // none: its own transform
  platform::Ref<platform::Transform> posParent;  // not read
  std::vector<platform::Ref<platform::Transform>> posArray;
  std::vector<float> timeArray;
  bool changeTranParent = false;
  bool UniformSpeed = true;
  bool isMoveToStartPos = false;
  bool isEndWithStartPos = false;
  int loopRound = 0;  // laps after the first; negative: endless
  MyMessage finMsg;
  platform::Event<> finEvent;
  bool changeLocalAngleWithParent = false;
  bool changeLookAt = false;
  bool isLookAtRight = true;
  bool isEndWithDefaultLookAt = true;
  platform::Vector3 defaultLookAt;
  bool isDefaultLookAtRight = false;
  int index = 0;
  int roundIndex = 0;
  platform::Tween rotateTweener;

  static constexpr float kTurnTime = 0.2f;

  // Records the facing, closes the loop (`isEndWithStartPos`, appended once per call) and spreads
  // the durations (`UniformSpeed`). Runs at creation; call again after setting the waypoints.
  void Init();
  // New waypoints for the next `Move`: the total of `timeArray` kept and shared out over their
  // legs by length, as `Init` does (whatever `UniformSpeed` says, so every waypoint has its
  // time), without `Init`'s closing of the loop. Points of no length share the total evenly;
  // no points leave `timeArray` as it is.
  void SetPoints(std::vector<platform::Ref<platform::Transform>> points);
  // From the first waypoint; a running path is ended where it is first.
  void Move();
  void Move(int loopRound);
  // Ends every tween on `moveTran` where it is.
  void Stop();
  void LoopMoveTest();
  // World position of the first waypoint; (0, 0, 0) without one.
  platform::Vector3 GetFirstPos() const;
  float TotalTime() const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Spread(bool fromMover);
  void LegStep();
  void End();
  float LegTime(std::size_t i);
  platform::Transform* Mover();
  TweenLoop loop_;
  bool reportedMissingTime_ = false;
};

// Restarts the path of its object each time it ends, forever.
class UIMovePathAutoLoop : public platform::Behaviour {
  COMPONENT(UIMovePathAutoLoop, platform::Behaviour)
 public:
  void Restart();

 protected:
  void Start() override;
};

}  // namespace game
