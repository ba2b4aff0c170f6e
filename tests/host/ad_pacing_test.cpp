// Interstitial pacing of the advert manager: the spacing rule, the further tests of the four
// network operations, the rotation with its stored count, and the scene-change hooks per
// edition (against a silent fake host).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/services/ad_pages.h"
#include "foundation/services/execution.h"
#include "host/adverts/ad_manager.h"
#include "host/editions/start_canvases.h"
#include "host/more_games/recommendation_dialogs.h"
#include "platform/core/clock.h"
#include "platform/core/world.h"
#include "platform/device/host.h"
#include "platform/device/host_fake.h"
#include "platform/io/store.h"
#include "tests/host/kept_manager.h"
#include "tests/support/game/recording_inter_ad.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;
using game::GameOverWithRecommendedGame;
using game::MyADManager;
using test_support::RecordingInterAD;
using ADType = game::AdSeam::ADType;
using Outcome = MyADManager::InterOutcome;

// Drives the advert manager through jumps of the game clock and compares what it recorded with
// what reached the fake host. A test opens a manager, moves the clock with At, then calls an
// operation, a rotation or a static scene hook. Three values steer the results:
// lastAdmobInterShowTime spaces the network requests, lastADTime spaces the rotation steps, and
// the stored "ShowADTime" count picks the partner on a fifth step. A request is recorded even when
// refused, so interRequests shows what was asked and the host's calls show what went out.
class PacingTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    Host::UseBackend(host);
    // The scenes build nothing: the manager's rules go by scene names alone, so empty ones are
    // enough.
    for (const char* name : {"Map", "Plain", "PacingA", "Other"}) AddScene(name, [] {});
  }
  void TearDown() override {
    // The backend is set through a static call and would outlive this fixture, so it is taken out
    // before the world goes down.
    Host::UseBackend(nullptr);
    WorldTest::TearDown();
  }

  // A kept manager of `edition` in the scene "Plain", its start-up (1.2 s) done and forgotten.
  MyADManager* Open(ADType edition) {
    world().scenes().LoadScene("Plain");
    StepFrames(1);
    MyADManager* m = test_support::MakeKeptManager(edition);
    Advance(1.2);  // the start-up's delayed steps
    // From here the host's calls and interRequests hold just what the test itself provokes. The
    // clock is not set back, so a test begins a little over a second into game time.
    host->ClearCalls();
    m->interRequests.clear();
    return m;
  }
  // Jumps the game clock to `t` seconds in one frame (nothing when already past it).
  void At(double t) {
    // Divided by the time scale because the step is given in unscaled seconds: a gap of 10 s at
    // scale 0.5 needs a step of 20 s. The clock cannot go back, so a time already passed leaves
    // everything as it is.
    const double d = t - Time::timeAsDouble();
    if (d > 0) StepFrames(1, d / Time::timeScale());
  }
  void EnterScene(const std::string& name) {
    world().scenes().LoadScene(name);
    StepFrames(1);
  }
  // The last request as "name outcome".
  static std::string Last(const MyADManager& m) {
    // Guards back(), which must not be called on an empty vector; "none" then shows up in the
    // failed comparison instead.
    if (m.interRequests.empty()) return "none";
    const auto& r = m.interRequests.back();
    return r.name + " " + std::string(game::NameOf(r.outcome));
  }
  static std::vector<std::string> Names(const MyADManager& m) {
    // Outcomes are dropped, so a refused request appears here just like a sent one.
    std::vector<std::string> names;
    for (const auto& r : m.interRequests) names.push_back(r.name);
    return names;
  }
  // A missing key also reads as 0. A test that must tell "never written" from "zero" has to ask
  // Prefs::HasKey.
  static int Count() { return Prefs::GetInt("ShowADTime", 0); }

  std::shared_ptr<FakeHost> host = std::make_shared<FakeHost>(FakeHost::Profile::Silent);
};

// ------------------------------------------------------------------------------ spacing

