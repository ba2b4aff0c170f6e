// The runner plays the way into the hub's decoration shop with its committed input script
// (tests/data/scripts/decor.input), headless on a 1920 x 1080 screen with a fresh data folder:
// "Start", the hub, the decoration mode, the floor's coin choice "diban_1" bought through the
// dialog and then selected. The settings file holds the unlock, the choice and the coins left.
#include <gtest/gtest.h>

#include <string>

#include "platform/image/texture.h"
#include "platform/io/sqlite_store.h"
#include "platform/io/store.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;

class DecorRun : public test_support::RunnerTest {
 protected:
  DecorRun() : RunnerTest("decor") { shotsOnly = true; }
};

TEST_F(DecorRun, AFloorBoughtAndSelectedIsStoredAndShown) {
  const auto file = root / "settings.db";
  Prefs::Use(SqliteStore::Open(file));
  Play("Start", "decor.input", 1480, {1430});
  Prefs::Use(nullptr);  // the run ends; a new one reads the file
  Prefs::Use(SqliteStore::Open(file));
  EXPECT_NE(Prefs::GetString("dressUpSaveKey").find("diban_1buy,"), std::string::npos);
  EXPECT_EQ(Prefs::GetString("MapBGDisplayCtrl_diban"), "diban_1");
  EXPECT_EQ(Prefs::GetInt("goldCoin"), 1700);

  // A dark tile of the second floor's purple checkerboard (content/resources/art/map/floor_1.svg),
  // not the first floor's grey concrete.
  const Texture2D picture = Picture(1430);
  ASSERT_EQ(picture.width(), 1920);
  EXPECT_TRUE(test_support::Near(picture.GetPixel32(120, 100), {126, 101, 139, 255}));
}

}  // namespace
