// The runner plays the tool step check (content/checks/interaction/steps/tool_check.h) with its
// committed input script (tests/data/scripts/tool_check.input), headless on a 1920 x 1080 screen:
// the sponge rubbed over the dirt spots until its step passes on, the sponge sent home, the part
// carried to its slot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/image/texture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;

class ToolCheckRun : public test_support::RunnerTest {
 protected:
  ToolCheckRun() : RunnerTest("tool-check") {}
  static bool SpongeYellow(Color32 c) { return c.r > 230 && c.g > 190 && c.b < 110; }
  static bool Bubble(Color32 c) { return c.r > 170 && c.g > 200 && c.b > 210; }
  static bool PartBlue(Color32 c) { return c.r < 150 && c.g > 180 && c.b > 220; }
};

TEST_F(ToolCheckRun, TheSpongeRubsTheSpotsThenThePartIsCarriedToItsSlot) {
  Play("ToolCheck", "tool_check.input", 260, {85, 240});
  std::vector<std::string> steps;
  for (const LogRecord& r : log.Records())
    if (r.text.starts_with("Tools: ")) steps.push_back(r.text);
  const std::vector<std::string> expected = {
      "Tools: step 0 FollowMouse on 'Sponge'",
      "Tools: step 1 UIPosReset on 'HomeStep'",
      "Tools: step 2 FollowMouse on 'Part'",
      "Tools: finished",
  };
  EXPECT_EQ(steps, expected);
  EXPECT_GE(log.Count("Create Effect"), 2);
  EXPECT_EQ(log.Count("Create Effect"), log.Count("play sound:泡泡"));

  // While rubbing: the sponge, under the finger at (940, 700), drawn over the middle spot, and
  // bubbles over the spots' row.
  const Texture2D rubbing = Picture(85);
  EXPECT_TRUE(SpongeYellow(rubbing.GetPixel32(960, 680)));
  EXPECT_GT(Count(rubbing, 400, 600, 1500, 860, Bubble), 500);
  // After the snap: the part on its slot (1560, 260), gone from home (760, 260).
  const Texture2D snapped = Picture(240);
  EXPECT_GT(Count(snapped, 1460, 160, 1660, 360, PartBlue), 4000);
  EXPECT_EQ(Count(snapped, 660, 160, 860, 360, PartBlue), 0);
}

}  // namespace
