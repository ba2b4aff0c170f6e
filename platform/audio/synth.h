// Stand-in sounds made from a recipe: layers of simple waves, each shaped by an envelope, a
// pitch sweep, vibrato and a low-pass filter, summed and rendered once to 16-bit mono PCM.
//
//   SoundRecipe pop;
//   pop.Add({.wave = Wave::Sine, .length = 0.04f, .pitch = 700, .pitchEnd = 350});
//   SoundRecipe tune;                          // a rising arpeggio of square-ish notes
//   tune.Notes({.wave = Wave::Square, .length = 0.1f, .cutoff = 2500}, 0, 0.12f, {72, 76, 79});
//   std::vector<std::int16_t> pcm = Synth::Render(tune, 44100);
//
// Rules of a render:
// - A tone sounds from `start` for `length` seconds, then fades out over its release. Its
//   envelope rises linearly to 1 over the attack, falls to the sustain level over the decay and
//   holds there; a tone shorter than attack + decay releases from where it got to.
// - The pitch moves from `pitch` to `pitchEnd` (exponentially, so a sweep sounds even) over the
//   held part and stays there through the release. Vibrato wobbles it by `vibratoDepth`
//   semitones `vibratoRate` times a second. Noise takes `pitch` as how often it picks a new
//   value (low: rumble, high: hiss).
// - `cutoff` (to `cutoffEnd`, 0 for the same) is a gentle two-pole low-pass; 0 leaves it open.
// - The sound lasts `length` seconds, or until the last release ends when 0. The sum is scaled
//   so its loudest sample is `peak` of full scale (never clipping); the last few milliseconds
//   fade so a cut tone does not click. A silent recipe renders silence.
// - A `loop` recipe's tones are rendered a little past its length and that overhang is
//   cross-faded into its start, so the end runs on into the beginning without a step. Give
//   tones that should sound all along a length past the loop's end.
// - The same recipe renders the same samples at a rate on every machine (noise is seeded from
//   `seed`). Rates from 8000 to 192000 are accepted; others render nothing.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace platform {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct Envelope {
  float attack = 0.005f;  // seconds
  float decay = 0.05f;    // seconds
  float sustain = 0.8f;   // level held after the decay, 0 to 1
  float release = 0.05f;  // seconds
};

struct Tone {
  Wave wave = Wave::Sine;
  float start = 0;                          // seconds into the sound
  float length = 0.1f;                      // seconds held before the release
  float pitch = 440;                        // Hz (noise: new values a second)
  float pitchEnd = 0;                       // Hz at the end of the hold; 0: no sweep
  float vibratoRate = 0, vibratoDepth = 0;  // Hz, semitones
  float cutoff = 0, cutoffEnd = 0;          // low-pass Hz; 0: open, cutoffEnd 0: no sweep
  float gain = 1;
  Envelope envelope;
};

struct SoundRecipe {
  std::vector<Tone> tones;
  float length = 0;  // seconds; 0: until the last release ends
  bool loop = false;
  float peak = 0.7f;       // loudest sample as a share of full scale, 0 to 0.98
  std::uint32_t seed = 1;  // for noise

  SoundRecipe& Add(const Tone& tone) {
    tones.push_back(tone);
    return *this;
  }
  // One tone like `like` per note (MIDI numbers, 69 = A 440 Hz; a negative number is a rest),
  // `step` seconds apart from `start`. The tone's pitchEnd, if any, keeps its ratio to pitch.
  SoundRecipe& Notes(const Tone& like, float start, float step, std::initializer_list<int> notes);
};

namespace Synth {
// The frequency of a MIDI note number.
float NoteHz(float note);
// The recipe's length in seconds (its own, or where the last release ends).
double Length(const SoundRecipe& recipe);
// Mono 16-bit samples at `rate` samples a second.
std::vector<std::int16_t> Render(const SoundRecipe& recipe, int rate);
// A complete WAV file of 16-bit interleaved samples.
std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& samples, int rate,
                                    int channels);
}  // namespace Synth

}  // namespace platform
