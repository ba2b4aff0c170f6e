// The runner plays the arrow-sweep check (content/checks/interaction/controls/arrow_sweep_check.h)
// with its committed input scripts (tests/data/scripts/arrow_sweep*.input), headless on a 1920 x
// 1080 screen, as `scripts/run.sh --scene ArrowSweepCheck --input ... --screenshot ...` would: one
// sweeps the whole row and finishes it, the other lets go on the third arrow and the gesture starts
// over.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "platform/image/image_codec.h"
#include "platform/image/texture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;

constexpr const char* kFinished = "ArrowSweepCheck: the sweep finished";
constexpr const char* kSound = "play sound:箭头音效";
constexpr int kArrowX[] = {600, 840, 1080, 1320};  // screen centres of the row's arrows, y 540

class ArrowSweepRun : public test_support::RunnerTest {
 protected:
  ArrowSweepRun() : RunnerTest("arrow-sweep") {}
  void Play(const std::string& script, long long frames, std::initializer_list<int> shots) {
    RunnerTest::Play("ArrowSweepCheck", script, frames, shots);
  }
  // Which arrows of the row are drawn (orange at their centre) in a screenshot.
  std::string LitIn(int frame) const {
    const Texture2D picture = Picture(frame);
    if (picture.width() != 1920 || picture.height() != 1080) return "(bad picture)";
    std::string lit;
    for (int x : kArrowX) {
      const Color32 c = picture.GetPixel32(x, 540);
      lit += c.r > 200 && c.g > 130 && c.g < 210 && c.b < 100 ? '#' : '.';
    }
    return lit;
  }
};

TEST_F(ArrowSweepRun, ASweepAcrossTheRowLightsItUpToTheFingerAndFinishes) {
  Play("arrow_sweep.input", 130, {50, 80, 120});
  EXPECT_EQ(LitIn(50), "#...");   // before the press: the first arrow blinks (lit at 0.83 s)
  EXPECT_EQ(LitIn(80), "###.");   // mid-sweep: lit up to the finger
  EXPECT_EQ(LitIn(120), "....");  // finished, faded out and gone
  EXPECT_EQ(log.Count(kSound), 4);
  EXPECT_EQ(log.Count(kFinished), 1);
}

TEST_F(ArrowSweepRun, LettingGoHalfwayStartsOver) {
  Play("arrow_sweep_lift.input", 115, {76, 96, 110});
  EXPECT_EQ(LitIn(76), "##..");   // the third just reached, still fading in
  EXPECT_EQ(LitIn(96), "....");   // reset: all transparent (the blink is off at 1.6 s)
  EXPECT_EQ(LitIn(110), "#...");  // and the first arrow blinks again (on at 1.83 s)
  EXPECT_EQ(log.Count(kSound), 3);
  EXPECT_EQ(log.Count(kFinished), 0);
}

}  // namespace
