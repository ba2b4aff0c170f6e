// The back key's exit flows by edition, time scale and what is up; the run-wide first-exit flag;
// the rate-us prompt's count, fades and agreement on one store; the like buttons' host calls.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/services/ad_pages.h"
#include "host/editions/back_key.h"
#include "host/editions/start_canvases.h"
#include "host/more_games/more_games_views.h"
#include "host/more_games/publisher_http.h"
#include "host/more_games/recommendation_dialogs.h"
#include "platform/core/game_object.h"
#include "platform/core/http_service.h"
#include "platform/core/world.h"
#include "platform/io/sqlite_store.h"
#include "platform/io/store.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/input/input.h"
#include "platform/ui/scene_kit.h"
#include "presentation/views/view_item_display.h"
#include "tests/host/host_bridge_fixture.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"

namespace {

using game::BackActionType;
using game::BackBtnAction;
using game::GameSceneRunManager;
using game::LikeBtn;
using game::LikeBtn2;
using game::RateUsCtrl;
using platform::CanvasGroup;
using test_support::GroupAlphaOf;
using test_support::TapOn;
namespace Prefs = platform::Prefs;
using ADType = game::AdSeam::ADType;
using Calls = std::vector<std::string>;
namespace kit = platform::kit;

// Presses the back key, or drives the rate-us prompt and the like buttons, and checks which host
// calls and dialogs follow. A test opens a manager of one edition with the back-key and run
// components on its object, builds the dialogs, list or page it needs, sets the time scale and
// then reads the calls collected by Back. The first-exit flag is static and the prompt's count and
// agreement are in Prefs, so both last across scene changes. RateUsTest adds a scene that rebuilds
// the prompt on each load and a fake server for the comment report.
class BackKeyTest : public test_support::HostBridgeTest {
 protected:
  // The manager of `edition` with the back key and the run manager on its object.
  game::MyADManager* OpenWithBackKey(ADType edition) {
    // Both components go on the manager's own object, so they are kept with it when the scene
    // changes.
    manager = Open(edition, [](game::MyADManager& m) {
      m.gameObject()->AddComponent<BackBtnAction>();
      m.gameObject()->AddComponent<GameSceneRunManager>();
    });
    return manager;
  }
  template <class Dialog>
  Dialog* MakeDialog() {
    return Build([&] {
      platform::RectTransform* root = kit::Rect("Dialog", nullptr);
      auto* d = root->gameObject()->AddComponent<Dialog>();
      d->BGView = kit::Rect("BG", root)->gameObject()->AddComponent<game::ViewItemDisplay>();
      d->scaleView = kit::Rect("Body", root)->gameObject()->AddComponent<game::ViewItemDisplay>();
      return d;
    });
  }
  game::RecommendedGameListCtrl* MakeOpenList() {
    auto* list = Build([&] {
      platform::RectTransform* root = kit::Rect("List", nullptr);
      auto* l = root->gameObject()->AddComponent<game::RecommendedGameListCtrl>();
      l->scaleView = kit::Rect("Body", root)->gameObject()->AddComponent<game::ViewItemDisplay>();
      return l;
    });
    // Marks the list as open by its flag alone, without running an opening; this flag is also what
    // the tests read to see whether the key has hidden it.
    list->isShow = true;
    return list;
  }
  // Host calls made by one back key press (the frames after it included).
  Calls Back(int frames = 2) {
    // Earlier calls are dropped first, so the result belongs to this press alone and can be
    // compared as a whole, order included.
    host->ClearCalls();
    test_support::TapKey(platform::kBackKey);
    StepFrames(frames);
    Calls out;
    for (const platform::HostCall& c : host->calls()) out.push_back(c.name);
    return out;
  }

