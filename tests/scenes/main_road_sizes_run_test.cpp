// The main road (tests/data/scripts/main_road.input) played from "Start" with a fresh data folder
// on three screen shapes: 16:9 at 1920 x 1080 (the script's own), 21:9 at 2400 x 1080 and 4:3 at
// 1024 x 768. The script's positions are pixels of a 1920 x 1080 screen, mapped to each screen as
// the screen canvases show it, and its taps on buttons pinned to an edge name them
// (app/input_script.h). At each size the scenes change in order, the job ends with what the store
// holds at 16:9 (tests/scenes/main_road_run_test.cpp), and frames covering every scene and the
// faults a parent noticed look like their reference pictures (road_<size>_<frame>.png in
// tests/data/reference/; UPDATE_REFERENCE=1 writes them from the run). Drawn only for the
// screenshots (--shots-only).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/io/store.h"
#include "tests/support/scenes/reference_run.h"
#include "tests/support/scenes/screen_shape.h"

namespace {

using namespace platform;

using Size = test_support::ScreenShape;
constexpr Size kSizes[] = {
    {"1920x1080", 1920, 1080}, {"2400x1080", 2400, 1080}, {"1024x768", 1024, 768}};

constexpr int kEnd = 11450;  // the hub again, saved at its creation
// The frames compared, each at rest (no fade or slide half way).
constexpr int kShots[] = {
    20,     // the consent page, as "Agree" is tapped
    470,    // "Start" once its overlay has gone
    990,    // the hub after its greeting
    1390,   // "Lv1": car 0 chosen, "Next" tapped
    1528,   // the Loading page before "Lv2"
    1800,   // "Lv2" once its Loading page has gone
    3600,   // the sponge step and its hint
    3840,   // scrubbing
    4560,   // the pump step
    5400,   // the spray tool painting the truck
    5940,   // the headlight pop-up
    7959,   // every demand fitted, "Deliver" tapped
    8340,   // the delivery's customer
    9690,   // the till serving
    10979,  // the victory, its "Next" tapped
    kEnd,
};

class MainRoadSizes : public test_support::ReferenceRunTest,
                      public ::testing::WithParamInterface<Size> {
 protected:
  MainRoadSizes() : ReferenceRunTest("main-road-sizes") {
    shotsOnly = true;
    screenWidth = GetParam().width;
    screenHeight = GetParam().height;
  }
};

TEST_P(MainRoadSizes, TheSameRoadToTheSameEnd) {
  Play("Start", "main_road.input", kEnd, {std::begin(kShots), std::end(kShots)});
  ASSERT_EQ(ScenesReached(), (std::vector<std::string>{"Map", "Lv1", "Lv2", "Lv3", "Map"}));
  EXPECT_TRUE(log.Contains("ran " + std::to_string(kEnd) + " frames of scene 'Map'"));

  // A perfect fitting's payout, the till's six customers, one job, car 1 wanted next.
  EXPECT_EQ(Prefs::GetInt("goldCoin"), 2000 + 160 * 500 / 100 + 6 * 20);
  EXPECT_EQ(Prefs::GetInt("goldCoin2"), 30);
  EXPECT_EQ(Prefs::GetInt("GamePassTime"), 1);
  EXPECT_EQ(Prefs::GetInt("LastCarIndex"), 1);

  for (int frame : kShots)
    ExpectLikeReference(
        frame, "road_" + std::string(GetParam().name) + "_" + std::to_string(frame) + ".png");
}

INSTANTIATE_TEST_SUITE_P(Sizes, MainRoadSizes, ::testing::ValuesIn(kSizes),
                         [](const ::testing::TestParamInfo<Size>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
