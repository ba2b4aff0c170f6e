// The runner plays the repeated-drag check (content/kits/interaction/repeat_drag_kit.h) with its
// committed input script (tests/data/scripts/repeat_drag_check.input), headless on a 1920 x 1080
// screen: each sponge in turn rubs the stain above it, the arrow points at the last sponge, and the
// part finishes and hides its sponge panel.
#include <gtest/gtest.h>

#include <cstdlib>

#include "content/checks/interaction/steps/repeat_drag_check.h"
#include "platform/image/texture.h"
#include "tests/support/scenes/reference_run.h"

namespace {
using namespace platform;
using namespace content::repeat_drag_check;

class RepeatDragCheckRun : public test_support::ReferenceRunTest {
 protected:
  RepeatDragCheckRun() : ReferenceRunTest("repeat-drag-check") {}
  static bool Like(Color32 c, Color32 want) {
    return std::abs(c.r - want.r) < 20 && std::abs(c.g - want.g) < 20 &&
           std::abs(c.b - want.b) < 20;
  }
  int Stain(const Texture2D& shot, int i, Color colour) const {
    const int x = 960 + int(kStains[i].x), y = 540 + int(kStains[i].y);
    return Count(shot, x - 50, y - 50, x + 50, y + 50,
                 [&](Color32 c) { return Like(c, Color32::From(colour)); });
  }
  static bool SpongeYellow(Color32 c) { return c.r > 230 && c.g > 200 && c.g < 235 && c.b < 110; }
};

TEST_F(RepeatDragCheckRun, EachSpongeCleansItsStainInTurnAndThePartHides) {
  Play("RepeatDragCheck", "repeat_drag_check.input", 420, {130, 400});
  EXPECT_EQ(log.Count("FinishCheck"), 3);
  EXPECT_EQ(log.Count("RepeatDragCheck: done"), 1);
  EXPECT_EQ(log.Count("play sound:小成功"), 1);

  // After the second stain: two clean, one dirty.
  const Texture2D second = Picture(130);
  EXPECT_GT(Stain(second, 0, kClean), 8000);
  EXPECT_GT(Stain(second, 1, kClean), 8000);
  EXPECT_GT(Stain(second, 2, kDirty), 8000);
  ExpectLikeReference(130, "repeat_drag_check_second.png");

  // 4 s after the third: all clean, the sponges gone with their panel.
  const Texture2D end = Picture(400);
  for (int i = 0; i < 3; ++i) EXPECT_GT(Stain(end, i, kClean), 8000) << i;
  EXPECT_EQ(Count(end, 0, 0, 1920, 400, SpongeYellow), 0);
  ExpectLikeReference(400, "repeat_drag_check_end.png");
}

}  // namespace
