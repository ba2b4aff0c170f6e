// The components beside the reward locks, against the advert manager and a scripted host: the
// display and the greyed-out button, the two video prompts and the reward test listener.
#include "host/rewards/reward_offers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/services/ad_seam.h"
#include "host/adverts/ad_manager.h"
#include "platform/core/world.h"
#include "platform/device/host.h"
#include "platform/device/host_fake.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/text.h"
#include "presentation/views/view_item_display.h"
#include "progression/coins/coin_counters.h"
#include "progression/state/total_game_manager.h"
#include "tests/host/kept_manager.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace {
using namespace platform;
using game::ADAlert;
using game::AddGoldCoinAlert;
using game::MyADManager;
using game::RewardBtnDisplay;
using game::RewardBtnEnable;
using game::RewardBtnEvent;
using ADType = game::AdSeam::ADType;
namespace ui = test_support::ui;

struct Edition {
  const char* label;
  ADType edition;  // All: no manager
  bool juHe = true;
};

class RewardOffersTest : public test_support::WorldTest {
 protected:
  // The fake host goes in before the scene loads, so whatever is built afterwards talks to it. The
  // scene builder makes a fresh canvas at each load of Lv3 and stores it in the fixture, which is
  // how a looping test can reload the scene between rows and go on using `canvas`. Pointers into
  // the previous canvas must not be used after a reload.
  void SetUp() override {
    Host::UseBackend(host);
    AddScene("Lv3", [this] { canvas = ui::ScreenCanvas(); });
    world().scenes().LoadScene("Lv3");
    StepFrames(1);
  }
  void TearDown() override {
    Host::UseBackend(nullptr);
    WorldTest::TearDown();
  }
  // Sets both flags before returning and runs no frame itself, so a component built next finds
  // them in place at its first frame. A row with ADType::All gives null, and callers test for
  // that. The manager outlives a scene load, so a test that opens several must destroy each one
  // itself.
  MyADManager* Open(const Edition& e, bool loaded) {
    if (e.edition == ADType::All) return nullptr;
    MyADManager* m = test_support::MakeKeptManager(e.edition);
    m->isLunetJuHe = e.juHe;
    m->isRewardStandBY = loaded;
    return m;
  }
  // The frame step after the injection lets the report be handled, so callers can check its
  // effects on the next line.
  void Reply(const char* name) {
    host->Inject(name);
    StepFrames(1);
  }

  // A prompt of type P with its OK and close buttons (and a show button when asked), shown.
  template <class P>
  P* Prompt(bool withShow = true, bool withOk = true, bool withClose = true) {
    // The buttons are assigned inside the same Build call as the component, and the frame runs
    // only afterwards, so the prompt does its wiring with its fields filled in. A button that was
    // not asked for stays null. The show button sits on the canvas rather than on the panel,
    // because it has to be reachable while the prompt itself is hidden.
    P* prompt = Build([&] {
      RectTransform* panel = ui::Rect("Prompt", canvas, {0, 0}, {600, 400});
      auto* p = panel->gameObject()->AddComponent<P>();
      if (withShow) p->tiShiShowBtn = ui::Button("Show", canvas, {0, -450});
      if (withOk) p->tiShiOKBtn = ui::Button("OK", panel, {-120, -120});
      if (withClose) p->tiShiCloseBtn = ui::Button("Close", panel, {120, -120});
      return p;
    });
    StepFrames(1);
    return prompt;
  }
  template <class P>
  void ShowAndWait(P* prompt) {
    // The 1.5 s give the show animation time to end before the test presses a button.
    prompt->Show();
    Advance(1.5);
  }
  template <class P>
  bool Showing(P* prompt) {
    // The `template` keyword is required here: the type of `prompt` depends on P, and without it
    // the `<` would be parsed as a comparison.
    return prompt->template GetComponent<game::ViewItemDisplay>()->isShowing();
  }
  // Reads the button object's own active flag, so the answer does not depend on whether the prompt
  // is showing. The OK button test relies on this, as it checks prompts that were never shown.
  bool OkActive(game::RewardVideoPrompt* p) { return p->tiShiOKBtn->gameObject()->activeSelf(); }

