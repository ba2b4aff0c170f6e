// The runner plays the lock check (content/checks/dressup/lock_check.h) with its committed input
// script (tests/data/scripts/lock_check.input), headless on a 1920 x 1080 screen and on a settings
// file: the first hat's lock paid, the wrench's tag paid, the tyre's tag refused for its level.
#include <gtest/gtest.h>

#include "content/checks/dressup/lock_check.h"
#include "platform/io/sqlite_store.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;
using test_support::Near;

class LockCheckRun : public test_support::RunnerTest {
 protected:
  LockCheckRun() : RunnerTest("lock-check") {}
  // Screen pixels of a canvas point.
  static int X(Vector2 at) { return static_cast<int>(960 + at.x); }
  static int Y(Vector2 at) { return static_cast<int>(540 + at.y); }
};

TEST_F(LockCheckRun, TheStoreKeepsTheKeyTheFlagAndTheBalanceAndTheLevelLockRefuses) {
  const auto file = root / "data" / "settings.db";
  Prefs::Use(SqliteStore::Open(file));
  Play("LockCheck", "lock_check.input", 260, {20, 240});
  EXPECT_EQ(log.Count("GoldCoinLockBtn: bought Hat|Hat_1 for 100 coins"), 1);
  EXPECT_EQ(log.Count("DragItemJiaGeCtrl: bought Wrench for 300 coins"), 1);
  EXPECT_EQ(log.Count("DragItemJiaGeCtrl: Tyre waits for level 3"), 1);
  Prefs::Use(nullptr);  // the run ends; a new one reads the file
  Prefs::Use(SqliteStore::Open(file));
  EXPECT_EQ(Prefs::GetString("dressUpSaveKey"), "Hat|Hat_1,");
  EXPECT_EQ(Prefs::GetInt("Wrench"), 1);
  EXPECT_FALSE(Prefs::HasKey("Tyre"));
  EXPECT_EQ(Prefs::GetInt("goldCoin"), 1600);

  using namespace content::locks;
  const Texture2D locked = Picture(20), paid = Picture(240);
  ASSERT_EQ(locked.width(), 1920);
  const Color32 padlock{255, 217, 77, 255}, mark{60, 200, 80, 255};
  // The padlock sits 50 units left of each lock's centre.
  EXPECT_TRUE(Near(locked.GetPixel32(X(kHat1At) - 50, Y(kHat1At)), padlock));
  EXPECT_FALSE(Near(paid.GetPixel32(X(kHat1At) - 50, Y(kHat1At)), padlock));
  EXPECT_TRUE(Near(paid.GetPixel32(X(kHat2At) - 50, Y(kHat2At)), padlock));
  // The wrench's mark, 70 units up and right of its centre, shows once bought.
  EXPECT_FALSE(Near(locked.GetPixel32(X(kWrenchAt) + 70, Y(kWrenchAt) + 70), mark));
  EXPECT_TRUE(Near(paid.GetPixel32(X(kWrenchAt) + 70, Y(kWrenchAt) + 70), mark));
  EXPECT_FALSE(Near(paid.GetPixel32(X(kTyreAt) + 70, Y(kTyreAt) + 70), mark));
}

}  // namespace
