// The runner plays the coin shop (content/game/coin_shop.h) with its committed input script
// (tests/data/scripts/coin_shop.input), headless on a 1920 x 1080 screen and on a settings file:
// open, switch tabs, buy the wide hat for 100 of the 2000 coins.
#include <gtest/gtest.h>

#include "platform/io/sqlite_store.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;
using test_support::Near;

class CoinShopRun : public test_support::RunnerTest {
 protected:
  CoinShopRun() : RunnerTest("coin-shop") {}
};

TEST_F(CoinShopRun, TheBoughtEntryLosesItsPriceAndTheStoreKeepsKeyAndBalance) {
  const auto file = root / "data" / "settings.db";
  Prefs::Use(SqliteStore::Open(file));
  Play("CoinShop", "coin_shop.input", 420, {200, 400});
  EXPECT_EQ(log.Count("ShoppingItem: bought Hat_1 for 100 coins"), 1);
  Prefs::Use(nullptr);  // the run ends; a new one reads the file
  Prefs::Use(SqliteStore::Open(file));
  EXPECT_EQ(Prefs::GetInt("goldCoin"), 1900);
  EXPECT_EQ(Prefs::GetString("dressUpSaveKey"), "Hat_1,");

  const Texture2D list = Picture(200), bought = Picture(400);
  ASSERT_EQ(list.width(), 1920);
  const Color32 buy{77, 199, 97, 255}, card{250, 242, 219, 255};
  EXPECT_TRUE(Near(list.GetPixel32(1000, 500), buy));  // the first entry's buy button
  EXPECT_TRUE(Near(bought.GetPixel32(1000, 500), card));
  EXPECT_TRUE(Near(bought.GetPixel32(1215, 500), buy));  // the second entry keeps its own
}

}  // namespace