  game::MyADManager* manager = nullptr;
};

// ------------------------------------------------------------------------------ back-key table

enum class Up { Nothing, Native, List };

// Filled by position in the constants below, so the order of the fields matters: kOverseas has to
// pass false for domestic to reach its own flag. Whatever is left out is expected not to happen.
struct Outcome {
  Calls calls;
  bool domestic = false;  // the domestic exit dialog shows
  bool overseas = false;  // the overseas exit dialog shows
  bool listHidden = false;
  bool pageEnded = false;  // the native loading page's finEvent
};

struct Row {
  const char* name;
  ADType edition;
  // Written to the manager in each case, but varied just where they choose a flow: fenwickGame in
  // the Fenwick rows, lunetJuHe in the Lunet rows.
  bool fenwickGame, lunetJuHe;
  Up up;
  Outcome running;  // at time scale 1
  Outcome held;     // at 0.1 and 0.001
};

const Outcome kNothing{};
const Outcome kDomestic{{"HideBanner"}, true};
const Outcome kOverseas{{"HideBanner"}, false, true};
const Outcome kListHidden{{}, false, false, true};
// Closing a native advert has two halves, the host call and the end of the loading page; the test
// expects isNativeADShowing to fall with them.
const Outcome kNativeClosed{{"closeNative"}, false, false, false, true};
const Outcome kShowCommon{{"ShowCommon"}};

// While time is held, just two things still answer the key: the native close of the two Ambery
// editions, and Tovarin's store dialog when no native advert is up. An open list is hidden first
// in Ambery and in Fenwick outside its game mode; the other flows leave it open and go on to their
// exit.
const Row kRows[] = {
    {"Quillon", ADType::Quillon, true, true, Up::Nothing, kOverseas, kNothing},
    {"Quillon native", ADType::Quillon, true, true, Up::Native, kNothing, kNothing},
    {"Quillon list", ADType::Quillon, true, true, Up::List, kOverseas, kNothing},
    {"AmberyHaiWai", ADType::AmberyHaiWai, true, true, Up::Nothing, kOverseas, kNothing},
    {"AmberyHaiWai native", ADType::AmberyHaiWai, true, true, Up::Native, kNativeClosed,
     kNativeClosed},
    {"AmberyHaiWai list", ADType::AmberyHaiWai, true, true, Up::List, kOverseas, kNothing},
    {"Ambery", ADType::Ambery, true, true, Up::Nothing, kDomestic, kNothing},
    {"Ambery native", ADType::Ambery, true, true, Up::Native, kNativeClosed, kNativeClosed},
    {"Ambery list", ADType::Ambery, true, true, Up::List, kListHidden, kNothing},
    {"Fenwick game", ADType::Fenwick, true, true, Up::Nothing, {{"ExitGame"}}, kNothing},
    {"Fenwick game native", ADType::Fenwick, true, true, Up::Native, kNothing, kNothing},
    {"Fenwick game list", ADType::Fenwick, true, true, Up::List, {{"ExitGame"}}, kNothing},
    {"Fenwick", ADType::Fenwick, false, true, Up::Nothing, kDomestic, kNothing},
    {"Fenwick native", ADType::Fenwick, false, true, Up::Native, kNothing, kNothing},
    {"Fenwick list", ADType::Fenwick, false, true, Up::List, kListHidden, kNothing},
    {"Lunet aggregated", ADType::Lunet, true, true, Up::Nothing, kDomestic, kNothing},
    {"Lunet aggregated native", ADType::Lunet, true, true, Up::Native, kNothing, kNothing},
    {"Lunet aggregated list", ADType::Lunet, true, true, Up::List, kDomestic, kNothing},
    {"Lunet", ADType::Lunet, true, false, Up::Nothing, {{"onLunetExitDialog"}}, kNothing},
    {"Lunet native", ADType::Lunet, true, false, Up::Native, kNothing, kNothing},
    {"Lunet list", ADType::Lunet, true, false, Up::List, {{"onLunetExitDialog"}}, kNothing},
    {"Tovarin", ADType::Tovarin, true, true, Up::Nothing, kShowCommon, kShowCommon},
    {"Tovarin native", ADType::Tovarin, true, true, Up::Native, kNothing, kNothing},
    {"Tovarin list", ADType::Tovarin, true, true, Up::List, kShowCommon, kShowCommon},
};

struct Case {
  Row row;
  float scale;
};

class BackKeyTableTest : public BackKeyTest, public ::testing::WithParamInterface<Case> {};

TEST_P(BackKeyTableTest, TheEditionsFlowByTimeScaleAndWhatIsUp) {
  const auto& [row, scale] = GetParam();
  OpenWithBackKey(row.edition);
  manager->isFenwickGame = row.fenwickGame;
  manager->isLunetJuHe = row.lunetJuHe;
  auto* domestic = MakeDialog<game::ExitWithRecommendedGame>();
  // Both dialogs exist in each case, so a flow that opens the wrong one fails as well as a flow
  // that opens none.
  auto* overseas = MakeDialog<game::ExitWithRecommendedGame_AmberyOverseas>();
  game::RecommendedGameListCtrl* list = row.up == Up::List ? MakeOpenList() : nullptr;
  auto* page = Build([&] { return Make("Page")->AddComponent<game::NativeADLoadAnim>(); });
  int pageEnds = 0;
  page->finEvent.AddListener([&] { ++pageEnds; });
  StepFrames(1);
  manager->isNativeADShowing = row.up == Up::Native;
  SetTimeScale(scale);

  // 0.1 itself counts as held, so this limit has to stay strict: 1 takes the running column, 0.1
  // and 0.001 the other.
  const Outcome& want = scale > 0.1f ? row.running : row.held;
  EXPECT_EQ(Back(), want.calls);
  EXPECT_EQ(domestic->isShowing(), want.domestic);
  EXPECT_EQ(overseas->isShowing(), want.overseas);
  if (list) {
    EXPECT_EQ(!list->isShow, want.listHidden);
  }
  EXPECT_EQ(pageEnds, want.pageEnded ? 1 : 0);
  // In the editions that ignore the key under a native advert the flag must stay up; it falls only
  // where the row expects the page to end.
  EXPECT_EQ(manager->isNativeADShowing, row.up == Up::Native && !want.pageEnded);
}

// Crosses the 24 rows with three time scales, which makes 72 cases.
std::vector<Case> AllCases() {
  std::vector<Case> out;
  for (const Row& row : kRows)
    for (float scale : {1.0f, 0.1f, 0.001f}) out.push_back({row, scale});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Editions, BackKeyTableTest, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           // Test names may hold only letters, digits and underscores and must be
                           // unique, so spaces are replaced and the scale is appended. The limits
                           // lie between the scales, which avoids comparing floats for equality:
                           // 0.1 is below 0.5 and above 0.05.
                           std::string name = info.param.row.name;
                           for (char& c : name)
                             if (c == ' ') c = '_';
                           return name + (info.param.scale > 0.5f    ? "_at_1"
                                          : info.param.scale > 0.05f ? "_at_0_1"
                                                                     : "_at_0_001");
                         });

