// The runner plays the colouring check (content/checks/interaction/canvas/colouring_check.h) with
// its committed input script (tests/data/scripts/colouring_check.input), headless on a 1920 x 1080
// screen: the brush zig-zags over the lower half in red, "stripes" commits it, the brush zig-zags
// over the upper half, "red" commits the stripes, and Save writes the picture.
#include <gtest/gtest.h>

#include "content/checks/interaction/canvas/colouring_check.h"
#include "platform/image/image_codec.h"
#include "platform/image/texture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;
using test_support::Near;

constexpr int kRed = 150, kStriped = 295;
constexpr int kLeft = 720, kBottom = 505;  // the canvas's lower-left screen pixel

class ColouringCheckRun : public test_support::RunnerTest {
 protected:
  ColouringCheckRun() : RunnerTest("colouring-check") {}
  static bool Red(Color32 c) { return Near(c, content::kColouringRed); }
  static bool Stripe(Color32 c) {
    return Near(c, content::kColouringBlue) ||
           Near(c, content::ColouringStripe(0, content::kColouringBand));
  }
  static bool Line(Color32 c) { return Near(c, content::kColouringLine); }
};

TEST_F(ColouringCheckRun, TwoBrushesAreCommittedInTurnAndThePictureSaved) {
  Play("ColouringCheck", "colouring_check.input", 320, {kRed, kStriped});
  EXPECT_EQ(log.Count("保存成功"), 1);

  // After the first commit: a red trail along y 540 and 600, nothing striped yet.
  const Texture2D red = Picture(kRed);
  EXPECT_GT(Count(red, 760, 520, 1160, 620, Red), 20000);
  EXPECT_EQ(Count(red, 730, 650, 1190, 770, Stripe), 0);
  // After the second: the stripes along y 690 and 745, the red kept, the outline and the paper
  // between the trails untouched.
  const Texture2D striped = Picture(kStriped);
  EXPECT_GT(Count(striped, 760, 675, 1160, 760, Stripe), 20000);
  EXPECT_GT(Count(striped, 760, 520, 1160, 620, Red), 20000);
  EXPECT_EQ(Count(striped, kLeft, 630, kLeft + 8, 660, Line), 8 * 30);
  EXPECT_TRUE(Near(striped.GetPixel32(960, 645), content::kColouringPaper));

  // The saved picture: the canvas with both colours, pixel for pixel in its own coordinates.
  Texture2D saved;
  ASSERT_TRUE(ImageCodec::ReadFile(
      root / "data" / (std::string(content::kColouringSaveKey) + ".png"), saved));
  ASSERT_EQ(saved.width(), content::kColouringW);
  ASSERT_EQ(saved.height(), content::kColouringH);
  EXPECT_EQ(saved.GetPixel32(960 - kLeft, 540 - kBottom), content::kColouringRed);
  EXPECT_EQ(saved.GetPixel32(960 - kLeft, 690 - kBottom),
            content::ColouringStripe(0, 690 - kBottom));
  EXPECT_EQ(saved.GetPixel32(2, 140), content::kColouringLine);
  EXPECT_EQ(saved.GetPixel32(240, 140), content::kColouringPaper);
}

}  // namespace
