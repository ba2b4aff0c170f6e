// The runner plays the cut check (content/checks/interaction/canvas/cut_check.h) with its committed
// input script (tests/data/scripts/cut_check.input), headless on a 1920 x 1080 screen: the tool
// dragged over both dotted lines of the chain, the machine running after each, then the pen through
// the five points of the drawing.
#include <gtest/gtest.h>

#include <string>

#include "content/checks/interaction/canvas/cut_check.h"
#include "platform/image/texture.h"
#include "tests/support/scenes/reference_run.h"

namespace {
using namespace platform;

class CutCheckRun : public test_support::ReferenceRunTest {
 protected:
  CutCheckRun() : ReferenceRunTest("cut-check") {}
  static bool ToolBlue(Color32 c) { return c.r < 140 && c.g > 150 && c.b > 210; }
  static bool MachineOrange(Color32 c) { return c.r > 220 && c.g > 100 && c.g < 150 && c.b < 60; }
  static bool LineGreen(Color32 c) { return c.r < 110 && c.g > 190 && c.b < 130; }
  // Index of the first log line containing `part` (-1: none).
  int LineOf(std::string_view part) const {
    const auto& records = log.Records();
    for (std::size_t i = 0; i < records.size(); ++i)
      if (records[i].text.find(part) != std::string::npos) return static_cast<int>(i);
    return -1;
  }
  int LastLineOf(std::string_view part) const {
    const auto& records = log.Records();
    for (std::size_t i = records.size(); i-- > 0;)
      if (records[i].text.find(part) != std::string::npos) return static_cast<int>(i);
    return -1;
  }
};

TEST_F(CutCheckRun, BothLinesAreCutWithOneToolThenThePenDrawsTheLine) {
  Play("CutCheck", "cut_check.input", 440, {114, 430});
  EXPECT_EQ(log.Count("play sound:doudou"), 7);  // 4 + 3 dots
  EXPECT_EQ(log.Count("play sound:切割机"), 2);
  EXPECT_EQ(log.Count(content::cut_check::kPlateCut), 1);
  EXPECT_GT(LineOf(content::cut_check::kPlateCut), LastLineOf("play sound:切割机"))
      << "the chain finishes after the second run";
  EXPECT_EQ(log.Count(content::cut_check::kDrawingDone), 1);
  EXPECT_EQ(log.Count("play sound:小成功"), 1);

  // During the first run: the machine half way along the top line (y 790, its body 70 above),
  // the tool hidden.
  const Texture2D cutting = Picture(114);
  EXPECT_GT(Count(cutting, 880, 830, 1040, 890, MachineOrange), 3000);
  EXPECT_EQ(Count(cutting, 0, 0, 1920, 1080, ToolBlue), 0);
  ExpectLikeReference(114, "cut_check_cutting.png");

  // At the end: the drawing's line filled from the first point to the last, the tool home.
  const Texture2D end = Picture(430);
  EXPECT_GT(Count(end, 560, 284, 1360, 296, LineGreen), 7000);
  EXPECT_GT(Count(end, 160, 140, 260, 240, ToolBlue), 5000);
  ExpectLikeReference(430, "cut_check_end.png");
}

}  // namespace