TEST_F(BackKeyTest, TovarinAsksForTheCommonDialogOnceThenForTheExitInEveryScene) {
  AddScene("Other", [] {});
  OpenWithBackKey(ADType::Tovarin);
  EXPECT_TRUE(GameSceneRunManager::IsFirstClickExitBtn()) << "a new run starts with it";
  EXPECT_EQ(Back(), Calls{"ShowCommon"});
  // The first press uses up the flag. It is static, so the press after the scene change finds it
  // down and asks for the exit.
  EXPECT_FALSE(GameSceneRunManager::IsFirstClickExitBtn());
  world().scenes().LoadScene("Other");
  StepFrames(2);
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(Back(), Calls{"ShowExit"}) << "the manager's object is kept";
  SetTimeScale(0.001f);
  EXPECT_EQ(Back(), Calls{"ShowExit"}) << "the store's dialogs ignore the house card";
}

TEST_F(BackKeyTest, AmberyHidesTheOpenListFirstAndOpensTheExitDialogNext) {
  OpenWithBackKey(ADType::Ambery);
  auto* domestic = MakeDialog<game::ExitWithRecommendedGame>();
  game::RecommendedGameListCtrl* list = MakeOpenList();
  StepFrames(1);
  // The first press makes no host call at all: the flow ends with the list hidden, and the dialog
  // needs a press of its own.
  EXPECT_EQ(Back(), Calls{});
  EXPECT_FALSE(list->isShow);
  EXPECT_FALSE(domestic->isShowing());
  Back();
  EXPECT_TRUE(domestic->isShowing());
}

TEST_F(BackKeyTest, AHeldKeyActsOnce) {
  OpenWithBackKey(ADType::Tovarin);
  StepFrames(1);
  host->ClearCalls();
  test_support::KeyDown(platform::kBackKey);
  StepFrames(5);
  test_support::KeyUp(platform::kBackKey);
  StepFrames(1);
  // Both names are counted because a repeated action would not repeat the call: the first one
  // lowers the first-exit flag, so the second would be ShowExit.
  EXPECT_EQ(host->Count("ShowCommon") + host->Count("ShowExit"), 1);
}

