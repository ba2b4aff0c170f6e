// The puzzle check scene (content/checks/interaction/controls/puzzle_check.h) played by the runner:
// six taps on the palette glide six blocks to the work area's centre, the next button shows and its
// press stores six records under "Puzzle"; opened again, the scene loads the same six pieces in
// place. The shot before the press (the arm's hint over the last block, fading) looks like
// tests/data/reference/puzzle_built.png, the reopened scene like puzzle_loaded.png.
//
// The arm script: a block pulled out of the palette and dropped on the start area, turned and
// scaled in the arm (tests/data/reference/puzzle_arm_held.png) and put down; one plank dropped on
// empty space, one on the trash can (puzzle_arm_end.png: only the turned block is left).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/io/store.h"
#include "tests/support/scenes/reference_picture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {

class PuzzleCheckRun : public test_support::RunnerTest {
 protected:
  PuzzleCheckRun() : RunnerTest("puzzle_check") { shotsOnly = true; }
};

TEST_F(PuzzleCheckRun, SixTappedPiecesAreStoredAndLoadedAgain) {
  Play("PuzzleCheck", "puzzle.input", 240, {190});
  const std::string stored = platform::Prefs::GetString("Puzzle");
  EXPECT_EQ(std::count(stored.begin(), stored.end(), '|'), 6) << stored;
  const std::string record =
      R"({"key":"Block","position":{"x":0,"y":0,"z":0},"angle":{"x":0,"y":0,"z":0},)"
      R"("scale":{"x":1,"y":1,"z":1}}|)";
  std::string six;
  for (int i = 0; i < 6; ++i) six += record;
  EXPECT_EQ(stored, six);
  EXPECT_EQ(log.Count("play sound:小升级"), 6);
  EXPECT_EQ(log.Count("play sound:笑声"), 1);
  test_support::ExpectLooksLikeReference(Shot(190), "puzzle_built.png");

  log.Clear();
  Play("PuzzleCheck", "empty.input", 20, {15});
  EXPECT_EQ(platform::Prefs::GetString("Puzzle"), six) << "loading changes nothing";
  EXPECT_FALSE(log.Contains("Puzzle:")) << "every record loads";
  test_support::ExpectLooksLikeReference(Shot(15), "puzzle_loaded.png");
}

TEST_F(PuzzleCheckRun, TheArmTurnsAndScalesABlockAndPlanksGo) {
  Play("PuzzleCheck", "puzzle_arm.input", 360, {140, 350});
  EXPECT_EQ(log.Count("play sound:doudou"), 3) << "two turns and one scale step";
  EXPECT_EQ(log.Count("play sound:小升级"), 3) << "three pulls";
  EXPECT_EQ(log.Count("play sound:daojuchuxian"), 2) << "both planks thrown away";
  EXPECT_TRUE(log.Contains("Open")) << "the last plank reaches the can";
  EXPECT_FALSE(log.Contains("no piece held"));
  test_support::ExpectLooksLikeReference(Shot(140), "puzzle_arm_held.png");
  test_support::ExpectLooksLikeReference(Shot(350), "puzzle_arm_end.png");
}

}  // namespace
