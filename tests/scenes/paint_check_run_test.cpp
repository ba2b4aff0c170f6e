// The runner plays the truck check (content/checks/levels/food_truck/paint_check.h) with its
// committed input script (tests/data/scripts/paint.input), headless on a 1920 x 1080 screen: the
// spray tool is rubbed over the truck until the paint finishes, the light button is pressed three
// times and both bottles are dropped on their cups.
#include <gtest/gtest.h>

#include "content/checks/levels/food_truck/paint_check.h"
#include "platform/image/texture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;
using test_support::Near;

constexpr int kPainting = 200, kPainted = 750;
constexpr Color32 kBarFill{89, 217, 115, 255};
constexpr Color32 kTray{138, 90, 48, 255};  // the wooden tray's rim (crafts/tray.svg)

class PaintCheckRun : public test_support::RunnerTest {
 protected:
  PaintCheckRun() : RunnerTest("paint-check") { shotsOnly = true; }
  static Color32 Pixel(const Texture2D& picture, Vector2 canvas) {
    const Vector2 screen = canvas + Vector2{960, 540};
    return picture.GetPixel32(static_cast<int>(screen.x), static_cast<int>(screen.y));
  }
};

TEST_F(PaintCheckRun, TheTruckIsPaintedTheStageLitAndBothCupsFilled) {
  Play("PaintCheck", "paint.input", 760, {kPainting, kPainted});
  EXPECT_EQ(log.Count(content::kPaintDone), 1);
  EXPECT_EQ(log.Count("play sound:倒水"), 2);

  const Color32 blue = content::kPaintColours[1];
  const Texture2D painting = Picture(kPainting);
  // The first rows sprayed blue on the white truck, the top row not yet reached.
  EXPECT_TRUE(Near(Pixel(painting, content::kPaintTruck + Vector2{0, -75}), blue));
  EXPECT_TRUE(Near(Pixel(painting, content::kPaintTruck + Vector2{-100, -25}), blue));
  EXPECT_TRUE(Near(Pixel(painting, content::kPaintTruck + Vector2{100, 95}), content::kPaintPaper));
  // The tool out in its tray, the bar part-filled.
  EXPECT_TRUE(Near(Pixel(painting, content::kPaintToolHome + Vector2{70, 0}), kTray));
  EXPECT_TRUE(Near(Pixel(painting, content::kPaintBar + Vector2{-290, 0}), kBarFill));
  EXPECT_FALSE(Near(Pixel(painting, content::kPaintBar + Vector2{290, 0}), kBarFill));

  const Texture2D painted = Picture(kPainted);
  // The colour slot back over the truck (its window shows), the tray and the bar gone.
  EXPECT_FALSE(
      Near(Pixel(painting, content::kPaintTruck + content::kPaintWindow), content::kPaintGlass));
  EXPECT_TRUE(
      Near(Pixel(painted, content::kPaintTruck + content::kPaintWindow), content::kPaintGlass));
  EXPECT_TRUE(Near(Pixel(painted, content::kPaintTruck + Vector2{100, 95}), blue));
  EXPECT_FALSE(Near(Pixel(painted, content::kPaintToolHome + Vector2{70, 0}), kTray));
  EXPECT_FALSE(Near(Pixel(painted, content::kPaintBar + Vector2{-290, 0}), kBarFill));
  // Three presses: lights 0 and 1 on, light 2 off.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("light " + std::to_string(i));
    const Color32 light = Pixel(painted, content::kPaintStage + content::kPaintLights[i]);
    EXPECT_EQ(Near(light, content::kPaintLight), i < 2);
  }
  // Both cups full.
  EXPECT_TRUE(Near(Pixel(painted, content::kPaintCups[0] + Vector2{0, -40}), content::kPaintJuice));
  EXPECT_TRUE(Near(Pixel(painted, content::kPaintCups[1] + Vector2{0, -40}), content::kPaintWater));
}

}  // namespace
