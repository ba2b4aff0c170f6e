// Rewarded videos through the advert manager (request, throttle, host callbacks, readiness), the
// no-video notice, the review prompt and the scene interstitial.
#include "host/rewards/reward_video.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/services/execution.h"
#include "host/adverts/ad_host.h"
#include "host/adverts/ad_manager.h"
#include "platform/core/clock.h"
#include "platform/core/world.h"
#include "platform/device/host.h"
#include "platform/device/host_fake.h"
#include "platform/event/event_bus.h"
#include "platform/ui/controls/button.h"
#include "presentation/views/shared_views.h"
#include "presentation/views/view_item_display.h"
#include "tests/host/kept_manager.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace {
using namespace platform;
using game::AdSeam;
using game::MissRewardView;
using game::MyADManager;
using game::MyInterADShow;
using game::WaitView;
using test_support::kFrame;
using ADType = AdSeam::ADType;

// Asking can create the view: Instance() makes a "(singleton)" object when the scene has none, as
// the bare notice test shows for MissRewardView. A view without a ViewItemDisplay counts as not
// showing.
template <class View>
bool Showing() {
  auto* display = View::Instance()->gameObject()->template GetComponent<game::ViewItemDisplay>();
  return display && display->isShowing();
}

// Counts what a request's actions did; the actions are bound to the probe, so destroying it
// stands for an offer that went away while its video played.
class OfferProbe : public Behaviour {
  COMPONENT(OfferProbe, Behaviour)
 public:
  std::vector<std::string> got;
  void Finish() { got.push_back("finish"); }
  void Close() { got.push_back("close"); }
  // Both actions name the probe as their owner, so its destruction stops them from running. The
  // order of entries in `got` is the order in which the actions ran.
  void Ask() {
    AdSeam::StaticShowRewardVideo({this, &OfferProbe::Finish}, {this, &OfferProbe::Close});
  }
};
REGISTER_COMPONENT(OfferProbe)

class RewardVideoTest : public test_support::WorldTest {
 protected:
  // Both scenes are empty, so changing between them tests only what survives a load. The
  // subscription has no owning component and records the name of each reward event, for the tests
  // on refreshing offers.
  void SetUp() override {
    Host::UseBackend(host);
    AddScene("A", [] {});
    AddScene("B", [] {});
    world().scenes().LoadScene("A");
    StepFrames(1);
    EventBus::Subscribe<game::RewardBtnEvent>(
        nullptr, [this](const game::RewardBtnEvent& e) { events.push_back(e.EventName); });
  }
  void TearDown() override {
    // Checks in every test of this fixture that the calls still recorded by the fake are names the
    // advert manager knows. Calls dropped earlier by ClearCalls are not covered.
    for (const HostCall& c : host->calls()) EXPECT_TRUE(game::ADManager::IsCall(c.name)) << c.name;
    Host::UseBackend(nullptr);
    WorldTest::TearDown();
  }

  // A kept manager of the edition, 0.2 s after its creation (its start-up calls forgotten).
  MyADManager* Open(ADType edition) {
    MyADManager* m = test_support::MakeKeptManager(edition);
    Advance(0.2);
    host->ClearCalls();
    return m;
  }
  OfferProbe* Offer() {
    return Build([&] { return Make("Offer")->AddComponent<OfferProbe>(); });
  }
  void Reply(const char* name) {
    host->Inject(name);
    StepFrames(1);
  }
  void ChangeScene(const char* name) {
    world().scenes().LoadScene(name);
    StepFrames(1);
  }
  // Picks the scene that is not active, so a loop can call it repeatedly and get a real change
  // each time.
  void OtherScene() { ChangeScene(world().scenes().activeScene()->name() == "A" ? "B" : "A"); }
  // Reads the shared state rather than an instance, so it also works in the test that has no
  // manager. One live action out of the two is enough to count as pending.
  bool Pending() const {
    return MyADManager::shared().rewardFinish.Live() || MyADManager::shared().rewardClose.Live();
  }

