// The runner plays the carry finish check (content/checks/interaction/carry/carry_finish_check.h)
// with its committed input script (tests/data/scripts/carry_finish_check.input), headless on a 1920
// x 1080 screen: the hand carries four boxes from the shelves into the crates in one press, and the
// set-up finishes once both crates are full.
#include <gtest/gtest.h>

#include "content/checks/interaction/carry/carry_finish_check.h"
#include "platform/image/texture.h"
#include "tests/support/scenes/reference_run.h"

namespace {
using namespace platform;
using namespace content::carry_finish_check;

class CarryFinishCheckRun : public test_support::ReferenceRunTest {
 protected:
  CarryFinishCheckRun() : ReferenceRunTest("carry-finish-check") {}
  static bool BoxBlue(Color32 c) { return c.r < 110 && c.g > 110 && c.g < 170 && c.b > 210; }
  static bool DoneGreen(Color32 c) { return c.r > 100 && c.r < 160 && c.g > 230 && c.b < 160; }
  // Box pixels in the store at canvas `at`.
  int Boxes(const Texture2D& shot, Vector2 at) const {
    const int x = 960 + int(at.x), y = 540 + int(at.y);
    return Count(shot, x - 110, y - 50, x + 110, y + 50, BoxBlue);
  }
};

TEST_F(CarryFinishCheckRun, FourBoxesFillBothCratesAndTheSetUpFinishesOnce) {
  Play("CarryFinishCheck", "carry_finish_check.input", 300, {290});
  EXPECT_EQ(log.Count("CarryFinishCheck: done"), 1);
  EXPECT_EQ(log.Count("play sound:小成功"), 1);

  const Texture2D shot = Picture(290);
  for (Vector2 crate : kCrates) EXPECT_GT(Boxes(shot, crate), 6000);  // two full slots each
  for (Vector2 shelf : kShelves) EXPECT_LT(Boxes(shot, shelf), 200);  // emptied
  EXPECT_GT(Count(shot, 860, 900, 1060, 980, DoneGreen), 300);        // "Done"
  ExpectLikeReference(290, "carry_finish_check.png");
}

}  // namespace
