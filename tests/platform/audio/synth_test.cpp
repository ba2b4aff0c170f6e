#include "platform/audio/synth.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/audio/audio.h"
#include "platform/audio/sdl_backend.h"
#include "platform/audio/soft_mixer.h"
#include "platform/base/log.h"
#include "tests/support/platform/sound_driver.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;

constexpr int kRate = 44100;

Tone Sine(float hz, float length, float start = 0) {
  Tone t;
  t.pitch = hz;
  t.length = length;
  t.start = start;
  t.envelope = {0.001f, 0.001f, 1.0f, 0.001f};
  return t;
}

// Sign changes from negative to positive in [from, to): about the frequency times the seconds.
int Rises(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
  int n = 0;
  for (std::size_t i = from + 1; i < to && i < s.size(); ++i) n += s[i - 1] < 0 && s[i] >= 0;
  return n;
}

double Rms(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
  return to > from ? std::sqrt(sum / double(to - from)) : 0;
}

int Peak(const std::vector<std::int16_t>& s) {
  int p = 0;
  for (std::int16_t v : s) p = std::max(p, std::abs(int(v)));
  return p;
}

// ------------------------------------------------------------------------------ rendering

TEST(Synth, ASineHasItsPitchLengthAndPeak) {
  SoundRecipe r;
  r.Add(Sine(441, 0.5f));
  r.peak = 0.5f;
  const auto s = Synth::Render(r, kRate);
  EXPECT_EQ(s.size(), std::size_t(std::llround(Synth::Length(r) * kRate)));
  EXPECT_NEAR(Rises(s, 0, kRate / 2), 220, 2);
  EXPECT_NEAR(Peak(s), 0.5 * 32767, 2);
}

TEST(Synth, ASweepRisesAndVibratoWobbles) {
  SoundRecipe sweep;
  Tone t = Sine(200, 1);
  t.pitchEnd = 800;
  sweep.Add(t);
  const auto s = Synth::Render(sweep, kRate);
  EXPECT_NEAR(Rises(s, 0, kRate / 10), 21, 3) << "starts near 200 Hz";
  EXPECT_NEAR(Rises(s, kRate * 9 / 10, kRate), 76, 5) << "ends near 800 Hz";

  SoundRecipe wobble;
  t = Sine(400, 1);
  t.vibratoRate = 2;
  t.vibratoDepth = 12;  // an octave up and down twice a second
  wobble.Add(t);
  const auto w = Synth::Render(wobble, kRate);
  EXPECT_GT(Rises(w, 0, kRate / 4), Rises(w, kRate / 4, kRate / 2) + 30);
}

TEST(Synth, TheEnvelopeShapesTheLevel) {
  SoundRecipe r;
  Tone t = Sine(1000, 0.4f);
  t.envelope = {0.1f, 0.1f, 0.25f, 0.2f};  // up 0.1 s, down to a quarter by 0.2 s, gone at 0.6 s
  r.Add(t);
  r.length = 0.8f;
  const auto s = Synth::Render(r, kRate);
  const auto at = [&](double sec) {
    const auto i = std::size_t(sec * kRate);
    return Rms(s, i, i + kRate / 100);
  };
  EXPECT_LT(at(0.01), at(0.09));
  EXPECT_NEAR(at(0.3) / at(0.095), 0.25, 0.05) << "held at the sustain level";
  EXPECT_NEAR(at(0.5) / at(0.3), 0.5, 0.1) << "half way down the release";
  EXPECT_EQ(at(0.7), 0) << "silent after the release";
}

TEST(Synth, TheLowPassTakesTheHissOutOfNoise) {
  auto roughness = [](float cutoff) {
    SoundRecipe r;
    Tone t = Sine(20000, 0.5f);
    t.wave = Wave::Noise;
    t.cutoff = cutoff;
    r.Add(t);
    const auto s = Synth::Render(r, kRate);
    double step = 0;
    for (std::size_t i = 1; i < s.size(); ++i) step += std::abs(s[i] - s[i - 1]);
    return step / double(s.size());
  };
  EXPECT_LT(roughness(500), roughness(0) / 5);
}