TEST_F(BackKeyTest, NothingWithoutAManager) {
  auto* action = Build([&] { return Make("Back")->AddComponent<BackBtnAction>(); });
  StepFrames(1);
  EXPECT_EQ(Back(), Calls{});
  // Calls the flow directly, past the key handling, to show that the flow itself also stops
  // without a manager.
  action->Exit();
  EXPECT_TRUE(host->calls().empty());
}

TEST_F(BackKeyTest, OnlyTheExitActionHasAFlow) {
  auto* action = OpenWithBackKey(ADType::Tovarin)->GetComponent<BackBtnAction>();
  StepFrames(1);
  for (BackActionType type : {BackActionType::BackToMap, BackActionType::BackToStart}) {
    action->backActionType = type;
    EXPECT_EQ(Back(), Calls{});
  }
  // The flag is still up, so presses that have no flow do not use up the first exit.
  EXPECT_TRUE(GameSceneRunManager::IsFirstClickExitBtn());
}

TEST_F(BackKeyTest, AMissingDialogOrListMakesItsStepDoNothing) {
  OpenWithBackKey(ADType::Ambery);
  StepFrames(1);
  for (ADType edition : {ADType::Ambery, ADType::AmberyHaiWai, ADType::Lunet}) {
    SCOPED_TRACE(std::string(game::NameOf(edition)));
    // The edition is switched on the one living manager. With no dialog built the banner stays
    // too: HideBanner belongs to the opening of the dialog and does not go out alone.
    manager->aDType = edition;
    EXPECT_EQ(Back(), Calls{});
  }
}

// ------------------------------------------------------------------------------ rate-us prompt

class RateUsTest : public BackKeyTest {
 protected:
  struct Prompt {
    platform::Ref<RateUsCtrl> ctrl;
    platform::Ref<platform::Button> comit, cancel1, cancel2;
  };
  RateUsTest() {
    // The builder runs on each load of "Map" and overwrites `prompt`, so after a load the member
    // refers to the new scene's objects. A copy taken earlier still refers to the old ones.
    AddScene("Map", [this] {
      platform::Canvas* canvas = kit::ScreenCanvas();
      platform::RectTransform* root = kit::Stretch("RateUs", canvas);
      auto* ctrl = root->gameObject()->AddComponent<RateUsCtrl>();
      ctrl->comitBtn = kit::Button("Comit", root, {-200, 0});
      ctrl->cancelBtn1 = kit::Button("Cancel1", root, {200, 0});
      ctrl->cancelBtn2 = kit::Button("Cancel2", root, {400, 300}, {80, 80});
      prompt = {ctrl, ctrl->comitBtn, ctrl->cancelBtn1, ctrl->cancelBtn2};
    });
  }
  // The prompt's scene opened once more, its fade in (if any) over.
  Prompt OpenPrompt() {
    world().scenes().LoadScene("Map");
    StepFrames(1);
    Advance(0.6);
    return prompt;
  }
  static bool TakesInput(const Prompt& p) {
    // The prompt's object must carry a CanvasGroup, as the result is used unchecked. Both flags
    // are needed: one lets the controls react, the other lets the group catch the pointer.
    const auto* g = p.ctrl->GetComponent<CanvasGroup>();
    return g->interactable && g->blocksRaycasts;
  }
  // Agrees at the fourth opening; the report's server is watched from there.
  void AgreeAtTheFourth(bool overseasCanvas) {
    if (overseasCanvas) {
      // Has to point at the fake server before the button is pressed, or the report would go to
      // the configured address.
      game::PublisherServers::Current().statisticsBase = server.url();
      auto* canvas = Build([&] {
        return Make("Canvas_Start_Ambery_overseas")
            ->AddComponent<game::Canvas_Start_Ambery_overseas>();
      });
      // The canvas must outlive the four loads of "Map" that follow, because the report depends on
      // it at the moment of agreeing.
      platform::DontDestroyOnLoad(canvas->gameObject());
    }
    for (int i = 0; i < 3; ++i) OpenPrompt();
    world().scenes().LoadScene("Map");
    StepFrames(1);
    Advance(0.6);
    // A failed ASSERT leaves just this helper, and the calling test carries on with its own
    // checks.
    ASSERT_EQ(GroupAlphaOf(prompt.ctrl), 1.0f);
    server.ClearRequests();
    host->ClearCalls();
    TapOn(prompt.comit.get());
  }
  void AwaitRequests(std::string_view path, std::size_t n) {
    // The answer arrives in real time while the game clock moves only by frames, so the limit is
    // 10 s of the steady clock. Running out of time is not reported here; the caller has to check
    // the number of requests.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server.RequestsTo(path).size() < n && std::chrono::steady_clock::now() < end) {
      platform::Http().WaitForActivity(0.01);
      StepFrames(1);
    }
  }

  Prompt prompt;
  test_support::FakePublisherServer server;
};

