/*
 * Spreads rounded prices over the coin locks found below an object, giving the last lock `max`
 * rounded to tens.
 */
#include "progression/coin_locks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/game_object.h"

namespace game {

REGISTER_COMPONENT(GoldCoinLockBtn)
REGISTER_COMPONENT(GoldCoinValueSet, METHOD(Play), METHOD(Finish))

int GoldCoinValueSet::PriceOf(int min, int max, int k, int n) {
  // `n` must be above 0; Play's loop does not run for an empty list.
  const double t = std::clamp(static_cast<double>(k) / n, 0.0, 1.0);
  const double blend = min + (static_cast<double>(max) - min) * t;
  const double price = 10 * std::nearbyint(blend / 10);  // halves to even
  // Rounding can leave the int range: 2147483647 becomes 2147483650, which is clamped before the
  // cast.
  constexpr double kLow = std::numeric_limits<int>::min(), kHigh = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(price, kLow, kHigh));
}

void GoldCoinValueSet::Play() {
  const std::vector<GoldCoinLockBtn*> locks =
      gameObject()->GetComponentsInChildren<GoldCoinLockBtn>(true);
  const int n = static_cast<int>(locks.size());
  for (int k = 1; k <= n; ++k) locks[k - 1]->coinSpend = PriceOf(min, max, k, n);
}

}  // namespace game