  std::shared_ptr<FakeHost> host = std::make_shared<FakeHost>(FakeHost::Profile::Silent);
  std::vector<std::string> events;
};

// ------------------------------------------------------------------------------ the request

struct RequestRow {
  std::string label;
  ADType edition;
  bool reward = false, inter = false, juHe = true, hideAll = false;
  std::string hostCall;  // "" for none
  bool notice = false, waiting = false, pending = false, finishedAtOnce = false;
};

class RequestTable : public RewardVideoTest, public testing::WithParamInterface<RequestRow> {};

TEST_P(RequestTable, HostCallNoticeWaitingViewAndPendingPair) {
  const RequestRow& row = GetParam();
  MyADManager* m = Open(row.edition);
  m->isRewardStandBY = row.reward;
  m->IsInterStandBY = row.inter;
  m->isLunetJuHe = row.juHe;
  m->IsHideAllAD = row.hideAll;
  OfferProbe* offer = Offer();
  offer->Ask();

  // No frame runs between Ask and these checks, so the host call, the views and the pending pair
  // must all be settled within the request itself. The full list of names is compared, which also
  // rules out a second host call.
  EXPECT_EQ(host->CallNames(), row.hostCall.empty() ? std::vector<std::string>{}
                                                    : std::vector<std::string>{row.hostCall});
  EXPECT_EQ(Showing<MissRewardView>(), row.notice);
  EXPECT_EQ(Showing<WaitView>(), row.waiting);
  EXPECT_EQ(Pending(), row.pending);
  EXPECT_EQ(offer->got,
            row.finishedAtOnce ? std::vector<std::string>{"finish"} : std::vector<std::string>{});
  if (row.hostCall == "ShowRewardVideo") {
    EXPECT_FALSE(m->isRewardStandBY) << "used up";
  }
  // With adverts hidden the request is granted before readiness is looked at, so this log line
  // must be absent.
  EXPECT_EQ(log.Contains("ADS RewardIsStandBY = "), !row.hideAll);

  // The two steps bracket the 2 s limit: still showing at 1.9 s, gone at 2.1 s. Nothing reports
  // back in this test, so only the time limit can hide the view. Rows without a waiting view check
  // that none turns up later.
  Advance(1.9);
  EXPECT_EQ(Showing<WaitView>(), row.waiting) << "still waiting at 1.9 s";
  Advance(0.2);
  EXPECT_FALSE(Showing<WaitView>()) << "hidden by 2 s";
}

// Quillon, Tovarin, Ambery and Lunet with aggregation need a loaded video and otherwise show the
// notice and ask IsRewardVideoReady. Ambery also accepts a ready interstitial, but then without
// the waiting view, whereas Quillon with the same flag still shows the notice. AmberyHaiWai and
// Lunet without aggregation pass the request on with no flag set. The labels become test names, so
// they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Editions, RequestTable,
    testing::Values(RequestRow{"QuillonReady", ADType::Quillon, true, false, true, false,
                               "ShowRewardVideo", false, true, true},
                    RequestRow{"QuillonNotReady", ADType::Quillon, false, true, true, false,
                               "IsRewardVideoReady", true, false, false},
                    RequestRow{"TovarinNotReady", ADType::Tovarin, false, false, true, false,
                               "IsRewardVideoReady", true},
                    RequestRow{"AmberyInterOnly", ADType::Ambery, false, true, true, false,
                               "ShowRewardVideo", false, false, true},
                    RequestRow{"AmberyNothing", ADType::Ambery, false, false, true, false,
                               "IsRewardVideoReady", true},
                    RequestRow{"HaiWaiNothing", ADType::AmberyHaiWai, false, false, true, false,
                               "ShowRewardVideo", false, true, true},
                    RequestRow{"LunetWithoutAggregation", ADType::Lunet, false, false, false, false,
                               "ShowRewardVideo", false, true, true},
                    RequestRow{"LunetAggregationNothing", ADType::Lunet, false, false, true, false,
                               "IsRewardVideoReady", true},
                    RequestRow{"LunetAggregationReady", ADType::Lunet, true, false, true, false,
                               "ShowRewardVideo", false, true, true},
                    RequestRow{"HideAllAD", ADType::Quillon, true, false, true, true, "", false,
                               false, false, true}),
    [](const testing::TestParamInfo<RequestRow>& info) { return info.param.label; });

