// The runner plays the drag check (content/checks/interaction/drag/drag_check.h) with its committed
// input script (tests/data/scripts/drag_check.input), headless on a 1920 x 1080 screen, as
// `scripts/run.sh --scene DragCheck --input ... --screenshot ...` would: the wrench is dragged
// over the panel onto A, then B, goes home, finishes once and shows its mark.
#include <gtest/gtest.h>

#include "content/checks/interaction/drag/drag_check.h"
#include "platform/image/texture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;

class DragCheckRun : public test_support::RunnerTest {
 protected:
  DragCheckRun() : RunnerTest("drag-check") {}
  // The wrench's steel: a light grey with a touch of blue (the panel is a deep blue, the tray
  // cream).
  static bool Steel(Color32 c) { return c.r > 160 && c.g > 170 && c.b > c.r && c.b - c.r < 40; }
  static bool Green(Color32 c) { return c.g > 160 && c.r < 110 && c.b < 130; }
};

TEST_F(DragCheckRun, TheWrenchIsDraggedAboveThePanelOntoBothTargetsAndFinishes) {
  Play("DragCheck", "drag_check.input", 375, {42, 370});
  const Texture2D mid = Picture(42), end = Picture(370);
  // Mid-drag at (900, 660), over the panel that comes after its tray: its handle is drawn.
  EXPECT_GT(Count(mid, 840, 600, 980, 740, Steel), 2000);
  // Finished: home again in the tray, its mark shown at its top right.
  EXPECT_GT(Count(end, 280, 460, 420, 600, Steel), 2000);
  EXPECT_TRUE(Green(end.GetPixel32(420, 600)));
  EXPECT_EQ(log.Count("play sound:拿物品"), 1);
  EXPECT_EQ(log.Count("count = 0"), 1);
  EXPECT_EQ(log.Count("play sound:小成功"), 1);  // the star flight to the mark
  EXPECT_EQ(log.Count(content::kDragCheckFinished), 1);
}

}  // namespace
