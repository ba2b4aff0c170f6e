// The main road heard: the runner plays tests/data/scripts/main_road.input from "Start" headless
// at 1920 x 1080, drawing nothing, with the mix going to a file (--audio-out), and the file is
// checked. The road starts many sounds at once (a demand box fills its marks together, the till
// rings its coins, the foam step starts its oven hum): the mix never reaches full scale and
// hardly ever passes 0.9 of it, and the sound device, playing the same run (on SDL's "disk"
// driver, which writes its stream to a file), plays the file's samples. And every button the
// script taps sounds within 100 ms, its own sound or the scene's default click: heard with the
// music switched off, so that only the effects count.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tests/support/platform/sound_driver.h"
#include "tests/support/scenes/heard_mix.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;

using test_support::Energy;
constexpr int kRate = test_support::kMixRate;
constexpr int kEnd = 11450;  // the hub again

// The script's button taps: the frame of the press (the click follows on the release).
struct Tap {
  int frame;
  const char* button;
};
constexpr Tap kTaps[] = {
    {20, "Start: the consent's Agree"},
    {480, "Start: the start button"},
    {1000, "Map: Go to work"},
    {1340, "Lv1: car 0's free choice"},
    {1390, "Lv1: Next"},
    {1832, "Lv2: the first step button"},
    {3090, "Lv2: the second step button"},
    {5109, "Lv3: a category button (device 0)"},
    {5189, "Lv3: a category button (device 2)"},
    {5259, "Lv3: a category button (decoration 0)"},
    {5309, "Lv3: Next"},
    {5589, "Lv3: a category button (decoration 1)"},
    {5659, "Lv3: a category button (decoration 2)"},
    {5729, "Lv3: Next"},
    {6349, "Lv3: a category button (decoration 3)"},
    {6419, "Lv3: Next"},
    {7959, "Lv3: Deliver"},
    {8549, "the delivery: collect"},
    {8849, "the delivery: Till"},
    {9156, "the till: the first customer"},
    {9457, "the till: the second customer"},
    {9758, "the till: the third customer"},
    {10059, "the till: the fourth customer"},
    {10360, "the till: the fifth customer"},
    {10661, "the till: the sixth customer"},
    {10979, "the victory: Next"},
};

class MainRoadHeard : public test_support::RunnerTest {
 protected:
  MainRoadHeard() : RunnerTest("main-road-heard") { shotsOnly = true; }

  // The left channel of the mix of the run's first `frames` frames (the same on both channels);
  // with `device`, the run plays on the sound device too, whose stream it captures there.
  std::vector<std::int16_t> PlayHeard(int frames,
                                      test_support::SoundDriverScope* device = nullptr) {
    app::Options options = RunOptions("Start", frames);
    options.inputFile =
        (std::filesystem::path(TESTS_SOURCE_DIR) / "data/scripts/main_road.input").string();
    options.audioOut = (root / "mix.wav").string();
    options.pacedSoundDevice = device != nullptr;
    EXPECT_EQ(app::Run(options), 0);
    std::vector<std::int16_t> left = test_support::HeardLeft(root / "mix.wav");
    EXPECT_EQ(left.size(), std::size_t(frames) * kRate / 60) << "the run's length, to the sample";
    return left;
  }
};

TEST_F(MainRoadHeard, TheMixNeverReachesFullScaleAndTheDevicePlaysIt) {
  test_support::SoundDriverScope device("disk", root / "device.raw");
  const auto mix = PlayHeard(kEnd, &device);
  ASSERT_FALSE(mix.empty());
  const auto played = device.Left();
  ASSERT_GE(played.size(), mix.size()) << "the whole road was played";
  EXPECT_TRUE(std::equal(mix.begin(), mix.end(), played.begin())) << "sample for sample";
  std::size_t full = 0, loud = 0;
  int peak = 0;
  for (std::int16_t v : mix) {
    const int a = std::abs(int(v));
    peak = std::max(peak, a);
    full += a >= 32767;
    loud += a > 0.9 * 32767;
  }
  const double peakDb = 20 * std::log10(std::max(peak, 1) / 32767.0);
  EXPECT_EQ(full, 0u) << "samples at full scale; the peak is " << peakDb << " dBFS";
  EXPECT_LE(double(loud), 0.001 * double(mix.size())) << loud << " samples above 0.9";
  EXPECT_GT(Energy(mix, 0, kEnd / 60.0), 300) << "the music and the sounds are heard";
}

TEST_F(MainRoadHeard, EveryButtonTapSoundsWithin100Ms) {
  Prefs::SetInt("BGMMute", 0);  // the stored music switch: off, so only the effects are heard
  const auto mix = PlayHeard(std::end(kTaps)[-1].frame + 10);
  ASSERT_FALSE(mix.empty());
  for (const Tap& tap : kTaps) {
    // Frame f is mixed as [(f - 1) / 60, f / 60) of the run.
    const double at = (tap.frame - 1) / 60.0;
    EXPECT_GT(Energy(mix, at, at + 0.1), 300) << tap.button << " (frame " << tap.frame << ")";
  }
}

}  // namespace
