// The advert manager: its start-up in every edition (host calls with their game times), its
// stored keys, the per-frame test facilities, the statics and the host's way in.
#include "host/adverts/ad_manager.h"
#include "host/more_games/publisher_http.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/language/app_language.h"
#include "foundation/services/execution.h"
#include "host/adverts/ad_host.h"
#include "host/adverts/loading_anim.h"
#include "host/editions/start_canvases.h"
#include "platform/core/clock.h"
#include "platform/core/http_service.h"
#include "platform/core/world.h"
#include "platform/device/host.h"
#include "platform/device/host_fake.h"
#include "platform/event/event_bus.h"
#include "platform/io/sqlite_store.h"
#include "platform/io/store.h"
#include "platform/ui/input/input.h"
#include "tests/support/platform/fake_publisher_server.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;
using game::Canvas_Start_Ambery;
using game::Canvas_Start_Ambery_overseas;
using game::LoadingAnim;
using game::MyADManager;
using game::ADManager::IsCall;
using test_support::kFrame;
using ADType = game::AdSeam::ADType;

// Gives consent (as the privacy view does) at a game time; 0: in the first frame.
class ConsentProbe : public Behaviour {
  COMPONENT(ConsentProbe, Behaviour)
 public:
  double at = 0;
  // Makes consent a single event; without it AmberyInitEnd would be called again in each later
  // frame.
  bool done = false;

 protected:
  void Update() override {
    // The small margin absorbs rounding in the summed frame times: without it a time a hair below
    // the target would push consent back by a whole frame.
    if (done || Time::time() < at - 1e-6) return;
    done = true;
    // If no manager exists at that moment the consent is lost, since done is already set and
    // nothing tries again.
    if (MyADManager* m = MyADManager::Instance()) m->AmberyInitEnd();
  }
};
REGISTER_COMPONENT(ConsentProbe)

struct RunSetup {
  ADType edition = ADType::Quillon;
  // Runs on the manager before it is activated, so what it sets is already in place for the first
  // start-up step.
  std::function<void(MyADManager&)> configure;
  double consentAt = -1;  // game time; below 0: never
};

// Puts a recording fake in the host's place and opens a scene for a chosen edition. Tests run
// frames or call methods and then read the fake's calls, the log and the canvases' records.
class AdManagerTest : public test_support::WorldTest {
 protected:
  void SetUp() override { Host::UseBackend(host); }
  void TearDown() override {
    // Every test ends with this contract check: each call still on record must be a name the host
    // contract lists. Calls dropped by ClearCalls earlier in a test are not covered.
    for (const HostCall& c : host->calls()) EXPECT_TRUE(IsCall(c.name)) << c.name;
    // The fake is detached before the world comes down, so host calls made while objects are being
    // destroyed no longer go to it.
    Host::UseBackend(nullptr);
    WorldTest::TearDown();
  }

  // The first scene's objects: the manager first, then the start canvases, the loading overlay
  // and the consent probe, all created at game time 0.
  MyADManager* Open(const RunSetup& s) {
    return Build([&] {
      GameObject* go = Make("MyADManager");
      // The manager must not wake while its fields are being filled. Activated at once, it would
      // start with the default edition and server address and ignore the test's settings.
      go->SetActive(false);
      auto* m = go->AddComponent<MyADManager>();
      m->aDType = s.edition;
      // No start report leaves the machine: nothing listens there.
      game::PublisherServers::Current().crossPromotionBase =
          "http://127.0.0.1:" + std::to_string(test_support::UnusedLocalPort());
      // Comes after the default address is set, so a test's own settings can replace it, as the
      // start report tests do.
      if (s.configure) s.configure(*m);
      go->SetActive(true);
      // The canvases appear only once the manager is active, so anything it sends them at start-up
      // has to cope with their later arrival.
      overseas = Make("Canvas_Start_Ambery_overseas")->AddComponent<Canvas_Start_Ambery_overseas>();
      domestic = Make("Canvas_Start_Ambery")->AddComponent<Canvas_Start_Ambery>();
      loading = Make("LoadingAnim")->AddComponent<LoadingAnim>();
      // A time of 0 is a valid consent in the first frame; only a negative one leaves the probe
      // out, and then the manager waits without consent.
      if (s.consentAt >= 0) Make("Consent")->AddComponent<ConsentProbe>()->at = s.consentAt;
      return m;
    });
  }

  std::vector<std::string> Calls() const { return host->CallNames(); }

  // The silent profile answers nothing, so a reply occurs only when a test injects it, scripts it
  // or switches the profile. That keeps the expected call lists free of side effects.
  std::shared_ptr<FakeHost> host = std::make_shared<FakeHost>(FakeHost::Profile::Silent);
  // Plain pointers, null until Open and replaced by each further Open. They must not be used once
  // their objects are destroyed.
  Canvas_Start_Ambery_overseas* overseas = nullptr;
  Canvas_Start_Ambery* domestic = nullptr;
  LoadingAnim* loading = nullptr;
};

// ------------------------------------------------------------------------------ start-up

struct Timed {
  // An expected host call and the game time at which it is due, not the real time.
  double time;
  std::string name;
};

// One start-up case: how to open the scene, and the complete list of host calls it must produce
// within the time run.
struct StartRow {
  std::string label;
  RunSetup setup;
  std::vector<Timed> calls;
  double timeScale = 1;
  double seconds = 3;  // real time run
};