  std::shared_ptr<FakeHost> host = std::make_shared<FakeHost>(FakeHost::Profile::Silent);
  Canvas* canvas = nullptr;
};

// ------------------------------------------------------------------------------ RewardBtnDisplay

TEST_F(RewardOffersTest, TheDisplayFollowsTheVideoOnlyWhereOffersHide) {
  const Edition editions[] = {{"Ambery", ADType::Ambery},
                              {"Lunet with aggregation", ADType::Lunet},
                              {"Quillon", ADType::Quillon},
                              {"no manager", ADType::All}};
  for (const Edition& e : editions) {
    for (bool loaded : {false, true}) {
      SCOPED_TRACE(std::string(e.label) + (loaded ? ", loaded" : ", none loaded"));
      MyADManager* m = Open(e, loaded);
      GameObject* on = nullptr;
      GameObject* off = nullptr;
      Build([&] {
        on = ui::Rect("On", canvas)->gameObject();
        off = ui::Rect("Off", canvas)->gameObject();
        off->SetActive(false);
        GameObject* gone = Make("Gone");
        auto* display = Make("Display")->AddComponent<RewardBtnDisplay>();
        // The list mixes a live object, an empty entry, an object destroyed right after being
        // listed, and one that starts inactive. The inactive one comes last on purpose: it can
        // only follow the video if the display gets past the two unusable entries before it.
        display->targetGO = {on, {}, gone, off};
        Destroy(gone);
        return display;
      });
      // Worked out after Open, because the answer depends on the manager of this row. Where offers
      // hide and no video is loaded, both objects end up inactive, and after the flip both are
      // active. Where they do not hide, or there is no manager, `on` stays active and `off`
      // inactive throughout, which shows that the display leaves its targets as the scene set
      // them.
      const bool follows = m && game::AdSeam::IsHideReward();
      StepFrames(1);
      EXPECT_EQ(on->activeSelf(), follows ? loaded : true) << "before the first frame";
      EXPECT_EQ(off->activeSelf(), follows ? loaded : false);
      // Writing the flag directly raises no event, so the objects change only through the
      // RefreshAll that follows. No frame runs in between: the display has to react during the
      // call.
      if (m) m->isRewardStandBY = !loaded;
      RewardBtnEvent::RefreshAll();
      EXPECT_EQ(on->activeSelf(), follows ? !loaded : true) << "after RefreshAll";
      EXPECT_EQ(off->activeSelf(), follows ? !loaded : false);
      // Reloading removes this row's objects and makes a new canvas. The manager survives the
      // load, so it is destroyed separately, and the frame lets that finish before the next row
      // opens its own.
      world().scenes().LoadScene("Lv3");
      if (m) Destroy(m->gameObject());
      StepFrames(1);
    }
  }
}

// ------------------------------------------------------------------------------ RewardBtnEnable

