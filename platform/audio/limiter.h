// A soft limiter for the master bus: whatever the mix adds up to, what leaves it stays below full
// scale, and a mix that stays below its threshold passes untouched (a gain of exactly 1).
//
//   Limiter limiter(44100);
//   for (each stereo frame) {
//     const float g = limiter.Gain(std::max(std::abs(left), std::abs(right)));  // 1 = full scale
//     left *= g, right *= g;
//   }
//
// - The level the gain follows is the loudest frame of the last `hold` to twice `hold` seconds
//   (at once, so no sample passes the ceiling and the mix is not delayed; the window spans a
//   wave of any tone down to 1 / (2 hold) Hz, so a steady tone keeps the level, and the gain,
//   still instead of rippling with the wave). When that falls the level follows it down with
//   the time constant `release`: after a burst the gain comes back smoothly.
// - The gain curve has a soft knee: levels up to `threshold` dBFS pass as they are; above it the
//   output level bends over smoothly and reaches `ceiling` dBFS at ceiling + (ceiling -
//   threshold), where it stays however loud the input. So the output never exceeds the ceiling
//   and a loud sum is turned down, not cut flat.
// One limiter per bus, fed every frame in order. Not thread-safe: a sound thread owns its own.
#pragma once

#include <cstdint>

namespace platform {

class Limiter {
 public:
  struct Settings {
    float threshold = -3;   // dBFS: levels up to this pass untouched
    float ceiling = -1;     // dBFS: the output never goes above it (clamped below 0)
    float hold = 0.02f;     // seconds: half the longest window the loudest frame is taken over
    float release = 0.15f;  // seconds: the falling level's time constant
  };

  explicit Limiter(int rate, Settings settings);
  explicit Limiter(int rate) : Limiter(rate, Settings{}) {}

  // The gain for the next frame, whose loudest sample is `peak` (a share of full scale: 1 is
  // full scale, louder sums are larger; a negative or non-finite peak counts as silence).
  float Gain(float peak);
  // The gain the curve gives a level held steady (a share of full scale).
  float CurveGain(float level) const;
  // The level the gain follows now.
  float level() const { return level_; }

 private:
  float thresholdDb_, ceilingDb_, threshold_;
  std::int64_t blockFrames_;  // the loudest frame is kept per block of `hold`
  float release_;             // per-frame factor of the level's distance above the held peak
  std::int64_t blockAt_ = 0;
  float blockPeak_ = 0, lastBlockPeak_ = 0;
  float level_ = 0;
  float gainLevel_ = -1, gain_ = 1;  // the last curve value, kept while the level stays
};

}  // namespace platform
