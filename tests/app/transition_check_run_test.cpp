// The runner plays the transitions check (content/transition_check.h) with its committed input
// script (tests/content/data/transition_check.input), headless on a 1920 x 1080 screen: the
// black cover at its darkest, step 2 behind it, the picture over everything, and step 1 again.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/image/image_codec.h"
#include "platform/image/texture.h"
#include "tests/app/runner_fixture.h"

namespace {
using namespace platform;

class TransitionCheckRun : public test_support::RunnerTest {
 protected:
  TransitionCheckRun() : RunnerTest("transition-check") {}
  // The colour at a point clear of every label and button (top left).
  Color32 Corner(int frame) const {
    Texture2D picture;
    EXPECT_TRUE(ImageCodec::ReadFile(Shot(frame), picture)) << Shot(frame);
    return picture.GetPixel32(100, 900);
  }
};

bool Near(Color32 c, Color32 want) {
  return std::abs(c.r - want.r) < 20 && std::abs(c.g - want.g) < 20 && std::abs(c.b - want.b) < 20;
}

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
