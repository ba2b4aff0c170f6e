// The runner plays the carousel check (content/checks/presentation/views/carousel_check.h) with its
// committed input script (tests/data/scripts/carousel_check.input), headless on a 1920 x 1080
// screen: a tile chosen, one page turned by a long pull and one by the next arrow, each seen in the
// pictures.
#include <gtest/gtest.h>

#include <string>

#include "content/checks/presentation/views/carousel_check.h"
#include "platform/image/texture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;
using test_support::Near;

// A canvas point as a screenshot pixel (rows from the bottom).
Color32 At(const Texture2D& picture, Vector2 canvas) {
  return picture.GetPixel32(static_cast<int>(960 + canvas.x), static_cast<int>(540 + canvas.y));
}

// A point of tile i's look, clear of its label.
Vector2 Look(int i) { return {content::kCarouselTileX[i] - 70, 70}; }

class CarouselCheckRun : public test_support::RunnerTest {
 protected:
  CarouselCheckRun() : RunnerTest("carousel-check") {}
  int Said(const std::string& text) const {
    int n = 0;
    for (const LogRecord& r : log.Records()) n += r.text == text;
    return n;
  }
};

TEST_F(CarouselCheckRun, ATileIsChosenAndAPullAndTheNextArrowTurnOnePageEach) {
  Play("CarouselCheck", "carousel_check.input", 245, {50, 150, 240});
  const Texture2D tiles = Picture(50), page1 = Picture(150), last = Picture(240);
  const Vector2 background{0, -200};  // a page's own colour, below its tiles

  // Frame 50, page 0: only tile 3 chosen (tile 1 was, before the tap).
  EXPECT_TRUE(Near(At(tiles, background), content::kCarouselPageColors[0]));
  EXPECT_TRUE(Near(At(tiles, Look(0)), content::kCarouselUnchosen));
  EXPECT_TRUE(Near(At(tiles, Look(1)), content::kCarouselUnchosen));
  EXPECT_TRUE(Near(At(tiles, Look(2)), content::kCarouselChosen));
  EXPECT_TRUE(Near(At(tiles, content::kCarouselPrevious), content::kCarouselPageColors[0]));

  // Frame 150: the pull turned one page only.
  EXPECT_TRUE(Near(At(page1, background), content::kCarouselPageColors[1]));
  EXPECT_EQ(Said("Left"), 1);
  EXPECT_EQ(Said("Right"), 0);

  // Frame 240, the last page: its dot lit, the next arrow hidden, the table shown.
  const Vector2 dots = content::kCarouselDots;
  EXPECT_TRUE(Near(At(last, background), content::kCarouselPageColors[2]));
  EXPECT_TRUE(
      Near(At(last, dots + Vector2{content::kCarouselDotStep, 0}), content::kCarouselDotLight));
  EXPECT_TRUE(Near(At(last, dots), content::kCarouselDotDark));
  EXPECT_TRUE(Near(At(last, content::kCarouselNext), content::kCarouselPageColors[2]));
  EXPECT_TRUE(Near(At(last, content::kCarouselTable), content::kCarouselTableColor));
  EXPECT_EQ(log.Count("play sound:click_btn"), 1);  // the scaling tile chosen at the start
}

}  // namespace
