// The runner plays the payout check (content/checks/host/rewards/payout_check.h) with its committed
// input script (tests/data/scripts/payout.input), headless on a 1920 x 1080 screen: the payout
// counts, the collect at frame 200 pays, the level-up runs and the victory view shows; the failure
// view check ("FailViewCheck") shows the failure view, its blue ribbon and its two buttons.
#include <gtest/gtest.h>

#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;
using test_support::Near;

class PayoutCheckRun : public test_support::RunnerTest {
 protected:
  PayoutCheckRun() : RunnerTest("payout-check") { shotsOnly = true; }
};

TEST_F(PayoutCheckRun, CollectPaysThenTheLevelUpAndTheVictoryFollow) {
  Play("PayoutCheck", "payout.input", 430, {100, 260, 420});
  EXPECT_EQ(log.Count("PayoutCheck: paying 1000 at 165 stars"), 1);
  EXPECT_EQ(log.Count("PayoutCheck: paid, 3650 coins, level 0 -> 1"), 1);
  EXPECT_EQ(log.Count("PayoutCheck: victory"), 1);
  const Texture2D count = Picture(100), levelUp = Picture(260), victory = Picture(420);
  ASSERT_EQ(count.width(), 1920);
  // the payout panel's blank lower left corner, the centre badge's rosette, the victory's next
  // button
  const Color32 panel{250, 237, 199, 255}, badge{155, 106, 214, 255}, card{92, 196, 74, 255};
  EXPECT_TRUE(Near(count.GetPixel32(560, 280), panel));
  EXPECT_FALSE(Near(levelUp.GetPixel32(560, 280), panel));
  EXPECT_TRUE(Near(levelUp.GetPixel32(960, 470), badge));
  EXPECT_TRUE(Near(victory.GetPixel32(960, 580), card));
  EXPECT_FALSE(Near(count.GetPixel32(960, 580), card));
}

TEST_F(PayoutCheckRun, TheFailureViewShowsItsOwnRibbonAndBothWaysOn) {
  Play("FailViewCheck", "empty.input", 120, {2, 110});
  EXPECT_EQ(log.Count("play sound:失败"), 1);
  const Texture2D start = Picture(2), shown = Picture(110);
  ASSERT_EQ(shown.width(), 1920);
  // the ribbon's blue left of its title, where the victory's is orange; the two buttons' green
  const Color32 ribbon{63, 143, 224, 255}, button{92, 196, 74, 255};
  EXPECT_FALSE(Near(start.GetPixel32(752, 810), ribbon));
  EXPECT_TRUE(Near(shown.GetPixel32(752, 810), ribbon));
  EXPECT_TRUE(Near(shown.GetPixel32(725, 603), button));
  EXPECT_TRUE(Near(shown.GetPixel32(1010, 603), button));
}

}  // namespace
