// The coin shower: batches of spinning coins, first growing then shrinking, fly from the top of
// the hierarchy to the component's own place (a coin counter).
//
//   counter->GetComponent<CoinAnimation>()->Play(5);    // batches of 1, 2, 3, 2, 1 coins
//
// Batch k (from 0) of `count` has k + 1 coins while k < count / 2 (integer division), else
// 2 x (count / 2) - k + 1; batches are `mRate` seconds apart. A coin is a copy of the first
// `mCoinPrefab` made at the root's position with a random rotation, re-parented under the
// component (world position kept) at scale 1; it flies from a start point within
// +-`startRangeOffect` of the root (each axis) to the component, spinning about its own axes at
// up to 360 x `mRotateSpeed` degrees a second. Each frame it is first placed by its progress,
// then advanced by max(0.1, `mMoveSpeedCurve`(progress)) x 5 x the frame's game time, so a coin
// shows at its start point in its first frame and arrives in 0.2 s (curve 1) to 2 s (curve 0.1
// or less); it is destroyed on arrival. A shower ends once every batch is made and no coin is
// left. Several showers may run at once; they do not know of each other. Without a template
// a shower logs one line and makes nothing.
#pragma once

#include <vector>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"
#include "platform/tween/animation_curve.h"

namespace game {

class CoinAnimation : public platform::Behaviour {
  COMPONENT(CoinAnimation, platform::Behaviour)
 public:
  // One coin in flight.
  struct Coin {
    float mMoveProgress = 0;
    platform::Ref<platform::Transform> mTransform;
    platform::Vector3 mRotateSpeed;  // degrees a second about its own x, y, z
    platform::Vector3 startIn;
    platform::Vector3 targetIn;
  };

  std::vector<platform::Ref<platform::GameObject>> mCoinPrefab;  // only the first is used
  float mRate = 0.03f;
  float mMoveSpeed = 10;  // not read
  platform::AnimationCurve mMoveSpeedCurve;
  float mRotateSpeed = 3;
  float startRangeOffect = 1;
  platform::Ref<platform::Transform> startPos, endPos;  // not read
  int count = 3;

  // The speed of every shower (progress a second, before the curve).
  static constexpr float kFlySpeed = 5;
  // The least speed factor the curve gives.
  static constexpr float kMinSpeedFactor = 0.1f;

  void Play();
  void Play(int count);
  // Does nothing.
  void Play(int type, platform::Transform* source, platform::Transform* target, int count);

 private:
  platform::Routine OnAnimation(float flyTime, platform::Vector3 startIn,
                                platform::Vector3 targetIn, int count);
  void AddBatch(std::vector<Coin>& coins, int size, platform::Vector3 startIn,
                platform::Vector3 targetIn);
  void MoveCoins(std::vector<Coin>& coins, float speed);
};

}  // namespace game