TEST_F(PacingTest, NothingPassesInTheFirstFortySecondsAndARefusalByTimeStampsNothing) {
  MyADManager* m = Open(ADType::Tovarin);
  // Nothing has been shown yet, so the stamp is 0 and the first request is measured from the start
  // of the clock: 30 is not past 0 + 40, while 41 is.
  At(30);
  m->ShowAdmobInterstitial();
  EXPECT_EQ(Last(*m), "ShowAdmobInterstitial spacing");
  // Had the refusal stamped 30, the request at 41 would have to wait until after 70.
  EXPECT_EQ(m->lastAdmobInterShowTime, 0);
  At(41);
  m->ShowAdmobInterstitial();
  EXPECT_EQ(Last(*m), "ShowAdmobInterstitial sent");
  EXPECT_FLOAT_EQ(m->lastAdmobInterShowTime, 41);
  EXPECT_EQ(host->CallNames(), std::vector<std::string>{"ShowAdmobInterstitial"});
}

TEST_F(PacingTest, TheIntervalShortensAfterTwoMinutesAndEqualityIsTooEarly) {
  MyADManager* m = Open(ADType::Tovarin);
  At(100);
  m->lastAdmobInterShowTime = 100;
  At(112);
  m->ShowAdmobInterstitial();
  EXPECT_EQ(Last(*m), "ShowAdmobInterstitial spacing") << "40 s while now <= 120";
  // The interval follows the current time, not the time of the stamp, and 120 itself still belongs
  // to the long one.
  At(120);
  EXPECT_EQ(m->InterIntervalTime(), 40);
  At(120.1);
  EXPECT_EQ(m->InterIntervalTime(), 15);
  // The stamp is still 100, since the refusal at 112 left it alone. The short interval applies to
  // this older stamp as well: 130 would fail against 100 + 40 but passes against 100 + 15.
  At(130);
  m->ShowAdmobInterstitial();
  EXPECT_EQ(Last(*m), "ShowAdmobInterstitial sent") << "130 > 100 + 15";

  At(150);
  // Puts the stamp at 150 - 15 = 135, so that now equals stamp plus interval. The comparison is
  // strict, which makes this the last refused moment.
  m->lastAdmobInterShowTime = 150 - m->InterIntervalTime();
  m->ShowAdmobInterstitial2();
  EXPECT_EQ(Last(*m), "ShowAdmobInterstitial2 spacing") << "exactly one interval: refused";
}

TEST_F(PacingTest, ANativeAdvertRefusesButStillStampsAndHiddenAdvertsStampNothing) {
  MyADManager* m = Open(ADType::Quillon);
  // Past the first 40 s, so the spacing lets the request through and the native advert is the
  // reason left for refusing.
  At(50);
  m->isNativeADShowing = true;
  m->ShowAdmobInterstitial();
  EXPECT_EQ(Last(*m), "ShowAdmobInterstitial native");
  EXPECT_FLOAT_EQ(m->lastAdmobInterShowTime, 50);
  // The native refusal stamped 50 and the interval is still 40 s, so requests stay refused up to
  // 90: 80 is too early, 91 passes.
  At(80);
  m->isNativeADShowing = false;
  m->ShowAdmobInterstitial();
  EXPECT_EQ(Last(*m), "ShowAdmobInterstitial spacing") << "a full interval after the refusal";
  At(91);
  m->ShowAdmobInterstitial();
  EXPECT_EQ(Last(*m), "ShowAdmobInterstitial sent");

  m->IsHideAllAD = true;
  // Well past 91 + 15, so the spacing cannot be what stops these requests.
  At(200);
  for (auto op : {&MyADManager::ShowAdmobInterstitial, &MyADManager::ShowAdmobInterstitial2,
                  &MyADManager::ShowChartBoostInterstitial, &MyADManager::ShowJuHeInterstitial}) {
    (m->*op)();
    EXPECT_EQ(m->interRequests.back().outcome, Outcome::Hidden);
  }
  // 91 is the stamp of the one request that was sent; four hidden requests have neither moved it
  // nor reached the host.
  EXPECT_FLOAT_EQ(m->lastAdmobInterShowTime, 91);
  EXPECT_EQ(host->Count("ShowAdmobInterstitial"), 1);
}

// ------------------------------------------------------------------------------ operations

// What each of the four operations does in one edition and situation: the outcome of A, A2,
// C, J, in that order.
struct OperationRow {
  std::string label;
  ADType edition;
  std::string situation;  // "plain", "review", "native", "map"
  // Compared with the name of the recorded outcome, by position in the test's list of operations.
  // "sent" also means that the host call is expected; another word means that the host must stay
  // silent.
  std::vector<std::string> outcomes;
};

class OperationTable : public PacingTest, public testing::WithParamInterface<OperationRow> {};