// Neither action runs, so the offer gets no reward and no close either, and nothing is left
// pending for a later report to pick up.
TEST_F(RewardVideoTest, NoManagerNoVideoAndNoAction) {
  OfferProbe* offer = Offer();
  offer->Ask();
  EXPECT_TRUE(offer->got.empty());
  EXPECT_TRUE(host->calls().empty());
  EXPECT_FALSE(Pending());
}

TEST_F(RewardVideoTest, ARequestWithinOneSecondIsDroppedAndEachSceneThrottlesAlone) {
  struct Row {
    const char* label;
    double gap;
    bool sceneChange;
    int requests;
  } rows[] = {{"0.5 s", 0.5, false, 1}, {"1.1 s", 1.1, false, 2}, {"scene change", 0.5, true, 2}};
  // With this edition a missing video cannot be the reason for a missing call, so the count
  // depends on the throttle alone. At a gap of 0.5 s the second request is dropped and the count
  // is 1; at 1.1 s it passes and the count is 2. With a scene change it passes even after 0.5 s,
  // because each scene keeps its own limit.
  Open(ADType::AmberyHaiWai);  // every request is served
  for (const Row& row : rows) {
    host->ClearCalls();
    Advance(2);  // clear of the previous row
    AdSeam::StaticShowRewardVideo({}, {});
    if (row.sceneChange) OtherScene();
    Advance(row.gap);
    AdSeam::StaticShowRewardVideo({}, {});
    EXPECT_EQ(host->Count("ShowRewardVideo"), row.requests) << row.label;
  }
}

TEST_F(RewardVideoTest, WithAdvertsOffTwoQuickRequestsBothGrant) {
  MyADManager* m = Open(ADType::Quillon);
  m->IsHideAllAD = true;
  OfferProbe* offer = Offer();
  offer->Ask();
  offer->Ask();
  // The two requests come with no time between them, so the one-second throttle does not apply
  // when adverts are off. Each is granted at once and only the finish action runs; there was no
  // video to close.
  EXPECT_EQ(offer->got, (std::vector<std::string>{"finish", "finish"}));
}

// ------------------------------------------------------------------------------ callbacks

TEST_F(RewardVideoTest, FinishRunsBeforeCloseAndCloseRunsAlone) {
  Open(ADType::AmberyHaiWai);
  OfferProbe* offer = Offer();
  offer->Ask();
  Reply("RewardFinish");
  EXPECT_EQ(offer->got, (std::vector<std::string>{"finish", "close"}));
  EXPECT_FALSE(Pending());

  offer->got.clear();
  // Steps past the one-second throttle, or the next request would be dropped and the report would
  // find no pair.
  Advance(1.1);
  offer->Ask();
  Reply("RewardClose");
  EXPECT_EQ(offer->got, std::vector<std::string>{"close"});
  EXPECT_FALSE(Pending());
}

// The first report takes the pair away, so a repeated finish cannot pay twice. A finish already
// runs the close action too, so the separate close report that may follow finds nothing left to
// run.
TEST_F(RewardVideoTest, AReportUsesThePairUp) {
  Open(ADType::AmberyHaiWai);
  OfferProbe* offer = Offer();
  offer->Ask();
  Reply("RewardFinish");
  Reply("RewardFinish");
  EXPECT_EQ(offer->got, (std::vector<std::string>{"finish", "close"})) << "one reward";

  offer->got.clear();
  Advance(1.1);
  offer->Ask();
  Reply("RewardFinish");
  Reply("RewardClose");
  EXPECT_EQ(offer->got, (std::vector<std::string>{"finish", "close"})) << "close once";
}

