// The ghost check (content/checks/levels/small_games/ghost_check.h) with its committed input script
// (tests/data/scripts/ghost.input waits for the teaching, swats the first ghost, then three more as
// they drift): fed frame by frame as the runner feeds it (the clock while teaching and at the
// end, the result), and played by the runner headless (the hand and the frozen ghost while
// teaching, "won" on screen at the end).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/input_script.h"
#include "content/checks/levels/small_games/ghost_check.h"
#include "content/scenes.h"
#include "levels/small_games/ghost_game.h"
#include "platform/core/clock.h"
#include "platform/core/world.h"
#include "platform/image/texture.h"
#include "platform/ui/graphics/text.h"
#include "tests/support/platform/scene_run_test.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;
namespace fs = std::filesystem;

constexpr int kFrames = 1000, kTeachingShot = 316, kWonShot = 990;

class GhostScript : public test_support::SceneRunTest {};

TEST_F(GhostScript, TheSwatsWinAndTheClockIsBackToOne) {
  auto loaded = app::InputScript::Load(fs::path(TESTS_SOURCE_DIR) / "data/scripts/ghost.input");
  ASSERT_TRUE(loaded) << loaded.error();
  world().random().Seed(12345);  // the runner's world keeps the default seed: the same ghosts
  content::RegisterScenes(world());
  world().scenes().LoadScene("GhostCheck");
  float teachingScale = 0;
  for (int frame = 1; frame <= kFrames; ++frame) {
    loaded->Feed(frame);
    StepFrames(1);
    if (frame == kTeachingShot) teachingScale = Time::timeScale();
  }
  EXPECT_NEAR(teachingScale, game::GhostGame::kTeachingTimeScale, 1e-9);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(game::GhostGame::Instance()->score, 4);
  EXPECT_EQ(GameObject::Find("Canvas/Result")->GetComponent<Text>()->text(), "won");
  EXPECT_EQ(log.Count(content::kGhostWon), 1);
}

class GhostRun : public test_support::RunnerTest {
 protected:
  GhostRun() : RunnerTest("ghost") { shotsOnly = true; }
};

TEST_F(GhostRun, TheHandTeachesAndTheSwatsWin) {
  Play("GhostCheck", "ghost.input", kFrames, {kTeachingShot, kWonShot});
  const Texture2D teaching = Picture(kTeachingShot), won = Picture(kWonShot);
  ASSERT_EQ(teaching.width(), 1920);
  const auto skin = [](Color32 c) { return test_support::Near(c, {250, 205, 165, 255}); };
  const auto ghost = [](Color32 c) {
    return test_support::Near(c, {245, 245, 250, 255}) ||
           test_support::Near(c, {190, 225, 255, 255});
  };
  const auto white = [](Color32 c) { return c.r > 230 && c.g > 230 && c.b > 230; };
  // The hand on its way from the swatter to the frozen first ghost.
  EXPECT_GT(Count(teaching, 965, 150, 1050, 240, skin), 1500);
  EXPECT_GT(Count(teaching, 910, 410, 1000, 490, ghost), 5000);
  // "won" in large white letters in the middle.
  EXPECT_GT(Count(won, 760, 480, 1160, 600, white), 2000);
  EXPECT_LT(Count(teaching, 760, 480, 1160, 600, white), 500);
}

}  // namespace