// Runs the four operations one after another on one manager, resetting the stamp, the standby flag
// and the host's calls before each, so that no operation sees the effects of the one before.
TEST_P(OperationTable, EachOperationSendsItsCallOrNamesItsRefusal) {
  const OperationRow& row = GetParam();
  MyADManager* m = Open(row.edition);
  // Open always ends in "Plain", so the map has to be entered afterwards. The situation "plain"
  // matches none of these tests and leaves the manager as opened.
  if (row.situation == "map") EnterScene("Map");
  if (row.situation == "review") m->showReview();
  if (row.situation == "native") m->isNativeADShowing = true;
  struct Op {
    void (MyADManager::*call)();
    std::string hostCall;
    // Whether a sent request lowers IsInterStandBY; the JuHe operation leaves the flag up.
    bool clearsStandBy;
  };
  // The order must match OperationRow::outcomes. Both Admob operations end in the same host call
  // and differ in their refusals: in this table the second is sent even during a review or under a
  // native advert.
  const std::vector<Op> ops{
      {&MyADManager::ShowAdmobInterstitial, "ShowAdmobInterstitial", true},
      {&MyADManager::ShowAdmobInterstitial2, "ShowAdmobInterstitial", true},
      {&MyADManager::ShowChartBoostInterstitial, "ShowChartBoostInterstitial", true},
      {&MyADManager::ShowJuHeInterstitial, "ShowInterstitialJuHe", false}};
  for (std::size_t i = 0; i < ops.size(); ++i) {
    m->lastAdmobInterShowTime = -1000;  // the spacing lets every request through
    // Raised again for each operation, because an earlier one that was sent has lowered it.
    m->IsInterStandBY = true;
    host->ClearCalls();
    (m->*ops[i].call)();
    const bool sent = row.outcomes[i] == "sent";
    EXPECT_EQ(game::NameOf(m->interRequests.back().outcome), row.outcomes[i]) << i;
    // The stamp was -1000 a moment ago, so a value near now proves that this very operation wrote
    // it. Unlike a refusal by time, refusals for review, native advert, scene or edition push the
    // next request back.
    EXPECT_NEAR(m->lastAdmobInterShowTime, Time::time(), 1e-4) << i << ": stamped in any case";
    EXPECT_EQ(host->CallNames(),
              sent ? std::vector<std::string>{ops[i].hostCall} : std::vector<std::string>{})
        << i;
    // The flag falls only when the request went out and the operation is one that clears it; a
    // refusal keeps it up for a later try.
    EXPECT_EQ(m->IsInterStandBY, !(sent && ops[i].clearsStandBy)) << i;
  }
}

// The rows also fix the order of the tests. Fenwick's ChartBoost request under a native advert
// reports "edition", not "native", so the edition is asked first. The refusal "scene" appears for
// Quillon in "Map" alone, and there just for ChartBoost and JuHe.
INSTANTIATE_TEST_SUITE_P(
    EditionsAndSituations, OperationTable,
    testing::Values(
        OperationRow{"QuillonPlain", ADType::Quillon, "plain", {"sent", "sent", "sent", "sent"}},
        OperationRow{
            "QuillonReview", ADType::Quillon, "review", {"review", "sent", "review", "review"}},
        OperationRow{
            "QuillonNative", ADType::Quillon, "native", {"native", "sent", "native", "native"}},
        OperationRow{"QuillonMap", ADType::Quillon, "map", {"sent", "sent", "scene", "scene"}},
        OperationRow{"FenwickPlain", ADType::Fenwick, "plain", {"sent", "sent", "edition", "sent"}},
        OperationRow{
            "FenwickNative", ADType::Fenwick, "native", {"native", "sent", "edition", "native"}},
        OperationRow{"FenwickMap", ADType::Fenwick, "map", {"sent", "sent", "edition", "sent"}},
        OperationRow{
            "TovarinReview", ADType::Tovarin, "review", {"review", "sent", "review", "review"}},
        OperationRow{"TovarinMap", ADType::Tovarin, "map", {"sent", "sent", "sent", "sent"}},
        OperationRow{"AmberyMap", ADType::Ambery, "map", {"sent", "sent", "sent", "sent"}},
        OperationRow{"HaiWaiNative",
                     ADType::AmberyHaiWai,
                     "native",
                     {"native", "sent", "native", "native"}}),
    [](const testing::TestParamInfo<OperationRow>& info) { return info.param.label; });