TEST_F(RewardVideoTest, AFinishThatAsksForANewVideoKeepsTheNewPair) {
  Open(ADType::AmberyHaiWai);
  std::vector<std::string> got;
  OfferProbe* second = Offer();
  OfferProbe* first = Offer();
  // The finish action starts a new request while the first report is still being handled. The old
  // pair must therefore be taken out before its actions run: clearing it afterwards would wipe out
  // the second offer's pair, and reading the close action afterwards would run the wrong one. The
  // expected order is first finish, first close, with the second pair still pending.
  AdSeam::StaticShowRewardVideo({first,
                                 [&, second] {
                                   got.push_back("first finish");
                                   second->Ask();
                                 }},
                                {first, [&] { got.push_back("first close"); }});
  // The throttle counts from the first request, so this wait lets the request made inside the
  // finish action through. Without it the host would see one ShowRewardVideo instead of two.
  Advance(1.1);
  Reply("RewardFinish");
  EXPECT_EQ(got, (std::vector<std::string>{"first finish", "first close"}));
  EXPECT_EQ(host->Count("ShowRewardVideo"), 2);
  EXPECT_TRUE(Pending());
  Reply("RewardFinish");
  EXPECT_EQ(second->got, (std::vector<std::string>{"finish", "close"}));
  EXPECT_EQ(got.size(), 2u);
}

TEST_F(RewardVideoTest, ANotReadyRequestLeavesTheEarlierPair) {
  MyADManager* m = Open(ADType::Quillon);
  OfferProbe* first = Offer();
  OfferProbe* second = Offer();
  m->isRewardStandBY = true;
  first->Ask();
  Advance(1.1);
  // This request ends at the notice and must not store its actions. If it did, the finish report
  // for the video already playing would reward the second offer instead of the first.
  second->Ask();  // the flag was used up: the notice
  EXPECT_EQ(host->Count("IsRewardVideoReady"), 1);
  Reply("RewardFinish");
  EXPECT_EQ(first->got, (std::vector<std::string>{"finish", "close"}));
  EXPECT_TRUE(second->got.empty());
}

TEST_F(RewardVideoTest, AnOwnerGoneBeforeTheReportRunsNothing) {
  log.EnableDebug();
  Open(ADType::AmberyHaiWai);
  OfferProbe* offer = Offer();
  offer->Ask();
  Destroy(offer->gameObject());
  Reply("RewardFinish");
  // The probe and its list are gone, so the log is the evidence here. Finish and close are dropped
  // separately, one line each, and the pair is still used up.
  EXPECT_EQ(log.Count("Dropped reward finish action: its owner is gone"), 1);
  EXPECT_EQ(log.Count("Dropped reward close action: its owner is gone"), 1);
  EXPECT_FALSE(Pending());
}

TEST_F(RewardVideoTest, TheWaitingViewHidesAtTheReportOrAfterTwoSecondsAcrossScenes) {
  Open(ADType::Quillon);
  MyADManager* m = MyADManager::Instance();
  m->isRewardStandBY = true;
  AdSeam::StaticShowRewardVideo({}, {});
  ASSERT_TRUE(Showing<WaitView>());
  Advance(0.5);
  Reply("RewardClose");
  EXPECT_FALSE(Showing<WaitView>()) << "the report first";

  // The first request's hide falls due during this wait, so it cannot be mistaken for the second
  // one's in the checks below.
  Advance(2);  // past the first request's own 2 s hide
  m->isRewardStandBY = true;
  AdSeam::StaticShowRewardVideo({}, {});
  // The second request's 2 s span the scene change. The new scene's waiting view, shown by hand,
  // is still up after 0.8 s and gone after a further 1.3 s, 2.1 s in total. The timer therefore
  // has to outlive the scene and act on the view that is current when it fires.
  ChangeScene("B");
  WaitView::Instance()->Show();  // the next scene's, shown meanwhile
  Advance(0.8);
  EXPECT_TRUE(Showing<WaitView>());
  Advance(1.3);
  EXPECT_FALSE(Showing<WaitView>()) << "the 2 s hide survives the scene change";
}

