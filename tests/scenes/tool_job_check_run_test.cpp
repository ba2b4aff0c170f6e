// The runner plays the tool job check (content/checks/interaction/steps/tool_job_check.h) with its
// committed input script (tests/data/scripts/tool_job_check.input), headless on a 1920 x 1080
// screen: the dirt rubbed off in tenths shown on the shared bar, then the flown-in wrench dragged
// to its tray, from where it goes to the engine, turns there and leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/image/texture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;

constexpr int kRubbing = 62, kPlaying = 330;

class ToolJobCheckRun : public test_support::RunnerTest {
 protected:
  ToolJobCheckRun() : RunnerTest("tool-job-check") {}
  static bool Fill(Color32 c) { return c.g > 150 && c.r < 150 && c.b < 150; }
  static bool WrenchBlue(Color32 c) { return c.r < 100 && c.g > 140 && c.b > 200; }
};

TEST_F(ToolJobCheckRun, TheDirtIsRubbedOffThenTheWrenchIsBroughtToItsTrayAndPlays) {
  Play("ToolJobCheck", "tool_job_check.input", 460, {kRubbing, kPlaying});
  std::vector<std::string> story;
  for (const LogRecord& r : log.Records())
    if (r.text.starts_with("ToolJob: ")) story.push_back(r.text);
  EXPECT_EQ(story, (std::vector<std::string>{"ToolJob: rub started", "ToolJob: rubbed",
                                             "ToolJob: wrench done"}));
  EXPECT_EQ(log.Count("play sound:物品入场"), 1);
  EXPECT_EQ(log.Count("play sound:物品离场"), 1);
  EXPECT_EQ(log.Count("play sound:小成功"), 2);  // the job's success and the wrench's exit
  EXPECT_EQ(log.Count("no receiver"), 0);

  // Mid-rub: the bar (x 650 to 1270 at y 940) filled to about its middle.
  const Texture2D rubbing = Picture(kRubbing);
  EXPECT_TRUE(Fill(rubbing.GetPixel32(700, 940)));
  EXPECT_TRUE(Fill(rubbing.GetPixel32(850, 940)));
  EXPECT_FALSE(Fill(rubbing.GetPixel32(1100, 940)));
  // While it plays: the wrench on the engine (1460, 440), none on the tray (960, 290).
  const Texture2D playing = Picture(kPlaying);
  EXPECT_GT(Count(playing, 1310, 290, 1610, 590, WrenchBlue), 1000);
  EXPECT_EQ(Count(playing, 840, 210, 1080, 370, WrenchBlue), 0);
}

}  // namespace