// The review prompt blocks for 5 s of game time from its request, also across a scene change.
TEST_F(PacingTest, AReviewBlocksTheAdmobRequestUntilFiveSecondsAfterIt) {
  MyADManager* m = Open(ADType::Quillon);
  At(50);
  m->showReview();
  At(52);
  // The change falls inside the blocked span from 50 to 55, so a block that was dropped with the
  // scene would let the request at 54.9 through.
  EnterScene("Other");
  At(54.9);
  m->lastAdmobInterShowTime = -1000;
  m->ShowAdmobInterstitial();
  EXPECT_EQ(Last(*m), "ShowAdmobInterstitial review");
  At(55.1);
  // The review refusal has stamped 54.9. Without this reset the spacing would refuse the request
  // at 55.1 and hide that the review block is over.
  m->lastAdmobInterShowTime = -1000;
  m->ShowAdmobInterstitial();
  EXPECT_EQ(Last(*m), "ShowAdmobInterstitial sent");
}

// ------------------------------------------------------------------------------ rotation

TEST_F(PacingTest, EveryFifthStepGoesToThePartnerAndTheCountAdvancesAnyway) {
  MyADManager* m = Open(ADType::Tovarin);
  // With 4 steps stored the next is the fifth, which goes to the partner instead of Admob.
  Prefs::SetInt("ShowADTime", 4);
  At(60);
  m->lastAdmobInterShowTime = -1000;
  m->ShowADWhenTimeOver();
  EXPECT_EQ(Names(*m), std::vector<std::string>{"ShowChartBoostInterstitial"});
  EXPECT_EQ(Count(), 5);
  EXPECT_FLOAT_EQ(m->lastADTime, 60);

  // The partner's request stamped 60, and 75 is not past 60 + 40, hence the refusal. The
  // rotation's own limit is met, as 15 s have gone by since its last step, so the count and
  // lastADTime both move on.
  At(75);  // the Admob request of the sixth step is refused by the spacing: it still counts
  m->ShowADWhenTimeOver();
  EXPECT_EQ(Last(*m), "ShowAdmobInterstitial spacing");
  EXPECT_EQ(Count(), 6);

  At(80);  // under 10 s since the last step: no step, nothing counted
  m->ShowADWhenTimeOver();
  EXPECT_EQ(m->interRequests.size(), 2u);
  EXPECT_EQ(Count(), 6);
  EXPECT_FLOAT_EQ(m->lastADTime, 75);

  // This is the bare step: it runs although just 5 s have passed since 75, raises the count to 7
  // and leaves lastADTime for ShowADWhenTimeOver to manage.
  m->ShowInterstitial();  // on its own: no 10 s test, no stamp
  EXPECT_EQ(Count(), 7);
  EXPECT_FLOAT_EQ(m->lastADTime, 75);
}

TEST_F(PacingTest, ThePartnersOfTheOverseasAndDomesticRotationsAndTheirAbsence) {
  struct Row {
    ADType edition;
    bool (MyADManager::*rotation)();
  };
  for (const Row row : {Row{ADType::AmberyHaiWai, &MyADManager::ShowADWhenTimeOver_haiWai},
                        Row{ADType::Ambery, &MyADManager::ShowADWhenTimeOver_guoNei}}) {
    Prefs::SetInt("ShowADTime", 4);
    MyADManager* m = Open(row.edition);
    // Relative to the current time, because the clock runs on from one row to the next and At
    // cannot go back.
    At(Time::timeAsDouble() + 20);
    EXPECT_TRUE((m->*row.rotation)()) << "no partner: the step still counts";
    EXPECT_EQ(Count(), 5);
    // The fifth step of these two editions goes to an object in the game, not to a network
    // operation, so nothing is recorded as a request.
    EXPECT_TRUE(m->interRequests.empty());

    auto* inter = Build([&] { return Make("BWInterAD")->AddComponent<RecordingInterAD>(); });
    auto* dialog =
        Build([&] { return Make("GameOver")->AddComponent<GameOverWithRecommendedGame>(); });
    // Makes the next step the tenth, again a multiple of five, now with both partners present. The
    // 11 s after it clear the 10 s limit set by the step before.
    Prefs::SetInt("ShowADTime", 9);
    At(Time::timeAsDouble() + 11);
    EXPECT_TRUE((m->*row.rotation)());
    // Both partners exist in both rows, so this also shows that each edition leaves the other's
    // partner alone.
    EXPECT_EQ(inter->shows.size(), row.edition == ADType::AmberyHaiWai ? 1u : 0u);
    EXPECT_EQ(dialog->showCalls, row.edition == ADType::Ambery ? 1 : 0);
    EXPECT_FALSE((m->*row.rotation)()) << "at once again: no step";
    EXPECT_EQ(Count(), 10);
    // A kept manager survives scene loads, so it and the partners have to be destroyed by hand,
    // with a frame to finish, before the next row opens its own.
    Destroy(m->gameObject());
    Destroy(inter->gameObject());
    Destroy(dialog->gameObject());
    StepFrames(1);
  }
}