// ------------------------------------------------------------------------------ readiness

TEST_F(RewardVideoTest, RewardSuccessSetsTheFlagAndItsStampOnce) {
  MyADManager* m = Open(ADType::Quillon);
  Advance(1);
  Reply("RewardSuccess");
  EXPECT_TRUE(m->isRewardStandBY);
  const float stamp = m->rewardStandByTime;
  EXPECT_NEAR(stamp, Time::time(), 2 * kFrame);
  // The second report comes a second later, so a rewritten stamp would differ clearly. The stamp
  // marks when the video became ready, and a report that arrives while the flag is already set
  // must leave it alone.
  Advance(1);
  Reply("RewardSuccess");
  EXPECT_FLOAT_EQ(m->rewardStandByTime, stamp);
}

TEST_F(RewardVideoTest, OffersRefreshOnlyWhereTheyHideWithoutAVideo) {
  struct Row {
    const char* label;
    ADType edition;
    bool juHe;
    bool pingBi;
    bool refresh;
  } rows[] = {{"Quillon", ADType::Quillon, true, false, false},
              {"Ambery", ADType::Ambery, true, false, true},
              {"Lunet with aggregation", ADType::Lunet, true, false, true},
              {"Lunet without", ADType::Lunet, false, false, false},
              {"Quillon after PingBiReward", ADType::Quillon, true, true, true}};
  for (const Row& row : rows) {
    MyADManager* m = Open(row.edition);
    m->isLunetJuHe = row.juHe;
    // PingBiReward switches Quillon to hiding its offers, which is why the same edition appears
    // with both outcomes. The events are cleared after it, so only what RewardSuccess raises is
    // compared.
    if (row.pingBi) Reply("PingBiReward");
    events.clear();
    Reply("RewardSuccess");
    EXPECT_EQ(events,
              row.refresh ? std::vector<std::string>{"RefreshAll"} : std::vector<std::string>{})
        << row.label;
    Destroy(m->gameObject());
    StepFrames(1);
  }
}

TEST_F(RewardVideoTest, TheAmberyReloadRefreshesNoOffers) {
  MyADManager* m = Open(ADType::Ambery);
  // With play running and a video ready, 1000 steps of 0.5 s cover 500 s, long enough for one
  // reload. The events are cleared after RewardSuccess, since that report does refresh the offers
  // in Ambery.
  m->isPlaying = true;
  Reply("RewardSuccess");
  events.clear();
  StepFrames(1000, 0.5);
  EXPECT_EQ(host->Count("RewardReload"), 1);
  EXPECT_TRUE(events.empty());
}

TEST_F(RewardVideoTest, AVideoLoadedAfterTheNoticeReachesTheHost) {
  Open(ADType::Quillon);
  OfferProbe* offer = Offer();
  offer->Ask();
  EXPECT_TRUE(Showing<MissRewardView>());
  // The first request only brought up the notice. Once the host reports a video, the same offer
  // can ask again, and the 1.1 s keep that request clear of the throttle.
  Reply("RewardSuccess");
  Advance(1.1);
  offer->Ask();
  EXPECT_EQ(host->Count("ShowRewardVideo"), 1);
  Reply("RewardFinish");
  EXPECT_EQ(offer->got, (std::vector<std::string>{"finish", "close"}));
  EXPECT_FALSE(Showing<MissRewardView>()) << "the report hides the notice";
}