TEST_F(RewardOffersTest, TheButtonGreysOutWithoutAVideo) {
  struct Row {
    bool changeEnable, changeDisplay;
  };
  for (bool withManager : {true, false}) {
    for (Row row : {Row{true, true}, Row{true, false}, Row{false, true}, Row{false, false}}) {
      for (bool loaded : {false, true}) {
        SCOPED_TRACE(testing::Message()
                     << "manager " << withManager << ", enable " << row.changeEnable << ", display "
                     << row.changeDisplay << ", loaded " << loaded);
        // Quillon is an edition whose offers do not hide without a video, as the prompt rows below
        // show. The button must follow the video here all the same, so RewardBtnEnable does not
        // depend on that setting.
        MyADManager* m = withManager ? Open({"Quillon", ADType::Quillon}, loaded) : nullptr;
        RewardBtnEnable* enable = Build([&] {
          Button* button = ui::Button("Video", canvas);
          button->gameObject()->AddComponent<CanvasGroup>();
          auto* e = button->gameObject()->AddComponent<RewardBtnEnable>();
          e->isChangeEnable = row.changeEnable;
          e->isChangeDisplay = row.changeDisplay;
          return e;
        });
        auto* group = enable->GetComponent<CanvasGroup>();
        auto* button = enable->GetComponent<Button>();
        // Expected state by flag: the display flag drives alpha, the enable flag drives the
        // button, and either one drives the raycasts. With only the enable flag on and no video,
        // alpha stays 1 while raycasts and button go off. With only the display flag on, alpha is
        // 0 and raycasts are off, but the button component stays enabled. Without a manager
        // nothing is touched.
        auto expect = [&](bool video, const char* when) {
          const bool on = !withManager || video;
          EXPECT_FLOAT_EQ(group->alpha(), withManager && row.changeDisplay ? (on ? 1 : 0) : 1)
              << when;
          EXPECT_EQ(group->blocksRaycasts,
                    withManager && (row.changeEnable || row.changeDisplay) ? on : true)
              << when;
          EXPECT_EQ(button->enabled(), withManager && row.changeEnable ? on : true) << when;
        };
        StepFrames(1);
        expect(loaded, "after the first frame");
        if (m) m->isRewardStandBY = !loaded;
        RewardBtnEvent::RefreshAll();
        expect(!loaded, "after RefreshAll");
        world().scenes().LoadScene("Lv3");
        if (m) Destroy(m->gameObject());
        StepFrames(1);
      }
    }
  }
}

TEST_F(RewardOffersTest, ShowAndHideAreAtOnce) {
  RewardBtnEnable* enable = Build(
      [&] { return ui::Button("Video", canvas)->gameObject()->AddComponent<RewardBtnEnable>(); });
  // No frame runs between Build and Hide, and the test adds no CanvasGroup of its own, so the
  // component must supply one by itself and apply alpha and raycasts within the call.
  enable->Hide();
  auto* group = enable->GetComponent<CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  EXPECT_FALSE(group->blocksRaycasts);
  enable->Show();
  EXPECT_FLOAT_EQ(group->alpha(), 1);
  EXPECT_TRUE(group->blocksRaycasts);
}

// ------------------------------------------------------------------------------ ADAlert

TEST_F(RewardOffersTest, TheOkButtonShowsWhereAVideoCanBeHad) {
  // `ok` is the state expected after the first frame. Quillon offers the button with or without a
  // video, Ambery only with one, and without a manager it stays available. In the last row
  // `loaded` has no effect, since Open returns null before using it.
  const struct {
    Edition edition;
    bool loaded, ok;
  } rows[] = {{{"Quillon", ADType::Quillon}, false, true},
              {{"Quillon", ADType::Quillon}, true, true},
              {{"Ambery", ADType::Ambery}, false, false},
              {{"Ambery", ADType::Ambery}, true, true},
              {{"no manager", ADType::All}, false, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.edition.label) + (row.loaded ? ", loaded" : ""));
    MyADManager* m = Open(row.edition, row.loaded);
    ADAlert* alert = Prompt<ADAlert>();
    EXPECT_EQ(OkActive(alert), row.ok);
    if (m) {
      m->isRewardStandBY = !row.loaded;
      RewardBtnEvent::RefreshAll();
      // For Ambery starting without a video, the flip sets the flag to true and the button must
      // appear. The prompt is then disabled and the flag goes back to false, yet the same result
      // is expected, because a disabled prompt no longer listens to RefreshAll.
      EXPECT_EQ(OkActive(alert), row.edition.edition == ADType::Quillon || !row.loaded);
      alert->SetEnabled(false);
      m->isRewardStandBY = row.loaded;
      RewardBtnEvent::RefreshAll();
      EXPECT_EQ(OkActive(alert), row.edition.edition == ADType::Quillon || !row.loaded)
          << "a disabled prompt ignores it";
    }
    world().scenes().LoadScene("Lv3");
    if (m) Destroy(m->gameObject());
    StepFrames(1);
  }
}