TEST_F(PacingTest, FenwickStepsWithAdmobAloneAndLeavesTheCount) {
  MyADManager* m = Open(ADType::Fenwick);
  // With this count the other rotations would turn to their partner; Fenwick still asks Admob and
  // does not write the count.
  Prefs::SetInt("ShowADTime", 4);
  At(60);
  EXPECT_TRUE(MyADManager::StaticShowADWhenTimeOver_Fenwick());
  EXPECT_EQ(Last(*m), "ShowAdmobInterstitial sent");
  EXPECT_EQ(Count(), 4);
  EXPECT_FALSE(MyADManager::StaticShowADWhenTimeOver_Fenwick());
}

TEST_F(PacingTest, TheDispatcherPicksTheRotationOfTheEdition) {
  struct Row {
    ADType edition;
    std::vector<std::string> requests;  // with the count at 4: the fifth step's partner
    int count;
  };
  // An empty list together with a count of 5 means that the step was taken and counted although
  // its partner is absent. Fenwick is the one row whose count stays at 4.
  for (const Row& row :
       {Row{ADType::Quillon, {"ShowChartBoostInterstitial"}, 5},
        Row{ADType::Tovarin, {"ShowChartBoostInterstitial"}, 5},
        Row{ADType::Fenwick, {"ShowAdmobInterstitial"}, 4}, Row{ADType::Lunet, {}, 5},
        Row{ADType::Ambery, {}, 5}, Row{ADType::AmberyHaiWai, {}, 5}}) {
    Prefs::SetInt("ShowADTime", 4);
    MyADManager* m = Open(row.edition);
    At(Time::timeAsDouble() + 11);
    MyADManager::StaticShowADWhenTimeOver();
    // Names includes refused requests, so it does not matter that the first row runs at about 12
    // s, when the spacing still refuses everything.
    EXPECT_EQ(Names(*m), row.requests) << game::NameOf(row.edition);
    EXPECT_EQ(Count(), row.count) << game::NameOf(row.edition);
    Destroy(m->gameObject());
    StepFrames(1);
  }
}

TEST_F(PacingTest, ChangesEightSecondsApartStepOnceAndALaterManagerContinuesTheCount) {
  MyADManager* m = Open(ADType::Tovarin);
  // The first change comes 15 s after a last step of 0 and steps; the second comes 8 s later,
  // inside the 10 s limit, and does not.
  At(15);
  MyADManager::OnSceneLoadStart("Other");
  At(23);
  MyADManager::OnSceneLoadStart("Plain");
  EXPECT_EQ(Count(), 1);
  EXPECT_FLOAT_EQ(m->lastADTime, 15);
  Destroy(m->gameObject());
  StepFrames(1);

  MyADManager* next = Open(ADType::Tovarin);  // a new run on the same store
  // The time of the last step lives in the manager and starts again at 0, while the count lives in
  // the store. The change at 40 therefore steps and makes it 2.
  EXPECT_EQ(next->lastADTime, 0);
  At(40);
  MyADManager::OnSceneLoadStart("Other");
  EXPECT_EQ(Count(), 2);
}

// ------------------------------------------------------------------------------ scene-load start

struct StartRow {
  std::string label;
  ADType edition;
  // Handed to the hook as the scene about to load. Names are compared without regard to case:
  // "Fen" and "LUN" match the lower-case lists.
  std::string target;
  bool standby;
  std::vector<std::string> requests;
};

class SceneStartTable : public PacingTest, public testing::WithParamInterface<StartRow> {};

