// The coin counters: what a refresh writes, floats and plays, and when, with and without the
// coin shower; gains that overlap; a purchase inside a gain's second; the second currency; texts
// that hold no number; counters that vanish mid-way.
#include "progression/coins/coin_counters.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "content/kits/presentation/rewards.h"
#include "content/scenes.h"
#include "platform/audio/recorder.h"
#include "platform/core/clock.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/graphics/text.h"
#include "presentation/effects/coin_animation.h"
#include "presentation/effects/word_effects.h"
#include "progression/state/total_game_manager.h"
#include "tests/support/platform/media_fakes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace {
using namespace platform;
using game::GoldCoinDisplay;
using game::GoldCoinDisplay2;
using game::TotalGameManager;
namespace ui = test_support::ui;

// Runs the coin counters frame by frame in a small built scene and compares their texts, words and
// sounds with expected values and times. MakeCounter adds a counter and its text, one stepped
// frame lets the quiet first refresh pass, and Mark then sets time zero. A change of the amount
// follows, and Run steps frames while NoteWords collects new words. Sounds come from the fake
// audio's records, shower plays from log lines. The order matters: times are measured from t0, and
// an amount changed before the first frame is written without effects.
constexpr double kSlack = 2.5 * test_support::kFrame;  // a due call runs in the frame after

struct Word {
  std::string text;
  double time;  // from the refresh
};

class CoinCounterTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    content::RegisterScenes(world());  // the word templates
    Build([&] {
      tgm = Make("State")->AddComponent<TotalGameManager>();
      canvas = ui::ScreenCanvas();
      words = content::rewards::BuildWordManager(canvas);
      return 0;
    });
  }

  // A counter showing `shown` (its text on an object of its own); with `coins` a shower whose
  // template is missing, so that every Play logs one line and makes nothing.
  template <class Counter>
  Counter* MakeCounter(const std::string& shown, bool coins = false) {
    return Build([&] {
      // `text` follows the newest counter, so a test with two counters must keep the earlier
      // pointer itself.
      text = ui::Text("Count", canvas, shown);
      auto* counter = Make("Counter", canvas->gameObject())->AddComponent<Counter>();
      counter->valueTxt = text;
      // `coins` has an effect for GoldCoinDisplay only; for the second counter this branch is
      // discarded at compile time.
      if constexpr (std::is_same_v<Counter, GoldCoinDisplay>)
        if (coins)
          counter->coinAnimation =
              counter->gameObject()->template AddComponent<game::CoinAnimation>();
      return counter;
    });
  }

  // A counter with a shower, showing 1000 coins: 100 more, and half a second of its gain's
  // second gone.
  GoldCoinDisplay* HalfASecondIntoAGain() {
    // Amount and text agree at 1000 before the first frame, so the only change on the clock is
    // GoldAdd's. It refreshes the counter by itself, and a test's next step comes at about 0.5 s.
    tgm->goldCoin = 1000;
    auto* counter = MakeCounter<GoldCoinDisplay>("1000", true);
    StepFrames(1);
    Mark();
    tgm->GoldAdd(100);
    Run(0.5);
    return counter;
  }
  // Marks the start of what a test measures: words and sounds count from here.
  void Mark() {
    // Does not reset shownWords, seen or the log; table tests clear what they need between rows.
    t0 = Time::time();
    fakes.audio->Clear();
  }
  // Runs frames for `seconds`, noting every word as it appears.
  void Run(double seconds) {
    // The clock is checked before each frame, so a run ends on the first frame at or past `end`,
    // and successive runs can drift slightly late.
    const double end = Time::time() + seconds;
    while (Time::time() < end) {
      StepFrames(1);
      NoteWords();
    }
  }
  // A word is stamped when first noticed, so tests that expect one at time 0 call this straight
  // after the refresh, before a frame passes.
  void NoteWords() {
    for (Transform* child : words->transform()->children()) {
      // insert reports false for an id already noted, which keeps a word that stays up for many
      // frames from being counted again.
      if (!child->gameObject()->alive() || !seen.insert(child->gameObject()->instanceId()).second)
        continue;
      if (auto* t = child->gameObject()->GetComponentInChildren<Text>(true))
        shownWords.push_back({t->text(), Time::time() - t0});
    }
  }
  std::vector<std::string> WordTexts() const {
    std::vector<std::string> out;
    for (const Word& w : shownWords) out.push_back(w.text);
    return out;
  }
  // When the coin sound was asked to play (its delay included), from the mark.
  std::vector<double> CoinSounds() const {
    // A delayed sound is requested early, so the delay is added: one asked for at 0 with a delay
    // of 0.6 counts as 0.6, even if the counter is gone by then.
    std::vector<double> out;
    for (const AudioRecord& r : fakes.audio->Of(AudioRecord::Kind::Request))
      if (r.name == GoldCoinDisplay::kCoinSound) out.push_back(r.time + r.delay - t0);
    return out;
  }
  int ShowerPlays() const { return log.Count("no coin template"); }

  test_support::MediaFakes fakes;
  TotalGameManager* tgm = nullptr;
  Canvas* canvas = nullptr;
  game::WordFlowEffectManager* words = nullptr;
  Text* text = nullptr;
  double t0 = 0;
  // Kept across the rows of a table test, so a word still floating from an earlier row is not
  // taken for a new one.
  std::set<std::uint64_t> seen;
  std::vector<Word> shownWords;
};

