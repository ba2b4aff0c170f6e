// The runner plays the step sequence check (content/checks/interaction/steps/steps_check.h) with
// its committed input script (tests/data/scripts/steps_check.input), headless on a 1920 x 1080
// screen: the hint at the button, the press, the wait, the drag onto the slot, the sound and the
// finish, in that order; stars fly to the mark's place and the mark shows 2 s after the finish.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/image/image_codec.h"
#include "platform/image/texture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;

class StepsCheckRun : public test_support::RunnerTest {
 protected:
  StepsCheckRun() : RunnerTest("steps-check") {}
  static bool Skin(Color32 c) {
    return c.r > 230 && c.g > 180 && c.g < 220 && c.b > 140 && c.b < 190;
  }
  static bool StarYellow(Color32 c) { return c.r > 220 && c.g > 170 && c.b < 90; }
  static bool MarkGreen(Color32 c) { return c.r < 120 && c.g > 180 && c.b < 130; }
};

TEST_F(StepsCheckRun, TheStepsRunInOrderAndTheFinishShowsStarsThenTheMark) {
  Play("StepsCheck", "steps_check.input", 660, {320, 540, 650});
  std::vector<std::string> order;
  for (const LogRecord& r : log.Records())
    if (r.text.starts_with("Steps: ") || r.text == "InArea" || r.text == "点上了" ||
        r.text.starts_with("play sound:"))
      order.push_back(r.text);
  const std::vector<std::string> expected = {
      "Steps: step 0 ClickOneTime on 'PressStep'",
      "点上了",  // the press inside the guide's click area ends the hint
      "Steps: step 1 DelayOneTime on 'WaitStep'",
      "Steps: step 2 DragOneTime on 'DragStep'",
      "InArea",
      "Steps: step 3 UIItemSound on 'SoundStep'",
      "play sound:小成功",
      "Steps: finished",
      "play sound:xiaochenggong",
      "play sound:daojuchuxian",  // the star flight's jingle
      "play sound:变身音效",
      "play sound:小成功",
      "play sound:错误音",  // the tap on the finished sequence
  };
  EXPECT_EQ(order, expected);

  const Texture2D hint = Picture(320), stars = Picture(540), mark = Picture(650);
  // The hand points at the button (canvas (-560, 60): screen (400, 600)).
  EXPECT_GT(Count(hint, 300, 460, 560, 640, Skin), 200);
  // Stars in flight towards the mark's place (canvas (720, 380): screen (1680, 920)), the mark
  // still hidden; then the mark, the stars gone.
  EXPECT_GT(Count(stars, 1100, 660, 1700, 980, StarYellow), 200);
  EXPECT_EQ(Count(stars, 1640, 880, 1720, 960, MarkGreen), 0);
  EXPECT_GT(Count(mark, 1640, 880, 1720, 960, MarkGreen), 1000);
  EXPECT_EQ(Count(mark, 1100, 660, 1600, 980, StarYellow), 0);
}

}  // namespace