TEST_P(SceneStartTable, TheBannerHidesThenTheEditionsRuleAsks) {
  const StartRow& row = GetParam();
  MyADManager* m = Open(row.edition);
  // Each list also names the native scene "map", which wins.
  m->sceneNameList_Inter_fenwick = {"fen", "map"};
  m->sceneNameList_Inter_lunet = {"lun", "map"};
  m->sceneNameList_Inter_ambery = {"both", "adm", "map"};
  m->sceneNameList_InterJuhe_ambery = {"both", "juhe", "map"};
  m->isStandbyShowInterAD = row.standby;
  // Late enough for Tovarin's rotation to be due, and the old stamp keeps the spacing from
  // refusing, so each rule is free to ask.
  At(60);
  m->lastAdmobInterShowTime = -1000;
  MyADManager::OnSceneLoadStart(row.target);
  // Has to stop the test here, since front() on an empty list is undefined.
  ASSERT_FALSE(host->calls().empty());
  EXPECT_EQ(host->calls().front().name, "HideBanner");
  EXPECT_EQ(Names(*m), row.requests);
  // The flag is down after the hook in each row, so a standby request serves one scene change.
  EXPECT_FALSE(m->isStandbyShowInterAD);
  // Without a standby request these two editions ask for nothing at the start of a load and just
  // write a log line. It names the current scene, "Plain", not the target.
  const bool quiet =
      !row.standby && (row.edition == ADType::Quillon || row.edition == ADType::AmberyHaiWai);
  EXPECT_EQ(log.Contains("OnSceneLoadStart:Plain"), quiet) << "the scene being left";
}

// Standby rows ask Admob whatever the target, even an empty name or "Map". Otherwise a listed
// edition looks at its own lists alone: "lun" does nothing for Fenwick. "Both" is in both Ambery
// lists and gets Admob here because the count starts at 0; the turn of JuHe comes with the fifth
// step.
INSTANTIATE_TEST_SUITE_P(
    EditionsAndTargets, SceneStartTable,
    testing::Values(
        StartRow{"FenwickListed", ADType::Fenwick, "Fen", false, {"ShowAdmobInterstitial"}},
        StartRow{"FenwickNativeName", ADType::Fenwick, "Map", false, {}},
        StartRow{"FenwickOtherList", ADType::Fenwick, "lun", false, {}},
        StartRow{"FenwickEmpty", ADType::Fenwick, "", false, {}},
        StartRow{"FenwickStandby", ADType::Fenwick, "", true, {"ShowAdmobInterstitial"}},
        StartRow{"LunetListed", ADType::Lunet, "LUN", false, {"ShowAdmobInterstitial"}},
        StartRow{"LunetNativeName", ADType::Lunet, "map", false, {}},
        StartRow{"AmberyBoth", ADType::Ambery, "Both", false, {"ShowAdmobInterstitial"}},
        StartRow{"AmberyAdmobOnly", ADType::Ambery, "adm", false, {"ShowAdmobInterstitial"}},
        StartRow{"AmberyJuHeOnly", ADType::Ambery, "juhe", false, {"ShowJuHeInterstitial"}},
        StartRow{"AmberyNativeName", ADType::Ambery, "地图", false, {}},
        StartRow{"AmberyUnlisted", ADType::Ambery, "", false, {}},
        StartRow{"QuillonNone", ADType::Quillon, "Map", false, {}},
        StartRow{"QuillonStandby", ADType::Quillon, "Map", true, {"ShowAdmobInterstitial"}},
        StartRow{"HaiWaiNone", ADType::AmberyHaiWai, "fen", false, {}},
        StartRow{"TovarinRotation", ADType::Tovarin, "", false, {"ShowAdmobInterstitial"}},
        StartRow{"TovarinStandby", ADType::Tovarin, "Map", true, {"ShowAdmobInterstitial"}}),
    [](const testing::TestParamInfo<StartRow>& info) { return info.param.label; });

TEST_F(PacingTest, TheStandbyRequestReplacesTheRotationOfThatChange) {
  MyADManager* m = Open(ADType::Tovarin);
  m->isStandbyShowInterAD = true;
  At(60);
  MyADManager::OnSceneLoadStart("Other");
  // At 60 the rotation was due, so without the standby request this change would have stamped 60
  // and raised the count to 1.
  EXPECT_EQ(m->lastADTime, 0) << "no rotation step";
  EXPECT_EQ(Count(), 0);
}