TEST_F(RewardVideoTest, RewardFailedShowsTheNoticeAndItsButtonHidesIt) {
  Open(ADType::Quillon);
  Button* close = Build([&] {
    // The close button sits two levels below the notice and is not handed to the view, so the view
    // has to find it among its descendants. The frame step lets it do so before the button is
    // pressed.
    GameObject* notice = Make("MissRewardView");
    notice->AddComponent<MissRewardView>();
    GameObject* card = Make("Card", notice);
    return Make("Close", card)->AddComponent<Button>();
  });
  StepFrames(1);
  Reply("RewardFailed");
  EXPECT_TRUE(Showing<MissRewardView>());
  // Compares the instance with the root above the button, to prove that the view built here is
  // used and no separate singleton was made beside it.
  EXPECT_EQ(MissRewardView::Instance()->gameObject(), close->transform()->root()->gameObject());
  close->Press();
  EXPECT_FALSE(Showing<MissRewardView>());
}

TEST_F(RewardVideoTest, ABareNoticeShowsAndHidesWithNothingInIt) {
  MissRewardView* bare = MissRewardView::Instance();
  EXPECT_EQ(bare->gameObject()->name(), "(singleton) MissRewardView");
  StepFrames(1);
  bare->Show();
  EXPECT_TRUE(Showing<MissRewardView>());
  bare->Hide();
  EXPECT_FALSE(Showing<MissRewardView>());
  bare->Show();
  bare->HideImmediately();
  EXPECT_FALSE(Showing<MissRewardView>());
}

// ------------------------------------------------------------------------------ review prompt

TEST_F(RewardVideoTest, TheReviewIsAskedForOncePerRunInQuillonOnly) {
  AdSeam::StaticShowReview();  // no manager
  EXPECT_TRUE(host->calls().empty());
  for (ADType edition :
       {ADType::Tovarin, ADType::Ambery, ADType::AmberyHaiWai, ADType::Fenwick, ADType::Lunet}) {
    MyADManager* m = Open(edition);
    AdSeam::StaticShowReview();
    EXPECT_TRUE(host->calls().empty()) << game::NameOf(edition);
    EXPECT_EQ(m->reviewCount, 0);
    Destroy(m->gameObject());
    StepFrames(1);
  }
  MyADManager* m = Open(ADType::Quillon);
  AdSeam::StaticShowReview();
  AdSeam::StaticShowReview();
  // Ten seconds are well past the 5 s for which a review blocks, so the third request is stopped
  // by the once-per-run count and not by a review still showing.
  Advance(10);
  AdSeam::StaticShowReview();
  EXPECT_EQ(host->CallNames(), std::vector<std::string>{"showReview"});
  EXPECT_EQ(log.Count("ShowReview"), 1);
  EXPECT_EQ(m->reviewCount, 1);
}

TEST_F(RewardVideoTest, TheReviewBlocksForFiveSecondsEvenAcrossASceneChange) {
  for (bool sceneChange : {false, true}) {
    MyADManager* m = Open(ADType::Quillon);
    EXPECT_FALSE(m->isReviewShowing());
    const double asked = Time::time();
    m->showReview();
    EXPECT_TRUE(m->isReviewShowing());
    Advance(2);
    if (sceneChange) OtherScene();
    // Checks every frame up to 1.5 frames before the 5 s mark, which leaves room for rounding in
    // the summed frame times. The loop ends between 1.5 and 0.5 frames before the mark, so the two
    // frames that follow land 0.5 to 1.5 frames after it, where the block must be over.
    while (Time::time() < asked + 5 - 1.5 * kFrame) {
      ASSERT_TRUE(m->isReviewShowing()) << Time::time() - asked << " s";
      StepFrames(1);
    }
    StepFrames(2);
    EXPECT_FALSE(m->isReviewShowing()) << sceneChange;
    Advance(30);
    EXPECT_FALSE(m->isReviewShowing());
    Destroy(m->gameObject());
    StepFrames(1);
  }
}

// ------------------------------------------------------------------------------ MyInterADShow

struct InterRow {
  std::string label;
  ADType edition;
  bool gg, cb, juHe;
  std::string asked;  // "" for none
};

class InterTable : public RewardVideoTest, public testing::WithParamInterface<InterRow> {};

std::vector<std::string> Asked(const MyADManager& m) {
  std::vector<std::string> names;
  for (const auto& r : m.interRequests) names.push_back(r.name);
  return names;
}

