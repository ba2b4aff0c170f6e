// What the host's replies do: the three texts routed to the start canvases that exist, the
// relay that lets the host reach the 20 replies and nothing else, and the replies' effects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/services/ad_seam.h"
#include "host/adverts/ad_host.h"
#include "host/adverts/ad_manager.h"
#include "host/editions/start_canvases.h"
#include "platform/core/clock.h"
#include "platform/core/world.h"
#include "platform/event/event_bus.h"
#include "platform/io/store.h"
#include "progression/state/total_game_manager.h"
#include "tests/host/host_bridge_fixture.h"

namespace {
using namespace platform;
using game::Canvas_Start_Ambery;
using game::Canvas_Start_Ambery_overseas;
using game::MyADManager;
using Texts = std::vector<std::string>;
using ADType = game::AdSeam::ADType;

// Adds nothing to the shared fixture: Open, Reply, Make, host and log all come through it. The
// class only gives these tests their own suite name and a base for Routing.
class RepliesTest : public test_support::HostBridgeTest {};

// ------------------------------------------------------------------------------ routing

enum class Canvases { None, Overseas, Domestic, Both, Destroyed };

// One case: the reply to send, the canvases alive when it arrives, and which of them must record
// it. Both flags default to false, so the None and Destroyed rows leave them out.
struct RouteRow {
  std::string reply;
  Canvases canvases;
  bool overseasGets = false, domesticGets = false;
};

// The record a reply fills on each canvas (none on the domestic one for the country).
const Texts* Record(const Canvas_Start_Ambery_overseas& c, const std::string& reply) {
  // Any name other than the two tested falls through to countries, which is right only because the
  // rows use three replies. A fourth reply needs its own branch here.
  return reply == "SetAppList" ? &c.appLists : reply == "SetZentariPara" ? &c.paras : &c.countries;
}
const Texts* Record(const Canvas_Start_Ambery& c, const std::string& reply) {
  // SetCountry gives null here, so callers must test the pointer before reading the record.
  return reply == "SetAppList" ? &c.appLists : reply == "SetZentariPara" ? &c.paras : nullptr;
}

class Routing : public RepliesTest, public testing::WithParamInterface<RouteRow> {};

// Each reply carries two texts in turn: one with "|" and one with ",", both passed unchanged.
TEST_P(Routing, EachTextReachesTheCanvasesThatExist) {
  const RouteRow& row = GetParam();
  Ref<Canvas_Start_Ambery_overseas> overseas;
  Ref<Canvas_Start_Ambery> domestic;
  Open(ADType::Tovarin, [&](MyADManager&) {
    // The two conditions exclude the sets that lack a canvas, so Both and Destroyed pass both of
    // them: a Destroyed row first creates both canvases and loses them below.
    if (row.canvases != Canvases::Domestic && row.canvases != Canvases::None)
      overseas = Make("Canvas_Start_Ambery_overseas")->AddComponent<Canvas_Start_Ambery_overseas>();
    if (row.canvases != Canvases::Overseas && row.canvases != Canvases::None)
      domestic = Make("Canvas_Start_Ambery")->AddComponent<Canvas_Start_Ambery>();
  });
  StepFrames(1);
  // After the destroying frame both Refs read as empty, so the two canvas blocks further down are
  // skipped. For these rows the test shows that the replies are still logged and that routing to
  // vanished canvases does no harm.
  if (row.canvases == Canvases::Destroyed) {
    Destroy(overseas->gameObject());
    Destroy(domestic->gameObject());
    StepFrames(1);
    EXPECT_FALSE(overseas || domestic);
  }
  Reply(row.reply, "a|b");
  Reply(row.reply, "x,y");

  // The log joins prefix, reply name and text with no gap before the text, for example "ADS
  // SetAppLista|b". A count of 1 also rules out a reply being handled twice.
  EXPECT_EQ(log.Count("ADS " + row.reply + "a|b"), 1) << "logged even when nobody takes it";
  EXPECT_EQ(log.Count("ADS " + row.reply + "x,y"), 1);
  const Texts both{"a|b", "x,y"};
  if (overseas) {
    // Comparing the whole vector checks number, order and content together: two texts in the order
    // sent, or none at all.
    EXPECT_EQ(*Record(*overseas, row.reply), row.overseasGets ? both : Texts{});
    // The sum over all three records catches a text that also landed in a wrong one: a SetAppList
    // row must total 2, all of it in appLists.
    EXPECT_EQ(overseas->appLists.size() + overseas->paras.size() + overseas->countries.size(),
              row.overseasGets ? 2u : 0u)
        << "no other record";
  }
  if (domestic) {
    // For SetCountry there is no record to compare, so only the sum below shows that the domestic
    // canvas took nothing.
    if (const Texts* record = Record(*domestic, row.reply)) {
      EXPECT_EQ(*record, row.domesticGets ? both : Texts{});
    }
    EXPECT_EQ(domestic->appLists.size() + domestic->paras.size(), row.domesticGets ? 2u : 0u);
  }
}

std::string RouteName(const testing::TestParamInfo<RouteRow>& info) {
  // Indexed by the enum's numeric value, so the names must stay in the order of Canvases. A
  // SetCountry row with Both becomes "SetCountry_Both".
  static const char* kSets[] = {"NoCanvas", "OverseasOnly", "DomesticOnly", "Both", "Destroyed"};
  return info.param.reply + "_" + kSets[static_cast<int>(info.param.canvases)];
}

// The 15 rows are the full product of three replies and five canvas sets. Reply and set together
// form the test name, so a repeated pair would clash.
INSTANTIATE_TEST_SUITE_P(
    ThreeRepliesFiveCanvasSets, Routing,
    testing::Values(RouteRow{"SetAppList", Canvases::None},
                    RouteRow{"SetAppList", Canvases::Overseas, true, false},
                    RouteRow{"SetAppList", Canvases::Domestic, false, true},
                    RouteRow{"SetAppList", Canvases::Both, true, true},
                    RouteRow{"SetAppList", Canvases::Destroyed},
                    RouteRow{"SetZentariPara", Canvases::None},
                    RouteRow{"SetZentariPara", Canvases::Overseas, true, false},
                    RouteRow{"SetZentariPara", Canvases::Domestic, false, true},
                    RouteRow{"SetZentariPara", Canvases::Both, true, true},
                    RouteRow{"SetZentariPara", Canvases::Destroyed},
                    RouteRow{"SetCountry", Canvases::None},
                    RouteRow{"SetCountry", Canvases::Overseas, true, false},
                    // The domestic canvas has no country: it never gets one.
                    RouteRow{"SetCountry", Canvases::Domestic, false, false},
                    RouteRow{"SetCountry", Canvases::Both, true, false},
                    RouteRow{"SetCountry", Canvases::Destroyed}),
    RouteName);

TEST_F(RepliesTest, QuillonGivesTheCountryAtCreationToACanvasMadeAfterTheManager) {
  Canvas_Start_Ambery_overseas* overseas = nullptr;
  Open(ADType::Quillon, [&](MyADManager&) {
    overseas = Make("Canvas_Start_Ambery_overseas")->AddComponent<Canvas_Start_Ambery_overseas>();
  });
  // No frame is stepped between Open and this check, so the country must have been handed over
  // while the objects were being created.
  EXPECT_EQ(overseas->countries, Texts{"US"}) << "before the first frame";
  EXPECT_EQ(host->Count("GetCountry"), 0) << "Quillon does not ask";
}

// ------------------------------------------------------------------------------ the relay

TEST_F(RepliesTest, TheHostReachesTheTwentyRepliesAndNothingElse) {
  // A stored value to watch: if a store-clearing name among the refused ones got through, the read
  // further down would no longer give 5.
  Prefs::SetInt("Coins", 5);
  Canvas_Start_Ambery_overseas* overseas = nullptr;
  MyADManager* m = Open(ADType::Ambery, [&](MyADManager& manager) {
    // A store-wiping method on the manager's own object is out of the host's reach too.
    manager.gameObject()->AddComponent<game::TotalGameManager>();
    overseas = Make("Canvas_Start_Ambery_overseas")->AddComponent<Canvas_Start_Ambery_overseas>();
  });
  StepFrames(1);
  // Drops what the start-up called and logged, so the empty call list and the counts of 7 below
  // concern the injected names alone.
  host->ClearCalls();
  log.Clear();
  const Texts refused{"ClearSave", "HideAD",     "LunetGameSet", "EditorInit",
                      "Init",      "setcountry", "ClearSaveData"};
  for (const std::string& name : refused) host->Inject(name, "US");
  StepFrames(1);
  // One line for each of the seven refused names. It names the relay's object, which shows that
  // the lookup happens there and not on the manager's object.
  EXPECT_EQ(log.Count("no method of that name on 'MyADManagerReplies'"), 7);
  EXPECT_EQ(Prefs::GetInt("Coins"), 5) << "the store stays";
  EXPECT_EQ(m->aDType, ADType::Ambery);
  EXPECT_TRUE(m->isLunetJuHe);
  EXPECT_FALSE(m->IsHideAllAD);
  EXPECT_FALSE(m->isRewardStandBY);
  EXPECT_TRUE(m->isFirstStart);
  EXPECT_TRUE(overseas->countries.empty());
  EXPECT_TRUE(host->calls().empty());

  // Every reply reaches the manager's method of its name with its text as sent.
  const std::string text = " x,y|z ü\t";
  // Each text starts with its own reply's name, so a reply wired to another method would show a
  // text that doesn't match. The leading space, comma, bar, non-ASCII letter and tab would expose
  // trimming, splitting or re-encoding on the way.
  for (std::string_view name : game::ADManager::kReplies)
    host->Inject(std::string(name), std::string(name) + text);
  StepFrames(1);
  Texts arrived;
  for (const auto& e : game::HostTraffic::Get().entries())
    if (e.reply) {
      arrived.push_back(e.name);
      EXPECT_EQ(e.text, e.name + text);
    }
  // Equality with the whole list proves that each reply arrived once and in the order injected,
  // though all were handled within one frame.
  EXPECT_EQ(arrived, Texts(game::ADManager::kReplies.begin(), game::ADManager::kReplies.end()));
  EXPECT_EQ(overseas->countries, Texts{"SetCountry" + text});
  // The log was not cleared after the refusals, so a total still at 7 means that none of the
  // twenty replies was unknown to the relay.
  EXPECT_EQ(log.Count("no method of that name"), 7);
}

// ------------------------------------------------------------------------------ effects

TEST_F(RepliesTest, AnInterstitialsEndAsksForTheBannerUnlessAdvertsAreOff) {
  MyADManager* m = Open(ADType::Tovarin);
  StepFrames(1);
  host->ClearCalls();
  Reply("ZentariInterFinish");
  EXPECT_EQ(host->CallNames(), Texts{"ShowBanner"});
  m->IsHideAllAD = true;
  Reply("ZentariInterFinish");
  // The calls are not cleared between the two replies, so the list still holding one entry means
  // that the second reply asked for nothing.
  EXPECT_EQ(host->CallNames(), Texts{"ShowBanner"});
}

TEST_F(RepliesTest, TheReadinessRepliesSetTheirFlags) {
  MyADManager* m = Open(ADType::Quillon);
  Reply("ADInterIsReady");
  EXPECT_TRUE(m->IsInterStandBY);
  // Checked between the two replies, so that one reply setting both flags would be noticed.
  EXPECT_FALSE(m->isNativeADReady);
  Reply("onNativeSuccess");
  EXPECT_TRUE(m->isNativeADReady);
}

TEST_F(RepliesTest, PingBiRewardInAnEditionThatShowsOffersListsItOnce) {
  MyADManager* m = Open(ADType::Quillon);
  EXPECT_FALSE(game::AdSeam::IsHideReward());
  int refreshes = 0;
  EventBus::Subscribe<game::RewardBtnEvent>(
      nullptr, [&](const game::RewardBtnEvent& e) { refreshes += e.EventName == "RefreshAll"; });
  // Raises the flag first, so that the check below can see the reply lower it.
  m->SetRewardIsStandBY(true);
  Reply("PingBiReward");
  Reply("PingBiReward");
  // Two replies leave a single Quillon entry behind Ambery's. The refresh event is nevertheless
  // sent for both, as the count of 2 shows.
  EXPECT_EQ(m->hideRewardADList, (std::vector<ADType>{ADType::Ambery, ADType::Quillon}));
  EXPECT_FALSE(m->isRewardStandBY);
  EXPECT_EQ(refreshes, 2);
  EXPECT_TRUE(game::AdSeam::IsHideReward());
}

// The close time is game time: at time scale 10 the 60 s pass in 6 s.
TEST_F(RepliesTest, AClosedBannerStaysAwayForAMinuteOfGameTimeInAmberyOnly) {
  for (ADType edition : {ADType::Ambery, ADType::Fenwick}) {
    SCOPED_TRACE(std::string(game::NameOf(edition)));
    MyADManager* m = Open(edition);
    StepFrames(1);
    SetTimeScale(10);
    Reply("CloseBanner");
    EXPECT_NE(host->Last("HideBanner"), nullptr);
    host->ClearCalls();
    // 5.8 s at scale 10 is 58 s of game time, still inside the minute. The further 0.3 s below
    // brings it to 61 s, just past it.
    Advance(5.8);
    m->ShowBanner();
    const bool ambery = edition == ADType::Ambery;
    // Counts add up over the two requests. Ambery refuses the first and passes the second, giving
    // 0 then 1; Fenwick passes both, giving 1 then 2.
    EXPECT_EQ(host->Count("ShowBanner"), ambery ? 0 : 1);
    Advance(0.3);
    m->ShowBanner();
    EXPECT_EQ(host->Count("ShowBanner"), ambery ? 1 : 2);
    // Restores the scale and removes the manager, so the next edition starts at normal speed with
    // its own manager.
    SetTimeScale(1);
    Destroy(m->gameObject());
    StepFrames(1);
  }
}

TEST_F(RepliesTest, TheHideReplyHidesAndTheLogOnlyRepliesChangeNothing) {
  MyADManager* m = Open(ADType::Quillon);
  StepFrames(1);
  // Runs past the delayed start-up steps, so that none of them can add a call or an event to what
  // is checked below.
  Advance(1.2);
  host->ClearCalls();
  Texts events;
  EventBus::Subscribe<game::MyADEvent>(
      nullptr, [&](const game::MyADEvent& e) { events.push_back(e.EventName); });
  Reply("HideBanner");
  EXPECT_EQ(host->CallNames(), Texts{"HideBanner"});
  EXPECT_EQ(events, (Texts{"HideBanner", "UpdateHeight"}));

  host->ClearCalls();
  events.clear();
  // The text "7" makes each log line recognisable. The checks below look for any trace beyond it:
  // a host call, an advert event or a readiness flag.
  for (const char* name : {"onOpenSuccess", "onOpenFail", "onOpenEnd", "RewardFailed_TopOn",
                           "onNativeClose", "getBannerHeight"})
    Reply(name, "7");
  EXPECT_TRUE(host->calls().empty());
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(log.Contains("ADS onOpenFail7"));
  EXPECT_TRUE(log.Contains("ADS getBannerHeight7"));
  EXPECT_FALSE(m->isRewardStandBY || m->IsInterStandBY || m->isNativeADReady);
}

}  // namespace
