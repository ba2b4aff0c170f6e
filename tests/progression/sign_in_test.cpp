// The daily sign-in on a set wall clock: the start table (first start, the next day, a gap, the
// same day, a clock set back), the countdown and its strict interval, the daily limit, the claim
// stored with its coins, and the stored time's two forms.
#include "progression/rewards/sign_in.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/wall_clock.h"
#include "platform/core/world.h"
#include "platform/io/store.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/text.h"
#include "progression/state/total_game_manager.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace {
using namespace platform;
using namespace std::chrono;
using game::QianDaoCtrl;
namespace ui = test_support::ui;

// Stored times in the tests are offsets from this evening hour. Ten minutes back and one hour
// ahead stay on 1 March, while 26 hours back is 28 February at 18:00.
const LocalTime kNow = *WallClock::FromFields(2025, 3, 1, 20, 0, 0);

class SignInTest : public test_support::WorldTest {
 protected:
  // The clock is set before anything is built, so the game state and the panel start at kNow. The
  // 0 returned from the lambda is not used.
  void SetUp() override {
    WallClock::Set(kNow);
    Build([&] {
      game::CreateTotalGameManager();
      canvas = ui::ScreenCanvas();
      return 0;
    });
    tgm = game::TotalGameManager::Instance();
  }
  // The wall clock is set through static calls, so without the reset a test's time would carry
  // over into later tests.
  void TearDown() override {
    WallClock::Reset();
    WorldTest::TearDown();
  }
  // A fresh panel (the scene opened again).
  QianDaoCtrl* Open(float interval = 0, int limit = 10) {
    // Only the panel goes; the game state and the stored keys stay. The new panel therefore has to
    // take up the claim from the store. On a test's first call there is no panel yet.
    if (panel) Destroy(panel->gameObject());
    panel = Build([&] {
      auto* p = ui::Rect("SignIn", canvas)->gameObject()->AddComponent<QianDaoCtrl>();
      p->intervalSeconds = interval;
      p->maxClickTime = limit;
      p->clickBtn = ui::Rect("Claim", p)->gameObject()->AddComponent<Button>();
      p->timeTxt = ui::Text("Time", p, "");
      for (int i = 0; i < 7; ++i)
        p->guangQuanArray.push_back(ui::Rect("Ring" + std::to_string(i), p));
      return p;
    });
    StepFrames(2);
    return panel;
  }
  // Gives the index of the single active ring, or -2 when none or several are active, so a wrong
  // number of rings can't match an expected index.
  int Ring() const {
    int shown = -1, count = 0;
    for (std::size_t i = 0; i < panel->guangQuanArray.size(); ++i)
      if (panel->guangQuanArray[i]->gameObject()->activeSelf())
        shown = static_cast<int>(i), ++count;
    return count == 1 ? shown : -2;
  }
  bool TextShown() const { return panel->timeTxt->gameObject()->activeSelf(); }
  void Later(microseconds by) {
    WallClock::Advance(by);
    StepFrames(1);
  }

  Canvas* canvas = nullptr;
  QianDaoCtrl* panel = nullptr;
  game::TotalGameManager* tgm = nullptr;
};

// Each row writes a last claim time, a day index and a claim count to the store, then opens a
// panel on them. A null text means the countdown must be hidden. In the same-day row 600 of 900 s
// have passed, which leaves 300 s, or "05:00".
TEST_F(SignInTest, TheStartTable) {
  struct Case {
    const char* name;
    std::optional<LocalTime> last;
    int days, count;
    int ring;
    bool open;
    float interval;
    const char* text;
  };
  const std::vector<Case> cases{
      {"first start", std::nullopt, 0, 0, 0, true, 900, nullptr},
      {"next day", kNow - hours(26), 0, 3, 1, true, 0, nullptr},  // configured interval
      {"a gap", kNow - days(3), 4, 3, 0, true, 900, nullptr},
      {"same day", kNow - minutes(10), 0, 1, 0, false, 900, "05:00"},
      {"clock set back", kNow + hours(1), 0, 1, 0, false, 900, "15:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the keys of the row before. The first-start row depends on lastClickDateTime being
    // absent, not empty.
    Prefs::DeleteAll();
    if (c.last) Prefs::SetString("lastClickDateTime", WallClock::Format(*c.last));
    Prefs::SetInt("currentDays", c.days);
    Prefs::SetInt("currentClickTime", c.count);
    Open();
    EXPECT_EQ(Ring(), c.ring);
    EXPECT_EQ(panel->IsCanClick, c.open);
    EXPECT_EQ(panel->clickBtn->interactable(), c.open);
    // Open passes 0 here, so the rows that expect 900 show that the panel replaced the configured
    // interval at its start.
    EXPECT_EQ(panel->intervalSeconds, c.interval);
    EXPECT_EQ(panel->maxClickTime, 10);
    EXPECT_EQ(TextShown(), c.text != nullptr);
    if (c.text) {
      EXPECT_EQ(panel->timeTxt->text(), c.text);  // set back an hour: 4500 s, "15:00" in the hour
    }
  }
}

TEST_F(SignInTest, AClaimCountsDownAndReopensOnlyPastTheInterval) {
  Open();
  // Goes through the button's event, which also proves that the panel hooked its handler to it;
  // the later claims call Click directly.
  panel->clickBtn->onClick.Invoke();
  EXPECT_EQ(tgm->goldCoin, 2500);
  EXPECT_FALSE(panel->IsCanClick);
  // 900 - 55 leaves 845 s, which is 14 minutes and 5 seconds.
  Later(seconds(55));
  EXPECT_EQ(panel->timeTxt->text(), "14:05");
  Later(seconds(845));  // exactly 900 s: still closed
  EXPECT_FALSE(panel->IsCanClick);
  Later(seconds(1));
  EXPECT_TRUE(panel->IsCanClick);
  EXPECT_FALSE(TextShown());
  panel->Click();
  // 300 s after the second claim, 600 of its 900 s are left. The reopened panel must show those,
  // not a fresh 15:00.
  Later(minutes(5));
  Open();  // the scene again: the countdown goes on from the stored claim
  EXPECT_FALSE(panel->IsCanClick);
  EXPECT_EQ(panel->timeTxt->text(), "10:00");
}

TEST_F(SignInTest, AfterTheDaysLastClaimNoCountdownAndNoClaimUntilALaterDay) {
  Open(0, 10);
  // Ten claims 901 s apart take 9010 s, so the clock ends at 22:30:10 on the same day. The
  // interval is over after the last claim too, which leaves the daily limit as the reason the
  // panel stays closed.
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(panel->IsCanClick) << i;
    panel->Click();
    Later(seconds(901));
  }
  EXPECT_FALSE(panel->IsCanClick);
  EXPECT_FALSE(TextShown());
  EXPECT_EQ(tgm->goldCoin, 2000 + 10 * 500);
  Open();  // also after a restart
  EXPECT_FALSE(panel->IsCanClick);
  EXPECT_FALSE(TextShown());
  // Moves to 22:30:10 on 2 March; the new date lifts the limit.
  WallClock::Advance(hours(24));
  Open();
  EXPECT_TRUE(panel->IsCanClick);
}

