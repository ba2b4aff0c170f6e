// The runner writes what is heard (--audio-out), headless, for the first scene's committed
// script (tests/data/scripts/start.input: "Start", then "Map"): every "play sound:" line is heard
// in the file at its frame's time, the start music plays under the start screen and on into the
// hub, and the stored music switch turned off silences it. The same run writes the same file,
// and the sound device plays it: captured on SDL's "disk" driver, the device's stream of the
// same run holds the same sound, block for block, quiet effects (at volume 0.015) too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>

#include "content/kits/platform/sound_recipes.h"
#include "platform/core/world.h"
#include "tests/support/platform/sound_driver.h"
#include "tests/support/scenes/heard_mix.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;

using test_support::Energy;
constexpr int kRate = test_support::kMixRate;
constexpr int kFrames = 1080;

struct Heard {
  double time;  // real seconds of the run when the line was written
  std::string name;
};

class AudioOutRun : public test_support::RunnerTest {
 protected:
  AudioOutRun() : RunnerTest("audio-out") {}

  // Plays the script headless, drawing only the frames it shoots, with the mix going to a file,
  // or else to the sound device (on SDL's disk driver, which paces the run); returns the mono
  // samples of what was heard (left channel: the mix is the same on both).
  std::vector<std::int16_t> PlayHeard(bool onTheDevice = false) {
    app::Options options;
    options.headless = true;
    options.shotsOnly = true;
    options.frames = kFrames;
    options.inputFile =
        (std::filesystem::path(TESTS_SOURCE_DIR) / "data/scripts/start.input").string();
    std::optional<test_support::SoundDriverScope> disk;
    if (onTheDevice) {
      disk.emplace("disk", root / "device.raw");
      options.pacedSoundDevice = true;
    } else {
      options.audioOut = (root / "mix.wav").string();
    }
    heard.clear();
    Log::SetSink([this](const LogRecord& r) {
      static constexpr std::string_view kPlay = "play sound:";
      if (r.text.starts_with("Runner: ran")) ran = r.text;
      if (r.level >= LogLevel::Error) errors.push_back(r.text);
      if (!r.text.starts_with(kPlay)) return;
      const World* w = World::TryCurrent();
      heard.push_back({w ? w->clock().unscaledTime() : 0, r.text.substr(kPlay.size())});
    });
    const int code = app::Run(options);
    Log::SetSink({});
    EXPECT_EQ(code, 0);
    return disk ? disk->Left() : test_support::HeardLeft(root / "mix.wav");
  }

  // The loudness of each 100 ms block of what the device played against the file's: the
  // largest difference in dB, where it is and the blocks' levels (RMS; below a hundredth of a
  // step counts as silence, so a silent block against a sounding one is 80 dB or more apart).
  struct Apart {
    double db = 0, at = 0, device = 0, file = 0;
  };
  static Apart BlocksApart(const std::vector<std::int16_t>& device,
                           const std::vector<std::int16_t>& file) {
    Apart worst;
    for (double at = 0; (at + 0.1) * kRate <= double(file.size()); at += 0.1) {
      const double d = Energy(device, at, at + 0.1), f = Energy(file, at, at + 0.1);
      const double db = std::abs(20 * std::log10(std::max(d, 0.01) / std::max(f, 0.01)));
      if (db > worst.db) worst = {db, at, d, f};
    }
    return worst;
  }

  // The sound of a line: from the frame that asked for it (the mix of a frame follows the
  // frame) to 100 ms after it is due; the display animations ask for theirs 0.1 s ahead.
  static double EnergyOf(const std::vector<std::int16_t>& s, const Heard& h) {
    return Energy(s, h.time - 1.0 / 60, h.time + 0.1 + 0.1 + 1.0 / 60);
  }

  // Seconds in [from, to) more than `gap` away from any sound's start and its length.
  bool Quiet(double from, double to) const {
    for (const Heard& h : heard) {
      const auto recipe = content::FindSoundRecipe(h.name);
      const double end = h.time + 0.1 + (recipe ? Synth::Length(*recipe) : 0) + 0.05;
      if (h.time - 0.05 < to && end > from) return false;
    }
    return true;
  }

  std::vector<Heard> heard;
  std::vector<std::string> errors;
  std::string ran;
};

