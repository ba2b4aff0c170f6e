// Keyframed curves: a value over time through keys, each with a value and in/out slopes, joined
// by cubic Hermite segments. Content uses them as tween eases (over 0 -> 1) and as tables of
// factors (speed by progress).
//
//   AnimationCurve c{{0, 0, 0, 2}, {1, 1, 0, 0}};   // time, value, in slope, out slope
//   c.Evaluate(0.5f);
//
// Before the first key the curve holds the first value, after the last the last value. An empty
// curve reads 0 everywhere. An infinite slope on either side of a segment makes it a step: it
// holds the left key's value until the right key.
#pragma once

#include <initializer_list>
#include <vector>

namespace platform {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at the key
  float outTangent = 0;  // slope leaving the key
  bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys in any order; they are sorted by time (keys of equal time keep their order).
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // From (t0, v0) to (t1, v1), flat at both ends.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float value);

  float Evaluate(float time) const;

  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }
  bool empty() const { return keys_.empty(); }
  // Inserts in time order and returns the key's index; -1 (nothing added) when a key already
  // sits at that time or the time is not finite.
  int AddKey(const Keyframe& key);
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
  // Removes the key at `index`; out-of-range indices are ignored with a log line.
  void RemoveKey(int index);

  bool operator==(const AnimationCurve&) const = default;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace platform
