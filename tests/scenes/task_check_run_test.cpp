// The runner plays the task check (content/checks/host/rewards/task_check.h) with its committed
// input script (tests/data/scripts/cards.input), headless on a 1920 x 1080 screen: the panel opens,
// the chest deals, the middle card turns and its reward is taken; the reward and the new tasks are
// stored.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "content/checks/host/rewards/task_check.h"
#include "content/kits/progression/ren_wu_kit.h"
#include "platform/io/store.h"
#include "progression/state/total_game_manager.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;
using game::TotalGameManager;
using test_support::Near;

class TaskCheckRun : public test_support::RunnerTest {
 protected:
  TaskCheckRun() : RunnerTest("task-check") { shotsOnly = true; }
};

TEST_F(TaskCheckRun, APickedCardIsTakenAndStoredWithThreeNewTasks) {
  Play("TaskCheck", "cards.input", 600, {220, 360});
  // Either the coins or one showcase key, never both.
  const bool coins = Prefs::GetInt("goldCoin", 0) == 2500;
  int keys = 0;
  const std::string stored = Prefs::GetString("dressUpSaveKey");
  for (std::string_view key : content::tasks::kCardItemKeys)
    keys += stored.find(std::string(key) + ",") != std::string::npos;
  EXPECT_EQ(coins + keys, 1) << Prefs::GetInt("goldCoin", 0) << " " << stored;
  if (!coins) {
    EXPECT_EQ(Prefs::GetInt("goldCoin", 0), 2000);
  }
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Prefs::GetString(TotalGameManager::TaskKey(i)).empty());

  const Texture2D dealt = Picture(220), flipped = Picture(360);
  ASSERT_EQ(dealt.width(), 1920);
  // The cards' blue backs at the left and right, the middle card's cream face after the turn.
  const Color32 back{64, 102, 217, 255}, face{255, 247, 224, 255};
  for (int x : {480, 960, 1440}) EXPECT_TRUE(Near(dealt.GetPixel32(x, 500), back)) << x;
  EXPECT_TRUE(Near(flipped.GetPixel32(1070, 740), face));
  EXPECT_FALSE(Near(flipped.GetPixel32(480, 500), back));  // the others are gone
}

}  // namespace