// Writes one call per line with its time. Attached to each check, it shows the whole sequence when
// a single entry is wrong.
std::string Describe(const std::vector<HostCall>& calls) {
  std::ostringstream out;
  for (const HostCall& c : calls) out << "  " << c.time << " " << c.name << "\n";
  return out.str();
}

class StartUp : public AdManagerTest, public testing::WithParamInterface<StartRow> {};

TEST_P(StartUp, HostCallsInOrderWithTheirTimes) {
  const StartRow& row = GetParam();
  // Set before Open so that delays scheduled during creation already see it; the login row depends
  // on this.
  SetTimeScale(row.timeScale);
  Open(row.setup);
  Advance(row.seconds);
  const std::vector<HostCall>& got = host->calls();
  // Stops the test on a different count, because the loop below uses the index into got to read
  // row.calls as well.
  ASSERT_EQ(got.size(), row.calls.size()) << Describe(got);
  // "To a frame" per step: the consent frame, and each chained delay runs in the first frame
  // at or after its time (a float delay often lands just after a frame).
  const double tolerance = 4 * kFrame * row.timeScale + 1e-4;
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].name, row.calls[i].name) << i << "\n" << Describe(got);
    // Only the time has slack; the name and position must match exactly. The slack grows with the
    // time scale because at scale 2 each frame covers twice as much game time.
    EXPECT_NEAR(got[i].time, row.calls[i].time, tolerance) << got[i].name << "\n" << Describe(got);
  }
}

// Shared by the rows and tests that expect the permission request in editions that otherwise skip
// it, such as GetQuanXian in Ambery.
const auto personalised = [](MyADManager& m) { m.isHuoQuQuanXian = true; };

// The rows share one chain counted from consent: UMengStart at once, Init's calls 0.2 s later and
// showOpen after 0.3 s. Tovarin's consent at 2 s thus gives 2 and 2.3. Where a step must finish
// first the chain shifts with it: Fenwick's games start 0.5 s later, giving 0.5, 0.7 and 0.8.
// Quillon and AmberyHaiWai also run Init before the first frame, so its calls appear twice when
// consent comes early.
INSTANTIATE_TEST_SUITE_P(
    EveryEdition, StartUp,
    testing::Values(
        // Init before the first frame and again after the consent stored by an earlier run.
        // Calls due in the same frame go in the order they were scheduled: Init's banner first.
        StartRow{"QuillonConsentInFrame1",
                 {ADType::Quillon, {}, 0},
                 {{0, "IsBannerReady"},
                  {0, "showOpen"},
                  {0, "GetPara"},
                  {0, "UMengStart"},
                  {0.1, "ShowBanner"},
                  {0.2, "showOpen"},
                  {0.2, "GetPara"},
                  {0.3, "ShowBanner"},
                  {0.3, "showOpen"}}},
        // Consent after the first second: the start is over, no analytics in this run.
        StartRow{"QuillonConsentAt2s",
                 {ADType::Quillon, {}, 2},
                 {{0, "IsBannerReady"}, {0, "showOpen"}, {0, "GetPara"}, {0.1, "ShowBanner"}}},
        StartRow{"QuillonNoAdverts",
                 {ADType::Quillon, [](MyADManager& m) { m.IsHideAllAD = true; }, 0},
                 {{0, "IsBannerReady"},
                  {0, "showOpen"},
                  {0, "GetPara"},
                  {0, "UMengStart"},
                  {0.2, "showOpen"},
                  {0.2, "GetPara"},
                  {0.3, "showOpen"}}},
        StartRow{"AmberyHaiWaiConsentAt2s",
                 {ADType::AmberyHaiWai, {}, 2},
                 {{0, "GetCountry"},
                  {0, "IsBannerReady"},
                  {0, "showOpen"},
                  {0, "GetPara"},
                  {0, "GetAppList"}}},
        StartRow{"AmberyHaiWaiConsentInFrame1",
                 {ADType::AmberyHaiWai, {}, 0},
                 {{0, "GetCountry"},
                  {0, "IsBannerReady"},
                  {0, "showOpen"},
                  {0, "GetPara"},
                  {0, "GetAppList"},
                  {0, "UMengStart"},
                  {0.2, "showOpen"},
                  {0.2, "GetPara"},
                  {0.2, "GetAppList"},
                  {0.3, "showOpen"}}},
        StartRow{"TovarinConsentAt2s",
                 {ADType::Tovarin, {}, 2},
                 {{0, "IsBannerReady"}, {2, "UMengStart"}, {2.3, "showOpen"}}},
        StartRow{"AmberyPersonalised",
                 {ADType::Ambery, personalised, 0},
                 {{0, "IsBannerReady"},
                  {0, "GetQuanXian"},
                  {0, "UMengStart"},
                  {0.2, "GetPara"},
                  {0.2, "GetAppList"},
                  {0.3, "showOpen"}}},
        StartRow{"Ambery",
                 {ADType::Ambery, {}, 0},
                 {{0, "IsBannerReady"},
                  {0, "UMengStart"},
                  {0.2, "GetPara"},
                  {0.2, "GetAppList"},
                  {0.3, "showOpen"}}},
        StartRow{"AmberyPermissionsOff",
                 {ADType::Ambery,
                  [](MyADManager& m) { m.isHuoQuQuanXian = m.IsGuanBiQuanXian = true; }, 0},
                 {{0, "IsBannerReady"},
                  {0, "UMengStart"},
                  {0.2, "GetPara"},
                  {0.2, "GetAppList"},
                  {0.3, "showOpen"}}},
        // Without its games channel the edition only asks for authority.
        StartRow{"FenwickWithoutGames",
                 {ADType::Fenwick, [](MyADManager& m) { m.isFenwickGame = false; }, 0},
                 {{0, "IsBannerReady"}, {0, "showAuthority"}}},
        StartRow{"FenwickGames",
                 {ADType::Fenwick, {}, 0},
                 {{0, "IsBannerReady"},
                  {0, "showAuthority"},
                  {0.5, "UMengStart"},
                  {0.7, "GetPara"},
                  {0.7, "GetAppList"},
                  {0.8, "showOpen"}}},
        StartRow{"LunetAggregated",
                 {ADType::Lunet, {}, 0},
                 {{0, "IsBannerReady"},
                  {0, "UMengStart"},
                  {0.2, "GetPara"},
                  {0.2, "GetAppList"},
                  {0.3, "showOpen"}}},
        StartRow{"LunetAggregatedPersonalised",
                 {ADType::Lunet, personalised, 0},
                 {{0, "IsBannerReady"},
                  {0, "showAuthority"},
                  {0, "UMengStart"},
                  {0.2, "GetPara"},
                  {0.2, "GetAppList"},
                  {0.3, "showOpen"}}},
        // The login ends 0.5 x the time scale later (1 s of game time at scale 2), which
        // puts the time scale back to 1.
        StartRow{"LunetLoginAtTimeScale2",
                 {ADType::Lunet, [](MyADManager& m) { m.isLunetJuHe = false; }, 0},
                 {{0, "IsBannerReady"},
                  {0, "initLogin"},
                  {1.0, "UMengStart"},
                  {1.2, "GetPara"},
                  {1.2, "GetAppList"},
                  {1.3, "showOpen"}},
                 2}),
    [](const testing::TestParamInfo<StartRow>& info) { return info.param.label; });