TEST(Synth, NotesFollowEachOtherWithRests) {
  SoundRecipe r;
  r.Notes(Sine(0, 0.05f), 0.1f, 0.1f, {69, -1, 81});
  ASSERT_EQ(r.tones.size(), 2u);
  EXPECT_FLOAT_EQ(r.tones[0].start, 0.1f);
  EXPECT_FLOAT_EQ(r.tones[0].pitch, 440);
  EXPECT_FLOAT_EQ(r.tones[1].start, 0.3f);
  EXPECT_FLOAT_EQ(r.tones[1].pitch, 880);
  const auto s = Synth::Render(r, kRate);
  EXPECT_EQ(Rms(s, 0, kRate / 10), 0) << "nothing before the first note";
  EXPECT_EQ(Rms(s, kRate * 2 / 10, kRate * 3 / 10), 0) << "the rest";
}

TEST(Synth, RendersAreRepeatableAndSeeded) {
  SoundRecipe r;
  Tone t = Sine(8000, 0.2f);
  t.wave = Wave::Noise;
  r.Add(t).Add(Sine(300, 0.2f));
  EXPECT_EQ(Synth::Render(r, kRate), Synth::Render(r, kRate));
  SoundRecipe other = r;
  other.seed = 7;
  EXPECT_NE(Synth::Render(r, kRate), Synth::Render(other, kRate));
}

TEST(Synth, OddInputsRenderSilenceOrNothing) {
  SoundRecipe silent;
  silent.length = 0.1f;
  const auto s = Synth::Render(silent, kRate);
  EXPECT_EQ(s.size(), std::size_t(kRate / 10));
  EXPECT_EQ(Peak(s), 0);
  EXPECT_TRUE(Synth::Render(SoundRecipe{}, kRate).empty()) << "no tones, no length";
  SoundRecipe r;
  r.Add(Sine(440, 0.1f));
  EXPECT_TRUE(Synth::Render(r, 0).empty());
  EXPECT_TRUE(Synth::Render(r, 1000000).empty());
  r.peak = 5;
  EXPECT_LE(Peak(Synth::Render(r, kRate)), 32767 * 0.98 + 1) << "never at full scale";
}

TEST(Synth, ALoopRunsOnIntoItsStart) {
  // 0.3 s is not a whole number of cycles of 110 Hz: cut plainly, the seam would step.
  SoundRecipe r;
  Tone drone = Sine(110, 0.5f);
  drone.wave = Wave::Saw;
  drone.cutoff = 800;
  r.Add(drone);
  r.length = 0.3f;
  r.loop = true;
  const auto s = Synth::Render(r, kRate);
  ASSERT_EQ(s.size(), std::size_t(0.3 * kRate));
  int largest = 0;
  for (std::size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::abs(s[i] - s[i - 1]));
  EXPECT_LE(std::abs(s.front() - s.back()), largest);
  EXPECT_GT(Rms(s, 0, 1000), 0.5 * Rms(s, 0, s.size())) << "the start is not faded in";
}

TEST(Synth, EncodesAPlainWav) {
  const auto wav = Synth::EncodeWav({1, -2, 3, -4}, 22050, 2);
  ASSERT_EQ(wav.size(), 44u + 8u);
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(wav[22], 2) << "channels";
  EXPECT_EQ(wav[24] | wav[25] << 8, 22050);
  EXPECT_EQ(wav[40], 8) << "data bytes";
  EXPECT_EQ(std::int16_t(wav[46] | wav[47] << 8), -2);
}

// ------------------------------------------------------------------------------ the mixer

class SoftMixerTest : public test_support::WorldTest {
 protected:
  SoftMixerTest() {
    auto beep = std::make_shared<SoundRecipe>();
    beep->Add(Sine(1000, 0.1f));
    beep->peak = 0.5f;
    Audio::AddRecipe("beep", beep);
    auto hum = std::make_shared<SoundRecipe>();
    hum->Add(Sine(200, 1));
    hum->length = 0.5f;
    hum->loop = true;
    Audio::AddRecipe("hum", hum);
    Audio::UseBackend(mixer);
  }
  ~SoftMixerTest() override { std::filesystem::remove_all(dir); }

  // The left channel of the next `seconds` of mix.
  std::vector<std::int16_t> Next(double seconds) {
    std::vector<std::int16_t> stereo, left;
    mixer->Mix(std::size_t(seconds * kRate), stereo);
    for (std::size_t i = 0; i < stereo.size(); i += 2) {
      EXPECT_EQ(stereo[i], stereo[i + 1]);
      left.push_back(stereo[i]);
    }
    return left;
  }

  std::shared_ptr<SoftMixer> mixer = std::make_shared<SoftMixer>(kRate);
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("soft-mixer-" + std::to_string(::getpid()));
};