TEST_F(RateUsTest, ShowsAtEveryFourthOpeningUntilAgreedAndNotNowFadesItOut) {
  for (int opening = 1; opening <= 12; ++opening) {
    SCOPED_TRACE(opening);
    Prompt p = OpenPrompt();
    EXPECT_EQ(Prefs::GetInt(RateUsCtrl::kMapLoadTimeKey), opening);
    // Shown at openings 4, 8 and 12; "not now" neither stops the count nor starts it again.
    const bool shown = opening % 4 == 0;
    EXPECT_EQ(GroupAlphaOf(p.ctrl), shown ? 1.0f : 0.0f);
    EXPECT_EQ(TakesInput(p), shown);
    if (!shown) continue;
    // The eighth opening uses the second cancel button and the others the first, so both are shown
    // to do the same.
    TapOn(opening == 8 ? p.cancel2.get() : p.cancel1.get());
    // Input is cut at once, before the fade has run, so a second tap during the fade finds nothing
    // to press.
    EXPECT_FALSE(TakesInput(p));
    Advance(0.6);
    EXPECT_EQ(GroupAlphaOf(p.ctrl), 0.0f);
  }
  EXPECT_FALSE(Prefs::HasKey(RateUsCtrl::kRateUs1TimeKey));
  EXPECT_TRUE(log.Contains("play sound:click_btn"));
}

TEST_F(RateUsTest, AgreeingOpensTheRatingPageFadesOutASecondLaterAndStopsTheCount) {
  // A store on disk lets the same data be opened again further down, which stands for the next run
  // of the game.
  const std::filesystem::path file = TempDir() / "prefs.db";
  Prefs::Use(platform::SqliteStore::Open(file));
  AgreeAtTheFourth(false);
  EXPECT_EQ(Prefs::GetInt(RateUsCtrl::kRateUs1TimeKey), 1);
  EXPECT_EQ(host->Count("RateUs"), 1);
  EXPECT_TRUE(log.Contains("RateUs 直接跳转网页"));
  // The three checks fall at 0.95, 1.25 and 1.55 s after the tap: full, part way and gone. The
  // fade thus starts after one second and is over within about half a second.
  Advance(0.95);
  EXPECT_EQ(GroupAlphaOf(prompt.ctrl), 1.0f) << "still up just before the second";
  Advance(0.3);
  EXPECT_GT(GroupAlphaOf(prompt.ctrl), 0.0f);
  EXPECT_LT(GroupAlphaOf(prompt.ctrl), 1.0f);
  Advance(0.3);
  EXPECT_EQ(GroupAlphaOf(prompt.ctrl), 0.0f);
  EXPECT_TRUE(server.Requests().empty()) << "no overseas canvas: no report";

  Prefs::Use(platform::SqliteStore::Open(file));  // the next run
  // Reaches the eighth opening on purpose: had the count gone on, the prompt would show again
  // there. Once agreed, the openings are no longer counted, so the stored number stays at 4.
  for (int opening = 5; opening <= 8; ++opening) {
    SCOPED_TRACE(opening);
    Prompt again = OpenPrompt();
    EXPECT_EQ(GroupAlphaOf(again.ctrl), 0.0f);
    EXPECT_FALSE(TakesInput(again));
    TapOn(again.comit.get());
    EXPECT_EQ(host->Count("RateUs"), 1) << "its buttons are not wired";
  }
  EXPECT_EQ(Prefs::GetInt(RateUsCtrl::kMapLoadTimeKey), 4);
  RateUsCtrl::ClearSave();
  EXPECT_FALSE(Prefs::HasKey(RateUsCtrl::kRateUs1TimeKey));
}