TEST_F(AdManagerTest, TheOverseasShellGetsTheCountryOnceAndTwoEmptyAppLists) {
  Open({ADType::Quillon, {}, 0});
  Advance(1.5);
  EXPECT_EQ(overseas->countries, std::vector<std::string>{"US"});
  // One empty list from each run of Init: before the first frame, and again 0.2 s after consent.
  // The country above is sent once although Init runs twice.
  EXPECT_EQ(overseas->appLists, (std::vector<std::string>{"", ""}));
  EXPECT_EQ(host->Count("GetAppList"), 0) << "Quillon never asks the host for the list";
  EXPECT_EQ(domestic->appLists, (std::vector<std::string>{"", ""})) << "every canvas there is";
  // The silent host leaves GetPara unanswered, so no parameters arrive.
  EXPECT_TRUE(domestic->paras.empty());
}

TEST_F(AdManagerTest, HostAnswersReachTheCanvasesThroughTheRelay) {
  // Profile and scripts must be in place before Open, because this edition asks the host already
  // during its start-up.
  host->SetProfile(FakeHost::Profile::Cooperative);  // "GetCountry" -> "SetCountry" "US"
  host->Script("GetPara", {{"SetZentariPara", "code|com.example"}});
  host->Script("GetAppList", {{"SetAppList", "a,b"}});
  Open({ADType::AmberyHaiWai, {}});
  // Without consent Init runs only once, so each record below holds exactly one answer.
  StepFrames(3);
  EXPECT_EQ(overseas->countries, std::vector<std::string>{"US"});
  EXPECT_EQ(overseas->paras, std::vector<std::string>{"code|com.example"});
  EXPECT_EQ(overseas->appLists, std::vector<std::string>{"a,b"});
  EXPECT_TRUE(log.Contains("ADS SetAppLista,b"));
}

TEST_F(AdManagerTest, TheFirstStartEndsOneSecondAfterInitAndOnlyOnce) {
  MyADManager* m = Open({ADType::Quillon, {}});
  Advance(0.9);
  EXPECT_TRUE(m->isFirstStart);
  // 0.9 s and then 0.2 s more put the two checks on either side of the one-second mark.
  Advance(0.2);
  EXPECT_FALSE(m->isFirstStart);
  host->ClearCalls();
  m->AmberyInitEnd();
  // One second is longer than the 0.3 s chain a consent would set off, so the empty list also
  // rules out delayed steps.
  Advance(1);
  EXPECT_TRUE(Calls().empty()) << "a later consent starts nothing";

  MyADManager* tovarin = nullptr;
  Destroy(m->gameObject());
  tovarin = Open({ADType::Tovarin, {}});
  Advance(3);
  EXPECT_TRUE(tovarin->isFirstStart) << "Tovarin waits for consent";
}

TEST_F(AdManagerTest, DomesticInitHidesTheLoadingOverlayAndPlays) {
  MyADManager* m = Open({ADType::Ambery, {}, 0});
  // Init runs 0.2 s after consent. At 0.1 s the overlay is still up and nothing plays; a further
  // 0.2 s takes the clock past it.
  Advance(0.1);
  EXPECT_TRUE(loading->gameObject()->activeSelf());
  EXPECT_FALSE(m->isPlaying);
  Advance(0.2);
  EXPECT_FALSE(loading->gameObject()->activeSelf());
  EXPECT_TRUE(m->isPlaying);
  EXPECT_TRUE(log.Contains("不获取权限"));
  EXPECT_TRUE(log.Contains("Init MyADManager"));

  // Without an overlay the step is skipped; the rest of Init runs.
  Destroy(m->gameObject());
  Destroy(loading->gameObject());
  host->ClearCalls();
  // Built by hand because Open would create a new loading overlay, and this part needs a scene
  // that has none.
  MyADManager* again = Build([&] {
    GameObject* go = Make("MyADManager");
    go->SetActive(false);
    auto* a = go->AddComponent<MyADManager>();
    a->aDType = ADType::Fenwick;
    go->SetActive(true);
    return a;
  });
  again->Init();
  EXPECT_TRUE(log.Contains("no LoadingAnim"));
  EXPECT_TRUE(again->isPlaying);
  // No frame has run since the calls were cleared, so this one GetPara comes from the direct call
  // to Init.
  EXPECT_EQ(host->Count("GetPara"), 1);
}