TEST_F(SoftMixerTest, ARecipeClipPlaysOnceFromTheNextMix) {
  ASSERT_TRUE(Audio::HasClip("beep"));
  EXPECT_NEAR(Audio::FindClip("beep")->length, 0.101, 0.001)
      << "the clip takes the recipe's length";
  EXPECT_EQ(Rms(Next(0.1), 0, kRate / 10), 0);
  Audio::Play("beep");
  EXPECT_TRUE(Audio::IsPlaying("beep"));
  const auto first = Next(0.05);
  EXPECT_NE(first[1], 0) << "starts at once";
  auto rendered = Synth::Render(*Audio::FindClip("beep")->recipe, kRate);
  rendered.resize(first.size());
  EXPECT_EQ(first, rendered) << "the recipe's samples, as they are";
  Next(0.1);
  EXPECT_FALSE(Audio::IsPlaying("beep")) << "ended with its samples";
  EXPECT_EQ(Peak(Next(0.1)), 0);
}

TEST_F(SoftMixerTest, VolumesLoopsStopsAndMusic) {
  Audio::Play("beep", 0.5f);
  EXPECT_NEAR(Peak(Next(0.1)), 0.25 * 32767, 200) << "half the recipe's peak";
  Audio::Play("hum");
  Next(1.3);
  EXPECT_TRUE(Audio::IsPlaying("hum")) << "a looping clip goes on";
  EXPECT_GT(Rms(Next(0.1), 0, kRate / 10), 1000);
  Audio::Stop("hum");
  EXPECT_EQ(Peak(Next(0.1)), 0);

  Music::Play("hum");
  EXPECT_GT(Peak(Next(0.1)), 1000);
  Music::SetMute(true);
  EXPECT_EQ(Peak(Next(0.1)), 0) << "muted";
  Music::SetMute(false);
  Music::Pause();
  EXPECT_EQ(Peak(Next(0.1)), 0) << "paused";
  Music::Resume();
  EXPECT_GT(Peak(Next(0.1)), 1000);
  Music::Stop();
  EXPECT_EQ(Peak(Next(0.1)), 0);
}

// Volumes are applied as they are given, however quiet: each is heard at its own level, to the
// 16-bit step (the recipe's peak is half of full scale).
TEST_F(SoftMixerTest, QuietVolumesAreHeardAtTheirOwnLevel) {
  for (const float volume : {1.0f, 0.3f, 0.05f, 0.015f, 0.003f, 0.001f}) {
    SCOPED_TRACE(volume);
    StepFrames(1);
    Audio::Play("beep", volume);
    // A sampled wave's loudest sample lies a little below its peak, here by up to 2 steps.
    EXPECT_NEAR(Peak(Next(0.1)), volume * 0.5 * 32767, 1 + 2 * volume);
    Next(0.1);
    Music::Play("hum");
    Music::SetVolume(volume);
    EXPECT_NEAR(Peak(Next(0.1)), volume * 0.7 * 32767, 1 + 3 * volume) << "the music";
    Music::Stop();
  }
}

// Copies of a clip started in one frame would start on the same sample and only add up: they
// mix as one play. Started in two frames they are two sounds.
TEST_F(SoftMixerTest, AClipStartedManyTimesInAFrameMixesAsOnePlay) {
  Audio::Play("beep");
  const auto one = Next(0.05);
  Next(0.2);
  StepFrames(1);
  for (int i = 0; i < 12; ++i) Audio::Play("beep");
  EXPECT_EQ(Next(0.05), one);
  Next(0.2);
  StepFrames(1);
  Audio::Play("beep");
  StepFrames(1);
  Audio::Play("beep");
  EXPECT_GT(Peak(Next(0.05)), Peak(one) * 3 / 2);
}

// Eight sounds at half scale add up to four times full scale: the limiter turns the sum down to
// just below its ceiling (-1 dBFS), both ways alike, as a scaled wave, not one cut flat.
TEST_F(SoftMixerTest, LoudSumsAreTurnedDownBelowFullScale) {
  for (int i = 0; i < 8; ++i) {
    Audio::AddRecipe("beep" + std::to_string(i), Audio::FindClip("beep")->recipe);
    Audio::Play("beep" + std::to_string(i));
  }
  const auto s = Next(0.05);
  const int ceiling = int(32768 * std::pow(10.0, -1 / 20.0)) + 1;  // -1 dBFS, rounded up
  EXPECT_LE(Peak(s), ceiling);
  EXPECT_GT(Peak(s), ceiling - 600);
  EXPECT_LT(*std::min_element(s.begin(), s.end()), 600 - ceiling) << "both ways alike";
  const auto top = std::count_if(s.begin(), s.end(), [&](int v) { return v >= Peak(s) - 1; });
  EXPECT_LT(top, std::ptrdiff_t(s.size() / 100)) << "few samples at the top: not cut flat";
}

