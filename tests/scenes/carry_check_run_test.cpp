// The runner plays the carry check (content/checks/interaction/carry/carry_check.h) with its
// committed input script (tests/data/scripts/carry_check.input), headless on a 1920 x 1080 screen:
// three fruits carried into the basket in one press, then two boxes moved from the shelf to the
// crate.
#include <gtest/gtest.h>

#include "platform/image/texture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;

class CarryCheckRun : public test_support::RunnerTest {
 protected:
  CarryCheckRun() : RunnerTest("carry-check") {}
  static bool Red(Color32 c) { return c.r > 200 && c.g < 110 && c.b < 100; }
  static bool Yellow(Color32 c) { return c.r > 220 && c.g > 160 && c.g < 215 && c.b < 90; }
  static bool Green(Color32 c) { return c.r < 130 && c.g > 170 && c.b < 110; }
  static bool Fruit(Color32 c) { return Red(c) || Yellow(c) || Green(c); }
  // The basket's brown over the dark backdrop, fully or partly faded in.
  static bool Basket(Color32 c) { return c.r > 70 && c.r > c.b + 12; }
  static bool Box(Color32 c) { return test_support::Near(c, {77, 140, 242, 255}); }
};

TEST_F(CarryCheckRun, FruitGoesIntoTheBasketAndTwoBoxesFromTheShelfIntoTheCrate) {
  Play("CarryCheck", "carry_check.input", 330, {96, 320});
  EXPECT_EQ(log.Count("PickUp"), 3);
  EXPECT_EQ(log.Count("PickDown"), 0);
  EXPECT_EQ(log.Count("Step2"), 5);  // three deliveries, two put-downs
  EXPECT_EQ(log.Count("play sound:doudou"), 3);

  // Mid-carry: the yellow fruit in the hand on its way down to the basket (at about (360, 590)),
  // the basket fading in under it (its show queued behind the hide at the last entry); the green
  // fruit waits on the shelf row.
  const Texture2D carrying = Picture(96);
  EXPECT_GT(Count(carrying, 300, 530, 420, 650, Yellow), 2000);
  EXPECT_GT(Count(carrying, 290, 200, 510, 380, Basket), 10000);
  EXPECT_GT(Count(carrying, 500, 700, 580, 780, Green), 2000);
  EXPECT_EQ(Count(carrying, 100, 700, 180, 780, Red), 0);  // the first one is swallowed

  // At the end: no fruit left anywhere on the left; the crate shows two of four slots, the shelf
  // four of eight (half: two of four slots). Read below the guide's arrow, which points at the
  // shelf again.
  const Texture2D done = Picture(320);
  EXPECT_EQ(Count(done, 0, 100, 960, 900, Fruit), 0);
  const int crateSlots[] = {1537, 1632, 1727, 1822};
  const int shelfSlots[] = {1077, 1172, 1267, 1362};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Box(done.GetPixel32(crateSlots[i], 770)), i < 2);
    EXPECT_EQ(Box(done.GetPixel32(shelfSlots[i], 770)), i < 2);
  }
}

}  // namespace
