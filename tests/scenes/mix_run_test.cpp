// The mixing check (content/checks/levels/kitchen/mix_check.h) played by the runner headless with
// its committed input script (tests/data/scripts/mix.input: the stirring control circled, the stick
// dragged through the six stars, the blender held, the egg tapped, the pan rubbed): mid-game the
// bar part-filled and the fourth star waiting; at the end the bar gone, the batter at its full
// share and both games' ends logged once.
#include <gtest/gtest.h>

#include <string>

#include "content/checks/levels/kitchen/mix_check.h"
#include "platform/image/texture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;
using namespace content::mix;

constexpr int kFrames = 720, kStarsShot = 215, kDoneShot = 700;
constexpr Color32 kBarFill{89, 217, 115, 255};

class MixRun : public test_support::RunnerTest {
 protected:
  MixRun() : RunnerTest("mix") { shotsOnly = true; }
  static Color32 Pixel(const Texture2D& picture, Vector2 canvas) {
    const Vector2 screen = canvas + Vector2{960, 540};
    return picture.GetPixel32(static_cast<int>(screen.x), static_cast<int>(screen.y));
  }
  // Filled pixels of the shared bar.
  static int BarFill(const Texture2D& picture) {
    const int x = static_cast<int>(kBar.x) + 960, y = static_cast<int>(kBar.y) + 540;
    return Count(picture, x - 310, y - 20, x + 310, y + 20,
                 [](Color32 c) { return test_support::Near(c, kBarFill); });
  }
};

TEST_F(MixRun, TheStarsFillTheBarAndEveryGameEnds) {
  Play("MixCheck", "mix.input", kFrames, {kStarsShot, kDoneShot});
  const Texture2D stars = Picture(kStarsShot), done = Picture(kDoneShot);
  const int half = BarFill(stars);
  EXPECT_GT(half, 8000);  // three stars of six
  EXPECT_LT(half, 16000);
  EXPECT_TRUE(test_support::Near(Pixel(stars, kStarPlaces[2]), kStarColour));
  EXPECT_EQ(BarFill(done), 0);
  EXPECT_TRUE(test_support::Near(Pixel(done, kStarBowl), kBatterColour));
  EXPECT_FALSE(test_support::Near(Pixel(stars, kStarBowl), kBatterColour));  // half way
  EXPECT_EQ(log.Count(kStirred), 1);
  EXPECT_EQ(log.Count(kStarsDone), 1);
  EXPECT_EQ(log.Count(std::string(kBatterShown) + "1.000000"), 1);
  EXPECT_EQ(log.Count("play sound:daojuchuxian"), 1);
  EXPECT_EQ(log.Count("play sound:搅拌机Loop"), 1);
}

}  // namespace
