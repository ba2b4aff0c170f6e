// The lock game (levels/small_games/unlock_game.h) in its check scene
// (content/checks/levels/small_games/unlock_check.h): the tap window around the notch in both
// directions, the overshoot, the restart after a failure, the three taps that unlock, and the
// target choice under a seeded random source.
#include "content/checks/levels/small_games/unlock_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/scenes.h"
#include "levels/small_games/unlock_game.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/controls/slider.h"
#include "presentation/effects/progress_bars.h"
#include "presentation/views/view_item_display.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"

namespace content {
namespace {

using namespace platform;
using game::UnlockGame;
using test_support::SoundCount;

class UnlockTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    RegisterScenes(world());
    world().scenes().LoadScene("UnlockCheck");
    StepFrames(2);  // its start plays the game
    game = FindObjectOfType<UnlockGame>();
    game->finEvent.AddListener([this] { ++finished; });
    Advance(1.05);
    ASSERT_TRUE(game->isPlaying);
  }
  // The notch at `notch`, the marker at `marker`, turning as `clockwise`.
  void Place(float notch, float marker, bool clockwise) {
    game->target->SetLocalEulerAngles({0, 0, notch});
    game->moveItem->SetLocalEulerAngles({0, 0, marker});
    game->lastAngleZ = marker;
    game->isClockwise = clockwise;
  }
  void Tap() {
    finger.Press({300, 300});
    finger.Release();
  }
  static float Bar() { return game::ProgressBar::Instance()->slider->value(); }

  UnlockGame* game = nullptr;
  test_support::Pointer finger;
  int finished = 0;
};

TEST_F(UnlockTest, ATapCountsFromTenDegreesBeforeTheNotchToFivePastIt) {
  struct Row {
    const char* name;
    bool clockwise;
    float offset;  // degrees past the notch in the turning direction (negative: before it)
    bool scores;
  };
  const Row rows[] = {
      {"clockwise 9 before", true, -9, true},
      {"clockwise 4 past", true, 4, true},
      {"clockwise 11 before", true, -11, false},
      {"counter-clockwise 9 before", false, -9, true},
      {"counter-clockwise 4 past", false, 4, true},
      {"counter-clockwise 11 before", false, -11, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const float marker = 180 + (row.clockwise ? -row.offset : row.offset);
    Place(180, marker, row.clockwise);
    const int fails = log.Count("Fail"), errors = SoundCount(log, "错误音");
    Tap();
    if (row.scores) {
      EXPECT_EQ(game->score, 1);
      EXPECT_TRUE(game->isPlaying);
      EXPECT_NE(game->isClockwise, row.clockwise);  // reversed for the next target
    } else {
      EXPECT_FALSE(game->isPlaying);
      EXPECT_EQ(log.Count("Fail") - fails, 1);
      EXPECT_EQ(SoundCount(log, "错误音") - errors, 1);
      Advance(2.6);  // playing again
      ASSERT_TRUE(game->isPlaying);
    }
    game->score = 0;
  }
}

TEST_F(UnlockTest, RunningFivePastTheNotchFailsWithoutATap) {
  for (const bool clockwise : {true, false}) {
    SCOPED_TRACE(clockwise);
    Place(180, 180, clockwise);
    Advance(0.08);  // 4 degrees at 50 a second
    EXPECT_TRUE(game->isPlaying);
    Advance(0.06);
    EXPECT_FALSE(game->isPlaying);
    EXPECT_EQ(game->isClockwise, !clockwise);
    Advance(2.6);
  }
}

TEST_F(UnlockTest, AFailureRestartsTheLockFromZeroTheOtherWay) {
  Place(180, 185, true);
  Tap();  // a good one
  ASSERT_EQ(game->score, 1);
  Advance(0.6);
  EXPECT_NEAR(Bar(), 1 / 3.0f, 1e-4);
  const bool turning = game->isClockwise;
  game->Click();  // far from the new notch
  ASSERT_FALSE(game->isPlaying);
  EXPECT_EQ(game->isClockwise, !turning);
  Advance(1.45);
  EXPECT_FALSE(game->isPlaying);
  Advance(0.1);  // Play again at 1.5 s, playing 1 s later
  EXPECT_FALSE(game->isPlaying);
  Advance(0.9);
  EXPECT_FALSE(game->isPlaying);
  Advance(0.1);
  EXPECT_TRUE(game->isPlaying);
  EXPECT_EQ(game->score, 0);
  EXPECT_EQ(game->isClockwise, !turning);
  Advance(0.6);
  EXPECT_EQ(Bar(), 0);
}

TEST_F(UnlockTest, ThreeGoodTapsUnlockAndLeaveTheBarFull) {
  for (int tap = 0; tap < 3; ++tap) {
    Place(90, 92, game->isClockwise);
    Tap();
    EXPECT_EQ(game->score, tap + 1);
  }
  EXPECT_FALSE(game->isPlaying);
  EXPECT_EQ(SoundCount(log, "小成功"), 1);  // at once
  EXPECT_EQ(finished, 0);
  Advance(1.45);
  EXPECT_EQ(finished, 0);
  Advance(0.1);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(log.Count(kUnlockDone), 1);
  EXPECT_FALSE(game->GetComponent<game::ViewItemDisplay>()->isShowing());
  EXPECT_NEAR(Bar(), 1, 1e-4);
  EXPECT_TRUE(game::ProgressBar::Instance()->isShowing);
}

// A point's new target (after a good tap): a random angle less than a quarter turn ahead of the
// running angle, or behind it, is replaced by half a turn on; compared unwrapped.
TEST_F(UnlockTest, TheNewTargetDependsOnTheRunningAngleUnwrapped) {
  struct Row {
    const char* name;
    float running;
    int replaced;  // how many of the seeds must give half a turn on: -1 some, else all or none
  };
  const Row rows[] = {
      {"at 0", 0, -1}, {"past 360 counter-clockwise", 400, 16}, {"below -90", -100, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    int replaced = 0;
    for (std::uint32_t seed = 1; seed <= 16; ++seed) {
      RandomSource probe(seed);
      const float r = probe.Range(0.0f, 360.0f);
      const float expected = r - row.running < 90 ? row.running + 180 : r;
      replaced += r - row.running < 90;
      world().random().Seed(seed);
      game->score = 0;
      game->lastAngleZ = row.running;
      game->AddScore();
      const float want = expected - 360 * std::floor(expected / 360);
      EXPECT_NEAR(game->target->localEulerAngles().z, want, 1e-3) << seed;
    }
    if (row.replaced >= 0) {
      EXPECT_EQ(replaced, row.replaced);
    } else {
      EXPECT_TRUE(replaced > 0 && replaced < 16);  // both choices seen
    }
  }
}

}  // namespace
}  // namespace content
