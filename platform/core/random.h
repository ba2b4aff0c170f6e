// The engine's one seedable random source, read through `Random::`.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "platform/base/math.h"

namespace platform {

class RandomSource {
 public:
  explicit RandomSource(std::uint32_t seed = 12345) : engine_(seed) {}
  void Seed(std::uint32_t seed) { engine_.seed(seed); }

  // An int in [lo, hi); an empty range (lo >= hi) gives lo.
  int Range(int lo, int hi) {
    if (lo >= hi) return lo;
    return static_cast<int>(
        lo + static_cast<std::int64_t>(Next() % std::uint64_t(std::int64_t(hi) - lo)));
  }
  // A float in [lo, hi], both ends included.
  float Range(float lo, float hi) { return lo + (hi - lo) * Value(); }
  // A float in [0, 1], both ends included.
  float Value() { return static_cast<float>(static_cast<double>(engine_()) / engine_.max()); }
  // A rotation drawn uniformly from all rotations.
  Quaternion Rotation();
  // The elements in a uniformly random order.
  template <class T>
  void Shuffle(std::vector<T>& v) {
    for (std::size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[Next() % i]);
  }

 private:
  std::uint64_t Next() { return (std::uint64_t(engine_()) << 32) | engine_(); }
  std::mt19937 engine_;
};

namespace Random {
RandomSource& Source();
inline void InitState(std::uint32_t seed) { Source().Seed(seed); }
inline int Range(int lo, int hi) { return Source().Range(lo, hi); }
inline float Range(float lo, float hi) { return Source().Range(lo, hi); }
inline float value() { return Source().Value(); }
inline Quaternion rotation() { return Source().Rotation(); }
}  // namespace Random

}  // namespace platform