void ExpectTimes(const std::vector<double>& got, const std::vector<double>& want,
                 const std::string& what) {
  // Leaves only this helper when the counts differ, which keeps the loop from indexing past
  // `want`.
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_GE(got[i], want[i] - 1e-6) << what << " #" << i;
    EXPECT_LE(got[i], want[i] + kSlack) << what << " #" << i;
  }
}

TEST_F(CoinCounterTest, BeforeItsFirstFrameTheCounterShowsTheAmountQuietly) {
  tgm->goldCoin = 1500;
  // From 0 to 1500 is a gain that would bring the shower later on; the first refresh must write it
  // without one.
  MakeCounter<GoldCoinDisplay>("0", true);
  Mark();
  Run(1.2);
  EXPECT_EQ(text->text(), "1500");
  EXPECT_TRUE(shownWords.empty());
  EXPECT_TRUE(CoinSounds().empty());
  EXPECT_EQ(ShowerPlays(), 0);
}

TEST_F(CoinCounterTest, RefreshTable) {
  // at0 must hold right after the refresh and still at 0.9 s, at1 by 1.2 s; they differ only for
  // an animated gain with a shower. wordTime is not read when `words` is empty.
  struct Row {
    bool coins, anim;
    int change;
    std::string at0, at1;
    std::vector<std::string> words;
    double wordTime;
    std::vector<double> sounds;
    int plays;
  };
  const std::vector<Row> rows = {
      {true, true, 100, "1000", "1100", {"+100"}, 1.0, {0, 0.6, 0.8, 1.0}, 1},
      {true, true, -100, "900", "900", {"-100"}, 0, {}, 0},
      {true, true, 0, "1000", "1000", {}, 0, {}, 0},
      {true, false, 100, "1100", "1100", {}, 0, {}, 0},
      {true, false, -100, "900", "900", {}, 0, {}, 0},
      {true, false, 0, "1000", "1000", {}, 0, {}, 0},
      {false, true, 100, "1100", "1100", {"+100"}, 0, {}, 0},
      {false, true, -100, "900", "900", {"-100"}, 0, {}, 0},
      {false, true, 0, "1000", "1000", {}, 0, {}, 0},
      {false, false, 100, "1100", "1100", {}, 0, {}, 0},
      {false, false, -100, "900", "900", {}, 0, {}, 0},
      {false, false, 0, "1000", "1000", {}, 0, {}, 0},
  };
  for (const Row& row : rows) {
    const std::string what = std::string(row.coins ? "shower" : "plain") +
                             (row.anim ? " anim " : " still ") + std::to_string(row.change);
    tgm->goldCoin = 1000;
    auto* counter = MakeCounter<GoldCoinDisplay>("1000", row.coins);
    StepFrames(1);  // its own first refresh: nothing to change
    log.Clear();
    Mark();
    // Set directly, since GoldAdd would refresh the counter itself and UpdateValue must be the
    // only trigger.
    tgm->goldCoin = 1000 + row.change;
    counter->UpdateValue(row.anim);
    NoteWords();
    EXPECT_EQ(text->text(), row.at0) << what;
    Run(0.9);
    EXPECT_EQ(text->text(), row.at0) << what << " at 0.9 s";
    Run(0.3);
    EXPECT_EQ(text->text(), row.at1) << what;
    EXPECT_EQ(WordTexts(), row.words) << what;
    if (!row.words.empty()) ExpectTimes({shownWords[0].time}, {row.wordTime}, what + " word");
    ExpectTimes(CoinSounds(), row.sounds, what + " sounds");
    EXPECT_EQ(ShowerPlays(), row.plays) << what;
    Destroy(counter->gameObject());
    Destroy(text->gameObject());
    shownWords.clear();
  }
}

