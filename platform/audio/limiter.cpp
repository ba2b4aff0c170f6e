/*
 * Turns frame peaks into gains in two stages. A follower takes the larger of the current and the
 * previous block's peak, jumps up to it at once and falls towards it exponentially; a fixed curve
 * worked out in decibels then maps that level to a gain. Each Gain call moves the block state on
 * by one frame.
 */
#include "platform/audio/limiter.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
float Decibels(float share) { return 20 * std::log10(share); }
float Share(float decibels) { return std::pow(10.0f, decibels / 20); }
}  // namespace

Limiter::Limiter(int rate, Settings settings) {
  rate = std::max(rate, 1);
  ceilingDb_ = std::isfinite(settings.ceiling) ? std::min(settings.ceiling, -0.01f) : -1;
  thresholdDb_ =
      std::isfinite(settings.threshold) ? std::min(settings.threshold, ceilingDb_) : ceilingDb_;
  threshold_ = Share(thresholdDb_);
  blockFrames_ =
      std::max<std::int64_t>(1, std::llround(std::max(0.0f, settings.hold) * float(rate)));
  release_ = settings.release > 0 ? std::exp(-1.0f / (settings.release * float(rate))) : 0;
}

float Limiter::CurveGain(float level) const {
  // The negated test also gives NaN a gain of 1 and keeps zero away from the logarithm.
  if (!(level > threshold_)) return 1;
  const float in = Decibels(level);
  // A quadratic knee from the threshold to ceiling + (ceiling - threshold): its slope falls from
  // 1 to 0 there, so the output level rises smoothly into the ceiling and stays on it.
  const float width = 2 * (ceilingDb_ - thresholdDb_);
  const float over = in - thresholdDb_;
  // With threshold -3 and ceiling -1, width is 4: a level of -1 dB has over = 2 and comes out at
  // -1 - 4/8 = -1.5, a gain of -0.5 dB.
  const float out = over >= width ? ceilingDb_ : in - over * over / (2 * width);
  return std::min(1.0f, Share(out - in));
}

float Limiter::Gain(float peak) {
  if (!(peak >= 0) || !std::isfinite(peak)) peak = 0;
  blockPeak_ = std::max(blockPeak_, peak);
  const float held = std::max(blockPeak_, lastBlockPeak_);
  level_ = held >= level_ ? held : held + (level_ - held) * release_;
  if (++blockAt_ == blockFrames_) {
    lastBlockPeak_ = blockPeak_;
    blockPeak_ = 0;
    blockAt_ = 0;
  }
  if (level_ <= threshold_) return 1;
  if (level_ != gainLevel_) {
    gainLevel_ = level_;
    gain_ = CurveGain(level_);
  }
  return gain_;
}

}  // namespace platform