TEST_F(RewardOffersTest, AFinishedVideoRaisesTheEventThenHides) {
  Open({"Quillon", ADType::Quillon}, true);
  ADAlert* alert = Prompt<ADAlert>();
  alert->tiShiShowBtn->Press();
  Advance(1.5);
  ASSERT_TRUE(Showing(alert));
  // Each raise stores whether the prompt was still showing at that moment, so one vector checks
  // both the order (event before hiding) and the number of raises. After the second report it must
  // still hold a single entry.
  std::vector<bool> showingAtEvent;
  alert->finEvent.AddListener([&] { showingAtEvent.push_back(Showing(alert)); });
  alert->tiShiOKBtn->Press();
  EXPECT_EQ(host->Count("ShowRewardVideo"), 1);
  Reply("RewardFinish");
  EXPECT_EQ(showingAtEvent, std::vector<bool>{true}) << "the event first";
  EXPECT_FALSE(Showing(alert));
  EXPECT_TRUE(alert->GetComponent<game::ViewItemDisplay>()->isAnimPlaying) << "animated";
  Reply("RewardFinish");
  EXPECT_EQ(showingAtEvent.size(), 1u) << "once";
}

TEST_F(RewardOffersTest, AVideoClosedEarlyLeavesThePromptUp) {
  Open({"Quillon", ADType::Quillon}, true);
  ADAlert* alert = Prompt<ADAlert>(false);  // no show button: no error
  ShowAndWait(alert);
  int raised = 0;
  alert->finEvent.AddListener([&] { ++raised; });
  alert->tiShiOKBtn->Press();
  // A close report without a finish must neither raise the event nor hide the prompt, so the
  // player can try again or leave by the close button.
  Reply("RewardClose");
  EXPECT_EQ(raised, 0);
  EXPECT_TRUE(Showing(alert));
  EXPECT_FALSE(log.Contains(LogLevel::Error, "ADAlert"));
  alert->tiShiCloseBtn->Press();
  EXPECT_FALSE(Showing(alert));
}

TEST_F(RewardOffersTest, WithoutAManagerOkDoesNothing) {
  ADAlert* alert = Prompt<ADAlert>();
  ShowAndWait(alert);
  int raised = 0;
  alert->finEvent.AddListener([&] { ++raised; });
  alert->tiShiOKBtn->Press();
  StepFrames(2);
  EXPECT_EQ(raised, 0);
  EXPECT_TRUE(host->calls().empty());
  EXPECT_TRUE(Showing(alert));
}

TEST_F(RewardOffersTest, AMissingButtonIsLoggedOnceAndOnlyItsWiringSkipped) {
  Open({"Quillon", ADType::Quillon}, true);
  AddGoldCoinAlert* noOk = Prompt<AddGoldCoinAlert>(true, false, true);
  EXPECT_EQ(log.Count("has no OK button"), 1);
  noOk->tiShiShowBtn->Press();
  Advance(1.5);
  EXPECT_TRUE(Showing(noOk));
  noOk->tiShiCloseBtn->Press();
  EXPECT_FALSE(Showing(noOk));
  ADAlert* noClose = Prompt<ADAlert>(true, true, false);
  // The extra frames would raise the count above 1 if the missing button were reported every frame
  // instead of once.
  StepFrames(3);
  EXPECT_EQ(log.Count("has no close button"), 1);
  noClose->tiShiOKBtn->Press();
  // The count of 1 comes from this prompt alone. The earlier one had no OK button and so could not
  // ask for a video.
  EXPECT_EQ(host->Count("ShowRewardVideo"), 1);
}

// ------------------------------------------------------------------------------ AddGoldCoinAlert

class GoldPromptTest : public RewardOffersTest {
 protected:
  // The base SetUp has to run first, since the counter is built on the canvas that its scene load
  // creates. The counter belongs to that scene, so a test of this fixture that reloaded it would
  // have to build a new one.
  void SetUp() override {
    RewardOffersTest::SetUp();
    tgm = Build([] { return game::CreateTotalGameManager(); });
    counter = Build([&] {
      Text* count = ui::Text("Count", canvas, "0");
      auto* c = count->gameObject()->AddComponent<game::GoldCoinDisplay>();
      c->valueTxt = count;
      return c;
    });
    StepFrames(1);
  }
  game::TotalGameManager* tgm = nullptr;
  game::GoldCoinDisplay* counter = nullptr;
};

