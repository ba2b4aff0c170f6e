// The engine's clocks, read through `Time::`.
//
// Kept in double: at a time scale of 0.0001 a frame adds about 1.6e-6 s of game time, which a
// float clock stops adding after half a minute. Game code reads floats; code that needs the full
// precision reads the double forms.
#pragma once

#include <cstdint>

namespace platform {

class Clock {
 public:
  // Starts a frame that took `realDelta` seconds of real time.
  void Advance(double realDelta) {
    if (!(realDelta >= 0)) realDelta = 0;  // NaN and negative steps move nothing
    unscaledDelta_ = realDelta;
    delta_ = realDelta * timeScale_;
    unscaledTime_ += realDelta;
    time_ += delta_;
    ++frameCount_;
  }

  double time() const { return time_; }
  double deltaTime() const { return delta_; }
  double unscaledTime() const { return unscaledTime_; }
  double unscaledDeltaTime() const { return unscaledDelta_; }
  double timeScale() const { return timeScale_; }
  // Negative and NaN scales are refused; the platform never resets the scale by itself.
  void SetTimeScale(double s) {
    if (s >= 0) timeScale_ = s;
  }
  std::int64_t frameCount() const { return frameCount_; }
  // Tests start the game clock at an offset, as a later scene sees a large time.
  void SetTime(double t) { time_ = t; }

 private:
  double time_ = 0, delta_ = 0, unscaledTime_ = 0, unscaledDelta_ = 0, timeScale_ = 1;
  std::int64_t frameCount_ = 0;
};

namespace Time {
float time();
double timeAsDouble();
float deltaTime();
float unscaledDeltaTime();
float unscaledTime();
double unscaledTimeAsDouble();
// Real seconds since the run started (the unscaled clock).
float realtimeSinceStartup();
float timeScale();
void SetTimeScale(float scale);
int frameCount();
}  // namespace Time

}  // namespace platform