TEST_F(AdManagerTest, AHostLoginAnswerStartsTheAdvertsAgain) {
  MyADManager* m = Open({ADType::Lunet, [](MyADManager& a) { a.isLunetJuHe = false; }, 0});
  // Long enough for the whole first start: the login ends after 0.5 s and showOpen follows at
  // about 0.8 s.
  Advance(1);
  EXPECT_EQ(host->Count("UMengStart"), 1);
  // A scale other than 1, so that the check below can see the login answer reset it.
  SetTimeScale(3);
  host->Inject("LunetLoginEnd");
  StepFrames(1);
  EXPECT_EQ(host->Count("UMengStart"), 2);
  EXPECT_DOUBLE_EQ(Time::timeScale(), 1);
  // Covers the 0.3 s from the repeated start to its showOpen, which brings the total to two.
  Advance(0.5);
  EXPECT_EQ(host->Count("showOpen"), 2);
  (void)m;
}

TEST_F(AdManagerTest, ASceneChangeCancelsPendingStartSteps) {
  Open({ADType::Quillon, {}, 0});
  // At 0.1 s UMengStart has been called, while the second Init at 0.2 s and the open advert at 0.3
  // s are still waiting. Cancelling at this moment removes exactly those two.
  Advance(0.1);
  game::MySuperInvoke::KillAll();  // what the scene loader does when a change begins
  Advance(1);
  // The single showOpen left is the one Init made before the first frame.
  EXPECT_EQ(host->Count("showOpen"), 1) << "the second Init and the open advert are gone";
  EXPECT_EQ(host->Count("UMengStart"), 1);
}

// ------------------------------------------------------------------------------ the start report

class StartReportTest : public AdManagerTest {
 protected:
  // Opens Ambery with consent in the first frame and points its start report at the recording
  // server in place of the dead local port.
  MyADManager* OpenAmbery() {
    return Open(
        {ADType::Ambery,
         [&](MyADManager&) { game::PublisherServers::Current().crossPromotionBase = server.url(); },
         0});
  }
  test_support::FakePublisherServer server;
};

TEST_F(StartReportTest, AmberyReportsItsStartOnceBeforeTheFirstFrame) {
  OpenAmbery();
  // Opening alone has not delivered anything to the server; the request shows up there once a
  // frame has run.
  EXPECT_TRUE(server.RequestsTo("/port/api/setIp").empty());
  StepFrames(1);
  const auto sent = server.RequestsTo("/port/api/setIp");
  // Stops here on any other count, since the checks below read the first request.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "POST");
  // The id travels in the query string, and the body stays empty even though the content type is
  // that of a form.
  EXPECT_EQ(sent[0].Query("app_id"), "199");
  EXPECT_TRUE(sent[0].body.empty());
  EXPECT_EQ(sent[0].Header("Content-Type"), "application/x-www-form-urlencoded");
  Advance(2);
  // Two more seconds take in the Init that follows consent, so a report tied to Init would show up
  // here as a second request.
  EXPECT_EQ(server.RequestsTo("/port/api/setIp").size(), 1u);
}

TEST_F(StartReportTest, OtherEditionsSendNoReport) {
  for (ADType e :
       {ADType::Quillon, ADType::Tovarin, ADType::AmberyHaiWai, ADType::Fenwick, ADType::Lunet}) {
    MyADManager* m = Open({e, [&](MyADManager&) {
                             game::PublisherServers::Current().crossPromotionBase = server.url();
                           }});
    StepFrames(2);
    // Removes the manager before the next edition opens. The server is looked at once after the
    // loop, so one report from any of the five editions would fail the test.
    Destroy(m->gameObject());
  }
  EXPECT_TRUE(server.RequestsTo("/port/api/setIp").empty()) << "the canvases fetch their lists";
}

TEST_F(StartReportTest, AFailingOrHangingServerChangesNothing) {
  HttpSettings quick;
  // Short limits let the hanging request end within the test: the reply is held for 3 s, while the
  // request may take 0.3 s in all.
  quick.connectTimeoutSeconds = 1;
  quick.totalTimeoutSeconds = 0.3;
  Http().SetSettings(quick);
  for (int hang = 0; hang < 2; ++hang) {
    SCOPED_TRACE(hang ? "hanging" : "failing");
    // Takes back the status 500 set by the first pass, so that the second pass meets only the
    // delay.
    server.RestoreAll();
    if (hang)
      server.DelayReply("/port/api/setIp", 3);
    else
      server.FailWithStatus("/port/api/setIp", 500, "down");
    host->ClearCalls();
    MyADManager* m = OpenAmbery();
    // Outlasts both the 0.3 s start-up chain and the 0.3 s request limit, so the time-out has
    // happened by the time of the checks.
    Advance(0.5);
    // The same calls in the same order as with a working start: no step waits for the report's
    // answer.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"IsBannerReady", "UMengStart", "GetPara",
                                                 "GetAppList", "showOpen"}));
    EXPECT_TRUE(m->isPlaying);
    Destroy(m->gameObject());
  }
  EXPECT_TRUE(log.Contains("HTTP: POST")) << "the time-out is reported";
}

