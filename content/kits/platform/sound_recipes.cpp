/*
 * Describes the game's sounds as synthesised recipes and registers them by name, with sound files
 * taking over where they exist. Small helpers shape single tones, family functions such as Chime
 * or Brush combine tones into recipes, and BuildTable gives each name its recipe. Varied then
 * shifts pitch, seed and loudness per name. TheTable builds all this once, on first use, and the
 * public lookups read that one constant table. RegisterSounds hands the recipes to the audio
 * system and must add a recipe before it can replace its clip's file.
 */
#include "content/kits/platform/sound_recipes.h"

#include <filesystem>
#include <functional>
#include <map>
#include <utility>

#include "platform/audio/audio.h"
#include "platform/io/files.h"

namespace content {

using platform::Envelope;
using platform::SoundRecipe;
using platform::Tone;
using platform::Wave;

namespace {

// ------------------------------------------------------------------------------ building blocks

Tone T(Wave wave, float start, float length, float hz, float hzEnd = 0, float gain = 1,
       Envelope env = {}) {
  // Times are in seconds. Tones that hold their pitch leave hzEnd at 0, and templates for Notes
  // leave hz at 0 too, since the pitch then comes from the note list.
  Tone t;
  t.wave = wave;
  t.start = start;
  t.length = length;
  t.pitch = hz;
  t.pitchEnd = hzEnd;
  t.gain = gain;
  t.envelope = env;
  return t;
}
// Takes the tone by value and returns the changed copy, so calls nest, as in Vib(Lp(T(...))), and
// a shared template is never altered. Vib works the same way.
Tone Lp(Tone t, float cutoff, float cutoffEnd = 0) {
  t.cutoff = cutoff;
  t.cutoffEnd = cutoffEnd;
  return t;
}
Tone Vib(Tone t, float rate, float depth) {
  t.vibratoRate = rate;
  t.vibratoDepth = depth;
  return t;
}
// The numbers are attack, decay, sustain level and release. With a sustain of 0, as in kPluck,
// kBell and kHit, a tone dies away by itself; kSoft, kSwell and kHold keep sounding for the tone's
// length.
constexpr Envelope kPluck{0.002f, 0.12f, 0.0f, 0.05f};
constexpr Envelope kBell{0.002f, 0.6f, 0.0f, 0.3f};
constexpr Envelope kSoft{0.02f, 0.1f, 0.7f, 0.1f};
constexpr Envelope kSwell{0.15f, 0.1f, 0.8f, 0.15f};
constexpr Envelope kHold{0.03f, 0.01f, 1.0f, 0.05f};
constexpr Envelope kHit{0.001f, 0.06f, 0.0f, 0.03f};

// The peak given here is not the final one: Varied later multiplies it by 0.6.
SoundRecipe Make(std::initializer_list<Tone> tones, float length = 0, float peak = 0.6f) {
  SoundRecipe r;
  r.tones = tones;
  r.length = length;
  r.peak = peak;
  return r;
}
// Unlike Make, this has no default length, because the length is the period at which the sound
// repeats. Tones may run past it, as those in Hum do.
SoundRecipe Loop(std::initializer_list<Tone> tones, float length, float peak = 0.45f) {
  SoundRecipe r = Make(tones, length, peak);
  r.loop = true;
  return r;
}

// A soft pop: a sine dropping an octave in a blink, with a breath of click.
SoundRecipe Pop(float hz) {
  return Make({T(Wave::Sine, 0, 0.03f, hz, hz * 0.5f, 1, kPluck),
               Lp(T(Wave::Noise, 0, 0.005f, 20000, 0, 0.15f, kHit), 4000)});
}
// Something appearing: filtered noise opening up (or closing for things leaving).
SoundRecipe Whoosh(float seconds, bool rising, float tint = 0) {
  // Attack and release scale with the duration: 0.35 s gives a rise of 0.21 s and a release of
  // 0.14 s, so short and long whooshes keep one shape.
  SoundRecipe r = Make(
      {Lp(T(Wave::Noise, 0, seconds, 20000, 0, 1, {seconds * 0.6f, 0.05f, 0.6f, seconds * 0.4f}),
          rising ? 300 : 5000, rising ? 5000 : 300)});
  // A tint of 0 leaves pure noise. Otherwise a quiet sine glides over one octave along with the
  // filter: 500 rising goes from 500 to 1000 Hz, 600 falling from 1200 to 600.
  if (tint > 0)
    r.Add(T(Wave::Sine, 0, seconds, rising ? tint : tint * 2, rising ? tint * 2 : tint, 0.25f,
            kSoft));
  return r;
}
// Bright notes that ring: successes, sparkles, chimes.
SoundRecipe Chime(std::initializer_list<int> notes, float step, Wave wave = Wave::Triangle) {
  // The notes are semitone numbers, 12 to an octave. Each is played twice: once in the chosen
  // wave, and again 0.01 s later as a quiet sine that softens it.
  SoundRecipe r;
  r.peak = 0.6f;
  r.Notes(T(wave, 0, 0.05f, 0, 0, 1, kBell), 0, step, notes);
  r.Notes(T(Wave::Sine, 0, 0.05f, 0, 0, 0.3f, kBell), 0.01f, step, notes);
  return r;
}
// A bell: a few inharmonic partials dying away.
SoundRecipe Bell(float hz, float seconds = 0.9f) {
  // `seconds` goes into the decay, not into the tone length, which stays at 0.01. For 1320 Hz the
  // partials are about 1320, 3643 and 7128 Hz, and the highest dies three times as fast as the
  // others.
  const Envelope e{0.001f, seconds, 0.0f, 0.2f};
  return Make({T(Wave::Sine, 0, 0.01f, hz, 0, 1, e),
               T(Wave::Sine, 0, 0.01f, hz * 2.76f, 0, 0.4f, e),
               T(Wave::Sine, 0, 0.01f, hz * 5.4f, 0, 0.15f, {0.001f, seconds / 3, 0, 0.1f})});
}
// Brass-like chords climbing: level-ups and victories.
SoundRecipe Fanfare(int root, float step) {
  SoundRecipe r;
  r.peak = 0.6f;
  // Sounding for 0.8 of a step leaves a small gap between the climbing notes.
  const Tone brass = Lp(T(Wave::Saw, 0, step * 0.8f, 0, 0, 0.5f, {0.01f, 0.08f, 0.6f, 0.1f}), 2600);
  r.Notes(brass, 0, step, {root, root + 4, root + 7});
  // The closing note starts once the three climbing ones have had their steps, and lasts as long
  // as they took together. With root 60 and step 0.13 the climb is 60, 64, 67, then 72 from 0.39 s
  // over a bass on 60.
  r.Add(Vib(Lp(T(Wave::Saw, step * 3, step * 3, platform::Synth::NoteHz(float(root + 12)), 0, 0.6f,
                 {0.01f, 0.1f, 0.7f, 0.3f}),
               3000),
            5, 0.15f));
  r.Add(Lp(T(Wave::Square, step * 3, step * 3, platform::Synth::NoteHz(float(root)), 0, 0.3f,
             {0.01f, 0.1f, 0.7f, 0.3f}),
           1500));
  return r;
}
// Clapping and cheering: many short noise bursts over a happy chord.
SoundRecipe Cheer(int root, int claps) {
  SoundRecipe r = Fanfare(root, 0.12f);
  // The i % 3 term makes the clapping uneven: the first claps start at 0.05, 0.19, 0.33 and 0.38
  // s. The number of claps also sets how far the sound runs past the fanfare.
  for (int i = 0; i < claps; ++i)
    r.Add(Lp(T(Wave::Noise, 0.05f + 0.11f * float(i) + 0.03f * float(i % 3), 0.01f, 20000, 0, 0.5f,
               kHit),
             3500));
  return r;
}
// Two coin chimes a fourth apart.
SoundRecipe Coin(int note) {
  SoundRecipe r;
  r.peak = 0.55f;
  r.Notes(Lp(T(Wave::Square, 0, 0.06f, 0, 0, 0.7f, {0.001f, 0.25f, 0.0f, 0.1f}), 6000), 0, 0.07f,
          {note, note + 5});
  return r;
}
// A gentle buzz that says "not that": low, soft-edged, two short pulses.
SoundRecipe Buzz(float hz, int pulses = 2) {
  SoundRecipe r;
  r.peak = 0.5f;
  // Pulses start 0.16 s apart and last 0.11 s, so a short dip separates them. Each sags by 5 %,
  // for example from 180 to 171 Hz.
  for (int i = 0; i < pulses; ++i)
    r.Add(Lp(T(Wave::Square, 0.16f * float(i), 0.11f, hz, hz * 0.95f, 1, kSoft), 700));
  return r;
}
// Falling notes: a soft "oh no".
SoundRecipe Sad(std::initializer_list<int> notes, float step) {
  SoundRecipe r;
  r.peak = 0.5f;
  // The filter and vibrato sit on the template, so each note of the list gets them.
  r.Notes(Vib(Lp(T(Wave::Triangle, 0, step * 0.9f, 0, 0, 1, kSoft), 1800), 5, 0.2f), 0, step,
          notes);
  return r;
}
// Bubbles: quick rising sine blips at scattered pitches.
SoundRecipe Bubbles(int count, float base, float spacing) {
  SoundRecipe r;
  r.peak = 0.55f;
  for (int i = 0; i < count; ++i) {
    // The scatter is fixed, not random: (i * 5) % 7 runs 0, 5, 3, 1, 6, 4, 2 and then repeats.
    // With base 500 the first bubbles start at 500, 632 and 579 Hz, and none starts more than
    // about 32 % above the base.
    const float hz = base * (1.0f + 0.37f * float((i * 5) % 7) / 7.0f);
    r.Add(T(Wave::Sine, spacing * float(i), 0.04f, hz, hz * 2.2f, 1, {0.003f, 0.04f, 0.2f, 0.02f}));
  }
  return r;
}
// A brush or swish: band of noise swelling and fading.
SoundRecipe Brush(float seconds, float low, float high, int strokes = 1) {
  SoundRecipe r;
  r.peak = 0.5f;
  // `seconds` is the time of one stroke, not of the whole sound: three strokes of 0.2 s start at
  // 0, 0.2 and 0.4. Even strokes sweep the filter from low to high and odd ones back, like a brush
  // going to and fro.
  for (int i = 0; i < strokes; ++i)
    r.Add(Lp(T(Wave::Noise, seconds * float(i), seconds * 0.6f, 20000, 0, 1,
               {seconds * 0.3f, 0.05f, 0.7f, seconds * 0.35f}),
             i % 2 ? high : low, i % 2 ? low : high));
  return r;
}
// A ratchet: evenly spaced clicks, each a short filtered burst over a tiny ping.
SoundRecipe Ratchet(int clicks, float spacing, float ping) {
  SoundRecipe r;
  r.peak = 0.55f;
  // Each click is two tones at the same instant, so their starts must stay equal. Ratchet(2, 0.5f,
  // 3000) gives two ticks half a second apart.
  for (int i = 0; i < clicks; ++i) {
    const float at = spacing * float(i);
    r.Add(Lp(T(Wave::Noise, at, 0.004f, 20000, 0, 1, kHit), 5000));
    r.Add(T(Wave::Square, at, 0.004f, ping, 0, 0.2f, kHit));
  }
  return r;
}
// A knock or thud: a low sine dropping fast with a little noise on top.
SoundRecipe Thud(float hz, float ring = 0) {
  SoundRecipe r = Make({T(Wave::Sine, 0, 0.02f, hz, hz * 0.4f, 1, {0.001f, 0.15f, 0, 0.05f}),
                        Lp(T(Wave::Noise, 0, 0.01f, 20000, 0, 0.4f, kHit), 1500)});
  // A ring of 0 leaves a dull knock. Otherwise two struck partials are added, so 900 rings at 900
  // and 2430 Hz, the upper one quieter and shorter.
  if (ring > 0)
    r.Add(T(Wave::Triangle, 0, 0.01f, ring, 0, 0.3f, {0.001f, 0.4f, 0, 0.1f}))
        .Add(T(Wave::Sine, 0, 0.01f, ring * 2.7f, 0, 0.15f, {0.001f, 0.25f, 0, 0.1f}));
  return r;
}
// Splash and spray: noise bursts with a watery wobble.
SoundRecipe Splash(float seconds, float cutoff) {
  SoundRecipe r;
  r.peak = 0.5f;
  // The noise darkens as it fades, its cutoff falling to half (3500 to 1750), while the quiet
  // rising sine below lasts only for the first half.
  r.Add(Vib(Lp(T(Wave::Noise, 0, seconds, 20000, 0, 1, {0.01f, 0.1f, 0.6f, seconds * 0.5f}), cutoff,
               cutoff * 0.5f),
            9, 0.5f));
  r.Add(Vib(T(Wave::Sine, 0, seconds * 0.5f, 500, 900, 0.15f, kSoft), 11, 2));
  return r;
}
// Laughter: "ha" pulses of a voiced, wobbling tone falling in pitch.
SoundRecipe Giggle(float hz, int has) {
  SoundRecipe r;
  r.peak = 0.5f;
  for (int i = 0; i < has; ++i) {
    const float at = 0.13f * float(i);
    // The steps are linear: 420 Hz gives 420, 399, 378, 357 and 336. At the twentieth step the
    // pitch would reach zero, so `has` must stay well below that.
    const float p = hz * (1.0f - 0.05f * float(i));
    r.Add(Vib(Lp(T(Wave::Saw, at, 0.07f, p * 1.1f, p, 1, {0.01f, 0.03f, 0.8f, 0.03f}), p * 4), 7,
              0.4f));
    r.Add(Lp(T(Wave::Noise, at, 0.05f, 20000, 0, 0.15f, kSoft), 3000));
  }
  return r;
}
// A voice-like greeting: two sung syllables.
SoundRecipe Hello(float hz) {
  // For 260 Hz the first syllable rises from 260 to 312 and the second, after a gap of 0.06 s,
  // falls from 325 to 247. The filter follows the voice at four times its pitch, so high and low
  // voices keep the same colour.
  return Make(
      {Vib(Lp(T(Wave::Saw, 0, 0.12f, hz, hz * 1.2f, 1, kSoft), hz * 4), 6, 0.3f),
       Vib(Lp(T(Wave::Saw, 0.18f, 0.2f, hz * 1.25f, hz * 0.95f, 1, kSoft), hz * 4), 6, 0.3f)},
      0, 0.5f);
}
// A motor's hum: a filtered saw with a low wobble, optionally revving up.
SoundRecipe Engine(float hz, float hzEnd, float seconds) {
  return Make({Vib(Lp(T(Wave::Saw, 0, seconds, hz, hzEnd, 1, {0.05f, 0.1f, 0.8f, 0.2f}), 600, 1200),
                   18, 0.6f),
               Lp(T(Wave::Noise, 0, seconds, 200, 0, 0.3f, kSoft), 800)},
              0, 0.5f);
}
// A steady hum that loops: the oven, the mixer, the score counter's ticking.
SoundRecipe Hum(float hz, float seconds, float cutoff, float wobble) {
  const float over = seconds + 0.2f;  // past the end: the loop's start is cross-faded from it
  // The wobble rate fits four whole swings into one loop (2 Hz for 2 s, 4 Hz for 1 s), so it is at
  // the same point of its swing when the sound starts again.
  return Loop({Vib(Lp(T(Wave::Saw, 0, over, hz, 0, 1, kHold), cutoff), 1.0f / seconds * 4, wobble),
               Lp(T(Wave::Triangle, 0, over, hz * 2, 0, 0.3f, kHold), cutoff),
               Lp(T(Wave::Noise, 0, over, 20000, 0, 0.15f, kHold), cutoff * 2)},
              seconds);
}
// An insect: a thin buzzing saw with quick vibrato.
SoundRecipe Insect(float hz, float seconds) {
  return Make({Vib(Lp(T(Wave::Saw, 0, seconds, hz, hz * 1.05f, 1, kSwell), hz * 3), 23, 0.5f)}, 0,
              0.45f);
}
// Magic: a rising sweep with a sparkle of high notes.
SoundRecipe Magic(int root) {
  // Root 72 gives the notes 72, 79, 84, 88 and 91, over a sweep that climbs two octaves, from 60
  // to 84.
  SoundRecipe r = Chime({root, root + 7, root + 12, root + 16, root + 19}, 0.05f, Wave::Sine);
  r.Add(Vib(T(Wave::Triangle, 0, 0.35f, platform::Synth::NoteHz(float(root - 12)),
              platform::Synth::NoteHz(float(root + 12)), 0.4f, kSwell),
            8, 0.3f));
  return r;
}

// ------------------------------------------------------------------------------ music

// A few bars at a calm, bouncy pace: a melody over a bass on the beat and a soft kick and hat.
SoundRecipe Tune(int key, std::initializer_list<int> melody, std::initializer_list<int> bass,
                 float beat) {
  // Melody entries last an eighth and bass entries a whole beat, and only the melody sets the
  // loop's length. The bass therefore needs half as many entries: 32 melody notes at a beat of
  // 0.27 make 4.32 s, the same as 16 bass notes.
  const float eighth = beat / 2;
  const float length = eighth * float(melody.size());
  SoundRecipe r;
  r.loop = true;
  r.length = length;
  r.peak = 0.45f;
  Tone lead = Lp(T(Wave::Square, 0, eighth * 0.7f, 0, 0, 0.45f, {0.005f, 0.1f, 0.4f, 0.08f}), 2200);
  Tone soft = T(Wave::Triangle, 0, eighth * 0.7f, 0, 0, 0.5f, {0.005f, 0.1f, 0.5f, 0.1f});
  Tone low = Lp(T(Wave::Triangle, 0, beat * 0.8f, 0, 0, 0.8f, {0.005f, 0.2f, 0.5f, 0.1f}), 900);
  float at = 0;
  for (int n : melody) {
    // A negative entry is a rest: nothing is added, but the time below still moves on. Notes below
    // the key can therefore not be written in a melody; choose a lower key instead.
    if (n >= 0) {
      // Lead and soft are reused as templates; Add gets them only after the start and pitch are
      // set for this note.
      lead.start = soft.start = at;
      lead.pitch = platform::Synth::NoteHz(float(key + n));
      soft.pitch = lead.pitch;
      r.Add(lead).Add(soft);
    }
    at += eighth;
  }
  at = 0;
  for (int n : bass) {
    if (n >= 0) {
      low.start = at;
      // The bass is written in the same numbers as the melody but sounds two octaves lower: with
      // key 60, entry 7 becomes note 43.
      low.pitch = platform::Synth::NoteHz(float(key - 24 + n));
      r.Add(low);
    }
    at += beat;
  }
  // The start is computed anew from i on each pass, so rounding does not pile up, and the margin
  // of 0.01 s keeps a rounding error from adding a beat at the very end. The kick falls on every
  // second beat and the hat halfway through each one.
  for (int i = 0; at = beat * float(i), at < length - 0.01f; ++i) {
    if (i % 2 == 0) r.Add(T(Wave::Sine, at, 0.03f, 130, 45, 0.7f, {0.001f, 0.1f, 0, 0.05f}));
    r.Add(Lp(T(Wave::Noise, at + eighth, 0.01f, 20000, 0, 0.12f, kHit), 9000));
  }
  return r;
}

// ------------------------------------------------------------------------------ the table

struct Entry {
  std::string name;
  SoundRecipe recipe;
  // Only the looping tunes set this; IsMusicName reports it.
  bool music = false;
};

// The 32-bit FNV-1a hash. It gives the same value on each run and platform, which std::hash does
// not promise, so a name keeps its sound. Reading unsigned bytes matters for the names outside
// ASCII, and the multiplication wraps around by design of unsigned arithmetic.
std::uint32_t NameHash(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return h;
}

// Two names of one family still differ a little in pitch and noise, as two recordings would.
SoundRecipe Varied(std::string_view name, SoundRecipe r) {
  const std::uint32_t h = NameHash(name);
  // h % 61 lies in 0 to 60, so the factor lies between 0.97 and 1.03, and a 1000 Hz tone lands
  // between 970 and 1030 Hz. One factor for the whole recipe keeps its intervals in tune.
  const float f = 1.0f + (float(h % 61) - 30.0f) / 1000.0f;
  for (Tone& t : r.tones) {
    // Noise keeps its settings and differs through the seed instead.
    if (t.wave == Wave::Noise) continue;
    t.pitch *= f;
    t.pitchEnd *= f;
  }
  // Setting the lowest bit keeps the seed from ever being 0.
  r.seed = h | 1;
  // Headroom: a few sounds and the music often play at once, and their sum must not clip.
  r.peak *= 0.6f;
  return r;
}

// The names are the keys that lookups use and also the stems of replacement files, so renaming one
// cuts off both. Each must appear once: for a duplicate the maps would keep the later entry while
// the name list showed it twice. Entries that need several steps build their recipe in a lambda
// called on the spot.
std::vector<Entry> BuildTable() {
  std::vector<Entry> t = {
      // Buttons and picks: soft pops and clicks.
      {"click_btn", Pop(620)},
      {"dianji", Pop(760)},
      {"ok", Chime({79, 84}, 0.06f, Wave::Sine)},
      {"按钮弹出", Pop(520)},
      {"开屏按钮", Chime({72, 79}, 0.07f, Wave::Sine)},
      {"点击选中车辆", Pop(880)},
      {"点击1", Pop(700)},
      {"星星声响", Chime({88, 91}, 0.05f)},
      {"咔", Ratchet(1, 0.01f, 2400)},
      {"旋钮", Ratchet(3, 0.05f, 1800)},
      {"琴", Chime({60, 64, 67, 72, 76}, 0.07f)},
      {"进关", Chime({67, 72, 76, 79}, 0.06f)},
      {"3倒数", Make({Lp(T(Wave::Square, 0, 0.12f, 880, 0, 1, kSoft), 3000)}, 0, 0.45f)},
      {"钟表", Ratchet(2, 0.5f, 3000)},
      {"拍照", Make({Lp(T(Wave::Noise, 0, 0.02f, 20000, 0, 1, kHit), 6000),
                     Lp(T(Wave::Noise, 0.08f, 0.06f, 20000, 0, 0.7f, kPluck), 4000),
                     T(Wave::Square, 0, 0.005f, 1500, 0, 0.2f, kHit)})},
      // Things appearing, flying, sliding.
      {"chuxian", Whoosh(0.35f, true, 500)},
      {"daojuchuxian", Whoosh(0.4f, true, 700)},
      {"物品入场", Whoosh(0.3f, true)},
      {"物品离场", Whoosh(0.3f, false)},
      {"飞入", Whoosh(0.45f, true, 400)},
      {"飞入飞出", Whoosh(0.6f, true, 300)},
      {"滑入", Whoosh(0.25f, true)},
      {"收起", Whoosh(0.25f, false, 600)},
      {"huadong", Brush(0.2f, 800, 3000)},
      {"弹出框", Pop(440)},
      {"箭头音效", Whoosh(0.2f, true, 900)},
      {"字体砸下", Thud(110, 300)},
      // Successes, sparkles, magic.
      {"小成功", Chime({72, 76, 79}, 0.08f)},
      {"xiaochenggong", Chime({74, 78, 81}, 0.08f)},
      {"完成", Chime({67, 71, 74, 79}, 0.08f)},
      {"good", Chime({76, 79, 84}, 0.09f, Wave::Sine)},
      {"呼啦圈成功", Chime({72, 76, 79, 84, 88}, 0.07f)},
      {"星星", Chime({84, 88, 91, 96}, 0.05f, Wave::Sine)},
      {"光魔法", Magic(79)},
      {"变身音效", Magic(72)},
      {"安装装饰", Chime({79, 83, 86}, 0.05f)},
      {"换装小件", Brush(0.18f, 1000, 5000)},
      {"换装", [] {
         SoundRecipe r = Brush(0.25f, 800, 5000);
         // The sparkle enters at 0.15 s, just as the brush stroke reaches the end of its length
         // (0.6 of 0.25 s).
         r.Notes(T(Wave::Sine, 0, 0.03f, 0, 0, 0.5f, kBell), 0.15f, 0.05f, {84, 88, 91});
         return r;
       }()},
      {"huanyifu", Brush(0.22f, 600, 4000, 2)},
      {"叮", Bell(1320)},
      {"打开箱子", Chime({65, 69, 72, 77}, 0.09f)},
      // Level-ups, victories, cheers.
      {"小升级", Fanfare(67, 0.1f)},
      {"通关", Fanfare(60, 0.13f)},
      {"成功通关", Fanfare(62, 0.15f)},
      {"hecai", Cheer(65, 8)},
      {"鼓掌欢呼", Cheer(67, 12)},
      {"2欢呼音效", Cheer(64, 10)},
      // Coins, counters, tills.
      {"3金币", Coin(83)},
      {"电子数字蹦数字", Chime({84, 86, 88, 89, 91}, 0.04f, Wave::Square)},
      {"jiafenLoop", [] {
         // Four notes 0.1 s apart fill the 0.4 s loop exactly, so the ticking stays even across
         // the repeat. Change the step, the count or the length only together.
         SoundRecipe r = Loop({}, 0.4f, 0.4f);
         r.Notes(Lp(T(Wave::Square, 0, 0.03f, 0, 0, 1, kPluck), 5000), 0, 0.1f, {88, 91, 88, 93});
         return r;
       }()},
      {"收银机", [] {
         SoundRecipe r = Ratchet(4, 0.04f, 1500);
         // The bell comes after the last of the four clicks, which falls at 0.12 s.
         r.Add(T(Wave::Sine, 0.18f, 0.01f, 2093, 0, 1, kBell))
             .Add(T(Wave::Sine, 0.18f, 0.01f, 2093 * 2.76f, 0, 0.3f, kBell));
         return r;
       }()},
      // Mistakes: gentle buzzes and falling notes.
      {"错误音", Buzz(180)},
      {"错误", Buzz(160)},
      {"选药错误", Buzz(200, 1)},
      {"星星不足", Sad({72, 67}, 0.14f)},
      {"失败", Sad({67, 65, 64, 60}, 0.22f)},
      {"ouch", Make({Vib(T(Wave::Triangle, 0, 0.2f, 700, 300, 1, kSoft), 12, 0.6f)}, 0, 0.5f)},
      // Vehicles and machines.
      {"开车", Engine(60, 120, 1.0f)},
      {"车引擎发动", [] {
         SoundRecipe r = Engine(55, 95, 1.2f);
         r.Add(Lp(T(Wave::Noise, 0, 0.25f, 40, 0, 0.8f, kSoft), 900));  // the starter's churn
         return r;
       }()},
      {"推车", Make({Lp(T(Wave::Noise, 0, 0.6f, 60, 0, 1, kSoft), 500),
                     Vib(T(Wave::Triangle, 0, 0.6f, 70, 0, 0.3f, kSoft), 7, 1)},
                    0, 0.45f)},
      {"烤箱运行Loop", Hum(110, 2.0f, 500, 0.1f)},
      {"搅拌机Loop", Hum(190, 1.0f, 1400, 0.3f)},
      {"烤箱开关", Ratchet(2, 0.06f, 1200)},
      {"冰箱门", [] {
         SoundRecipe r = Thud(90);
         r.Add(Lp(T(Wave::Noise, 0.05f, 0.15f, 20000, 0, 0.4f, kSoft), 1200, 400));
         return r;
       }()},
      {"电流", Make({Vib(Lp(T(Wave::Saw, 0, 0.4f, 120, 0, 1, kSoft), 3000), 30, 1.5f)}, 0, 0.4f)},
      {"切割机", Make({Vib(Lp(T(Wave::Saw, 0, 0.7f, 300, 420, 1, kSwell), 2500), 40, 0.5f),
                       Lp(T(Wave::Noise, 0, 0.7f, 20000, 0, 0.4f, kSwell), 5000)},
                      0, 0.45f)},
      // Tools, screws, bumps.
      {"转螺丝", Ratchet(6, 0.07f, 2000)},
      {"拧盖子", Ratchet(4, 0.09f, 1400)},
      {"螺丝落下", [] {
         SoundRecipe r;
         r.peak = 0.5f;
         // Bounces get closer and quieter: they start at 0, 0.09 and 0.12 s with gains 1, 0.7 and
         // 0.4. The formula suits three bounces only, as a fourth would start at 0.09 again.
         for (int i = 0; i < 3; ++i)
           r.Add(T(Wave::Triangle, 0.12f * float(i) * (1 - 0.25f * float(i)), 0.01f, 2600, 0,
                   1 - 0.3f * float(i), {0.001f, 0.12f, 0, 0.05f}));
         return r;
       }()},
      {"放上锤子", Thud(140, 900)},
      {"敲引擎", Thud(120, 620)},
      {"碰撞", Thud(80)},
      {"放下", Thud(160)},
      {"放入", Make({T(Wave::Sine, 0, 0.06f, 300, 700, 1, kPluck)})},
      {"拿物品", Make({T(Wave::Sine, 0, 0.05f, 500, 1000, 1, kPluck)})},
      {"打鬼", Thud(200, 500)},
      {"4气球碰撞", Make({Vib(T(Wave::Sine, 0, 0.15f, 220, 180, 1, kSoft), 14, 1.5f)}, 0, 0.55f)},
      {"碰娃娃", Make({Vib(T(Wave::Square, 0, 0.12f, 900, 1300, 0.5f, kSoft), 10, 0.8f)}, 0, 0.4f)},
      {"doudou", Make({Vib(T(Wave::Sine, 0, 0.25f, 330, 0, 1, kSoft), 16, 1.2f)}, 0, 0.55f)},
      {"打气", Brush(0.14f, 400, 2500, 3)},
      {"针缝", Ratchet(3, 0.12f, 3500)},
      {"剪子", Make({Lp(T(Wave::Noise, 0, 0.03f, 20000, 0, 1, kPluck), 7000),
                     T(Wave::Triangle, 0.02f, 0.01f, 3100, 0, 0.4f, kHit)})},
      {"切", Make({Lp(T(Wave::Noise, 0, 0.02f, 20000, 0, 1, kPluck), 3000), T(Wave::Sine, 0, 0.02f,
                                                                                 180, 90, 0.6f, kHit)})},
      {"削洋葱", Brush(0.12f, 1500, 6000, 3)},
      {"蜘蛛网", Make({Vib(T(Wave::Triangle, 0, 0.3f, 330, 280, 1, kPluck), 9, 1.0f)}, 0, 0.5f)},
      // Water, brushes, sprays, pouring, cooking.
      {"shua", Brush(0.3f, 700, 4500)},
      {"泡泡", Bubbles(6, 500, 0.07f)},
      {"简短喷漆", Make({Lp(T(Wave::Noise, 0, 0.35f, 20000, 0, 1, kSoft), 8000)}, 0, 0.4f)},
      {"喷水short", Splash(0.4f, 3500)},
      {"倒水", Splash(0.8f, 1800)},
      {"倒牛奶", Splash(0.7f, 1200)},
      {"倒面粉", Brush(0.6f, 300, 1200)},
      {"搅拌", Brush(0.2f, 500, 2000, 3)},
      {"敲鸡蛋", Make({Lp(T(Wave::Noise, 0, 0.015f, 20000, 0, 1, kHit), 4000),
                       Lp(T(Wave::Noise, 0.03f, 0.01f, 20000, 0, 0.6f, kHit), 3000)})},
      {"开鸡蛋", [] {
         SoundRecipe r = Make({Lp(T(Wave::Noise, 0, 0.015f, 20000, 0, 1, kHit), 4000)});
         r.Add(T(Wave::Sine, 0.12f, 0.05f, 250, 600, 0.8f, kPluck));  // the plop into the bowl
         return r;
       }()},
      {"吃东西", Brush(0.09f, 800, 2500, 4)},
      {"走路", Make({Thud(120).tones[0], [] {
                       // The second footstep is a slightly lower copy of the thud's sine, falling
                       // to the same 40 % of its pitch (110 to 44 Hz). Only the first tone of Thud
                       // is taken above, without its noise.
                       Tone t = T(Wave::Sine, 0.25f, 0.02f, 110, 44, 1, {0.001f, 0.15f, 0, 0.05f});
                       return t;
                     }()},
                    0, 0.5f)},
      // Voices and critters.
      {"笑声", Giggle(420, 5)},
      {"男子笑声", Giggle(170, 4)},
      {"hi", Hello(260)},
      {"打招呼_女", Hello(400)},
      {"5鬼魂", Make({Vib(T(Wave::Sine, 0, 0.9f, 520, 300, 1, kSwell), 5, 1.0f)}, 0, 0.45f)},
      {"蚊子啊", Insect(620, 0.6f)},
      {"苍蝇嗡", Insect(230, 0.7f)},
      {"苍蝇拍", [] {
         SoundRecipe r = Whoosh(0.12f, true);
         // The slap lands at 0.12 s, exactly where the swing's noise ends its length; keep the two
         // numbers equal.
         r.Add(Lp(T(Wave::Noise, 0.12f, 0.02f, 20000, 0, 1.2f, kHit), 5000));
         return r;
       }()},
      {"虫子惨叫", Make({Vib(T(Wave::Square, 0, 0.3f, 1400, 700, 0.6f, kSoft), 18, 0.7f)}, 0,
                        0.4f)},
      // Music: short cheerful loops.
      {"bgm_start",
       Tune(60, {12, 16, 19, 16, 14, 12, 9, -1, 7, 9, 12, 14, 16, -1, 14, -1,
                 12, 16, 19, 21, 19, 16, 14, 12, 9, 12, 14, 9, 12, -1, -1, -1},
            {0, 7, 5, 7, 0, 7, 5, 0, 9, 5, 7, 7, 0, 4, 0, -1}, 0.27f),
       true},
      {"bgm",
       Tune(65, {7, 9, 12, 9, 7, 4, 7, -1, 5, 4, 2, 4, 7, -1, -1, -1,
                 7, 9, 12, 14, 12, 9, 7, 4, 2, 4, 5, 4, 0, -1, -1, -1},
            {0, 0, 5, 5, 7, 7, 0, 0, 9, 9, 5, 7, 0, 7, 0, -1}, 0.3f),
       true},
  };
  // Applied once to each entry here, so the table above holds the unshifted pitches and the peaks
  // before headroom.
  for (Entry& e : t) e.recipe = Varied(e.name, std::move(e.recipe));
  return t;
}

struct Table {
  // Names keep the order of the table, while the maps are sorted. Their std::less<> lets a
  // string_view be looked up without building a string first.
  std::vector<std::string> names;
  std::map<std::string, std::shared_ptr<const SoundRecipe>, std::less<>> recipes;
  std::map<std::string, bool, std::less<>> music;
};

const Table& TheTable() {
  // A static local is built on the first call, safely even when threads race for it, and lives
  // until the program ends, so references into it stay valid for callers.
  static const Table table = [] {
    Table t;
    for (Entry& e : BuildTable()) {
      t.names.push_back(e.name);
      t.music[e.name] = e.music;
      // The recipe is moved out last, into a shared constant object that lookups can hand out
      // without copying its tones.
      t.recipes[e.name] = std::make_shared<const SoundRecipe>(std::move(e.recipe));
    }
    return t;
  }();
  return table;
}

}  // namespace

const std::vector<std::string>& SoundRecipeNames() { return TheTable().names; }

bool IsMusicName(std::string_view name) {
  const auto& m = TheTable().music;
  auto it = m.find(name);
  // An unknown name counts as not being music.
  return it != m.end() && it->second;
}

std::shared_ptr<const SoundRecipe> FindSoundRecipe(std::string_view name) {
  const auto& r = TheTable().recipes;
  auto it = r.find(name);
  // Returns null for an unknown name, so callers must check the result.
  return it == r.end() ? nullptr : it->second;
}

void RegisterSounds() {
  namespace fs = std::filesystem;
  const fs::path folder = platform::Folders::Assets() / "Sounds";
  std::error_code ec;
  // The error_code form does not throw: a missing folder simply gives false, and the recipes alone
  // are registered.
  const bool anyFiles = fs::is_directory(folder, ec);
  for (const auto& [name, recipe] : TheTable().recipes) {
    // This must come before the file check, because the clip looked up by this name below is
    // dereferenced without a test.
    platform::Audio::AddRecipe(name, recipe);
    if (!anyFiles) continue;
    // The first match wins, so an .ogg is taken before a .wav of the same name.
    for (const char* ext : {".ogg", ".wav"}) {
      // The names are UTF-8. Passing them as char8_t makes the path read them so on each platform;
      // plain char would be read in the local code page on Windows and miss the Chinese names.
      const fs::path file =
          folder / fs::path(reinterpret_cast<const char8_t*>((name + ext).c_str()));
      if (!fs::is_regular_file(file, ec)) continue;
      // Works on a copy of the registered clip, so its other settings carry over and only the file
      // changes.
      platform::AudioClip clip = *platform::Audio::FindClip(name);
      clip.file = file.string();
      platform::Audio::AddClip(std::move(clip));
      break;
    }
  }
}

}  // namespace content