TEST_F(RateUsTest, AgreeingWithTheOverseasCanvasPostsTheCommentReport) {
  AgreeAtTheFourth(true);
  // The report goes out over HTTP and arrives some frames after the tap, so it is awaited before
  // being counted.
  AwaitRequests("/v1/api/CommentClick", 1);
  EXPECT_EQ(server.RequestsTo("/v1/api/CommentClick").size(), 1u);
  EXPECT_EQ(host->Count("RateUs"), 1);
}

TEST_F(RateUsTest, AMissingButtonIsLoggedAndTheRestStillWork) {
  Build([&] {
    auto* ctrl = Make("RateUs")->AddComponent<RateUsCtrl>();
    ctrl->comitBtn = kit::Button("Comit", nullptr);
    return ctrl;
  });
  StepFrames(1);
  EXPECT_TRUE(log.Contains("RateUsCtrl: no cancelBtn1 on 'RateUs'"));
  EXPECT_TRUE(log.Contains("RateUsCtrl: no cancelBtn2 on 'RateUs'"));
  // The count has still moved to 1, so the missing buttons did not cut the start-up short.
  EXPECT_EQ(Prefs::GetInt(RateUsCtrl::kMapLoadTimeKey), 1);
}

// ------------------------------------------------------------------------------ like buttons

TEST_F(BackKeyTest, TheFirstLikeButtonReportsAndOpensTheRatingPage) {
  LikeBtn::Click2();
  EXPECT_EQ(host->Count("RateUs"), 1) << "also without a manager";
  EXPECT_TRUE(log.Contains("RateUs 直接跳转网页"));
  LikeBtn::Click();
  EXPECT_EQ(host->Count("ShowCommon"), 1);
}

struct Like2Case {
  const char* name;
  // When false no manager is opened, and the edition of the row has no effect.
  bool manager;
  ADType edition;
  const char* call;
};

class Like2Test : public BackKeyTest, public ::testing::WithParamInterface<Like2Case> {};

TEST_P(Like2Test, TheSecondLikeButtonAsksTheEditionsPageAndFinishesOnAsk) {
  const Like2Case& c = GetParam();
  if (c.manager) Open(c.edition);
  auto* button = Build([&] { return kit::Button("Like2", kit::ScreenCanvas()); });
  auto* like = Build([&] { return button->gameObject()->AddComponent<LikeBtn2>(); });
  StepFrames(1);
  host->ClearCalls();
  button->onClick.Invoke();
  // Stops the test before calls()[0] if nothing was asked, and also rules out a second call.
  ASSERT_EQ(host->calls().size(), 1u);
  EXPECT_EQ(host->calls()[0].name, c.call);
  EXPECT_TRUE(log.Contains("RateUs 二次确认页面"));
  int finished = 0;
  like->finEvent.AddListener([&] { ++finished; });
  like->Play();
  // Playing alone does not end the step; finEvent comes with Finish, and just once.
  EXPECT_EQ(finished, 0);
  like->Finish();
  EXPECT_EQ(finished, 1);
}

// Without a manager the button falls back to the same page as Quillon; AmberyHaiWai goes to the
// rating page instead.
INSTANTIATE_TEST_SUITE_P(
    Editions, Like2Test,
    ::testing::Values(Like2Case{"NoManager", false, ADType::Quillon, "ShowCommon"},
                      Like2Case{"Quillon", true, ADType::Quillon, "ShowCommon"},
                      Like2Case{"AmberyHaiWai", true, ADType::AmberyHaiWai, "RateUs"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackKeyTest, TheLikeButtonsClickRunsTheRatingPage) {
  auto* button = Build([&] { return kit::Button("Like", kit::ScreenCanvas()); });
  Build([&] { return button->gameObject()->AddComponent<LikeBtn>(); });
  StepFrames(1);
  // Goes through the button's own event, so this covers the wiring done by the component, which
  // the direct static calls to LikeBtn do not touch.
  button->onClick.Invoke();
  EXPECT_EQ(host->Count("RateUs"), 1);
}

}  // namespace