TEST_P(InterTable, TheFirstFlagOnPicksTheNetwork) {
  const InterRow& row = GetParam();
  MyADManager* m = Open(row.edition);
  auto* inter = Build([&] {
    auto* c = Make("InterAD")->AddComponent<MyInterADShow>();
    c->IsAutoShowGGInter = row.gg;
    c->IsAutoShowCBInter = row.cb;
    c->IsAutoShowJuHeInter = row.juHe;
    return c;
  });
  // In Fenwick and Lunet the component asks for nothing when it is created, and only a direct
  // ShowAD brings the request. In the other editions the request must already be recorded when
  // Build returns, as no frame runs before the check.
  const bool atCreation = row.edition != ADType::Fenwick && row.edition != ADType::Lunet;
  std::vector<std::string> want;
  if (!row.asked.empty()) want.push_back(row.asked);
  EXPECT_EQ(Asked(*m), atCreation ? want : std::vector<std::string>{});
  if (!atCreation) {
    inter->ShowAD();
    EXPECT_EQ(Asked(*m), want) << "asked directly";
  }
}

// The order of choice is GG, then CB, then JuHe: with all three on, only the Admob request is
// made, and with CB and JuHe on, only the ChartBoost one. With none on there is no request at all.
INSTANTIATE_TEST_SUITE_P(
    EditionsAndFlags, InterTable,
    testing::Values(
        InterRow{"QuillonGG", ADType::Quillon, true, true, true, "ShowAdmobInterstitial"},
        InterRow{"QuillonCBOnly", ADType::Quillon, false, true, false,
                 "ShowChartBoostInterstitial"},
        InterRow{"QuillonJuHeOnly", ADType::Quillon, false, false, true, "ShowJuHeInterstitial"},
        InterRow{"QuillonNone", ADType::Quillon, false, false, false, ""},
        InterRow{"AmberyCBAndJuHe", ADType::Ambery, false, true, true,
                 "ShowChartBoostInterstitial"},
        InterRow{"HaiWaiGG", ADType::AmberyHaiWai, true, false, false, "ShowAdmobInterstitial"},
        InterRow{"TovarinJuHeOnly", ADType::Tovarin, false, false, true, "ShowJuHeInterstitial"},
        InterRow{"FenwickGG", ADType::Fenwick, true, false, false, "ShowAdmobInterstitial"},
        InterRow{"LunetJuHeOnly", ADType::Lunet, false, false, true, "ShowJuHeInterstitial"}),
    [](const testing::TestParamInfo<InterRow>& info) { return info.param.label; });

TEST_F(RewardVideoTest, OneOpeningInterstitialPerSceneInEightSeconds) {
  MyADManager* m = Open(ADType::Quillon);
  auto add = [&] { Build([&] { return Make("InterAD")->AddComponent<MyInterADShow>(); }); };
  add();
  Advance(3);
  add();
  EXPECT_EQ(m->interRequests.size(), 1u) << "one scene, 3 s apart";
  // About 6 s have passed since the first request when the next one is made, still inside the 8 s
  // limit, so it is the change of scene that lets it through. The last one stays in scene B and
  // passes because 8.1 s have gone by.
  ChangeScene("B");
  Advance(3);
  add();
  EXPECT_EQ(m->interRequests.size(), 2u) << "another scene";
  Advance(8.1);
  add();
  EXPECT_EQ(m->interRequests.size(), 3u) << "8 s later in the same scene";
}

TEST_F(RewardVideoTest, WithoutAManagerTheInterstitialAsksNothing) {
  auto* inter = Build([&] { return Make("InterAD")->AddComponent<MyInterADShow>(); });
  inter->ShowAD();
  EXPECT_TRUE(host->calls().empty());
  // Without a manager the request must stop early enough that not even the LimitExec object is
  // created.
  EXPECT_EQ(FindObjectOfType<game::LimitExec>(), nullptr);
}

}  // namespace
