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
#include <thread>

#include "platform/audio/audio.h"
#include "platform/audio/sdl_backend.h"
#include "platform/audio/soft_mixer.h"
#include "platform/base/log.h"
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

// ------------------------------------------------------------------------------ the SDL mixer

// What SDL's dummy driver (a sound thread without hardware) plays for `plays`, captured for
// `ms` milliseconds into `file`: its samples, the channels interleaved.
std::vector<std::int16_t> CaptureOnTheDummyDevice(const std::filesystem::path& file,
                                                  const std::function<void()>& plays, int ms) {
  const char* was = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = was ? was : "";
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  {
    auto sdl = std::make_shared<SdlMixerAudio>();
    EXPECT_TRUE(sdl->open());
    Audio::UseBackend(sdl);
    EXPECT_TRUE(sdl->CaptureTo(file));
    plays();
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    sdl->FlushCapture();
    Audio::UseBackend(nullptr);  // closes the device and completes the file
  }
  if (was)
    ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    ::unsetenv("SDL_AUDIODRIVER");
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  std::vector<std::int16_t> samples;
  for (std::size_t i = 44; i + 1 < bytes.size(); i += 2)
    samples.push_back(std::int16_t(std::uint8_t(bytes[i]) | std::uint8_t(bytes[i + 1]) << 8));
  return samples;
}

// The device mixes at a quarter of the volume and the post-mix limiter brings it back: one
// sound plays at its own level, eight at once stay below full scale.
TEST_F(SoftMixerTest, TheSdlMixersLoudSumsStayBelowFullScaleAndOneSoundKeepsItsLevel) {
  std::filesystem::create_directories(dir);
  const auto one = CaptureOnTheDummyDevice(
      dir / "one.wav", [] { Audio::Play("beep"); }, 200);
  EXPECT_NEAR(Peak(one), 0.5 * 32767, 300) << "the recipe's peak";
  const auto eight = CaptureOnTheDummyDevice(
      dir / "eight.wav",
      [] {
        for (int i = 0; i < 8; ++i) {
          Audio::AddRecipe("beep" + std::to_string(i), Audio::FindClip("beep")->recipe);
          Audio::Play("beep" + std::to_string(i));
        }
      },
      200);
  EXPECT_LE(Peak(eight), int(32768 * std::pow(10.0, -1 / 20.0)) + 1) << "-1 dBFS, rounded up";
  EXPECT_GT(Peak(eight), 0.8 * 32767);
}

// On SDL's dummy driver (a sound thread without hardware): recipes play as decoded files, a
// missing file falls back to the recipe, and the captured mix holds the sound.
TEST_F(SoftMixerTest, TheSdlMixerPlaysRecipesAndCapturesItsMix) {
  std::filesystem::create_directories(dir);
  LogCapture log;
  const auto mix = CaptureOnTheDummyDevice(
      dir / "device.wav",
      [&] {
        AudioClip missing = *Audio::FindClip("beep");
        missing.file = (dir / "none.wav").string();
        Audio::AddClip(missing);
        Audio::Play("beep");
        EXPECT_TRUE(Audio::IsPlaying("beep")) << "the stand-in of a missing file";
        EXPECT_EQ(log.Count("playing its stand-in"), 1);
        Music::Play("hum");
        EXPECT_TRUE(Music::isPlaying());
      },
      150);
  ASSERT_GT(mix.size(), 2000u) << "some of the mix was written";
  EXPECT_GT(Peak(mix), 3000);
}

}  // namespace
