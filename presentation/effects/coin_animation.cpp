/*
 * Plays a coin shower as a routine that steps once a frame and owns its list of coins, so showers
 * running together have no coin in common. Play reads the start and target positions once, and
 * later moves of either do not redirect the shower. Each pass of OnAnimation may add one batch
 * through AddBatch and then lets MoveCoins place, advance and remove coins. The routine ends when
 * no batch is due and the list is empty.
 */
#include "presentation/effects/coin_animation.h"

#include <algorithm>
#include <utility>

#include "platform/base/log.h"
#include "platform/core/clock.h"
#include "platform/core/random.h"
#include "platform/core/world.h"

namespace game {

using platform::GameObject;
using platform::Transform;
using platform::Vector3;

REGISTER_COMPONENT(CoinAnimation, METHOD_NOARG(Play), METHOD_OVERLOAD(Play, int))

void CoinAnimation::Play() { Play(count); }

void CoinAnimation::Play(int batches) {
  StartRoutine(
      OnAnimation(kFlySpeed, transform()->root()->position(), transform()->position(), batches));
}

void CoinAnimation::Play(int, Transform*, Transform*, int) {}

platform::Routine CoinAnimation::OnAnimation(float flyTime, Vector3 startIn, Vector3 targetIn,
                                             int batches) {
  // AddBatch calls front() on this list, so an empty one must stop here. With zero or fewer
  // batches there is no warning, and the loop below ends in its first pass.
  if (batches > 0 && (mCoinPrefab.empty() || !mCoinPrefab.front())) {
    platform::Log::Warning("CoinAnimation on '" + objectName() + "': no coin template");
    co_return;
  }
  std::vector<Coin> coins;
  float generateTime = 0;
  int generateCount = 0;
  const int half = batches / 2;
  while (true) {
    if (generateCount < batches && generateTime <= 0) {
      // For 5 batches half is 2, so n runs 0, 1, 2, 1, 0 and the sizes are 1, 2, 3, 2, 1. For 4 it
      // runs 0, 1, 2, 1, giving 1, 2, 3, 2.
      const int n = generateCount < half ? generateCount : 2 * half - generateCount;
      AddBatch(coins, n + 1, startIn, targetIn);
      // The countdown starts in the next pass and is tested before it is lowered. At 0.03 with
      // 0.016 s frames it reads 0.014, then -0.002, and the third frame adds the next batch.
      generateTime = mRate;
      ++generateCount;
    } else {
      generateTime -= platform::Time::deltaTime();
    }
    MoveCoins(coins, flyTime);
    if (generateCount >= batches && coins.empty()) co_return;
    co_await platform::NextFrame();
  }
}

void CoinAnimation::AddBatch(std::vector<Coin>& coins, int size, Vector3 startIn,
                             Vector3 targetIn) {
  const GameObject* prefab = mCoinPrefab.front().get();
  if (!prefab) return;  // the template went away during the shower
  for (int i = 0; i < size; ++i) {
    Coin coin;
    coin.mRotateSpeed =
        Vector3{platform::Random::Range(0.0f, 360.0f), platform::Random::Range(0.0f, 360.0f),
                platform::Random::Range(0.0f, 360.0f)} *
        mRotateSpeed;
    GameObject* copy = platform::Instantiate(*prefab);
    Transform* t = copy->transform();
    t->SetPosition(startIn);
    t->SetRotation(platform::Random::rotation());
    copy->SetActive(true);
    t->SetParent(transform(), true);
    // Set after the re-parenting, so the final local scale is 1 whatever the template had.
    t->SetLocalScale({1, 1, 1});
    const float r = startRangeOffect;
    coin.startIn = startIn + Vector3{platform::Random::Range(-r, r), platform::Random::Range(-r, r),
                                     platform::Random::Range(-r, r)};
    coin.targetIn = targetIn;
    coin.mTransform = t;
    coins.push_back(std::move(coin));
  }
}

void CoinAnimation::MoveCoins(std::vector<Coin>& coins, float speed) {
  const float dt = platform::Time::deltaTime();
  // Runs backwards because erasing coin i shifts only the coins after it, which this frame has
  // already handled.
  for (int i = static_cast<int>(coins.size()) - 1; i >= 0; --i) {
    Coin& coin = coins[i];
    Transform* t = coin.mTransform.get();
    if (t) {
      t->SetPosition(Vector3::Lerp(coin.startIn, coin.targetIn, coin.mMoveProgress));
      t->Rotate(coin.mRotateSpeed * dt);
    }
    // The floor keeps progress rising where the curve gives zero or less; without it such a coin
    // would never arrive and the routine would never end.
    const float factor = std::max(kMinSpeedFactor, mMoveSpeedCurve.Evaluate(coin.mMoveProgress));
    coin.mMoveProgress += factor * speed * dt;
    if (coin.mMoveProgress >= 1 || !t) {  // arrived, or destroyed by other code
      if (t) platform::Destroy(t->gameObject());
      coins.erase(coins.begin() + i);
    }
  }
}

}  // namespace game
