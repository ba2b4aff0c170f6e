// The words a player reads on the main road (tests/data/scripts/main_road.input, as in
// main_road_run_test.cpp): at each of its screenshot frames, every text the frame draws is one of
// the game's own texts (its buttons, counts, level badges and what the scenes tell the player),
// never a caption that only names the shape it stands on ("Car 0", "Rack 1", "Customer"...):
// the pictures say what things are.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/ui/graphics/draw_order.h"
#include "platform/ui/graphics/text.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {

using namespace platform;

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
    "Lv+",
    "Lv-",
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

// "Lv 2", "250", "/40", "x3", "+20", "80%": counts, scores and level badges.
bool IsCount(std::string_view text) {
  if (text.starts_with("Lv ")) text.remove_prefix(3);
  const bool digits = std::any_of(text.begin(), text.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
  });
  return digits && std::all_of(text.begin(), text.end(), [](char c) {
           return std::isdigit(static_cast<unsigned char>(c)) || c == '/' || c == '+' || c == 'x' ||
                  c == '%' || c == ' ' || c == '.' || c == ',';
         });
}

// The texts a frame draws (seen at all: a faded-out view's are not).
std::set<std::string> DrawnTexts() {
  std::set<std::string> texts;
  for (const DrawItem& item : CollectDrawList().items) {
    const auto* text = dynamic_cast<const Text*>(item.graphic);
    if (text && item.alpha >= 0.05f && !text->text().empty()) texts.insert(text->text());
  }
  return texts;
}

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
