// The runner plays the player's way into the hub with its committed input script
// (tests/data/scripts/map.input), headless on a 1920 x 1080 screen with a fresh data folder:
// "Start", its start button, the hub after its greeting, then "Lv+" (a test button, shown with the
// runner's --test-buttons) and the key R reload the hub, which draws the wanted cars 1 and then 0.
// Without the option the hub shows no test button and the same tap changes nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "platform/base/log.h"
#include "platform/image/texture.h"
#include "tests/support/scenes/drawn_texts.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;

class MapRun : public test_support::RunnerTest {
 protected:
  MapRun() : RunnerTest("map-hub") { shotsOnly = true; }
  // The index of the first log line holding `part`, or -1.
  int LineOf(const std::string& part) const {
    const auto records = log.Records();
    for (std::size_t i = 0; i < records.size(); ++i)
      if (records[i].text.find(part) != std::string::npos) return static_cast<int>(i);
    return -1;
  }
};

bool Near(Color32 c, Color32 want) {
  return std::abs(c.r - want.r) < 20 && std::abs(c.g - want.g) < 20 && std::abs(c.b - want.b) < 20;
}

// Pixels from the bottom left: the demand box's car picture, the job button (off its label).
constexpr int kCarX = 440, kCarY = 940, kJobX = 1540, kJobY = 110;

TEST_F(MapRun, FromStartTheHubGreetsThenLevelUpAndKeyRDrawCarsOneAndZero) {
  testButtons = true;
  Play("Start", "map.input", 2580, {1080, 2530});
  EXPECT_EQ(log.Count("StartSceneTemplate: to scene \"Map\""), 1);
  EXPECT_EQ(log.Count("lastCarIndex:"), 2);  // the first visit, before any job, draws none
  const int first = LineOf("lastCarIndex:0,addIndex:1,carIndex_need:1");
  const int second = LineOf("lastCarIndex:1,addIndex:1,carIndex_need:0");
  EXPECT_GE(first, 0);
  EXPECT_GT(second, first);
  EXPECT_TRUE(log.Contains("ran 2580 frames of scene 'Map'"));

  const Texture2D hub = Picture(1080);
  ASSERT_EQ(hub.width(), 1920);
  ASSERT_EQ(hub.height(), 1080);
  // The first visit draws no car: the first scene's game state wants car 0.
  EXPECT_TRUE(Near(hub.GetPixel32(kCarX, kCarY), {217, 64, 51, 255})) << "car 0 wanted";
  EXPECT_TRUE(Near(hub.GetPixel32(kJobX, kJobY), {102, 217, 102, 255})) << "the job button";
  const Texture2D reloaded = Picture(2530);
  ASSERT_EQ(reloaded.width(), 1920);
  ASSERT_EQ(reloaded.height(), 1080);
  EXPECT_TRUE(Near(reloaded.GetPixel32(kCarX, kCarY), {217, 64, 51, 255})) << "car 0 wanted";
}

// A player's hub: "Lv+" and "Lv-" are not drawn, and a tap where "Lv+" would be levels nothing
// up: the hub reloads only at the key R, and before any job it draws no car.
TEST_F(MapRun, APlayersHubHasNoLevelButtons) {
  std::set<std::string> texts;
  afterFrame = [&](long long frame) {
    if (frame == 1080) texts = test_support::DrawnTexts();
  };
  Play("Start", "map.input", 1900, {});
  EXPECT_TRUE(texts.contains("Go to work"));  // the hub, greeted
  EXPECT_FALSE(texts.contains("Lv+"));
  EXPECT_FALSE(texts.contains("Lv-"));
  EXPECT_EQ(log.Count("lastCarIndex:"), 0);
  EXPECT_EQ(log.Count("ran 1900 frames of scene 'Map'"), 1);
}

// With the developer option both are drawn.
TEST_F(MapRun, TheDeveloperOptionShowsTheLevelButtons) {
  testButtons = true;
  std::set<std::string> texts;
  afterFrame = [&](long long frame) {
    if (frame == 1080) texts = test_support::DrawnTexts();
  };
  Play("Start", "map.input", 1080, {});
  EXPECT_TRUE(texts.contains("Lv+"));
  EXPECT_TRUE(texts.contains("Lv-"));
}

}  // namespace
