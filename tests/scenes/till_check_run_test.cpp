// The till check (content/checks/levels/food_truck/till_check.h) played by the runner on a settings
// file with its committed script (tests/data/scripts/till.input): three customers wait before the
// first tap, six taps as the button shows, the victory view, its next button to "Map"; the coins
// stored.
#include <gtest/gtest.h>

#include "content/checks/levels/food_truck/till_check.h"
#include "content/kits/levels/till_kit.h"
#include "platform/image/texture.h"
#include "platform/io/sqlite_store.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {

using namespace platform;
using test_support::Near;

constexpr int kQueue = 850, kVictory = 2300, kFrames = 2400;
constexpr Color32 kWindow{120, 170, 200, 255};

class TillCheckRun : public test_support::RunnerTest {
 protected:
  TillCheckRun() : RunnerTest("till-check") { shotsOnly = true; }
  static bool Customer(Color32 c) {
    for (const Color32 colour : content::till::kCustomerColours)
      if (Near(c, colour)) return true;
    return false;
  }
};

TEST_F(TillCheckRun, SixServedPayTheirCoinsAndTheVictoryLeadsToTheMap) {
  const auto file = root / "data" / "settings.db";
  Prefs::Use(SqliteStore::Open(file));
  Play("TillCheck", "till.input", kFrames, {kQueue, kVictory});
  EXPECT_EQ(log.Count("play sound:通关"), 1);
  EXPECT_EQ(log.Count("ran " + std::to_string(kFrames) + " frames of scene 'Map'"), 1);
  Prefs::Use(nullptr);  // the run ends; a new one reads the file
  Prefs::Use(SqliteStore::Open(file));
  EXPECT_EQ(Prefs::GetInt("goldCoin"), 2120);

  const Texture2D queue = Picture(kQueue), victory = Picture(kVictory);
  ASSERT_EQ(queue.width(), 1920);
  // A customer's body at each queue place (10 canvas units below its centre).
  for (const Vector2 place : content::till::kCheckLayout.places) {
    const int x = 960 + static_cast<int>(place.x), y = 540 + static_cast<int>(place.y) - 10;
    EXPECT_GT(Count(queue, x - 20, y - 20, x + 20, y + 20, Customer), 1500) << place.x;
    EXPECT_EQ(Count(victory, x - 20, y - 20, x + 20, y + 20, Customer), 0) << place.x;
  }
  // The victory's next button over the truck's window, left of the assistant.
  const auto window = [](Color32 c) { return Near(c, kWindow); };
  EXPECT_GT(Count(queue, 850, 590, 880, 660, window), 1800);
  EXPECT_LT(Count(victory, 850, 590, 880, 660, window), 200);
}

}  // namespace