// ------------------------------------------------------------------------------ stored keys

TEST_F(AdManagerTest, TheLanguageIsStoredOnlyWhenAbsent) {
  struct Row {
    ADType edition;
    int stored;  // -1: nothing stored
    // -1 means that the key is still absent after opening; 0 and 1 are stored languages.
    int expected;
  };
  // Quillon's country "US" reaches the overseas canvas at once, which stores the language of
  // its locale over any stored one; the other editions' countries come later from the host.
  for (const Row& row : {Row{ADType::Quillon, -1, 0}, Row{ADType::Quillon, 1, 0},
                         Row{ADType::AmberyHaiWai, -1, 0}, Row{ADType::AmberyHaiWai, 1, 1},
                         Row{ADType::Tovarin, -1, -1}, Row{ADType::Ambery, -1, -1}}) {
    SCOPED_TRACE(std::string(game::NameOf(row.edition)) + " " + std::to_string(row.stored));
    // Clears what the previous row stored, which would otherwise count as this row's stored
    // language.
    Prefs::DeleteAll();
    if (row.stored >= 0) Prefs::SetInt(game::MyAppLanguage::kKey, row.stored);
    MyADManager* m = Open({row.edition, {}});
    // Reads with -1 as the fallback, because 0 is a real language and could not be told from an
    // absent key. Nothing has stepped a frame yet, so the storing must happen at creation.
    EXPECT_EQ(Prefs::GetInt(game::MyAppLanguage::kKey, -1), row.expected);
    Destroy(m->gameObject());
  }
}

TEST_F(AdManagerTest, AskedOnceRequestsStayAskedInLaterRuns) {
  const auto file = TempDir() / "settings.db";
  struct Row {
    RunSetup setup;
    std::string call;
  };
  for (const Row& row :
       {Row{{ADType::Ambery, personalised, 0}, "GetQuanXian"},
        Row{{ADType::Fenwick, [](MyADManager& m) { m.isFenwickGame = false; }, 0}, "showAuthority"},
        Row{{ADType::Fenwick, {}, 0}, "showAuthority"}}) {
    SCOPED_TRACE(row.call);
    // Each row starts without stored settings. Within a row the file stays, and it is the only
    // thing that carries the answer from the first run to the second.
    std::filesystem::remove(file);
    for (int run = 0; run < 2; ++run) {
      Prefs::Use(OpenStoreFile(file));  // each run opens the stored settings anew
      host->ClearCalls();
      MyADManager* m = Open(row.setup);
      // Long enough for the whole start in each of these setups, so a late request in the second
      // run would be counted too.
      Advance(1);
      EXPECT_EQ(host->Count(row.call), run == 0 ? 1 : 0) << "run " << run;
      Destroy(m->gameObject());
    }
  }
  // Reads the store of the last row, reopened for its second run, so the value has been through
  // the file. This key belongs to showAuthority; the GetQuanXian request uses a longer one.
  EXPECT_EQ(Prefs::GetInt("权限获取"), 1);
}

TEST_F(AdManagerTest, ThePermissionLogSaysWhetherItAsked) {
  Open({ADType::Ambery, personalised, 0});
  StepFrames(2);
  EXPECT_TRUE(log.Contains("获取权限"));
  // The refusal text contains the request text, so the check above would pass for either message.
  // This line is the one that tells them apart.
  EXPECT_FALSE(log.Contains("不获取权限"));
  EXPECT_EQ(Prefs::GetInt("权限获取GetQuanXian"), 1);
}

// ------------------------------------------------------------------------------ every frame

class FrameTest : public AdManagerTest {
 protected:
  // Begins or ends touches with the ids 0 to n-1, placed 80 units apart. The same n must be used
  // to lift them, or some fingers stay down.
  void Fingers(int n, bool down) {
    for (int i = 0; i < n; ++i) {
      const Vector2 p{100.0f + 80 * i, 300};
      if (down)
        InputFeed::TouchBegin(i, p);
      else
        InputFeed::TouchEnd(i, p);
    }
  }
  // Holds n fingers for `seconds` of real time, then lifts them.
  void Hold(int n, double seconds) {
    Fingers(n, true);
    Advance(seconds);
    Fingers(n, false);
    // Lets the manager see frames without fingers, which puts its hold count back to zero before
    // the next hold.
    StepFrames(2);
  }
};

