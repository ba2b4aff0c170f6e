#include "platform/audio/limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace {
using namespace platform;

constexpr int kRate = 44100;
const float kCeiling = std::pow(10.0f, -1 / 20.0f);    // -1 dBFS
const float kAtMost = kCeiling * (1 + 1e-6f);          // the ceiling, give or take rounding
const float kThreshold = std::pow(10.0f, -3 / 20.0f);  // -3 dBFS

float Sine(float amplitude, float hz, int i) {
  return amplitude * std::sin(2 * std::numbers::pi_v<float> * hz * float(i) / kRate);
}

// A mono signal through a fresh limiter: the output and the gain of each sample.
struct Limited {
  std::vector<float> in, out, gain;
};
Limited Limit(const std::function<float(int)>& signal, int samples) {
  Limiter limiter(kRate);
  Limited r;
  for (int i = 0; i < samples; ++i) {
    const float x = signal(i);
    const float g = limiter.Gain(std::abs(x));
    r.in.push_back(x);
    r.out.push_back(x * g);
    r.gain.push_back(g);
  }
  return r;
}

float Peak(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  float peak = 0;
  for (std::size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(s[i]));
  return peak;
}

// Whatever goes in, nothing comes out above the ceiling; what stays below the threshold comes
// out exactly as it went in; a loud sum is turned down to about the ceiling (not below it) by a
// gain that holds still over a steady tone, so its waves keep their shape instead of being cut
// flat.
TEST(LimiterTest, KeepsEveryMixBelowTheCeilingAndQuietOnesUntouched) {
  struct Case {
    const char* what;
    std::function<float(int)> signal;
    bool untouched;        // every sample comes out as it went in
    float loudestAtLeast;  // the output's peak is at least this
  };
  const int kHalfSecond = kRate / 2;
  const std::vector<Case> cases = {
      {"silence", [](int) { return 0.0f; }, true, 0},
      {"a tone at -6 dBFS", [](int i) { return Sine(0.5f, 440, i); }, true, 0.49f},
      {"a tone just below the threshold", [](int i) { return Sine(0.7f, 440, i); }, true, 0.69f},
      {"a tone in the knee", [](int i) { return Sine(0.8f, 440, i); }, false, 0.75f},
      {"a tone at full scale", [](int i) { return Sine(1, 440, i); }, false, 0.84f},
      {"twelve copies of a sound at 0.6", [](int i) { return 12 * Sine(0.6f, 660, i); }, false,
       0.88f},
      {"a low hum four times full scale", [](int i) { return Sine(4, 55, i); }, false, 0.88f},
      {"a square wave twice full scale", [](int i) { return (i / 50) % 2 ? 2.0f : -2.0f; }, false,
       0.88f},
      {"single spikes", [](int i) { return i % 4410 == 100 ? 10.0f : 0.0f; }, false, 0.88f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Limited r = Limit(c.signal, kHalfSecond);
    EXPECT_LE(Peak(r.out), kAtMost);
    EXPECT_GE(Peak(r.out), c.loudestAtLeast);
    if (c.untouched) {
      EXPECT_EQ(r.out, r.in);
      EXPECT_EQ(*std::min_element(r.gain.begin(), r.gain.end()), 1);
    }
  }
}

TEST(LimiterTest, OverASteadyToneTheGainHoldsStill) {
  for (float hz : {55.0f, 440.0f, 3000.0f}) {
    SCOPED_TRACE(hz);
    const Limited r = Limit([hz](int i) { return Sine(3, hz, i); }, kRate);
    // Once the first waves have set the level the gain stays put (within the sampled peaks'
    // own spread): the wave is scaled, not cut.
    const auto [lo, hi] = std::minmax_element(r.gain.begin() + kRate / 20, r.gain.end());
    EXPECT_LT(*hi / *lo, 1.002f);
    EXPECT_NEAR(Peak(r.out, kRate / 2), kCeiling, 0.01f);
  }
}

// After a burst the gain comes back to 1 smoothly, over the hold and a few release times, and
// never jumps up on the way.
TEST(LimiterTest, AfterABurstTheGainComesBackSmoothly) {
  const int burst = kRate / 10;
  const Limited r =
      Limit([burst](int i) { return i < burst ? Sine(3, 440, i) : Sine(0.3f, 440, i); }, kRate);
  float step = 0;
  for (std::size_t i = burst + 1; i < r.gain.size(); ++i)
    step = std::max(step, r.gain[i] - r.gain[i - 1]);
  EXPECT_LT(step, 0.001f) << "the largest rise from one sample to the next";
  EXPECT_LT(r.gain[burst + kRate / 20], 0.5f) << "still turned down just after the burst";
  EXPECT_EQ(r.gain.back(), 1) << "back to 1 within 0.9 s";
  EXPECT_EQ(r.out.back(), r.in.back());
}

// The curve: levels up to the threshold keep a gain of 1, the output level (level x gain) never
// falls as the level rises, never passes the ceiling, and sits on it from ceiling + 2 dB up.
TEST(LimiterTest, TheCurveBendsSmoothlyIntoTheCeiling) {
  const Limiter limiter(kRate);
  float last = 0;
  for (float db = -30; db <= 30; db += 0.25f) {
    SCOPED_TRACE(db);
    const float level = std::pow(10.0f, db / 20);
    const float out = level * limiter.CurveGain(level);
    if (level <= kThreshold) {
      EXPECT_EQ(limiter.CurveGain(level), 1);
    }
    if (db >= 1) {
      EXPECT_NEAR(out, kCeiling, 1e-4f);
    }
    EXPECT_LE(out, kAtMost);
    EXPECT_GE(out, last * (1 - 1e-6f));
    last = out;
  }
}

TEST(LimiterTest, BadPeaksCountAsSilenceAndSettingsAreKeptSound) {
  Limiter limiter(kRate);
  EXPECT_EQ(limiter.Gain(NAN), 1);
  EXPECT_EQ(limiter.Gain(INFINITY), 1);
  EXPECT_EQ(limiter.Gain(-5), 1);
  EXPECT_EQ(limiter.level(), 0);
  EXPECT_LE(2 * limiter.Gain(2), kAtMost);

  // A ceiling at or above full scale is pulled just below it; a threshold above the ceiling
  // becomes a hard knee at the ceiling.
  Limiter loose(kRate, {.threshold = 3, .ceiling = 2});
  EXPECT_LT(1.5f * loose.Gain(1.5f), 1);
  EXPECT_EQ(loose.CurveGain(0.99f), 1);
}

}  // namespace
