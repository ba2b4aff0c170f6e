// The report card's scripts on a card of six rows 100 units apart: the running count, the rows
// trading places, the celebration and its one finish.
#include "progression/rewards/report_card.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/text.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace {
using namespace platform;
using game::ChengJiDanCtrl;
namespace ui = test_support::ui;

using test_support::kFrame64;

class ReportCardTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    card = Build([&] {
      Canvas* canvas = ui::ScreenCanvas();
      RectTransform* root = ui::Rect("Card", canvas, {0, 0}, {600, 700});
      auto* c = root->gameObject()->AddComponent<ChengJiDanCtrl>();
      for (int i = 0; i < 6; ++i) {
        RectTransform* row = ui::Rect("Row" + std::to_string(i), root, {0, RowY(i)}, {500, 90});
        c->items.push_back(row);
        c->Rankings.push_back(ui::Text("Rank", row, std::to_string(i + 1)));
      }
      c->scoreTxt = ui::Text("Score", root, "");
      c->liZiArray.push_back(Make("Sparkle", root->gameObject())->AddComponent<ParticleSystem>());
      return c;
    });
    card->finEvent.AddListener([this] { ++finishes; });
    Frames(1);
  }
  static float RowY(int place) { return 250.0f - 100 * place; }
  void Frames(int n) { StepFrames(n, kFrame64); }
  void Run(double seconds) { Advance(seconds, kFrame64); }
  // The place (0 the top) row `i` stands at.
  int PlaceOf(int i) const {
    return static_cast<int>(std::lround((250 - card->items[i]->localPosition().y) / 100));
  }
  std::string Shown() const { return card->scoreTxt->text(); }
  bool Sparkling() const { return card->liZiArray[0]->gameObject()->activeSelf(); }

  ChengJiDanCtrl* card = nullptr;
  int finishes = 0;
};

TEST_F(ReportCardTest, BeforeItsFirstFrameTheCardShowsItsScoreAndNoParticles) {
  EXPECT_EQ(Shown(), "1000");
  EXPECT_EQ(card->scoreNew, 1000);
  EXPECT_FALSE(Sparkling());
}

TEST_F(ReportCardTest, PlayTakesThePlayersRowToTheTop) {
  card->Play();
  Run(0.75);
  EXPECT_NEAR(card->score, 1050, 1);
  Run(0.76);  // 1.51 s: the first count has landed and the second begun from it
  EXPECT_NEAR(card->score, 1101, 2);
  struct Check {
    double at;
    int place, score;  // the count 0.1 s before each target lands
    const char* rank;
  };
  // After each swap settles: the player's place, the count, the rank text it carries.
  const std::vector<Check> checks{{2.9, 4, 1240, "5"},
                                  {4.4, 3, 1483, "4"},
                                  {5.9, 2, 1640, "3"},
                                  {7.4, 1, 1837, "2"},
                                  {8.5, 0, 1850, "1"}};
  double now = 1.51;
  for (const Check& c : checks) {
    SCOPED_TRACE(c.at);
    Run(c.at - now);
    now = c.at;
    EXPECT_EQ(PlaceOf(5), c.place);
    EXPECT_NEAR(card->score, c.score, 2);
    EXPECT_EQ(Shown(), std::to_string(card->score));
    EXPECT_EQ(card->Rankings[5]->text(), c.rank);
  }
  EXPECT_EQ(PlaceOf(0), 1);  // the old top is second
  EXPECT_TRUE(Sparkling());  // from 8 s
  EXPECT_TRUE(card->liZiArray[0]->isPlaying());
  Run(1.4);  // 9.9 s
  EXPECT_EQ(finishes, 0);
  Run(0.2);
  EXPECT_EQ(finishes, 1);
  EXPECT_FALSE(card->liZiArray[0]->isPlaying());
  Run(3);
  EXPECT_EQ(finishes, 1);
}

TEST_F(ReportCardTest, Play2StopsAtThirdPlace) {
  card->Play2();
  Run(6);
  EXPECT_EQ(PlaceOf(5), 2);
  EXPECT_EQ(PlaceOf(2), 3);
  EXPECT_EQ(card->score, 1500);
  EXPECT_TRUE(Sparkling());
  Run(0.9);
  EXPECT_EQ(finishes, 0);
  Run(0.2);
  EXPECT_EQ(finishes, 1);
}

TEST_F(ReportCardTest, TestCountsOverTwoSecondsThenSwaps) {
  card->Test();
  Run(1);
  EXPECT_NEAR(card->score, 1150, 3);  // the count starts a frame after the call
  EXPECT_EQ(PlaceOf(5), 5);
  Run(1.1);
  EXPECT_EQ(card->score, 1300);
  Run(1);
  EXPECT_EQ(PlaceOf(5), 4);
  EXPECT_EQ(PlaceOf(4), 5);
}

TEST_F(ReportCardTest, AReplacedCountStartsFromTheShownScore) {
  card->ScoreChange(2000, 1);
  Run(0.5);
  const int shown = card->score;
  EXPECT_NEAR(shown, 1500, 10);
  card->ScoreChange(1000, 1);  // back down, from where it stands
  EXPECT_EQ(card->scoreStart, shown);
  Run(0.5);
  EXPECT_NEAR(card->score, (shown + 1000) / 2, 10);
  Run(0.6);
  EXPECT_EQ(card->score, 1000);
  card->ScoreChange(1234, 0);  // no time: at once
  Frames(1);
  EXPECT_EQ(card->score, 1234);
}

TEST_F(ReportCardTest, TheCountClicksAtMostEveryTenthOfASecond) {
  card->ScoreChange(2000, 1);
  Run(1.1);
  const int clicks = log.Count("play sound:dianji");
  EXPECT_GE(clicks, 9);
  EXPECT_LE(clicks, 11);
}

TEST_F(ReportCardTest, TheScriptDiesWithTheCard) {
  card->Play();
  Run(1);
  Destroy(card->gameObject());
  Run(10);  // nothing left to run: no error, no finish
  EXPECT_EQ(finishes, 0);
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

}  // namespace