TEST_F(FrameTest, FiveFingersHeldFiveSecondsAskForOneVideo) {
  MyADManager* m = Open({ADType::AmberyHaiWai, {}});  // every request reaches the host
  StepFrames(2);
  host->ClearCalls();
  Hold(5, 4.9);
  EXPECT_EQ(host->Count("ShowRewardVideo"), 0) << "4.9 s";
  // One finger fewer and one more, each held longer than five seconds: the count must be exactly
  // five.
  for (int n : {4, 6}) {
    Hold(n, 6);
    EXPECT_EQ(host->Count("ShowRewardVideo"), 0) << n << " fingers";
  }
  Fingers(5, true);
  Advance(5 + kFrame);
  EXPECT_EQ(host->Count("ShowRewardVideo"), 1);
  // The fingers are still down, yet the count restarts with the request. Otherwise every further
  // frame would ask for another video.
  EXPECT_LT(m->touchTime, 3 * kFrame) << "the count starts again";
  // Still the same hold: 4.8 s after the restart is short of the next five seconds.
  Advance(4.8);
  EXPECT_EQ(host->Count("ShowRewardVideo"), 1);
  Fingers(5, false);
  StepFrames(2);
  EXPECT_EQ(m->touchTime, 0);

  SetTimeScale(10);  // the hold counts game time
  Fingers(5, true);
  // 0.5 s at scale 10 is 5 s of game time, and the extra frame carries it past the limit. The
  // total of 2 includes the earlier request.
  Advance(0.5 + kFrame);
  EXPECT_EQ(host->Count("ShowRewardVideo"), 2);
}

TEST_F(FrameTest, WAndSSetTheTimeScale) {
  Open({ADType::Tovarin, {}});
  StepFrames(1);
  test_support::TapKey(KeyCode::W);
  EXPECT_DOUBLE_EQ(Time::timeScale(), 10);
  test_support::TapKey(KeyCode::S);
  EXPECT_DOUBLE_EQ(Time::timeScale(), 1);
}

TEST_F(FrameTest, AmberyReloadsALoadedVideoAfter480Seconds) {
  MyADManager* m = Open({ADType::Ambery, {}});
  StepFrames(200, 0.5);  // t = 100, before consent: not playing
  // Ready at 100 s and left until 600 s: 500 s is more than the 480 s limit, so only the adverts
  // not playing holds the reload back.
  m->SetRewardIsStandBY(true);
  StepFrames(1000, 0.5);  // t = 600
  EXPECT_EQ(host->Count("RewardReload"), 0) << "nothing before the adverts play";

  // Set by hand, since without consent Init never does it in this edition.
  m->isPlaying = true;
  m->SetRewardIsStandBY(true);  // ready at 600
  // 960 steps of 0.5 s are 480 s, from 600 to exactly 1080. Half seconds add up without rounding,
  // so the test can stand right on the limit and show that reaching it is not enough.
  StepFrames(960, 0.5);         // t = 1080 exactly: not yet past
  EXPECT_EQ(host->Count("RewardReload"), 0);
  StepFrames(1, kFrame);
  EXPECT_EQ(host->Count("RewardReload"), 1);
  EXPECT_FALSE(m->isRewardStandBY);
  // Lowering the flag also moves the stored time on to the moment of the reload.
  EXPECT_NEAR(m->rewardStandByTime, 1080, 0.1);
  // Another 1000 s pass without a second reload, because the flag is down and nothing raises it
  // again.
  StepFrames(2000, 0.5);
  EXPECT_EQ(host->Count("RewardReload"), 1) << "once per loaded video";

  m->aDType = ADType::Quillon;
  m->SetRewardIsStandBY(true);
  // 500 s with a video ready would be enough in Ambery; the manager still counts as playing, so
  // only the changed edition prevents the reload.
  StepFrames(1000, 0.5);
  EXPECT_EQ(host->Count("RewardReload"), 1) << "Ambery only";
}

// ------------------------------------------------------------------------------ adverts

TEST_F(AdManagerTest, TheBannerFollowsItsRules) {
  std::vector<std::string> events;
  EventBus::Subscribe<game::MyADEvent>(
      nullptr, [&](const game::MyADEvent& e) { events.push_back(e.EventName); });
  MyADManager* m = Open({ADType::Ambery, {}});
  m->ShowBanner();
  // One request gives two events, the change itself and then the height update; hiding below gives
  // the matching pair.
  EXPECT_EQ(events, (std::vector<std::string>{"ShowBanner", "UpdateHeight"}));
  EXPECT_EQ(host->Count("ShowBanner"), 1);

  events.clear();
  host->Inject("CloseBanner");  // the player closed it
  // An injected reply is handled when a frame runs, not inside Inject.
  StepFrames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"HideBanner", "UpdateHeight"}));
  EXPECT_EQ(host->Count("HideBanner"), 1);
  Advance(59);
  game::AdSeam::StaticShowBanner();
  EXPECT_EQ(host->Count("ShowBanner"), 1) << "Ambery: not within 60 s of a close";
  // 59 s and 1.1 s make 60.1 s since the close, just beyond the limit.
  Advance(1.1);
  game::AdSeam::StaticShowBanner();
  EXPECT_EQ(host->Count("ShowBanner"), 2);

  m->IsHideAllAD = true;
  events.clear();
  m->ShowBanner();
  // With adverts off the request stops before the events too, so listeners are not told of a
  // banner that was never asked for.
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(host->Count("ShowBanner"), 2);
}

TEST_F(AdManagerTest, SceneChangesHideTheBannerAndReportTheirEnd) {
  MyADManager* m = Open({ADType::Quillon, {}});
  // Without this the scene change below would destroy the manager together with the old scene.
  DontDestroyOnLoad(m->gameObject());
  AddScene("Map", [] {});
  world().scenes().LoadScene("Map");
  StepFrames(2);
  // Drops whatever the real scene change called, so the list below comes from the two direct calls
  // alone.
  host->ClearCalls();
  game::AdSeam::OnSceneLoadStart("Map");
  game::AdSeam::OnSceneLoadEnd();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"HideBanner", "addFirebaseInfo", "closeNative",
                                               "ShowBanner"}));
  EXPECT_EQ(host->Last("addFirebaseInfo")->text, "SceneLoadEnd:Map");

  // Changed on the living manager: the edition is looked up at each call, not fixed at start-up.
  m->aDType = ADType::Ambery;
  host->ClearCalls();
  game::AdSeam::OnSceneLoadEnd();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"closeNative", "ShowBanner"}))
      << "analytics are Quillon's";
}