TEST_F(PacingTest, AmberysSceneStartRotationHasNoTenSecondTest) {
  MyADManager* m = Open(ADType::Ambery);
  // A scene in both lists is what makes Ambery alternate by the count; a scene in one list gets
  // that list's network.
  m->sceneNameList_Inter_ambery = {"both"};
  m->sceneNameList_InterJuhe_ambery = {"both"};
  At(60);
  std::vector<int> counts;
  for (int i = 0; i < 5; ++i) {
    // Five changes within 4 s: under a 10 s limit just the first would count. The spacing refuses
    // the later Admob requests, yet they are recorded and counted, and the fifth step goes to
    // JuHe.
    At(60 + i);
    MyADManager::OnSceneLoadStart("Both");
    counts.push_back(Count());
  }
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(Names(*m), (std::vector<std::string>{"ShowAdmobInterstitial", "ShowAdmobInterstitial",
                                                 "ShowAdmobInterstitial", "ShowAdmobInterstitial",
                                                 "ShowJuHeInterstitial"}));
  EXPECT_EQ(m->lastADTime, 0);
}

// ------------------------------------------------------------------------------ scene-load end

struct EndRow {
  std::string label;
  ADType edition;
  int mode;                        // HaiWaiInterADShowType
  std::string scene;               // entered before the hook
  bool rotationDue;                // more than 10 s since the last rotation step
  std::vector<std::string> calls;  // host calls of the hook, in order
};

class SceneEndTable : public PacingTest, public testing::WithParamInterface<EndRow> {};

TEST_P(SceneEndTable, FirebaseThenTheNativeCloseThenTheEditionsBannerOrInterstitial) {
  const EndRow& row = GetParam();
  MyADManager* m = Open(row.edition);
  auto* canvas = Build([&] {
    return Make("Canvas_Start_Ambery_overseas")->AddComponent<game::Canvas_Start_Ambery_overseas>();
  });
  canvas->sceneNameList_NoBanner = {"plain"};
  // The scene change below would otherwise destroy the canvas, and with it the list of scenes
  // without a banner.
  DontDestroyOnLoad(canvas->gameObject());
  m->HaiWaiInterADShowType = row.mode;
  EnterScene(row.scene);
  At(60);
  m->lastAdmobInterShowTime = -1000;
  // Leaves 5 s since the last step, under the 10 s limit. In the other rows lastADTime is still 0,
  // so 60 s have passed and a step is due.
  if (!row.rotationDue) m->lastADTime = 55;
  host->ClearCalls();
  MyADManager::OnSceneLoadEnd();
  EXPECT_EQ(host->CallNames(), row.calls);
}

// For AmberyHaiWai, mode 0 asks for an interstitial directly, while mode 1 takes a rotation step
// and falls back to the banner when none is due. A scene on the no-banner list gets neither in
// both modes, and in mode 0 "Map" gets neither as well.
INSTANTIATE_TEST_SUITE_P(
    Editions, SceneEndTable,
    testing::Values(
        EndRow{"Quillon",
               ADType::Quillon,
               0,
               "Other",
               true,
               {"addFirebaseInfo", "closeNative", "ShowBanner"}},
        EndRow{"Tovarin", ADType::Tovarin, 0, "Other", true, {"ShowBanner"}},
        EndRow{"Ambery", ADType::Ambery, 0, "Other", true, {"closeNative", "ShowBanner"}},
        EndRow{"Fenwick", ADType::Fenwick, 0, "Other", true, {"ShowBanner"}},
        EndRow{"Lunet", ADType::Lunet, 0, "Other", true, {"ShowBanner"}},
        EndRow{"HaiWaiMode0Other",
               ADType::AmberyHaiWai,
               0,
               "Other",
               true,
               {"closeNative", "ShowAdmobInterstitial"}},
        EndRow{"HaiWaiMode0NoBanner", ADType::AmberyHaiWai, 0, "Plain", true, {"closeNative"}},
        EndRow{"HaiWaiMode0Native", ADType::AmberyHaiWai, 0, "Map", true, {"closeNative"}},
        EndRow{"HaiWaiMode1Stepped",
               ADType::AmberyHaiWai,
               1,
               "Other",
               true,
               {"closeNative", "ShowAdmobInterstitial"}},
        EndRow{"HaiWaiMode1NotDue",
               ADType::AmberyHaiWai,
               1,
               "Other",
               false,
               {"closeNative", "ShowBanner"}},
        EndRow{"HaiWaiMode1NoBanner", ADType::AmberyHaiWai, 1, "Plain", true, {"closeNative"}}),
    [](const testing::TestParamInfo<EndRow>& info) { return info.param.label; });