TEST_F(GoldPromptTest, AFinishedVideoPaysOnceAndHides) {
  Open({"Quillon", ADType::Quillon}, true);
  AddGoldCoinAlert* alert = Prompt<AddGoldCoinAlert>();
  ShowAndWait(alert);
  // Read just before the video, so the expected sum is relative to whatever the game state starts
  // with: the total must be 1000 higher, and not 2000, after two finish reports.
  const int before = tgm->goldCoin;
  alert->tiShiOKBtn->Press();
  Reply("RewardFinish");
  Reply("RewardFinish");  // a repeated report
  EXPECT_EQ(tgm->goldCoin, before + 1000);
  EXPECT_FALSE(Showing(alert));
  // The displayed number is checked only after 1.2 s, which leaves the counter time to reach the
  // new total. The stored total is checked without that wait.
  Advance(1.2);
  EXPECT_EQ(counter->valueTxt->text(), std::to_string(before + 1000));
}

TEST_F(GoldPromptTest, AVideoClosedEarlyPaysNothing) {
  Open({"Quillon", ADType::Quillon}, true);
  AddGoldCoinAlert* alert = Prompt<AddGoldCoinAlert>();
  ShowAndWait(alert);
  const int before = tgm->goldCoin;
  alert->tiShiOKBtn->Press();
  Reply("RewardClose");
  EXPECT_EQ(tgm->goldCoin, before);
  EXPECT_TRUE(Showing(alert));
}

// Differs from ADAlert, which in the same situation (Ambery, no video) has its OK button off after
// the first frame. The coin prompt leaves the button as the scene has it and decides only when
// RefreshAll arrives, so a change that unifies the two prompts would break this test.
TEST_F(GoldPromptTest, ItsOkButtonKeepsItsSceneStateUntilTheFirstRefresh) {
  MyADManager* m = Open({"Ambery", ADType::Ambery}, false);
  AddGoldCoinAlert* alert = Prompt<AddGoldCoinAlert>();
  EXPECT_TRUE(OkActive(alert)) << "not decided at the first frame";
  RewardBtnEvent::RefreshAll();
  EXPECT_FALSE(OkActive(alert));
  m->isRewardStandBY = true;
  RewardBtnEvent::RefreshAll();
  EXPECT_TRUE(OkActive(alert));
}

// Uses the base fixture on purpose, because GoldPromptTest would create the game state. The
// payment then turns into a log line, and the prompt still hides as after a normal finish.
TEST_F(RewardOffersTest, WithoutAGameStateTheCoinPromptPaysNothing) {
  Open({"Quillon", ADType::Quillon}, true);
  AddGoldCoinAlert* alert = Prompt<AddGoldCoinAlert>();
  ShowAndWait(alert);
  alert->tiShiOKBtn->Press();
  Reply("RewardFinish");
  EXPECT_TRUE(log.Contains("no game state to pay 1000 coins"));
  EXPECT_FALSE(Showing(alert));
}

// ------------------------------------------------------------------------------ test listener

TEST_F(RewardOffersTest, TheTestListenerLogsEveryRewardEventWhileEnabled) {
  auto* listener =
      Build([&] { return Make("Listener")->AddComponent<game::RewardBtnFinishTest>(); });
  GameObject* item = Make("Item5");
  // No frame runs between building the listener and this event, so it must already be listening
  // when Build returns.
  RewardBtnEvent::FinishReward("Lv3__Item5", item);
  EXPECT_EQ(log.Count("激励广告完成事件"), 1);
  EXPECT_TRUE(log.Contains("FinishReward"));
  EXPECT_EQ(log.Count("Lv3__Item5"), 1);
  RewardBtnEvent::RefreshAll();
  EXPECT_EQ(log.Count("激励广告完成事件"), 2);
  EXPECT_EQ(log.Count("Lv3__Item5"), 2) << "the one shared record keeps the key";
  listener->SetEnabled(false);
  RewardBtnEvent::RefreshAll();
  EXPECT_EQ(log.Count("激励广告完成事件"), 2);
}

}  // namespace
