// When things first happen in a run of frames: a test names conditions ("watches"), runs frames
// up to a time, and asks when each first held, in seconds since the timeline's start.
//
//   test_support::Timeline timeline;
//   car->Play();
//   timeline.Start();
//   timeline.Watch("button", [&] { return button->gameObject()->activeSelf(); });
//   timeline.RunTo(3, [&] { StepFrames(1); });
//   EXPECT_NEAR(timeline.At("button"), 2.5, 2 * kFrame);
//
// `TimelineTest` is a world test with one timeline and its calls at hand (`RunTo` steps frames).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/clock.h"
#include "tests/support/platform/test_world.h"

namespace test_support {

class Timeline {
 public:
  // Time zero is now (game time).
  void Start() { t0_ = platform::Time::timeAsDouble(); }
  double Since() const { return platform::Time::timeAsDouble() - t0_; }

  // Records the first time after now at which `now` holds.
  void Watch(std::string name, std::function<bool()> now) {
    watches_.push_back({std::move(name), std::move(now), std::nullopt});
  }
  // Frames (each one call of `frame`) until `t` seconds after the start, checking the watches
  // after every frame.
  void RunTo(double t, const std::function<void()>& frame) {
    while (Since() < t - 1e-9) {
      frame();
      for (auto& w : watches_)
        if (!w.at && w.now()) w.at = Since();
    }
  }
  // When the watch first held; -1 when it never did (or there is no such watch: a failure).
  double At(const std::string& name) const {
    for (const auto& w : watches_)
      if (w.name == name) return w.at.value_or(-1);
    ADD_FAILURE() << "no watch " << name;
    return -1;
  }

 private:
  struct Watched {
    std::string name;
    std::function<bool()> now;
    std::optional<double> at;
  };
  std::vector<Watched> watches_;
  double t0_ = 0;
};

class TimelineTest : public WorldTest {
 protected:
  double Since() const { return timeline.Since(); }
  void Watch(std::string name, std::function<bool()> now) {
    timeline.Watch(std::move(name), std::move(now));
  }
  void RunTo(double t) {
    timeline.RunTo(t, [this] { StepFrames(1); });
  }
  double At(const std::string& name) const { return timeline.At(name); }

  Timeline timeline;
};

}  // namespace test_support
