// The runner plays the shop check (content/checks/progression/shop_check.h) with its committed
// input script (tests/data/scripts/shop.input), headless on a 1920 x 1080 screen: "Buy" opens the
// dialog, its confirm pays 500 of the 2000 coins.
#include <gtest/gtest.h>

#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;
using test_support::Near;

class ShopCheckRun : public test_support::RunnerTest {
 protected:
  ShopCheckRun() : RunnerTest("shop-check") {}
};

TEST_F(ShopCheckRun, BuyOpensTheDialogAndItsConfirmPays) {
  Play("ShopCheck", "shop.input", 210, {90, 200});
  EXPECT_EQ(log.Count("ShopCheck: bought the hat, balance 1500"), 1);
  EXPECT_EQ(log.Count("play sound:收银机"), 1);
  const Texture2D open = Picture(90), paid = Picture(200);
  ASSERT_EQ(open.width(), 1920);
  // a blank corner of the dialog's yellow band, over the background between two locks
  const Color32 panel{255, 210, 63, 255};
  EXPECT_TRUE(Near(open.GetPixel32(630, 760), panel));
  EXPECT_FALSE(Near(paid.GetPixel32(630, 760), panel));
}

}  // namespace