TEST_F(AudioOutRun, EverySoundIsHeardAtItsTimeOverTheStartMusic) {
  const auto mix = PlayHeard();
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_NE(ran.find("scene 'Map'"), std::string::npos) << ran;
  ASSERT_EQ(mix.size(), std::size_t(kFrames) * kRate / 60) << "the run's length, to the sample";
  ASSERT_GE(heard.size(), 10u);
  for (const Heard& h : heard) {
    SCOPED_TRACE(h.name + " at " + std::to_string(h.time));
    EXPECT_TRUE(content::FindSoundRecipe(h.name)) << "played without a recipe";
    EXPECT_GT(EnergyOf(mix, h), 300);
  }
  // The music: on under the start screen from its first moments, and on into the hub.
  EXPECT_GT(Energy(mix, 0.3, 0.5), 300);
  EXPECT_GT(Energy(mix, kFrames / 60.0 - 1, kFrames / 60.0), 300);
  for (double t = 0.5; t < kFrames / 60.0 - 0.5; t += 0.5)
    if (Quiet(t, t + 0.5)) {
      EXPECT_GT(Energy(mix, t, t + 0.5), 300) << "music at " << t;
    }

  // Deterministic: the same run writes the same file. The same run starts from the same store
  // (the first start asks for consent, and its Agree clicks).
  Prefs::Use(std::make_unique<MemoryStore>());
  std::filesystem::remove_all(root / "data");
  std::filesystem::create_directories(root / "data");
  const auto again = PlayHeard();
  EXPECT_TRUE(again == mix);
}

TEST_F(AudioOutRun, TheMusicSwitchOffSilencesTheMusic) {
  Prefs::SetInt("BGMMute", 0);  // the stored music switch: off
  const auto mix = PlayHeard();
  ASSERT_FALSE(heard.empty());
  for (const Heard& h : heard) EXPECT_GT(EnergyOf(mix, h), 300) << h.name << " at " << h.time;
  int quietStretches = 0;
  for (double t = 0.0; t < kFrames / 60.0 - 0.5; t += 0.5) {
    if (!Quiet(t, t + 0.5)) continue;
    ++quietStretches;
    EXPECT_LT(Energy(mix, t, t + 0.5), 1) << "nothing plays at " << t;
  }
  EXPECT_GT(quietStretches, 5);
}

// What the device plays of a run is what --audio-out writes of it: every 100 ms block within
// 1 dB (on SDL's disk driver, which converts nothing, sample for sample).
TEST_F(AudioOutRun, TheDevicePlaysWhatTheFileHolds) {
  const auto file = PlayHeard();
  Prefs::Use(std::make_unique<MemoryStore>());  // the same run starts from the same store
  std::filesystem::remove_all(root / "data");
  std::filesystem::create_directories(root / "data");
  const auto device = PlayHeard(/*onTheDevice=*/true);
  EXPECT_TRUE(errors.empty()) << errors.front();
  ASSERT_EQ(file.size(), std::size_t(kFrames) * kRate / 60);
  ASSERT_GE(device.size(), file.size()) << "the whole run was played";
  const Apart apart = BlocksApart(device, file);
  EXPECT_LE(apart.db, 1) << "at " << apart.at << " s: " << apart.device << " on the device, "
                         << apart.file << " in the file (RMS)";
  EXPECT_TRUE(std::equal(file.begin(), file.end(), device.begin())) << "sample for sample";
}

// Effects at volume 0.015 (the stored effects volume), the music switched off: on the device
// every sound is heard at its time, as in the file.
TEST_F(AudioOutRun, QuietEffectsAreHeardOnTheDevice) {
  constexpr float kQuiet = 0.015f;
  const auto quiet = [&] {
    Prefs::Use(std::make_unique<MemoryStore>());
    std::filesystem::remove_all(root / "data");
    std::filesystem::create_directories(root / "data");
    Prefs::SetInt("BGMMute", 0);
    Prefs::SetFloat("SFXVol", kQuiet);
  };
  quiet();
  const auto file = PlayHeard();
  quiet();
  const auto device = PlayHeard(/*onTheDevice=*/true);
  ASSERT_GE(heard.size(), 10u);
  for (const Heard& h : heard) {
    // The full-volume floor of the test above, at this volume.
    EXPECT_GT(EnergyOf(device, h), 300 * kQuiet) << h.name << " at " << h.time;
  }
  ASSERT_GE(device.size(), file.size());
  const Apart apart = BlocksApart(device, file);
  EXPECT_LE(apart.db, 1) << "at " << apart.at << " s: " << apart.device << " on the device, "
                         << apart.file << " in the file (RMS)";
}

TEST_F(AudioOutRun, AFileThatCannotBeWrittenEndsTheRunAtOnce) {
  allowedErrors = {"Audio: cannot write"};
  app::Options options;
  options.headless = true;
  options.frames = 5;
  options.audioOut = (root / "no-such-folder" / "mix.wav").string();
  EXPECT_EQ(app::Run(options), 2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot write"));
  EXPECT_FALSE(log.Contains("ran 5 frames"));
}

TEST(AudioOutOption, TakesAFile) {
  EXPECT_EQ(app::ParseOptions(std::vector<std::string_view>{})->audioOut, "") << "none by default";
  EXPECT_EQ(app::ParseOptions({"--audio-out", "run.wav"})->audioOut, "run.wav");
  EXPECT_EQ(app::ParseOptions({"--audio-out=a/b.wav"})->audioOut, "a/b.wav");
  EXPECT_FALSE(app::ParseOptions({"--audio-out="}));
  EXPECT_FALSE(app::ParseOptions({"--audio-out"}));
}

}  // namespace
