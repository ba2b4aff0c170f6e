// The runner's frame statistics: the figures of a scene's frames, and one report per scene.
#include "app/frame_stats.h"

#include <gtest/gtest.h>

#include <regex>

#include "app/options.h"
#include "app/runner.h"
#include "platform/base/log.h"

namespace {
using app::FrameSample;
using app::FrameStats;

// Feeds hand-made and real frame timings through the statistics and looks for the figures in the
// text they return. `Report` turns a given list of samples into one line, while `Add` gathers
// samples per scene and `Flush` closes the last scene. Samples hold seconds and the report prints
// milliseconds, so this helper scales by 1e-3.
FrameSample Ms(double total, double simulate = 0, double drawList = 0, double raster = 0) {
  return {total * 1e-3, simulate * 1e-3, drawList * 1e-3, raster * 1e-3};
}

TEST(FrameStats, MedianP99OverCountsAndShares) {
  FrameStats stats;
  stats.width = 1280, stats.height = 720;
  // 100 frames: 1..100 ms, each split 10 % simulate, 20 % draw list, 60 % rasterise.
  std::vector<FrameSample> frames;
  // Added slowest first, so the percentiles come out right only if the report orders the samples.
  // The median is the mean of 50 and 51, p99 is the 99th of 100 values, 9..100 gives 92 frames
  // over 8 ms and 17..100 gives 84 over 16.7 ms.
  for (int i = 100; i >= 1; --i) frames.push_back(Ms(i, i * 0.1, i * 0.2, i * 0.6));
  const std::string line = stats.Report("Map", frames);
  EXPECT_NE(line.find("'Map', 100 frames at 1280x720"), std::string::npos) << line;
  EXPECT_NE(line.find("median 50.50 ms, p99 99.00 ms"), std::string::npos) << line;
  EXPECT_NE(line.find("92 over 8 ms, 84 over 16.7 ms"), std::string::npos) << line;
  EXPECT_NE(line.find("simulate 10.0 %, draw list 20.0 %, rasterise 60.0 %, rest 10.0 %"),
            std::string::npos)
      << line;

  EXPECT_NE(stats.Report("One", {Ms(5)}).find("median 5.00 ms, p99 5.00 ms, 0 over 8 ms"),
            std::string::npos);
  // No samples give an empty string, so there is no line to print and no median to take.
  EXPECT_EQ(stats.Report("None", {}), "");
}

TEST(FrameStats, EachSceneIsReportedWhenTheNextBegins) {
  FrameStats stats;
  EXPECT_EQ(stats.Add("Start", Ms(4)), "");
  EXPECT_EQ(stats.Add("Start", Ms(6)), "");
  // The change of name closes the earlier scene: the text returned is about Start (4 and 6 ms,
  // median 5), and the 20 ms sample already belongs to Map.
  const std::string start = stats.Add("Map", Ms(20));
  EXPECT_NE(start.find("'Start', 2 frames"), std::string::npos) << start;
  EXPECT_NE(start.find("median 5.00 ms"), std::string::npos) << start;
  const std::string map = stats.Flush();
  EXPECT_NE(map.find("'Map', 1 frames"), std::string::npos) << map;
  EXPECT_NE(map.find("1 over 16.7 ms"), std::string::npos) << map;
  EXPECT_EQ(stats.Flush(), "") << "forgotten once reported";
}

// The option prints one line of the shape above for the scene the run showed.
TEST(FrameStats, TheRunnerOptionReportsTheScene) {
  platform::LogCapture log;
  auto options = app::ParseOptions({"--headless", "--frame-stats", "--frames", "3", "--screen",
                                    "64x48", "--scene", "HostCheck"});
  ASSERT_TRUE(options) << options.error();
  EXPECT_TRUE(options->frameStats);
  EXPECT_EQ(app::Run(*options), 0);
  // Timings vary from run to run, so only the shape is fixed. The number patterns admit no minus
  // sign, so a negative rest share would fail.
  const std::regex shape(
      "Runner: Frame stats: 'HostCheck', 3 frames at 64x48: CPU per frame median [0-9.]+ ms, p99 "
      "[0-9.]+ ms, [0-9]+ over 8 ms, [0-9]+ over 16.7 ms; simulate [0-9.]+ %, draw list [0-9.]+ "
      "%, rasterise [0-9.]+ %, rest [0-9.]+ %");
  int lines = 0;
  for (const platform::LogRecord& record : log.Records())
    if (record.text.find("Frame stats") != std::string::npos) {
      ++lines;
      EXPECT_TRUE(std::regex_match(record.text, shape)) << record.text;
    }
  EXPECT_EQ(lines, 1);

  options->frameStats = false;
  // Without clearing, the first run's line would still be found.
  log.Clear();
  EXPECT_EQ(app::Run(*options), 0);
  EXPECT_FALSE(log.Contains("Frame stats")) << "printed only when asked";
}

}  // namespace
