// The words a player reads on the main road (tests/data/scripts/main_road.input, as in
// main_road_run_test.cpp): at each of its screenshot frames, every text the frame draws is one of
// the game's own texts (its buttons, counts, level badges and what the scenes tell the player),
// never a caption that only names the shape it stands on ("Car 0", "Rack 1", "Customer"...):
// the pictures say what things are.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "tests/support/scenes/drawn_texts.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {

using test_support::DrawnTexts;
using test_support::IsCount;

// The main road's screenshot frames: the hub, the loader's fade and page, "Lv1", "Lv2", "Lv3"
// fitted, the payout, the till, the victory and the hub again.
constexpr int kFrames[] = {990, 1030, 1195, 1385, 3000, 7950, 8450, 9690, 10950, 11450};

// The game's own texts that these frames show.
const std::set<std::string, std::less<>> kGameTexts = {
    // the hub
    "Go to work",
    "Collection",
    "Decorate",
    "Tasks",
    "More",
    "Tap",
    "Thanks!",
    // the loader
    "加载中 Loading...",
    // "Lv1": the cards' buttons and the level a locked car waits for
    "Next",
    "Choose",
    "Hire",
    "Level 1",
    "Level 2",
    "Level 3",
    // "Lv3": the slots' menu buttons, "Clear" and the end button
    "Paint",
    "Tyres",
    "Sign",
    "Fender",
    "Shutter",
    "Curtain",
    "Drink",
    "Ice",
    "Grill",
    "Nuts",
    "Sauce",
    "Clear",
    "Finish",
    // the delivery and the till: their buttons and titles
    "Deliver",
    "Till",
    "Map",
    // the payout's rows and the victory
    "Payout",
    "Base",
    "Stars %",
    "Coins",
    "Collect",
    "Well done!",
    "Home",
    "Again",
};

class MainRoadTexts : public test_support::RunnerTest {
 protected:
  MainRoadTexts() : RunnerTest("main-road-texts") { shotsOnly = true; }
};

TEST_F(MainRoadTexts, EveryTextDrawnIsTheGamesOwnNeverAShapesName) {
  std::map<long long, std::set<std::string>> seen;
  afterFrame = [&](long long frame) {
    if (std::find(std::begin(kFrames), std::end(kFrames), frame) != std::end(kFrames))
      seen[frame] = DrawnTexts();
  };
  Play("Start", "main_road.input", kFrames[std::size(kFrames) - 1], {});
  ASSERT_EQ(seen.size(), std::size(kFrames));
  // The hub's words are among them: the look is not blind.
  EXPECT_TRUE(seen[kFrames[0]].contains("Go to work"));
  for (const auto& [frame, texts] : seen)
    for (const std::string& text : texts)
      EXPECT_TRUE(kGameTexts.contains(text) || IsCount(text))
          << "frame " << frame << " draws \"" << text << "\": not one of the game's texts";
}

}  // namespace
