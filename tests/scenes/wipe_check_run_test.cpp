// The runner plays the wipe check (content/kits/levels/wipe_kit.h) with its committed input script
// (tests/data/scripts/wipe.input), headless on a 1920 x 1080 screen: the rag rubs both spots clean,
// the broom sweeps the rubbish, the duster knocks the web off, the parcel becomes the box, the
// pump inflates the tyre and the grater runs three times.
#include <gtest/gtest.h>

#include "content/checks/levels/cleaning/wipe_check.h"
#include "platform/image/texture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;
using test_support::Near;

class WipeCheckRun : public test_support::RunnerTest {
 protected:
  WipeCheckRun() : RunnerTest("wipe-check") { shotsOnly = true; }
  static Color32 Pixel(const Texture2D& picture, Vector2 canvas) {
    const Vector2 screen = canvas + Vector2{960, 540};
    return picture.GetPixel32(static_cast<int>(screen.x), static_cast<int>(screen.y));
  }
  static constexpr Color32 kWeb{230, 230, 230, 255};
};

TEST_F(WipeCheckRun, EveryPropWorksAndEachGameFinishesOnce) {
  Play("WipeCheck", "wipe.input", 1700, {5, 1340, 1690});
  EXPECT_EQ(log.Count(content::kWipeRagDone), 1);
  EXPECT_EQ(log.Count(content::kWipeRubbingDone), 1);
  EXPECT_EQ(log.Count("play sound:削洋葱"), 9);  // three grating runs of three strokes
  EXPECT_EQ(log.Count("daqi end"), 1);
  EXPECT_EQ(log.Count("play sound:针缝"), 1);

  const Texture2D start = Picture(5), done = Picture(1690);
  Picture(1340);  // the rubbing shot is written
  // Seen through the touch pads: brown dirt, then the blue glass.
  auto brown = [](Color32 c) { return c.r > c.b; };
  for (const Vector2 spot : content::kWipeSpots) {
    EXPECT_TRUE(brown(Pixel(start, spot))) << spot.x;
    EXPECT_FALSE(brown(Pixel(done, spot))) << spot.x;  // rubbed clean
  }
  const Vector2 rubbish = content::kWipeFloor + Vector2{-50, -40};
  EXPECT_TRUE(Near(Pixel(start, rubbish), content::kWipeDirt));
  EXPECT_FALSE(Near(Pixel(done, rubbish), content::kWipeDirt));
  const Vector2 web = content::kWipeWeb + Vector2{50, 50};
  EXPECT_TRUE(Near(Pixel(start, web), kWeb));
  EXPECT_FALSE(Near(Pixel(done, web), kWeb));
  const Vector2 tyreTop = content::kWipeTyre + Vector2{0, 70};
  EXPECT_FALSE(Near(Pixel(start, tyreTop), content::kWipeFullTyre));
  EXPECT_TRUE(Near(Pixel(done, tyreTop), content::kWipeFullTyre));  // inflated
}

}  // namespace