TEST_F(SoftMixerTest, AFileWinsOverTheRecipeAndAMissingOneFallsBack) {
  std::filesystem::create_directories(dir);
  const std::vector<std::int16_t> dc(kRate / 10, 1234);
  const auto wav = Synth::EncodeWav(dc, kRate, 1);
  std::ofstream(dir / "dc.wav", std::ios::binary)
      .write(reinterpret_cast<const char*>(wav.data()), std::streamsize(wav.size()));
  AudioClip withFile = *Audio::FindClip("beep");
  withFile.file = (dir / "dc.wav").string();
  Audio::AddClip(withFile);
  Audio::Play("beep");
  EXPECT_EQ(Next(0.05)[100], 1234) << "the file, not the recipe";

  LogCapture log;
  AudioClip missing("hum", true, 0, (dir / "none.wav").string());
  Audio::AddClip(missing);
  EXPECT_TRUE(Audio::FindClip("hum")->recipe) << "a clip added later takes the name's recipe";
  Audio::Play("hum");
  Audio::Stop("hum");
  Audio::Play("hum");
  EXPECT_GT(Rms(Next(0.1), 0, kRate / 10), 1000) << "the stand-in plays";
  EXPECT_EQ(log.Count("none.wav"), 1) << "logged once";

  AudioClip nothing("quiet");
  Audio::AddClip(nothing);
  Audio::Play("quiet");
  EXPECT_FALSE(Audio::IsPlaying("quiet")) << "neither file nor recipe: silent";
}

// An OGG Vorbis file (tests/data/sounds/tone.ogg: 0.25 s of 440 Hz at half scale, 22050 Hz
// mono) is decoded at the mixer's rate; one that is not OGG inside logs once and plays the
// recipe.
TEST_F(SoftMixerTest, AnOggFileIsDecodedAtTheMixersRate) {
  AudioClip tone("tone", false, 0.25,
                 (std::filesystem::path(TESTS_SOURCE_DIR) / "data/sounds/tone.ogg").string());
  Audio::AddClip(tone);
  Audio::Play("tone");
  const auto s = Next(0.3);
  EXPECT_NEAR(Rms(s, kRate / 50, kRate / 5), 0.5 / std::sqrt(2.0) * 32767, 0.1 * 11585)
      << "its level, within 1 dB";
  EXPECT_NEAR(Rises(s, kRate / 50, kRate / 50 + kRate / 10), 44, 1) << "its pitch";
  EXPECT_EQ(Rms(s, kRate * 27 / 100, kRate * 3 / 10), 0) << "its length";
  EXPECT_FALSE(Audio::IsPlaying("tone"));

  std::filesystem::create_directories(dir);
  std::ofstream(dir / "fake.ogg") << "not an ogg file";
  LogCapture log;
  AudioClip fake = *Audio::FindClip("beep");
  fake.file = (dir / "fake.ogg").string();
  Audio::AddClip(fake);
  Audio::Play("beep");
  EXPECT_NEAR(Peak(Next(0.1)), 0.5 * 32767, 2) << "the recipe";
  EXPECT_EQ(log.Count("fake.ogg"), 1);
  EXPECT_TRUE(log.Contains("it is not an OGG Vorbis file"));
}

