// The four-part check (content/checks/levels/kitchen/four_part_check.h) played with its committed
// input script (tests/data/scripts/four_parts.input): fed frame by frame as the runner feeds it
// (each part shows in turn, alone, and the sequence finishes once), and played by the runner for
// the picture of the victory view after the fourth part.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/input_script.h"
#include "content/checks/levels/kitchen/four_part_check.h"
#include "content/scenes.h"
#include "levels/kitchen/four_part_game.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/image/texture.h"
#include "tests/support/platform/scene_run_test.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;
namespace fs = std::filesystem;
using content::four_parts::kFinished;

constexpr int kFrames = 1500;
constexpr int kBeforeShot = 1300, kVictoryShot = 1470;

class FourPartScript : public test_support::SceneRunTest {};

TEST_F(FourPartScript, ThePartsShowInTurnAloneAndTheSequenceFinishesOnce) {
  auto loaded =
      app::InputScript::Load(fs::path(TESTS_SOURCE_DIR) / "data/scripts/four_parts.input");
  ASSERT_TRUE(loaded) << loaded.error();
  content::RegisterScenes(world());
  world().scenes().LoadScene("FourPartCheck");
  Ref<game::UniversalGameManager> manager;
  int shownFrom[4] = {-1, -1, -1, -1};
  int finishedAt = -1;
  for (int frame = 1; frame <= kFrames; ++frame) {
    loaded->Feed(frame);
    StepFrames(1);
    if (!manager) {
      manager = FindObjectOfType<game::UniversalGameManager>();
      continue;  // its set-up comes in the next frame
    }
    const game::MiniGameRef* parts[] = {&manager->part1Ctrl, &manager->part2Ctrl,
                                        &manager->part3Ctrl, &manager->part4Ctrl};
    int active = 0;
    for (int i = 0; i < 4; ++i)
      if (parts[i]->get()->gameObject()->activeSelf()) {
        ++active;
        if (shownFrom[i] < 0) shownFrom[i] = frame;
      }
    EXPECT_LE(active, 1) << "frame " << frame;
    if (finishedAt < 0 && log.Count(kFinished) > 0) finishedAt = frame;
  }
  for (int i = 1; i < 4; ++i) EXPECT_GT(shownFrom[i], shownFrom[i - 1]) << "part " << i + 1;
  EXPECT_GT(finishedAt, shownFrom[3]);
  EXPECT_LT(finishedAt, kVictoryShot);
  EXPECT_EQ(log.Count(kFinished), 1);
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

class FourPartRun : public test_support::RunnerTest {
 protected:
  FourPartRun() : RunnerTest("four-parts") { shotsOnly = true; }
};

TEST_F(FourPartRun, TheVictoryViewShowsAfterTheFourthPart) {
  Play("FourPartCheck", "four_parts.input", kVictoryShot + 1, {kBeforeShot, kVictoryShot});
  // The victory card's title, above the fruit: the background before, the card after.
  const auto at = [this](int frame) { return Picture(frame).GetPixel32(960, 800); };
  EXPECT_TRUE(test_support::Near(at(kBeforeShot), content::four_parts::kBackColour));
  EXPECT_FALSE(test_support::Near(at(kVictoryShot), content::four_parts::kBackColour));
}

}  // namespace
