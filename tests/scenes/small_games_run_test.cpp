// The lock, paint-pot and pet-shower checks (content/checks/levels/small_games/unlock_check.h,
// paint_pot_check.h, pet_shower_check.h) played by the runner headless with their committed input
// scripts: each reaches "done"; the lock after one failed and three good taps, the two painted
// balls and the untouched third in the picture, the fallen leaves gone from the pet.
#include <gtest/gtest.h>

#include "content/checks/levels/small_games/paint_pot_check.h"
#include "content/checks/levels/small_games/pet_shower_check.h"
#include "content/checks/levels/small_games/unlock_check.h"
#include "platform/image/texture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;
using test_support::Near;

class SmallGamesRun : public test_support::RunnerTest {
 protected:
  SmallGamesRun() : RunnerTest("small-games") { shotsOnly = true; }
  static Color32 Pixel(const Texture2D& picture, Vector2 canvas) {
    const Vector2 screen = canvas + Vector2{960, 540};
    return picture.GetPixel32(static_cast<int>(screen.x), static_cast<int>(screen.y));
  }
  static bool White(Color32 c) { return c.r > 230 && c.g > 230 && c.b > 230; }
};

TEST_F(SmallGamesRun, TheLockOpensAfterAFailedTapAndThreeGoodOnes) {
  Play("UnlockCheck", "unlock.input", 1100, {1080});
  EXPECT_EQ(log.Count("Fail"), 1);
  EXPECT_EQ(log.Count("play sound:错误音"), 1);
  EXPECT_EQ(log.Count(content::kUnlockDone), 1);
  const Texture2D lock = Picture(1080);
  EXPECT_GT(Count(lock, 1450, 460, 1770, 540, White), 500);  // "done"
}

TEST_F(SmallGamesRun, TwoBallsArePaintedGreenAndTheGameFinishes) {
  namespace paint = content::paint_pot;
  Play("PaintPotCheck", "paint_pot.input", 200, {130});
  EXPECT_EQ(log.Count(paint::kPaintDone), 1);
  const Texture2D painted = Picture(130);
  EXPECT_TRUE(Near(Pixel(painted, {paint::kItemXs[0], paint::kItemY}), paint::kPaints[1]));
  EXPECT_TRUE(Near(Pixel(painted, {paint::kItemXs[1], paint::kItemY}), paint::kPaints[1]));
  EXPECT_TRUE(Near(Pixel(painted, {paint::kItemXs[2], paint::kItemY}), paint::kUnpainted));
}

TEST_F(SmallGamesRun, TheShowerWashesEveryLeafOffThePet) {
  namespace shower = content::pet_shower;
  Play("PetShowerCheck", "pet_shower.input", 400, {50, 390});
  EXPECT_EQ(log.Count(shower::kShowerDone), 1);
  const Texture2D before = Picture(50), after = Picture(390);
  for (const Vector2 leaf : shower::kLeaves) {
    EXPECT_TRUE(Near(Pixel(before, leaf), shower::kLeafColour)) << leaf.x << "," << leaf.y;
    EXPECT_FALSE(Near(Pixel(after, leaf), shower::kLeafColour)) << leaf.x << "," << leaf.y;
  }
}

}  // namespace
