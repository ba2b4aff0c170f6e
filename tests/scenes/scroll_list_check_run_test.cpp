// The runner plays the scroll list check (content/checks/interaction/lists/scroll_list_check.h)
// with its committed input script (tests/data/scripts/lists.input), headless on a 1920 x 1080
// screen: the first list hidden on its first frame and shown after it, the second list glided to
// its top by its top button (which then hides), and a cell of the built list pulled out sideways,
// held under the finger and dropped into the basket.
#include <gtest/gtest.h>

#include "content/checks/interaction/lists/scroll_list_check.h"
#include "platform/image/texture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;
using test_support::Near;

class ScrollListCheckRun : public test_support::RunnerTest {
 protected:
  ScrollListCheckRun() : RunnerTest("scroll-list-check") {}
  static Color32 Pixel(const Texture2D& picture, int x, int y) { return picture.GetPixel32(x, y); }
};

TEST_F(ScrollListCheckRun, ListsShowGlideAndGiveOutCopies) {
  Play("ScrollListCheck", "lists.input", 240, {1, 30, 120, 180});
  const Texture2D hidden = Picture(1), bottom = Picture(30), top = Picture(120),
                  pull = Picture(180);
  const Color32 backdrop = Pixel(hidden, 100, 100);
  EXPECT_TRUE(Near(Pixel(hidden, 310, 500), backdrop));   // list 1 not drawn yet
  EXPECT_FALSE(Near(Pixel(bottom, 310, 500), backdrop));  // and shown after its first frame,
  EXPECT_TRUE(Near(Pixel(bottom, 310, 210), content::kScrollListItemColors[7]));  // at its bottom
  // List 2 below its top shows its top button; glided to the top, only its bottom one.
  EXPECT_FALSE(Near(Pixel(bottom, 810, 920), Pixel(bottom, 1100, 920)));
  EXPECT_TRUE(Near(Pixel(top, 810, 920), Pixel(top, 1100, 920)));
  EXPECT_FALSE(Near(Pixel(top, 810, 100), Pixel(top, 1100, 100)));
  EXPECT_TRUE(Near(Pixel(pull, 1500, 605), content::kScrollListPictureColor));  // under the finger
  EXPECT_EQ(log.Count("ScrollListCheck: basket 1"), 1);
  EXPECT_EQ(log.Count("左右"), 1);
}

}  // namespace
