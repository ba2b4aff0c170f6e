// The runner plays the transitions check (content/checks/presentation/screens/transition_check.h)
// with its committed input script (tests/data/scripts/transition_check.input), headless on a 1920 x
// 1080 screen: the black cover at its darkest, step 2 behind it, the picture over everything, and
// step 1 again.
#include <gtest/gtest.h>

#include "platform/image/texture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;

using test_support::Near;

class TransitionCheckRun : public test_support::RunnerTest {
 protected:
  TransitionCheckRun() : RunnerTest("transition-check") { shotsOnly = true; }
  // The colour at a point clear of every label and button (top left).
  Color32 Corner(int frame) const { return Picture(frame).GetPixel32(100, 900); }
};

TEST_F(TransitionCheckRun, BlackSwapsTheStepsAndThePictureCoversThenClears) {
  Play("TransitionCheck", "transition_check.input", 330, {20, 62, 100, 165, 320});
  const Color32 step1{46, 102, 204, 255}, step2{51, 158, 87, 255};
  EXPECT_TRUE(Near(Corner(20), step1));
  EXPECT_TRUE(Near(Corner(62), {0, 0, 0, 255}));
  EXPECT_TRUE(Near(Corner(100), step2));
  EXPECT_TRUE(Near(Corner(165), {250, 189, 77, 255}));
  EXPECT_TRUE(Near(Corner(320), step1));
}

}  // namespace