TEST_F(AdManagerTest, NativeAdverts) {
  MyADManager* m = Open({ADType::Ambery, {}});
  m->isNativeADReady = true;
  game::AdSeam::StaticShowNative();
  EXPECT_TRUE(m->isNativeADShowing);
  // Showing uses up the ready advert: one flag goes up while the other goes down, and a new one
  // must be asked for.
  EXPECT_FALSE(m->isNativeADReady);
  game::AdSeam::StaticCloseNative();
  EXPECT_FALSE(m->isNativeADShowing);
  // Only passes the question to the host; the flag goes up when onNativeSuccess comes back as a
  // reply.
  m->IsNativeReady();
  host->Inject("onNativeSuccess");
  StepFrames(1);
  EXPECT_TRUE(m->isNativeADReady);
  // The calls have not been cleared since Open, so IsBannerReady from the start-up leads the list.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"IsBannerReady", "showNative", "closeNative",
                                               "IsNativeReady"}));

  m->aDType = ADType::Fenwick;  // outside the native list the static close does nothing
  m->showNative();
  game::AdSeam::StaticCloseNative();
  EXPECT_TRUE(m->isNativeADShowing);
  m->IsHideAllAD = true;
  // The manager's own method still closes the advert in this edition; only the static one checks
  // the list. That leaves the showing flag down for the check that follows.
  m->closeNative();
  host->ClearCalls();
  m->showNative();
  EXPECT_FALSE(m->isNativeADShowing);
  EXPECT_TRUE(Calls().empty());
}

TEST_F(AdManagerTest, RewardedVideos) {
  std::vector<std::string> got;
  auto request = [&] {
    game::AdSeam::StaticShowRewardVideo([&] { got.push_back("finish"); },
                                        [&] { got.push_back("close"); });
  };
  MyADManager* m = Open({ADType::Quillon, {}});
  m->SetRewardIsStandBY(true);
  request();
  EXPECT_EQ(host->Count("ShowRewardVideo"), 1);
  EXPECT_TRUE(got.empty()) << "the host's answer decides";
  // The callback is kept in the shared state, not run, until the host reports how the video ended.
  EXPECT_TRUE(MyADManager::shared().rewardFinish.Live());
  m->IsHideAllAD = true;
  request();
  // The finish callback runs inside the request, with no frame in between. One entry also shows
  // that the close callback stayed silent and that the first request's callback was not run along
  // with it.
  EXPECT_EQ(got, std::vector<std::string>{"finish"}) << "no adverts: the reward at once";
  EXPECT_EQ(host->Count("ShowRewardVideo"), 1);
}

TEST_F(AdManagerTest, InterstitialRequestsAreNotedWithTheirTimesAndOutcomes) {
  MyADManager* m = Open({ADType::Quillon, {}});
  Advance(1);
  host->ClearCalls();
  MyADManager::StaticShowAdmobInterstitial();
  MyADManager::StaticShowAdmobInterstitial2();
  MyADManager::StaticShowJuHeInterstitial();
  MyADManager::StaticShowChartBoostInterstitial();
  MyADManager::StaticShowADWhenTimeOver();  // within 10 s of the start: no step, no request
  // Five requests leave four notes, because the last one ends before it is noted. The check stops
  // the test, since the lines below index into the list.
  ASSERT_EQ(m->interRequests.size(), 4u);
  EXPECT_EQ(m->interRequests[0].name, "ShowAdmobInterstitial");
  EXPECT_EQ(m->interRequests[3].name, "ShowChartBoostInterstitial");
  EXPECT_NEAR(m->interRequests[3].time, 1, 2 * kFrame);
  for (const auto& r : m->interRequests)
    EXPECT_EQ(game::NameOf(r.outcome), "spacing") << "nothing passes in the first 40 s";
  EXPECT_TRUE(Calls().empty());
  MyADManager::StaticResetTimeOver();
  // The reset moves the time of the last advert to now, from which later spacing is measured.
  EXPECT_NEAR(m->lastADTime, Time::time(), 1e-4);
}

// ------------------------------------------------------------------------------ no manager

void CallEveryStatic() {
  // Calls the statics in a row for the cases without a manager. None of them may fail there, and
  // the video's finish callback must not run: it reports a failure if it does.
  MyADManager::StaticResetTimeOver();
  MyADManager::StaticRateUs();
  MyADManager::StaticRateUsWithAlert();
  MyADManager::StaticShowAdmobInterstitial();
  MyADManager::StaticShowADWhenTimeOver();
  game::AdSeam::StaticShowBanner();
  game::AdSeam::StaticHideBanner();
  game::AdSeam::StaticShowNative();
  game::AdSeam::StaticCloseNative();
  game::AdSeam::OnSceneLoadStart("Map");
  game::AdSeam::OnSceneLoadEnd();
  game::AdSeam::StaticShowRewardVideo([] { ADD_FAILURE() << "no video without a manager"; }, {});
}