TEST_F(CoinCounterTest, TwoGainsWithinASecondEachLandWithTheirOwnWord) {
  HalfASecondIntoAGain();
  // The second change is measured from the text, not from the pending 1100: 1250 - 1000 = 250.
  // Each gain keeps its own second, so the words come at 1.0 and at 0.5 + 1.0 = 1.5.
  tgm->GoldAdd(150);  // 1250; the text still reads 1000
  EXPECT_EQ(text->text(), "1000");
  Run(0.4);
  EXPECT_EQ(text->text(), "1000");
  Run(1.3);
  ASSERT_EQ(WordTexts(), (std::vector<std::string>{"+100", "+250"}));
  ExpectTimes({shownWords[0].time, shownWords[1].time}, {1.0, 1.5}, "words");
  EXPECT_EQ(text->text(), "1250");
  EXPECT_EQ(ShowerPlays(), 2);
}

TEST_F(CoinCounterTest, APurchaseWithinTheGainsSecondIsNotUndoneOnScreen) {
  HalfASecondIntoAGain();
  // 1100 - 300 = 800 is a loss of 200 against the shown 1000 and is written at once. When the gain
  // lands at 1.0 its word still floats, but the text must not go to 1100.
  tgm->GoldReduce(300);  // 800, measured from the 1000 still shown
  NoteWords();
  EXPECT_EQ(text->text(), "800");
  Run(0.8);
  ASSERT_EQ(WordTexts(), (std::vector<std::string>{"-200", "+100"}));
  ExpectTimes({shownWords[0].time, shownWords[1].time}, {0.5, 1.0}, "words");
  EXPECT_EQ(text->text(), "800");
}

TEST_F(CoinCounterTest, TheWordRefreshNeverUsesTheShower) {
  struct Row {
    int change;
    std::vector<std::string> words;
    int sounds;
  };
  for (const Row& row : std::vector<Row>{{100, {"+100"}, 1}, {-100, {"-100"}, 0}, {0, {}, 0}}) {
    tgm->goldCoin = 1000;
    auto* counter = MakeCounter<GoldCoinDisplay>("1000", true);
    StepFrames(1);
    log.Clear();
    Mark();
    tgm->goldCoin += row.change;
    counter->UpdateValueWithWord();
    NoteWords();
    EXPECT_EQ(text->text(), std::to_string(tgm->goldCoin)) << row.change;  // at once
    Run(1.2);
    EXPECT_EQ(WordTexts(), row.words) << row.change;
    if (!row.words.empty()) ExpectTimes({shownWords[0].time}, {0}, "word");
    // A gain expects one sound at time 0; a count of 0 makes an empty list, which passes only if
    // nothing played.
    ExpectTimes(CoinSounds(), std::vector<double>(row.sounds, 0.0), "sounds");
    EXPECT_EQ(ShowerPlays(), 0);
    Destroy(counter->gameObject());
    shownWords.clear();
  }
}

TEST_F(CoinCounterTest, TheSecondCounterAlwaysWritesAndFloatsOnlyWithAnim) {
  struct Row {
    int change;
    bool anim;
    std::vector<std::string> words;
  };
  // -40 from 30 gives -10, so the amount is written below zero too.
  const std::vector<Row> rows = {
      {40, true, {"+40"}}, {-40, true, {"-40"}}, {40, false, {}}, {-40, false, {}}, {0, true, {}}};
  for (const Row& row : rows) {
    tgm->goldCoin2 = 30;
    auto* counter = MakeCounter<GoldCoinDisplay2>("30");
    StepFrames(1);
    Mark();
    tgm->goldCoin2 = 30 + row.change;
    counter->UpdateValue(row.anim);
    NoteWords();
    EXPECT_EQ(text->text(), std::to_string(30 + row.change));
    Run(1.2);
    EXPECT_EQ(WordTexts(), row.words) << row.change << " " << row.anim;
    EXPECT_TRUE(CoinSounds().empty());
    Destroy(counter->gameObject());
    shownWords.clear();
  }
}

