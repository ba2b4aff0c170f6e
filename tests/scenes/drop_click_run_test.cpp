// The drop-click check (content/checks/levels/small_games/drop_click_check.h) with its two
// committed input scripts (tests/data/scripts/drop_click.input wins, drop_click_lose.input taps
// only the teaching ball): fed frame by frame as the runner feeds them (the result and the clock
// after each), and played by the runner headless (the hand on the first ball while teaching, "won"
// and "lost" on screen).
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "app/input_script.h"
#include "content/checks/levels/small_games/drop_click_check.h"
#include "content/scenes.h"
#include "levels/small_games/drop_click_game.h"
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

constexpr int kWinFrames = 900, kLoseFrames = 1000;

class DropClickScript : public test_support::SceneRunTest {
 protected:
  // Plays the scene with `script` for `frames` frames; the result text afterwards.
  std::string Play(const std::string& script, int frames) {
    auto loaded = app::InputScript::Load(fs::path(TESTS_SOURCE_DIR) / "data/scripts" / script);
    EXPECT_TRUE(loaded) << loaded.error();
    if (!loaded) return {};
    world().random().Seed(12345);  // the runner's world keeps the default seed: the same balls
    content::RegisterScenes(world());
    world().scenes().LoadScene("DropClickCheck");
    for (int frame = 1; frame <= frames; ++frame) {
      loaded->Feed(frame);
      StepFrames(1);
      if (frame == 180) teachingScale = Time::timeScale();
    }
    return GameObject::Find("Canvas/Result")->GetComponent<Text>()->text();
  }
  float teachingScale = 0;
};

TEST_F(DropClickScript, TheTapsWinAndTheClockIsBackToOne) {
  EXPECT_EQ(Play("drop_click.input", kWinFrames), "won");
  EXPECT_NEAR(teachingScale, game::DropClickGame::kTeachingTimeScale, 1e-9);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(game::DropClickGame::Instance()->score, 12);
}

TEST_F(DropClickScript, NoTapsAfterTheTeachingLoseAndTheClockIsBackToOne) {
  EXPECT_EQ(Play("drop_click_lose.input", kLoseFrames), "lost");
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(game::DropClickGame::Instance()->failSocre, 8);
}

class DropClickRun : public test_support::RunnerTest {
 protected:
  DropClickRun() : RunnerTest("drop-click") { shotsOnly = true; }
  // Pixels in a box (screen pixels, (0, 0) at the bottom left) passing `test`.
  template <class Test>
  static int Count(const Texture2D& p, int x0, int y0, int x1, int y1, Test test) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += test(p.GetPixel32(x, y));
    return n;
  }
  static bool Hand(Color32 c) {
    return c.r > 240 && c.g > 200 && c.g < 230 && c.b > 160 && c.b < 200;
  }
  static bool White(Color32 c) { return c.r > 230 && c.g > 230 && c.b > 230; }
};

TEST_F(DropClickRun, TheHandTeachesAndTheTapsWin) {
  Play("DropClickCheck", "drop_click.input", kWinFrames, {180, 890});
  const Texture2D teaching = Picture(180), won = Picture(890);
  ASSERT_EQ(teaching.width(), 1920);
  // The hand lies over the lower right of the first ball (460, 437).
  EXPECT_GT(Count(teaching, 440, 320, 560, 440, Hand), 1500);
  EXPECT_EQ(Count(won, 440, 320, 560, 440, Hand), 0);
  // "won" in large white letters in the middle.
  EXPECT_GT(Count(won, 760, 480, 1160, 600, White), 2000);
  EXPECT_EQ(Count(teaching, 760, 480, 1160, 600, White), 0);
  EXPECT_EQ(log.Count(content::kDropClickWon), 1);
  EXPECT_EQ(log.Count("play sound:碰娃娃"), 0);
}

TEST_F(DropClickRun, NoTapsAfterTheTeachingLose) {
  Play("DropClickCheck", "drop_click_lose.input", kLoseFrames, {990});
  EXPECT_GT(Count(Picture(990), 760, 480, 1160, 600, White), 2000);
  EXPECT_EQ(log.Count(content::kDropClickLost), 1);
  EXPECT_EQ(log.Count("Fail"), 1);
}

}  // namespace
