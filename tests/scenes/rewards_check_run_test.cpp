// The runner plays the rewards check (content/checks/progression/rewards_check.h) with its
// committed input script (tests/data/scripts/rewards_check.input), headless on a 1920 x 1080 screen
// and on a settings file: the test button finishes level 0's two achievements, the top one is
// claimed, then the report card plays and the day's sign-in is claimed.
#include <gtest/gtest.h>

#include "platform/io/sqlite_store.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;
using test_support::Near;

class RewardsCheckRun : public test_support::RunnerTest {
 protected:
  RewardsCheckRun() : RunnerTest("rewards-check") { shotsOnly = true; }
};

TEST_F(RewardsCheckRun, TheTopAchievementIsClaimedAndStoredWithItsCoins) {
  const auto file = root / "data" / "settings.db";
  Prefs::Use(SqliteStore::Open(file));
  Play("RewardsCheck", "rewards_check.input", 1400, {480, 640, 1330},
       WallClock::Parse("2025-03-01T20:00:00"));
  Prefs::Use(nullptr);  // the run ends; a new one reads the file
  Prefs::Use(SqliteStore::Open(file));
  EXPECT_FLOAT_EQ(Prefs::GetFloat("LevelFinish_0"), 3);
  EXPECT_EQ(Prefs::GetInt("ChengJiuFinish_0"), 1);
  EXPECT_EQ(Prefs::GetInt("ChengJiuFinish_1"), 1);
  EXPECT_FALSE(Prefs::HasKey("ChengJiuFinish_2"));
  EXPECT_EQ(Prefs::GetInt("ChengJiuDisplay_0", -1), 0);
  EXPECT_EQ(Prefs::GetInt("ChengJiuDisplay_1"), 1);  // the top entry, claimed
  EXPECT_EQ(Prefs::GetInt("goldCoin"), 2700);        // 200 for the achievement, 500 for the sign-in
  // The sign-in claimed 15 s of frames into the run, on the clock the run started.
  EXPECT_EQ(Prefs::GetString("lastClickDateTime"), "2025-03-01T20:00:15");
  EXPECT_EQ(Prefs::GetInt("currentClickTime"), 1);
  EXPECT_EQ(Prefs::GetInt("currentDays", -1), 0);

  const Texture2D panel = Picture(480), claimed = Picture(640);
  ASSERT_EQ(panel.width(), 1920);
  const Color32 claim{77, 199, 97, 255}, card{250, 242, 219, 255};
  EXPECT_TRUE(Near(panel.GetPixel32(1330, 720), claim));  // the top entry's claim button
  EXPECT_TRUE(Near(claimed.GetPixel32(1330, 720), card));
  EXPECT_TRUE(Near(claimed.GetPixel32(1330, 616), claim));  // the second keeps its own

  // The report card played: the player's green row on top, the old top row at the bottom.
  const Texture2D played = Picture(1330);
  EXPECT_TRUE(Near(played.GetPixel32(440, 712), claim));
  EXPECT_TRUE(Near(played.GetPixel32(440, 402), card));
}

}  // namespace