TEST_F(CoinCounterTest, ATextWithNoNumberIsLoggedAndGetsTheAmountAtOnce) {
  for (const std::string bad : {"", "abc", "1,000", "12 ", "+5", "99999999999", "0x10"}) {
    tgm->goldCoin = 1200;
    auto* counter = MakeCounter<GoldCoinDisplay>(bad, true);
    log.Clear();
    Mark();
    // Called before any frame, as the counter's own first refresh could otherwise replace the bad
    // text.
    counter->UpdateValue(true);
    EXPECT_EQ(text->text(), "1200") << bad;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is not a whole number")) << bad;
    Run(1.2);
    EXPECT_TRUE(shownWords.empty()) << bad;
    EXPECT_TRUE(CoinSounds().empty()) << bad;
    EXPECT_EQ(ShowerPlays(), 0) << bad;
    Destroy(counter->gameObject());
  }
}

TEST_F(CoinCounterTest, NegativeTextsParseAndChangesAreMeasuredIn64Bits) {
  tgm->goldCoin = -300;
  auto* counter = MakeCounter<GoldCoinDisplay>("-300", true);
  StepFrames(1);
  Mark();
  tgm->goldCoin = 100;
  counter->UpdateValue(true);
  EXPECT_EQ(text->text(), "-300");  // a gain: the number waits for the coins
  Run(1.2);
  EXPECT_EQ(WordTexts(), std::vector<std::string>{"+400"});
  EXPECT_EQ(text->text(), "100");
  EXPECT_FALSE(log.Contains(LogLevel::Error, "whole number"));

  // INT_MAX - INT_MIN is 4294967295, more than an int holds. This counter has no shower, so each
  // word appears within the call and no frames need to run.
  tgm->goldCoin = INT_MIN;
  auto* plain = MakeCounter<GoldCoinDisplay>(std::to_string(INT_MIN));
  StepFrames(1);
  tgm->goldCoin = INT_MAX;
  shownWords.clear();
  Mark();
  plain->UpdateValue(true);
  NoteWords();
  EXPECT_EQ(WordTexts(), std::vector<std::string>{"+4294967295"});
  tgm->goldCoin = INT_MIN;
  plain->UpdateValue(true);
  NoteWords();
  EXPECT_EQ(WordTexts(), (std::vector<std::string>{"+4294967295", "-4294967295"}));
}

TEST_F(CoinCounterTest, ACounterDestroyedWithinItsSecondWritesNothingMore) {
  GoldCoinDisplay* counter = HalfASecondIntoAGain();
  Destroy(counter->gameObject());
  Run(1.0);
  // The text is on its own object and outlives the counter, so it can show that the pending write
  // was dropped.
  EXPECT_EQ(text->text(), "1000");
  EXPECT_TRUE(shownWords.empty());
  // The fourth sound of a full gain, at 1.0, is missing because it is asked for only when the gain
  // lands.
  ExpectTimes(CoinSounds(), {0, 0.6, 0.8}, "sounds");  // the two later ones were asked at once
}

TEST_F(CoinCounterTest, WithoutAGameStateARefreshDoesNothing) {
  Destroy(tgm->gameObject());
  StepFrames(1);
  auto* gold = MakeCounter<GoldCoinDisplay>("7", true);
  Text* goldText = text;
  auto* gems = MakeCounter<GoldCoinDisplay2>("8");
  Run(0.2);
  gold->UpdateValue(true);
  gold->UpdateValueWithWord();
  gems->UpdateValue(true);
  Run(1.2);
  EXPECT_EQ(goldText->text(), "7");
  EXPECT_EQ(text->text(), "8");
  EXPECT_TRUE(shownWords.empty());
}

// Both ends of int parse, and the value one past the top does not. Digits outside ASCII, as in the
// last text, are refused too.
TEST(ParseCounterText, TakesWholeDecimalIntsOnly) {
  EXPECT_EQ(game::ParseCounterText("0"), 0);
  EXPECT_EQ(game::ParseCounterText("-300"), -300);
  EXPECT_EQ(game::ParseCounterText("2147483647"), INT_MAX);
  EXPECT_EQ(game::ParseCounterText("-2147483648"), INT_MIN);
  for (const char* bad : {"", "-", "2147483648", "1.5", " 1", "1 ", "1e3", "١٢"})
    EXPECT_FALSE(game::ParseCounterText(bad).has_value()) << bad;
}

}  // namespace
