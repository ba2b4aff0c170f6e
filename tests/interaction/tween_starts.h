// The times at which a transform starts tweening: a frame where it tweens and the one before it
// did not. Feed it once per frame.
//
//   test_support::TweenStarts starts(item->transform());
//   for (...) { StepFrames(1); starts.Frame(Time::timeAsDouble() - t0); }
#pragma once

#include <vector>

#include "platform/core/transform.h"
#include "platform/tween/tween.h"

namespace test_support {

class TweenStarts {
 public:
  explicit TweenStarts(const platform::Transform* t) : t_(t) {}
  void Frame(double now) {
    const bool tweening = platform::Tweens::IsTweening(t_);
    if (tweening && !was_) starts.push_back(now);
    was_ = tweening;
  }
  std::vector<double> starts;

 private:
  const platform::Transform* t_;
  bool was_ = false;
};

}  // namespace test_support