TEST_F(SoftMixerTest, TheWavWriterCompletesItsHeader) {
  std::filesystem::create_directories(dir);
  WavWriter w;
  ASSERT_TRUE(w.Open(dir / "out.wav", kRate, 2));
  Audio::Play("beep");
  std::vector<std::int16_t> out;
  mixer->Mix(1000, out);
  w.Write(out);
  w.Write(out);
  ASSERT_TRUE(w.Close());
  std::ifstream in(dir / "out.wav", std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
  ASSERT_EQ(bytes.size(), 44u + 8000u);
  EXPECT_EQ(bytes[4] | bytes[5] << 8 | bytes[6] << 16, 36 + 8000);
  EXPECT_EQ(bytes[40] | bytes[41] << 8 | bytes[42] << 16, 8000);

  LogCapture log;
  EXPECT_FALSE(w.Open(dir / "no-folder" / "x.wav", kRate, 2));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot write"));
}

// ------------------------------------------------------------------------------ the sound device

// The left channel of interleaved stereo frames.
std::vector<std::int16_t> LeftOf(const std::vector<std::int16_t>& stereo) {
  std::vector<std::int16_t> left;
  for (std::size_t i = 0; i < stereo.size(); i += 2) left.push_back(stereo[i]);
  return left;
}

// The device plays the mix, sample for sample: on SDL's "disk" driver, which writes the
// device's stream to a file, paced, so that the device waits for the mix however the frames
// come. A sound at volume 0.015 is heard at its level, and closing plays out what is queued.
TEST_F(SoftMixerTest, TheSoundDevicePlaysTheMixSampleForSample) {
  const test_support::SoundDriverScope disk("disk", TempDir() / "device.raw");
  std::vector<std::int16_t> mixed;
  {
    SdlSoundDevice device({kRate, 0.1f, /*paced=*/true});
    ASSERT_TRUE(device.open());
    Audio::Play("beep", 0.015f);
    for (int frame = 1; frame <= 60; ++frame) {
      if (frame == 15) Music::Play("hum");
      if (frame == 30) Audio::Play("beep");
      const std::size_t frames = device.FramesToMix(kRate / 60);
      EXPECT_EQ(frames, std::size_t(kRate / 60)) << "paced: a frame's own time";
      std::vector<std::int16_t> out;
      mixer->Mix(frames, out);
      device.Play(out);
      mixed.insert(mixed.end(), out.begin(), out.end());
      StepFrames(1);
    }
  }
  const std::vector<std::int16_t> stream = disk.Stream();
  ASSERT_GE(stream.size(), mixed.size()) << "every frame of the mix was played";
  EXPECT_TRUE(std::equal(mixed.begin(), mixed.end(), stream.begin()));
  EXPECT_TRUE(std::all_of(stream.begin() + std::ptrdiff_t(mixed.size()), stream.end(),
                          [](std::int16_t v) { return v == 0; }))
      << "then silence";
  const auto left = LeftOf(stream);
  EXPECT_NEAR(Peak({left.begin(), left.begin() + kRate / 10}), 0.015 * 0.5 * 32767, 2)
      << "the quiet beep, at its own level";
  EXPECT_GT(Rms(left, kRate / 2, kRate * 6 / 10), 1000) << "the beep at full volume";
}

// Real time, the device keeps about its lead queued: a frame mixes its own time while the queue
// stays in its band, an empty queue is filled to the lead, and after a stall the frame mixes
// only what brings the queue back to it. (A lead of 2 s: longer than any hitch of a busy
// machine between two of these calls.)
TEST(SoundDevice, KeepsItsLeadInRealTime) {
  const test_support::SoundDriverScope dummy("dummy");
  SdlSoundDevice device({kRate, 2.0f, /*paced=*/false});
  ASSERT_TRUE(device.open());
  constexpr std::size_t kLead = 2 * kRate, kFrame = kRate / 60;
  EXPECT_EQ(device.FramesToMix(kFrame), kLead) << "an empty queue";
  device.Play(std::vector<std::int16_t>(2 * kLead, 100));
  EXPECT_EQ(device.FramesToMix(kFrame), kFrame) << "in the band";
  const std::size_t afterStall = device.FramesToMix(10 * kRate);
  EXPECT_LE(device.queued() + afterStall, kLead) << "ten seconds of game time to mix at once";
  EXPECT_GT(device.queued() + afterStall, kLead - kRate / 2);
}

TEST(SoundDevice, WithoutADeviceOneLineAndTheFramesAreTaken) {
  const test_support::SoundDriverScope none("no-such-driver");
  LogCapture log;
  SdlSoundDevice device;
  EXPECT_FALSE(device.open());
  EXPECT_EQ(device.FramesToMix(735), 735u) << "the mix goes on with the game's time";
  device.Play(std::vector<std::int16_t>(2 * 735, 100));
  EXPECT_EQ(device.queued(), 0u);
  ASSERT_EQ(log.Records().size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Audio: no sound device ("));
  EXPECT_TRUE(log.Contains("playing silence"));
}

}  // namespace
