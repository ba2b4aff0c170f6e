// The runner plays the pour check (content/checks/levels/kitchen/pour_check.h) with its committed
// input script (tests/data/scripts/pour.input), headless on a 1920 x 1080 screen: the container
// pours into the three bowls, the jug and the flour bag pour through their carriers, the grater
// runs three times and the chocolate is placed in two calls.
#include <gtest/gtest.h>

#include "content/checks/levels/kitchen/pour_check.h"
#include "platform/image/texture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;
using test_support::Near;

class PourCheckRun : public test_support::RunnerTest {
 protected:
  PourCheckRun() : RunnerTest("pour-check") { shotsOnly = true; }
  static Color32 Pixel(const Texture2D& picture, Vector2 canvas) {
    const Vector2 screen = canvas + Vector2{960, 540};
    return picture.GetPixel32(static_cast<int>(screen.x), static_cast<int>(screen.y));
  }
  static constexpr Color32 kFruit{240, 200, 60, 255};
};

TEST_F(PourCheckRun, EveryPourGrateAndPlacementRunsOnce) {
  Play("PourCheck", "pour.input", 1300, {5, 1290});
  EXPECT_EQ(log.Count(content::kPourContainerDone), 1);
  EXPECT_EQ(log.Count(content::kPourGrated), 3);
  EXPECT_EQ(log.Count(content::kPourChocolateDone), 1);
  EXPECT_EQ(log.Count("play sound:倒牛奶"), 1);
  EXPECT_EQ(log.Count("play sound:倒面粉"), 2);  // the flour bowl and the flour bag

  const Texture2D start = Picture(5), done = Picture(1290);
  const Vector2 heap = content::kPourBowls[0] + Vector2{0, -10};
  const Vector2 milk = content::kPourGlasses[0] + Vector2{0, -30};
  const Vector2 thirdBowl = content::kPourGrater + Vector2{440, -60};
  EXPECT_FALSE(Near(Pixel(start, heap), content::kPourPiece));
  EXPECT_TRUE(Near(Pixel(done, heap), content::kPourPiece));  // the pieces in the bowl
  EXPECT_FALSE(Near(Pixel(start, milk), content::kPourMilk));
  EXPECT_TRUE(Near(Pixel(done, milk), content::kPourMilk));
  EXPECT_FALSE(Near(Pixel(start, thirdBowl), kFruit));
  EXPECT_TRUE(Near(Pixel(done, thirdBowl), kFruit));  // the third grating run's bowl
}

}  // namespace
