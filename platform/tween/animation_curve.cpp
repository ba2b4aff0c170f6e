/*
 * Evaluates a curve through keys kept sorted by time. The constructors sort and AddKey inserts in
 * place, and Evaluate depends on that order for its binary search and its end checks.
 */
#include "platform/tween/animation_curve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/base/log.h"

namespace platform {

namespace {
bool ByTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }
}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(), ByTime);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Two keys at the same time get slope 0 instead of a division by zero. Otherwise both ends share
  // the chord's slope, which reduces the cubic to a straight line.
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve{{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve{{t0, v0, 0, 0}, {t1, v1, 0, 0}};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve{{t0, value, 0, 0}, {t1, value, 0, 0}};
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (!(time > keys_.front().time)) return keys_.front().value;  // NaN reads the first value
  if (time >= keys_.back().time) return keys_.back().value;
  // The segment [a, b] holding `time`: b is the first key after it.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), Keyframe{time}, ByTime);
  const Keyframe& b = *it;
  // The end checks leave only times strictly between the first and last key, so `it` is neither
  // begin() nor end() and has a left neighbour. Where interior keys share a time, the last of them
  // becomes `a`, so the curve jumps to its value there.
  const Keyframe& a = *(it - 1);
  const float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  // An infinite slope would turn the sum below into infinity or NaN.
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
  // Cubic Hermite with the slopes scaled to the segment's length.
  const float s = (time - a.time) / dt, s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  // For keys {0, 0, 0, 2} and {1, 1, 0, 0} at 0.5, h10 = 0.125 and h01 = 0.5, giving 0.125 * 2 +
  // 0.5 = 0.75.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

int AnimationCurve::AddKey(const Keyframe& key) {
  // NaN compares false with everything and would break the sorted order.
  if (!std::isfinite(key.time)) return -1;
  auto it = std::lower_bound(keys_.begin(), keys_.end(), key, ByTime);
  if (it != keys_.end() && it->time == key.time) return -1;
  it = keys_.insert(it, key);  // may reallocate: take begin() only afterwards
  return static_cast<int>(it - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= length()) {
    Log::Error("AnimationCurve: no key " + std::to_string(index) + " of " +
               std::to_string(length()));
    return;
  }
  keys_.erase(keys_.begin() + index);
}

}  // namespace platform
