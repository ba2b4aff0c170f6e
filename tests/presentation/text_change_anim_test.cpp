// The number roll: its steps from what the text shows, the decimal form, a roll replacing a
// running one, and game time.
#include "presentation/effects/text_change_anim.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/graphics/text.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace game {
namespace {

using namespace platform;
namespace ui = test_support::ui;

using test_support::kFrame200;

class TextChangeAnimTest : public test_support::WorldTest {
 protected:
  // Nothing here sets `valueTxt`, so the tests rely on the component finding the text on its own
  // object. `shown` is what the roll starts from.
  TextChangeAnim* Roller(const std::string& shown) {
    return Build([&] {
      Text* text = ui::Text("Score", ui::ScreenCanvas(), shown);
      return text->gameObject()->AddComponent<TextChangeAnim>();
    });
  }
  // Every text shown, with the game time it was first shown at, until `seconds` have passed.
  std::vector<std::pair<std::string, double>> Shown(TextChangeAnim* roll, double seconds) {
    std::vector<std::pair<std::string, double>> shown;
    // Only changes are noted, so a step that writes the same text again leaves no entry. A roll
    // from 100 to 100 therefore gives a single "100".
    auto note = [&] {
      const std::string& now = roll->valueTxt->text();
      if (shown.empty() || shown.back().first != now)
        shown.emplace_back(now, world().clock().time());
    };
    // The first note is taken before any frame, so it catches what `SetScoreWithAnim` wrote within
    // the call.
    note();
    const double end = world().clock().time() + seconds;
    while (world().clock().time() < end) {
      StepFrames(1, kFrame200);
      note();
    }
    return shown;
  }
  static std::vector<std::string> Texts(const std::vector<std::pair<std::string, double>>& s) {
    std::vector<std::string> texts;
    for (const auto& [text, at] : s) texts.push_back(text);
    return texts;
  }
};

TEST_F(TextChangeAnimTest, WholeNumbersRollInSteps) {
  struct Case {
    std::string shown;
    int value;
    int changeCount;
    std::vector<std::string> texts;
  };
  std::vector<std::string> byFive;
  for (int v = 0; v <= 100; v += 5) byFive.push_back(std::to_string(v));
  // Text that is no number counts as 0, and spaces around a number are ignored. From 0 to -10 in 4
  // steps the values are -2.5, -5, -7.5 and -10, shown as -3, -5, -8 and -10. With 0 steps the
  // value appears at once.
  const std::vector<Case> cases = {
      {"abc", 100, 20, byFive},
      {"100", 100, 20, {"100"}},
      {" 40 ", 0, 4, {"40", "30", "20", "10", "0"}},
      {"0", -10, 4, {"0", "-3", "-5", "-8", "-10"}},  // floor, not truncation
      {"7", 3, 0, {"3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown + " -> " + std::to_string(c.value));
    TextChangeAnim* roll = Roller(c.shown);
    roll->SetScoreWithAnim(c.value, 1, c.changeCount);
    // The roll takes 1 s, and the extra 0.3 s leaves room for steps that each come up to a frame
    // late.
    EXPECT_EQ(Texts(Shown(roll, 1.3)), c.texts);
  }
}

TEST_F(TextChangeAnimTest, StepsComeEveryShareOfTheTime) {
  TextChangeAnim* roll = Roller("abc");
  roll->SetScoreWithAnim(100);
  const auto shown = Shown(roll, 1.3);
  // The defaults are 20 steps in 1 s, so there are 20 changes 0.05 s apart plus the starting "0".
  ASSERT_EQ(shown.size(), 21u);
  EXPECT_NEAR(shown[0].second, 0, 1e-9);
  // Each step waits 0.05 s from the frame it is shown in, so it may come up to a frame late.
  for (std::size_t i = 1; i < shown.size(); ++i) {
    EXPECT_GE(shown[i].second - shown[i - 1].second, 0.05 - 1e-6);
    EXPECT_LE(shown[i].second - shown[i - 1].second, 0.05 + kFrame200 + 1e-6);
  }
}

TEST_F(TextChangeAnimTest, DecimalsShowTwoPlacesThenThePlainValue) {
  TextChangeAnim* roll = Roller("0");
  roll->SetScoreWithAnim(2.5f, 1, 2);
  EXPECT_EQ(Texts(Shown(roll, 1.3)), (std::vector<std::string>{"0.00", "1.25", "2.5"}));
  // The float literal picks the decimal roll, as a plain 100 would roll whole numbers. It starts
  // from the "2.5" on show, rewritten as "2.50", and its single step is also the last, so it shows
  // the plain "100".
  roll->SetScoreWithAnim(100.0f, 1, 1);
  EXPECT_EQ(Texts(Shown(roll, 1.3)), (std::vector<std::string>{"2.50", "100"}));
}

TEST_F(TextChangeAnimTest, ANewRollReplacesTheRunningOne) {
  TextChangeAnim* roll = Roller("0");
  roll->SetScoreWithAnim(100);
  // No frame passes between the two calls. Were the first roll still alive, it would go on writing
  // its own steps towards 100.
  roll->SetScoreWithAnim(50);
  Advance(2, kFrame200);
  EXPECT_EQ(roll->valueTxt->text(), "50");
}

TEST_F(TextChangeAnimTest, TheRollCountsGameTime) {
  TextChangeAnim* roll = Roller("0");
  SetTimeScale(0.5);
  roll->SetScoreWithAnim(100);
  Advance(1.85, kFrame200);  // real seconds: 0.925 s of game time
  EXPECT_NE(roll->valueTxt->text(), "100");
  // That makes 2.25 real seconds, or 1.125 s of game time, enough for the 1 s roll and its late
  // steps.
  Advance(0.4, kFrame200);
  EXPECT_EQ(roll->valueTxt->text(), "100");
}

TEST_F(TextChangeAnimTest, Parsing) {
  EXPECT_EQ(TextChangeAnim::ParseInt("-12"), -12);
  EXPECT_EQ(TextChangeAnim::ParseInt("+3"), 3);
  // The whole text has to be a number, so a valid start is not enough. A value beyond the range of
  // int gives no result rather than a clipped one.
  EXPECT_FALSE(TextChangeAnim::ParseInt("12abc"));
  EXPECT_FALSE(TextChangeAnim::ParseInt(""));
  EXPECT_FALSE(TextChangeAnim::ParseInt("99999999999"));
  EXPECT_EQ(TextChangeAnim::ParseFloat("1.5"), 1.5f);
  EXPECT_FALSE(TextChangeAnim::ParseFloat("nan"));
  EXPECT_EQ(TextChangeAnim::Fixed2(-0.5f), "-0.50");
  // 0.1f is not exactly 0.1, and the plain form must not show the stray digits behind it.
  EXPECT_EQ(TextChangeAnim::Plain(0.1f), "0.1");
}

}  // namespace
}  // namespace game