TEST_F(PacingTest, QuillonReportsTheSceneThatLoaded) {
  Open(ADType::Quillon);
  EnterScene("Map");
  host->ClearCalls();
  MyADManager::OnSceneLoadEnd();
  const HostCall* report = host->Last("addFirebaseInfo");
  ASSERT_NE(report, nullptr);
  // The hook takes no argument and reads the current scene itself, hence "Map" and not the "Plain"
  // in which the manager was opened.
  EXPECT_EQ(report->text, "SceneLoadEnd:Map");
}

TEST_F(PacingTest, AListedOverseasSceneGetsTheHouseInterstitialLaterUnlessAChangeCancelsIt) {
  MyADManager* m = Open(ADType::AmberyHaiWai);
  auto* canvas = Build([&] {
    return Make("Canvas_Start_Ambery_overseas")->AddComponent<game::Canvas_Start_Ambery_overseas>();
  });
  canvas->sceneNameList_ShowBWAD = {"other"};
  auto* inter = Build([&] { return Make("BWInterAD")->AddComponent<RecordingInterAD>(); });
  DontDestroyOnLoad(canvas->gameObject());
  DontDestroyOnLoad(inter->gameObject());
  // The undisturbed round comes first, so in the cancelled round the expected total is still the
  // one show from before.
  for (bool cancelled : {false, true}) {
    EnterScene("Other");
    At(Time::timeAsDouble() + 60);
    host->ClearCalls();
    const float ended = Time::time();
    MyADManager::OnSceneLoadEnd();
    if (cancelled) {
      Advance(0.3);
      // At 0.3 s the delayed show, due 0.6 s after the hook, is still pending, so it can be
      // cancelled.
      game::MySuperInvoke::KillAll();  // what the next change through the scene loader does first
    }
    Advance(1);
    EXPECT_EQ(host->CallNames(), std::vector<std::string>{"closeNative"}) << "no banner";
    EXPECT_TRUE(m->interRequests.empty());
    if (!cancelled) {
      ASSERT_EQ(inter->shows.size(), 1u);
      // The delay can run out only on a frame, so the show may come up to about a frame late; the
      // tolerance of one and a half frames allows for that.
      EXPECT_NEAR(inter->shows[0] - ended, 0.6, 1.5 * test_support::kFrame);
    } else {
      EXPECT_EQ(inter->shows.size(), 1u) << "cancelled";
    }
  }
}

TEST_F(PacingTest, TheDomesticShowListOpensNoGameOverDialog) {
  Open(ADType::Ambery);
  auto* domestic =
      Build([&] { return Make("Canvas_Start_Ambery")->AddComponent<game::Canvas_Start_Ambery>(); });
  domestic->sceneNameList_ShowBWAD = {"pacinga"};
  auto* dialog =
      Build([&] { return Make("GameOver")->AddComponent<GameOverWithRecommendedGame>(); });
  DontDestroyOnLoad(domestic->gameObject());
  DontDestroyOnLoad(dialog->gameObject());
  EnterScene("PacingA");
  At(60);
  MyADManager::OnSceneLoadEnd();
  // Looks once at 0.6 s, the delay of the overseas house interstitial, and again 5 s after the
  // hook, so a dialog that opens late is caught too.
  Advance(0.6);
  EXPECT_EQ(dialog->showCalls, 0);
  Advance(4.4);
  EXPECT_EQ(dialog->showCalls, 0);
  // Being on the show list does not cost the scene its banner here, unlike on the overseas canvas.
  EXPECT_EQ(host->Count("ShowBanner"), 1);
}

// ------------------------------------------------------------------------------ no manager

TEST_F(PacingTest, WithoutAManagerTheHooksAndStaticsDoNothing) {
  At(60);
  MyADManager::OnSceneLoadStart("Map");
  MyADManager::OnSceneLoadEnd();
  MyADManager::StaticShowADWhenTimeOver();
  EXPECT_FALSE(MyADManager::StaticShowADWhenTimeOver_guoNei());
  EXPECT_FALSE(MyADManager::StaticShowADWhenTimeOver_Fenwick());
  EXPECT_FALSE(MyADManager::StaticShowADWhenTimeOver_haiWai());
  MyADManager::StaticShowAdmobInterstitial();
  MyADManager::StaticShowChartBoostInterstitial();
  EXPECT_TRUE(host->calls().empty());
  // Asks for the key and not the count, since a count of 0 would not show whether something had
  // been written.
  EXPECT_FALSE(Prefs::HasKey("ShowADTime"));
}

}  // namespace
