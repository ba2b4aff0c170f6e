// The images panel of the effects check (content/checks/platform/effects_check.h, bottom left)
// played by the runner headless at 1920 x 1080 (the 1280 x 720 canvas at 1.5 pixels a unit):
// the sliced panels keep their rim at every size, the grey picture is grey to every pixel, the
// tinted one is tinted, the quarter of a Radial360 from the top shows its top-right quadrant
// only; the panel looks like its reference (tests/data/reference/effects_check_images.png,
// UPDATE_REFERENCE=1 rewrites it), whatever the other panels show.
#include <gtest/gtest.h>

#include <set>

#include "tests/support/scenes/reference_picture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;

class EffectsCheckImagesRun : public test_support::RunnerTest {
 protected:
  EffectsCheckImagesRun() : RunnerTest("effects-check-images") { shotsOnly = true; }

  // The screen pixel of a point of the images panel (its centre is canvas (-320, -180)).
  static Color32 At(const Texture2D& shot, float x, float y) {
    return shot.GetPixel32(int(960 + 1.5f * (x - 320)), int(540 + 1.5f * (y - 180)));
  }
};

TEST_F(EffectsCheckImagesRun, SlicedTiledRadialGreyAndTintedPicturesShowAsTheyShould) {
  Play("EffectsCheck", "empty.input", 40, {30});
  const Texture2D shot = Picture(30);

  // The three sliced panels (left edges at x -298, -230 and -100, middle heights at y 80): the
  // rim is 3 units wide at each size, and the fill starts right inside it.
  const auto dark = [](Color32 c) { return c.r < 120 && c.g < 80 && c.b < 50; };
  for (float left : {-298.0f, -230.0f, -100.0f}) {
    EXPECT_TRUE(dark(At(shot, left + 1.5f, 80))) << "rim of the panel at " << left;
    const Color32 fill = At(shot, left + 6, 80);
    EXPECT_GT(fill.r, 180) << "fill of the panel at " << left;
    EXPECT_GT(fill.g, 120) << "fill of the panel at " << left;
  }

  // The pictures, 60 units across at y 90: the original at x 128, grey at 198, tinted at 268.
  int notGrey = 0, notTinted = 0;
  std::set<int> shades;
  bool colourful = false;
  for (float dy = -18; dy <= 18; dy += 1.5f)
    for (float dx = -18; dx <= 18; dx += 1.5f) {
      const Color32 grey = At(shot, 198 + dx, 90 + dy);
      notGrey += grey.r != grey.g || grey.g != grey.b;
      shades.insert(grey.r);
      const Color32 tint = At(shot, 268 + dx, 90 + dy);
      notTinted += tint.g > 0.6f * 255 + 3 || tint.b > 0.35f * 255 + 3;
      const Color32 original = At(shot, 128 + dx, 90 + dy);
      colourful = colourful || original.b > 0.35f * 255 + 40;
    }
  EXPECT_EQ(notGrey, 0);
  EXPECT_GT(shades.size(), 4u);
  EXPECT_EQ(notTinted, 0);
  EXPECT_TRUE(colourful) << "the original keeps its colours";

  // Radial 360 at 0.25 from the top (centre (148, -112), 54 units): the top-right quadrant.
  const auto disc = [](Color32 c) { return c.r > 200 && c.g > 90 && c.g < 150 && c.b < 120; };
  EXPECT_TRUE(disc(At(shot, 148 + 12, -112 + 12)));
  EXPECT_FALSE(disc(At(shot, 148 - 12, -112 + 12)));
  EXPECT_FALSE(disc(At(shot, 148 + 12, -112 - 12)));
  EXPECT_FALSE(disc(At(shot, 148 - 12, -112 - 12)));

  // The panel alone against its reference.
  Texture2D panel(948, 528);
  for (int y = 0; y < panel.height(); ++y)
    for (int x = 0; x < panel.width(); ++x) panel.SetPixel32(x, y, shot.GetPixel32(x + 6, y + 6));
  const std::filesystem::path cut = root / "data" / "images_panel.png";  // where writes may go
  ASSERT_TRUE(ImageCodec::WritePng(panel, cut).ok());
  test_support::ExpectLooksLikeReference(cut, "effects_check_images.png");
}

}  // namespace
