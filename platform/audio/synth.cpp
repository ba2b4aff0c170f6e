/*
 * Renders sound recipes into mono 16-bit samples and packs samples into WAV bytes. `Render` sizes
 * a buffer of doubles, has `RenderTone` add each tone into it, then smooths the loop point or the
 * end, and only then scales and rounds. Tone gains therefore only set the balance between layers,
 * while the recipe's peak sets the final level. No state is kept between calls: each tone gets its
 * own noise generator, seeded from the recipe.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kEndFade = 0.004;     // seconds faded at the very end of a one-shot
constexpr double kLoopOverlap = 0.06;  // seconds of overhang cross-faded into a loop's start

// A small fast generator: noise must be the same on every machine and standard library.
class Noise {
 public:
  // Zero is replaced because the shifts in `Next` would turn it into zero forever.
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  float Next() {
    // The order of the three shifts fixes the sequence: state 1 becomes 270369, which gives about
    // -0.9999.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return float(state_) / 2147483648.0f - 1.0f;
  }

 private:
  std::uint32_t state_;
};

// With the default envelope and 0.1 s held, the level is 0.9 at 0.03 s (halfway down the decay)
// and 0.4 at 0.125 s (halfway through the release from 0.8). An attack or decay of 0 fails its
// comparison, so it is never divided by.
double EnvelopeAt(const Envelope& e, double t, double held) {
  auto level = [&](double u) {
    if (u < e.attack) return u / e.attack;
    u -= e.attack;
    if (u < e.decay) return 1.0 - (1.0 - e.sustain) * (u / e.decay);
    return double(e.sustain);
  };
  if (t < held) return level(t);
  if (e.release <= 0) return 0.0;
  const double r = (t - held) / e.release;
  return r >= 1 ? 0.0 : level(held) * (1.0 - r);
}

double ToneEnd(const Tone& t) {
  return double(t.start) + t.length + std::max(0.0f, t.envelope.release);
}

// Adds one tone into `out` (mono, `rate` a second).
void RenderTone(const Tone& tone, int rate, std::uint32_t seed, std::vector<double>& out) {
  const double held = std::max(0.0f, tone.length);
  const auto first = static_cast<std::size_t>(std::max(0.0, std::round(double(tone.start) * rate)));
  const auto count = static_cast<std::size_t>(std::ceil((ToneEnd(tone) - tone.start) * rate));
  // At least 1 Hz, so the sweep's ratio below never divides by zero.
  const double f0 = std::max(1.0f, tone.pitch);
  const double f1 = tone.pitchEnd > 0 ? tone.pitchEnd : f0;
  const double c0 = tone.cutoff;
  const double c1 = tone.cutoffEnd > 0 ? tone.cutoffEnd : c0;
  Noise noise(seed);
  // Sweeps move by a constant ratio a sample through the held part; the filter's coefficient is
  // worked out again every few samples, which no ear can tell from every sample.
  const auto heldSamples = std::max<std::size_t>(1, std::size_t(held * rate));
  // Multiplying by this once a held sample lands on `f1` at the end of the hold; a sweep from 700
  // to 350 Hz passes about 495 Hz halfway.
  const double pitchStep = std::pow(f1 / f0, 1.0 / double(heldSamples));
  const double cutStep = c0 > 0 ? std::pow(c1 / c0, 1.0 / double(heldSamples)) : 1;
  double phase = 0, heldValue = noise.Next(), low1 = 0, low2 = 0, sweep = f0, cut = c0, a = 0;
  // The second test cuts a tone that runs past the buffer, as happens when the recipe sets a
  // shorter length.
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    const double t = double(i) / rate;
    double f = sweep;
    if (i < heldSamples) {
      sweep *= pitchStep;
      cut *= cutStep;
    }
    // Bends `f` and not `sweep`, so the wobble does not build up from sample to sample. A depth of
    // 12 swings between half and twice the pitch.
    if (tone.vibratoDepth != 0)
      f *= std::exp2(tone.vibratoDepth / 12.0 * std::sin(kTwoPi * tone.vibratoRate * t));
    double v = 0;
    switch (tone.wave) {
      case Wave::Sine:
        v = std::sin(kTwoPi * phase);
        break;
      case Wave::Square:
        v = phase < 0.5 ? 1 : -1;
        break;
      case Wave::Triangle:
        v = 4 * std::abs(phase - 0.5) - 1;
        break;
      case Wave::Saw:
        v = 2 * phase - 1;
        break;
      case Wave::Noise:
        v = heldValue;
        break;
    }
    // The phase counts cycles and is summed step by step, so a changing pitch bends the wave
    // without a jump.
    phase += f / rate;
    if (phase >= 1) {
      // `floor` also takes off several whole cycles when the pitch is above the sample rate.
      phase -= std::floor(phase);
      if (tone.wave == Wave::Noise) heldValue = noise.Next();
    }
    if (c0 > 0) {
      // True at `i` = 0, so `a` is set before its first use. The cutoff is capped at 0.45 of the
      // rate, 19845 Hz at 44100.
      if (i % 16 == 0) a = 1 - std::exp(-kTwoPi * std::min(cut, 0.45 * rate) / rate);
      low1 += a * (v - low1);
      low2 += a * (low1 - low2);
      v = low2;
    }
    out[first + i] += v * tone.gain * EnvelopeAt(tone.envelope, t, held);
  }
}

}  // namespace

SoundRecipe& SoundRecipe::Notes(const Tone& like, float start, float step,
                                std::initializer_list<int> notes) {
  // A tone from 440 to 220 Hz has ratio 0.5, so note 81 sweeps from 880 to 440; 0 means no sweep.
  const float ratio = like.pitchEnd > 0 ? like.pitchEnd / std::max(1.0f, like.pitch) : 0;
  float at = start;
  for (int n : notes) {
    if (n >= 0) {
      Tone t = like;
      t.start = at;
      t.pitch = Synth::NoteHz(float(n));
      t.pitchEnd = ratio > 0 ? t.pitch * ratio : 0;
      tones.push_back(t);
    }
    // Rests move the time on too, which is what makes them heard as gaps.
    at += step;
  }
  return *this;
}

namespace Synth {

float NoteHz(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

double Length(const SoundRecipe& recipe) {
  if (recipe.length > 0) return recipe.length;
  double end = 0;
  for (const Tone& t : recipe.tones) end = std::max(end, ToneEnd(t));
  return end;
}

std::vector<std::int16_t> Render(const SoundRecipe& recipe, int rate) {
  if (rate < 8000 || rate > 192000) return {};
  const double length = Length(recipe);
  const auto n = static_cast<std::size_t>(std::llround(length * rate));
  if (n == 0) return {};
  // Capped at a quarter of the loop: 0.1 s at 44100 is 4410 samples, and the overlap is 1102
  // instead of about 2646.
  const std::size_t overlap =
      recipe.loop ? std::min(n / 4, static_cast<std::size_t>(kLoopOverlap * rate)) : 0;
  std::vector<double> mix(n + overlap, 0.0);
  std::uint32_t seed = recipe.seed;
  // The seed grows with each tone, so two noise layers differ; inserting a tone changes the noise
  // of those after it.
  for (const Tone& t : recipe.tones) RenderTone(t, rate, seed++ * 2654435761u, mix);

  if (overlap > 0) {
    // The overhang fades out over the start as the start fades in: sample n-1 runs on into
    // sample n, which is what now sits at 0.
    for (std::size_t i = 0; i < overlap; ++i) {
      // At `i` = 0 the weight is 0 and the sample is wholly `mix[n]`, the direct successor of
      // `mix[n - 1]`.
      const double w = double(i) / double(overlap);
      mix[i] = w * mix[i] + (1 - w) * mix[n + i];
    }
  } else {
    const auto fade = std::min(n, static_cast<std::size_t>(kEndFade * rate));
    // The last sample is multiplied by 0, and a sound shorter than the fade is faded throughout.
    for (std::size_t i = 0; i < fade; ++i) mix[n - 1 - i] *= double(i) / double(fade);
  }
  mix.resize(n);

  double loudest = 0;
  for (double v : mix) loudest = std::max(loudest, std::abs(v));
  std::vector<std::int16_t> out(n, 0);
  // Silence keeps its length in zeros, and the division below is skipped.
  if (loudest < 1e-9) return out;
  // Measured after the fades, and raises quiet sums as well as lowering loud ones: a peak of 0.7
  // puts the loudest sample at about 22937.
  const double scale = std::clamp(double(recipe.peak), 0.0, 0.98) * 32767.0 / loudest;
  for (std::size_t i = 0; i < n; ++i)
    out[i] = static_cast<std::int16_t>(std::lround(mix[i] * scale));
  return out;
}

std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& samples, int rate,
                                    int channels) {
  std::vector<std::uint8_t> out;
  const auto data = static_cast<std::uint32_t>(samples.size() * 2);
  out.reserve(44 + data);
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
  };
  auto u16 = [&](std::uint16_t v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(t[i]));
  };
  tag("RIFF");
  // The size leaves out the first 8 bytes, so it is the 44-byte header less 8, plus the data.
  // `WavWriter::Close` repeats this sum.
  u32(36 + data);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(std::uint16_t(channels));
  u32(std::uint32_t(rate));
  // Bytes a second, then bytes a frame: 176400 and 4 for stereo at 44100.
  u32(std::uint32_t(rate * channels * 2));
  u16(std::uint16_t(channels * 2));
  u16(16);
  tag("data");
  u32(data);
  for (std::int16_t s : samples) u16(static_cast<std::uint16_t>(s));
  return out;
}

}  // namespace Synth

}  // namespace platform
