// The runner plays the list drag check (content/checks/interaction/lists/list_drag_check.h) with
// its committed input script (tests/data/scripts/list_drag_check.input), headless on a 1920 x 1080
// screen: the list is scrolled by a drag along it, one copy is pulled onto the basket, one is let
// go over nothing and glides back, and a reporting copy is pulled out and left where it was let go.
#include <gtest/gtest.h>

#include "content/checks/interaction/lists/list_drag_check.h"
#include "platform/image/texture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;
using test_support::Near;

class ListDragCheckRun : public test_support::RunnerTest {
 protected:
  ListDragCheckRun() : RunnerTest("list-drag-check") {}
  static Color32 Pixel(const Texture2D& picture, int x, int y) { return picture.GetPixel32(x, y); }
  static constexpr Color32 kBackdrop{50, 50, 60, 255};
};

TEST_F(ListDragCheckRun, CopiesArePulledOutOfTheScrolledList) {
  Play("ListDragCheck", "list_drag_check.input", 290, {64, 280});
  const Texture2D pull = Picture(64), end = Picture(280);
  // Mid-pull: the copy of cell 3 over the list's right edge (drawn above it), the highlight
  // around cell 3 (below the cell, inside its slot), the list scrolled (cell 2 blue at 640).
  EXPECT_TRUE(Near(Pixel(pull, 600, 440), content::kListDragCellColor));
  const Color32 glow = Pixel(pull, 460, 355);
  EXPECT_GT(glow.r, 150);
  EXPECT_GT(glow.g, 130);
  EXPECT_LT(glow.b, 100);
  EXPECT_TRUE(Near(Pixel(pull, 420, 640), content::kListDragReportColor));
  EXPECT_TRUE(Near(Pixel(pull, 420, 240), content::kListDragCellColor));
  // The end: the reporting copy where it was let go, the other copy gone from its release point.
  EXPECT_TRUE(Near(Pixel(end, 1000, 640), content::kListDragReportColor));
  EXPECT_FALSE(Near(Pixel(end, 1000, 240), content::kListDragCellColor));
  EXPECT_FALSE(Near(Pixel(end, 1360, 540), content::kListDragCellColor));
  EXPECT_EQ(log.Count("ListDragCheck: basket 1"), 1);
  EXPECT_EQ(log.Count("ListDragCheck: basket 2"), 0);
  EXPECT_EQ(log.Count("todo: changeItem"), 1);
  EXPECT_EQ(log.Count("左右"), 3);
  EXPECT_EQ(log.Count("上下"), 1);
  EXPECT_EQ(log.Count("ListDragCheck: drag start Copy2(Clone)"), 1);
  EXPECT_EQ(log.Count("ListDragCheck: drag end Copy2(Clone)"), 1);
}

}  // namespace