TEST_F(AdManagerTest, StaticsDoNothingWithoutAManagerOrOnceItIsGone) {
  CallEveryStatic();
  EXPECT_EQ(MyADManager::Instance(), nullptr);
  EXPECT_FALSE(game::AdSeam::IsRewardStandBY());
  EXPECT_FALSE(game::AdSeam::IsHideReward());
  EXPECT_FALSE(game::AdSeam::IsRewardUnlockSameType());

  MyADManager* m = Open({ADType::Ambery, {}});
  m->SetRewardIsStandBY(true);
  EXPECT_TRUE(game::AdSeam::IsRewardStandBY());
  // True in Ambery from the start, with no PingBiReward reply, so the false answer above came from
  // the absent manager.
  EXPECT_TRUE(game::AdSeam::IsHideReward());
  EXPECT_TRUE(game::AdSeam::IsRewardUnlockSameType());
  EXPECT_EQ(MyADManager::Instance(), m);
  EXPECT_EQ(game::AdSeam::Instance(), m);
  Destroy(m->gameObject());
  // No frame has run since Destroy, so the checks below show that the manager gives up its place
  // at once and not at the end of the frame.
  host->ClearCalls();
  CallEveryStatic();
  EXPECT_EQ(MyADManager::Instance(), nullptr);
  EXPECT_EQ(game::AdSeam::Instance(), nullptr);
  EXPECT_FALSE(game::AdSeam::IsRewardStandBY());
  EXPECT_TRUE(Calls().empty());

  // A later manager takes the places.
  MyADManager* later = Open({ADType::Tovarin, {}});
  EXPECT_EQ(MyADManager::Instance(), later);
  EXPECT_EQ(game::AdSeam::Instance(), later);
}

// ------------------------------------------------------------------------------ the host's way in

TEST_F(AdManagerTest, TheHostReachesOnlyTheReplies) {
  MyADManager* m = Open({ADType::Tovarin, {}});
  StepFrames(1);
  host->ClearCalls();
  // Most of these are real methods of the manager; being public in the code does not open them to
  // the host.
  for (const char* name : {"AmberyInitEnd", "Init", "ADInitStart", "ShowAuthority", "ShowBanner",
                           "setcountry", "ClearSave"})
    host->Inject(name);
  StepFrames(1);
  EXPECT_TRUE(Calls().empty());
  // AmberyInitEnd would have begun the start and Init would have made calls; the flag and the
  // empty call list show that neither ran.
  EXPECT_TRUE(m->isFirstStart);
  EXPECT_TRUE(log.Contains("no method of that name"));

  GameObject* relay = Host::receiver();
  ASSERT_NE(relay, nullptr);
  // The host addresses a child object that carries only the replies, so a name sent to it cannot
  // reach other components on the manager's object.
  EXPECT_EQ(relay->transform()->parent(), m->transform());
  const auto& methods = relay->GetComponent<game::MyADManagerReplies>()->type().methods;
  std::vector<std::string> names;
  for (const auto& method : methods) names.push_back(method.name);
  // The method table must equal the contract's list in names and order. A method added to the
  // relay without a place in kReplies fails here.
  EXPECT_EQ(names, std::vector<std::string>(game::ADManager::kReplies.begin(),
                                            game::ADManager::kReplies.end()));
}

TEST_F(AdManagerTest, ReplyEffectsKnownSoFar) {
  MyADManager* m = Open({ADType::Quillon, {}});
  std::vector<std::string> refreshes;
  EventBus::Subscribe<game::RewardBtnEvent>(
      nullptr, [&](const game::RewardBtnEvent& e) { refreshes.push_back(e.EventName); });
  m->SetRewardIsStandBY(true);
  for (int i = 0; i < 2; ++i) host->Inject("PingBiReward");
  host->Inject("ADInterIsReady");
  StepFrames(1);
  // Two replies, one entry: the list is searched before adding. The events below still come twice.
  EXPECT_EQ(std::count(m->hideRewardADList.begin(), m->hideRewardADList.end(), ADType::Quillon), 1);
  EXPECT_FALSE(m->isRewardStandBY);
  EXPECT_EQ(refreshes, (std::vector<std::string>{"RefreshAll", "RefreshAll"}));
  EXPECT_TRUE(game::AdSeam::IsHideReward());
  EXPECT_TRUE(m->IsInterStandBY);

  host->ClearCalls();
  host->Inject("ZentariInterFinish");
  StepFrames(1);
  EXPECT_EQ(Calls(), std::vector<std::string>{"ShowBanner"});
}

TEST_F(AdManagerTest, TheContractHasItsCounts) {
  // The calls are split over two lists, with and without a text, so adding a call to either one
  // changes this sum.
  EXPECT_EQ(game::ADManager::kCalls.size() + game::ADManager::kTextCalls.size(), 36u);
  EXPECT_TRUE(IsCall("addFirebaseInfo"));
  EXPECT_TRUE(IsCall("ExitGame"));
  // Calls and replies are separate sets of names: SetCountry travels only from the host to the
  // game.
  EXPECT_FALSE(IsCall("SetCountry"));
  EXPECT_TRUE(game::ADManager::IsReply("SetCountry"));
  // Each pair ties a call to the reply that answers it. A misspelt name on either side would
  // belong to neither list and be caught here.
  for (const auto& pair : game::ADManager::kPairs) {
    EXPECT_TRUE(IsCall(pair.call.name)) << pair.call.name;
    EXPECT_TRUE(game::ADManager::IsReply(pair.reply)) << pair.reply;
  }
}

}  // namespace
