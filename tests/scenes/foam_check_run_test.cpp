// The runner plays the foam check (content/checks/levels/cleaning/foam_check.h) with its committed
// input script (tests/data/scripts/foam_check.input), headless on a 1920 x 1080 screen: the foam
// tool shows the four patches and goes home, the Rinse button sends the water gun, which hides
// them, and the blob game's tool foams the three blobs.
#include <gtest/gtest.h>

#include <string>

#include "content/checks/levels/cleaning/foam_check.h"
#include "content/kits/levels/wash_kit.h"
#include "platform/image/texture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;
using test_support::Near;

class FoamCheckRun : public test_support::RunnerTest {
 protected:
  FoamCheckRun() : RunnerTest("foam-check") {}
  static Color32 Pixel(const Texture2D& picture, Vector2 canvas) {
    const Vector2 screen = canvas + Vector2{960, 540};
    return picture.GetPixel32(static_cast<int>(screen.x), static_cast<int>(screen.y));
  }
  static constexpr Color32 kCar = content::wash::kCleanColour;  // car 0's paint
};

TEST_F(FoamCheckRun, FoamRinseAndBlobsEachFinishOnce) {
  Play("FoamCheck", "foam_check.input", 320, {100, 300});
  EXPECT_EQ(log.Count(content::kFoamPatchShown), 4);
  EXPECT_EQ(log.Count(content::kFoamPatchHidden), 4);
  for (const char* tool : {"FoamTool", "WaterGun", "BlobTool"})
    EXPECT_EQ(log.Count(std::string(content::kFoamToolDone) + tool), 1) << tool;
  EXPECT_EQ(log.Count(content::kFoamBlobsDone), 1);
  EXPECT_GE(log.Count("play sound:喷水short"), 1);  // the gun's spray

  const Texture2D foamed = Picture(100), done = Picture(300);
  for (const float x : content::kFoamPatchXs) {
    const Vector2 patch{x, content::kFoamPatchY};
    EXPECT_TRUE(Near(Pixel(foamed, patch), content::kFoamColour)) << x;
    EXPECT_TRUE(Near(Pixel(done, patch), kCar)) << x;
  }
  for (const float x : content::kFoamBlobXs)
    EXPECT_TRUE(Near(Pixel(done, {x, content::kFoamBlobY}), content::kFoamColour)) << x;
}

}  // namespace