TEST_F(SignInTest, AClaimIsStoredWithItsCoinsAndItsDay) {
  Open();
  panel->Click();
  // The test never calls Save, so the claim itself must have written the coins along with its time
  // and count.
  EXPECT_EQ(Prefs::GetInt("goldCoin"), 2500);
  EXPECT_EQ(Prefs::GetString("lastClickDateTime"), "2025-03-01T20:00:00");
  EXPECT_EQ(Prefs::GetInt("currentClickTime"), 1);
  Open();
  EXPECT_FALSE(panel->IsCanClick);
  // Three days running: rings 0, 1, 2; then a two-day gap: 0.
  std::vector<int> rings{Ring()};
  // Steps of 25 hours give 2 March at 21:00 and 3 March at 22:00, each on the next calendar day.
  for (int day = 0; day < 2; ++day) {
    WallClock::Advance(hours(25));
    Open();
    panel->Click();
    rings.push_back(Ring());
  }
  // 49 hours lead to 5 March at 23:00. No claim was made on 4 March, so the run of days starts
  // over at ring 0.
  WallClock::Advance(hours(49));
  Open();
  rings.push_back(Ring());
  EXPECT_EQ(rings, (std::vector<int>{0, 1, 2, 0}));
}

TEST_F(SignInTest, WithoutAGameStateAClaimStaysOpenAndStoresNothing) {
  Open();
  // The stepped frame lets the removal finish, so the click finds no game state to pay the coins
  // into. The claim must not be used up then.
  Destroy(tgm->gameObject());
  StepFrames(1);
  panel->Click();
  EXPECT_TRUE(panel->IsCanClick);
  EXPECT_FALSE(Prefs::HasKey("lastClickDateTime"));
  EXPECT_TRUE(log.Contains("no game state"));
}

TEST_F(SignInTest, TheStoredTimeIsReadInBothFormsAndAnythingElseOpensAClaim) {
  EXPECT_EQ(QianDaoCtrl::ParseStored("2025-03-01T19:50:00"), kNow - minutes(10));
  EXPECT_EQ(QianDaoCtrl::ParseStored("03/01/2025 19:50:00"), kNow - minutes(10));
  // The second text has the slash form, but its first field is the month, and 31 is no month. Both
  // texts must log an error and leave the claim open instead of locking the player out.
  for (const char* bad : {"garbage", "31/12/2024 10:00:00"}) {
    SCOPED_TRACE(bad);
    Prefs::SetString("lastClickDateTime", bad);
    Open();
    EXPECT_TRUE(panel->IsCanClick);
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("'") + bad + "' is no date"));
  }
}

// A claim in the last seconds of year 9999 is stored past it and read back on the next start:
// the countdown goes on, and no stored time is refused.
TEST_F(SignInTest, AClaimPastTheYear9999IsReadBackAfterARestart) {
  // Adding 15 s to 23:59:50 crosses into year 10000, so the stored text has a five-digit year that
  // the reader must accept as well.
  WallClock::Set(*WallClock::FromFields(9999, 12, 31, 23, 59, 50) + seconds(15));
  Open();
  panel->Click();
  EXPECT_EQ(Prefs::GetString("lastClickDateTime"), "10000-01-01T00:00:05");
  WallClock::Advance(minutes(5));
  Open();
  EXPECT_FALSE(panel->IsCanClick);
  EXPECT_EQ(panel->timeTxt->text(), "10:00");
  EXPECT_FALSE(log.Contains("is no date"));
}

}  // namespace
