// The runner plays the level map check (content/checks/progression/level_map_check.h) with its
// committed input script (tests/data/scripts/level_map.input), headless on a 1920 x 1080 screen:
// the second level chosen (the player lands on its mark, a star on its button), then the hub "Map"
// loaded; a second run on the same store starts on that mark. The chosen level looks like its
// reference (tests/data/reference/level_map_chosen.png; UPDATE_REFERENCE=1 rewrites it).
#include <gtest/gtest.h>

#include <cstdlib>

#include "content/checks/progression/level_map_check.h"
#include "platform/io/store.h"
#include "tests/support/scenes/reference_picture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;

class LevelMapRun : public test_support::RunnerTest {
 protected:
  LevelMapRun() : RunnerTest("level-map") { shotsOnly = true; }
  // Pixels of the player's face (its skin) within 60 pixels of mark `i`.
  int FaceNear(const Texture2D& picture, int i) const {
    const Vector2 at = content::level_map::kMarks[i];
    const int x = static_cast<int>(960 + at.x), y = static_cast<int>(540 + at.y);
    return Count(picture, x - 60, y - 20, x + 60, y + 100, [](Color32 c) {
      return std::abs(c.r - 245) < 20 && std::abs(c.g - 201) < 20 && std::abs(c.b - 160) < 20;
    });
  }
};

TEST_F(LevelMapRun, TheChosenLevelIsStoredTheHubLoadsAndTheNextVisitStartsThere) {
  Play("LevelMapCheck", "level_map.input", 720, {100, 720});
  EXPECT_EQ(Prefs::GetInt("LastLevel"), 1);
  EXPECT_EQ(Prefs::GetInt("PassedLevel"), 99);
  EXPECT_EQ(log.Count("play sound:进关"), 1);
  const Texture2D chosen = Picture(100);
  EXPECT_GT(FaceNear(chosen, 1), 200);
  EXPECT_EQ(FaceNear(chosen, 0), 0);
  test_support::ExpectLooksLikeReference(Shot(100), "level_map_chosen.png");
  EXPECT_EQ(log.Count("ran 720 frames of scene 'Map'"), 1);  // the hub came

  log.Clear();
  Play("LevelMapCheck", "empty.input", 30, {20});
  const Texture2D again = Picture(20);
  EXPECT_GT(FaceNear(again, 1), 200);
  EXPECT_EQ(FaceNear(again, 0), 0);
}

}  // namespace
