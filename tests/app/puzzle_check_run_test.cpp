// The puzzle check scene (content/puzzle_check.h) played by the runner: six taps on the palette
// glide six blocks to the work area's centre, the next button shows and its press stores six
// records under "Puzzle"; opened again, the scene loads the same six pieces in place. The shot
// before the press looks like tests/content/data/puzzle_built.png, the reopened scene like
// puzzle_loaded.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/io/store.h"
#include "tests/app/reference_picture.h"
#include "tests/app/runner_fixture.h"

namespace {

class PuzzleCheckRun : public test_support::RunnerTest {
 protected:
  PuzzleCheckRun() : RunnerTest("puzzle_check") {}
};

TEST_F(PuzzleCheckRun, SixTappedPiecesAreStoredAndLoadedAgain) {
  Play("PuzzleCheck", "puzzle.txt", 240, {190});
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
  Play("PuzzleCheck", "empty.txt", 20, {15});
  EXPECT_EQ(platform::Prefs::GetString("Puzzle"), six) << "loading changes nothing";
  EXPECT_FALSE(log.Contains("Puzzle:")) << "every record loads";
  test_support::ExpectLooksLikeReference(Shot(15), "puzzle_loaded.png");
}

}  // namespace
