// What the advert manager asks of the host by name, by edition; the store-link check on the way
// to the host; and the operations without a caller (test switches, the review count, clearing
// the store, the Lunet switch-over, the stand-in for a missing host, the music).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/services/ad_seam.h"
#include "host/adverts/ad_host.h"
#include "host/adverts/ad_manager.h"
#include "host/adverts/loading_anim.h"
#include "host/editions/start_canvases.h"
#include "host/privacy/privacy_policy_view.h"
#include "platform/audio/audio.h"
#include "platform/audio/music_manager.h"
#include "platform/audio/recorder.h"
#include "platform/core/clock.h"
#include "platform/event/event_bus.h"
#include "platform/io/store.h"
#include "tests/host/host_bridge_fixture.h"

namespace {
using namespace platform;
using game::MyADManager;
using Texts = std::vector<std::string>;
using ADType = game::AdSeam::ADType;

// Adds to the bridge fixture a readable view of the calls its host has recorded, so that a test
// can compare names, texts and order in one expectation. The record grows until ClearCalls, so
// tests clear it just before the step they measure.
class CallsTest : public test_support::HostBridgeTest {
 protected:
  // Each call as "name" or "name:text".
  Texts Sent() const {
    Texts out;
    // hasText keeps a call with an empty text apart from one without any: the first gives "name:",
    // the second "name".
    for (const HostCall& c : host->calls())
      out.push_back(c.hasText ? c.name + ":" + c.text : c.name);
    return out;
  }
};

// The editions that the by-name table is run against; one left out here goes unchecked there.
const std::vector<ADType> kEditions{ADType::Quillon,      ADType::Tovarin, ADType::Ambery,
                                    ADType::AmberyHaiWai, ADType::Fenwick, ADType::Lunet};

// ------------------------------------------------------------------------------ calls by name

struct CallRow {
  // Shown with the edition's name in the failure trace, since the rows share a single EXPECT_EQ.
  std::string label;
  std::function<void(MyADManager&)> call;
  // The calls it makes in an edition (the manager's `isFenwickGame` as set).
  std::function<Texts(ADType, const MyADManager&)> expected;
};

// The returned function keeps its own copy of the list, so the row stays valid after the argument
// is gone.
auto Always(Texts calls) {
  return [calls](ADType, const MyADManager&) { return calls; };
}
// Other editions get an empty list, so the row also proves that nothing is sent there.
auto QuillonOnly(Texts calls) {
  return [calls](ADType e, const MyADManager&) { return e == ADType::Quillon ? calls : Texts{}; };
}

// Runs each row on a freshly opened manager per edition and compares the exact list of calls, so
// an extra call fails as surely as a missing one.
TEST_F(CallsTest, EachCallByNameInEveryEdition) {
  const std::vector<CallRow> rows{
      {"AddFirebaseInfo", [](MyADManager& m) { m.AddFirebaseInfo("Level:3"); },
       QuillonOnly({"addFirebaseInfo:Level:3"})},
      {"AddFirebaseLevel",
       [](MyADManager& m) {
         // The number goes out unchanged, -1 included: it is neither clamped nor dropped.
         m.AddFirebaseLevel(12);
         m.AddFirebaseLevel(-1);
       },
       QuillonOnly({"addFirebaseLevel:12", "addFirebaseLevel:-1"})},
      {"MoreGame", [](MyADManager& m) { m.MoreGame(); },
       [](ADType e, const MyADManager& m) {
         // Both conditions are needed: Fenwick with isFenwickGame false sends nothing, and neither
         // does another edition with it true.
         return e == ADType::Fenwick && m.isFenwickGame ? Texts{"MoreGameBtnClick"} : Texts{};
       }},
      {"GetAppList", [](MyADManager& m) { m.GetAppList(); },
       [](ADType e, const MyADManager&) {
         return e == ADType::Quillon ? Texts{} : Texts{"GetAppList"};  // Quillon: at once
       }},
      {"GetCountry", [](MyADManager& m) { m.GetCountry(); }, Always({"GetCountry"})},
      {"GetZentariPara", [](MyADManager& m) { m.GetZentariPara(); }, Always({"GetPara"})},
      {"ShowOpenAD", [](MyADManager& m) { m.ShowOpenAD(); }, Always({"showOpen"})},
      {"LunetExit", [](MyADManager& m) { m.LunetExit(); }, Always({"onLunetExitDialog"})},
      {"YinSi", [](MyADManager& m) { m.YinSi(); }, Always({"ShowYinSi"})},
      {"ShowSplashView", [](MyADManager& m) { m.ShowSplashView(); }, Always({"ShowSplash"})},
      {"ShowOpenBackAD", [](MyADManager& m) { m.ShowOpenBackAD(); }, Always({"showOpenBack"})},
      {"IsInterReady", [](MyADManager& m) { m.IsInterReady(); }, Always({"IsInterViewReady"})},
  };
  for (bool games : {true, false})
    for (ADType edition : kEditions) {
      // The flag changes an expected result only in Fenwick, so the second pass skips the rest:
      // six managers with games and one without, seven runs of the twelve rows.
      if (!games && edition != ADType::Fenwick) continue;
      MyADManager* m = Open(edition, [&](MyADManager& a) { a.isFenwickGame = games; });
      for (const CallRow& row : rows) {
        SCOPED_TRACE(row.label + " in " + std::string(game::NameOf(edition)) +
                     (games ? "" : " without games"));
        // Drops what opening the manager or the row before has sent.
        host->ClearCalls();
        row.call(*m);
        EXPECT_EQ(Sent(), row.expected(edition, *m));
      }
      // Only one manager lives at a time: the old one is destroyed and a frame run before the next
      // edition is opened.
      Destroy(m->gameObject());
      StepFrames(1);
    }
}

TEST_F(CallsTest, QuillonsAppListIsEmptyAndLocal) {
  auto* overseas = static_cast<game::Canvas_Start_Ambery_overseas*>(nullptr);
  MyADManager* m = Open(ADType::Quillon, [&](MyADManager&) {
    // The canvas is made inside Open's callback, and its pointer is kept outside for the checks.
    overseas = Make("Canvas")->AddComponent<game::Canvas_Start_Ambery_overseas>();
  });
  m->GetAppList();
  // One entry holding an empty text, which is not the same as an empty list: the canvas was
  // answered exactly once, with no apps. The host count below shows that the answer did not come
  // through the host.
  EXPECT_EQ(overseas->appLists, Texts{""});
  EXPECT_EQ(host->Count("GetAppList"), 0);
}

// SendMessage finds the method by its name as text, so renaming one of these methods breaks the
// buttons without a compile error. Fenwick is used because MoreGame sends nothing in the other
// editions.
TEST_F(CallsTest, ButtonsReachTheCallsByName) {
  MyADManager* m = Open(ADType::Fenwick);
  host->ClearCalls();
  for (const char* name : {"MoreGame", "YinSi", "LunetExit"}) m->gameObject()->SendMessage(name);
  EXPECT_EQ(Sent(), (Texts{"MoreGameBtnClick", "ShowYinSi", "onLunetExitDialog"}));
  EXPECT_TRUE(log.Contains("onLunetExitDialog"));
}

// ------------------------------------------------------------------------------ store links

TEST(StoreLinkCheck, OnlyStoreAndHttpsLinksPass) {
  struct Row {
    std::string url;
    bool allowed;
  };
  for (const Row& row :
       {Row{"market://details?id=a", true}, Row{"https://x", true}, Row{"HTTPS://x", true},
        Row{"Market://details?id=b", true}, Row{"http://x", false}, Row{"intent://x", false},
        Row{"file:///x", false}, Row{"javascript:x", false}, Row{"", false},
        Row{" market://x", false}, Row{"https", false}, Row{"xhttps://x", false},
        Row{"https://x\nshell", false}, Row{std::string("https://x\0y", 11), false}})
    EXPECT_EQ(game::IsAllowedStoreLink(row.url), row.allowed) << "'" << row.url << "'";
}

TEST_F(CallsTest, StoreLinksReachTheHostOnlyWhenAllowedWithOrWithoutAManager) {
  const std::vector<std::pair<std::string, bool>> links{{"market://details?id=a", true},
                                                        {"https://x", true},
                                                        {"HTTPS://x", true},
                                                        {"http://x", false},
                                                        {"intent://x", false},
                                                        {"file:///x", false},
                                                        {"javascript:x", false},
                                                        {"", false},
                                                        {" market://x", false}};
  // The pass without a manager has to come first, as the manager opened in the second pass stays.
  // Both passes expect the same result because the two link calls are static.
  for (bool manager : {false, true}) {
    SCOPED_TRACE(manager ? "with a manager" : "without one");
    if (manager) Open(ADType::Ambery);
    Texts expected;
    host->ClearCalls();
    log.Clear();
    // Each refused link is tried through both calls and so logs two warnings: six refused links
    // make 12, while the three allowed ones make six host calls.
    int refused = 0;
    for (const auto& [url, allowed] : links) {
      MyADManager::ShowNewGame(url);
      MyADManager::DownloadNewGame(url);
      if (allowed) {
        expected.push_back("onApp:" + url);
        expected.push_back("onDownApp:" + url);
      } else {
        refused += 2;
      }
    }
    EXPECT_EQ(Sent(), expected);
    EXPECT_EQ(log.Count("refused a link that is not market: or https:"), refused);
  }
  // The log was cleared at the start of each pass, so this looks at the pass with a manager.
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "onDownApp refused a link that is not market: or "
                           "https: 'javascript:x'"));
}

TEST_F(CallsTest, ARefusedLinkIsLoggedOnOneLine) {
  // The line break is logged as "?", so text inside a link cannot pass for a log line of its own.
  EXPECT_FALSE(game::ADManager::SendStoreLink(game::ADManager::kShowNewGame, "http://a\nfake"));
  EXPECT_TRUE(log.Contains("'http://a?fake'"));
  EXPECT_TRUE(game::ADManager::SendStoreLink(game::ADManager::kShowNewGame, "https://a"));
  // Only the second link arrives. The constant's call name is "ShowNewGame", whereas
  // MyADManager::ShowNewGame sends "onApp".
  EXPECT_EQ(Sent(), Texts{"ShowNewGame:https://a"});
}

// ------------------------------------------------------------------------------ test operations

TEST_F(CallsTest, TheReviewCountStartsAtZeroAndNeedsNoManager) {
  // No manager is opened in this test: the count lives in the store, and an absent key reads as 0.
  EXPECT_EQ(MyADManager::ReviewIOSJiShu(), 0);
  MyADManager::StaticShowReviewIOS();
  // Reading with -1 as the default tells a key that was never written from a stored count.
  EXPECT_EQ(Prefs::GetInt("ReviewIOSJiShu", -1), 1) << "1 when absent";
  MyADManager::StaticShowReviewIOS();
  EXPECT_EQ(MyADManager::ReviewIOSJiShu(), 2);
}

TEST_F(CallsTest, ClearSaveEmptiesTheStore) {
  MyADManager* m = Open(ADType::Quillon);  // stores the language
  Prefs::SetInt("Coins", 3);
  Prefs::SetString("DressUpData", "x");
  // Without this the test would pass on a store that was empty from the start.
  ASSERT_FALSE(Prefs::Keys().empty());
  m->ClearSave();
  EXPECT_TRUE(Prefs::Keys().empty());
}

TEST_F(CallsTest, LunetGameSetSwitchesTheEditionAndThePrivacyPage) {
  for (bool view : {true, false}) {
    SCOPED_TRACE(view ? "with a privacy view" : "without one");
    game::PrivacyPolicyView* privacy = nullptr;
    MyADManager* m = Open(ADType::Quillon, [&](MyADManager& a) {
      // Set to false so that the true expected below can only come from LunetGameSet.
      a.IsAutoPassLoading = false;
      if (view) privacy = Make("PrivacyPolicyView")->AddComponent<game::PrivacyPolicyView>();
    });
    // Opening may log as well; from here on the log holds only what LunetGameSet writes.
    log.Clear();
    m->LunetGameSet();
    EXPECT_EQ(m->aDType, ADType::Lunet);
    EXPECT_FALSE(m->isLunetJuHe);
    EXPECT_TRUE(m->IsAutoPassLoading);
    if (view) {
      EXPECT_FALSE(privacy->isUsePrivacyPolicy);
    }
    // The error appears exactly when the view is missing, and the edition and flags checked above
    // have been switched all the same.
    EXPECT_EQ(log.Contains(LogLevel::Error, "缺失 PrivacyPolicyView"), !view);
    EXPECT_FALSE(game::AdSeam::IsHideReward()) << "Lunet without aggregation shows its offers";
    Destroy(m->gameObject());
    if (privacy) Destroy(privacy->gameObject());
    StepFrames(1);
  }
}

// What one edition should look like after EditorInit. In the three lists, an empty list means the
// canvas got no answer, and a list with one empty text means it got an answer with nothing in it.
struct EditorInitRow {
  ADType edition;
  bool loadingOff;
  Texts apps, paras, countries;  // what the start canvas of the edition holds
  bool videoAndInterLoaded;
};

TEST_F(CallsTest, EditorInitStandsInForTheHostPerEdition) {
  const Texts empty{""};
  const Texts para{"testapp|com.example.test"};
  // The rows fall into three groups: three editions hide the loading screen and get loaded
  // adverts, two keep it and get parameters and a country, and Tovarin gets nothing at all.
  for (const EditorInitRow& row :
       {EditorInitRow{ADType::Ambery, true, empty, {}, {}, true},
        EditorInitRow{ADType::Fenwick, true, empty, {}, {}, true},
        EditorInitRow{ADType::Lunet, true, empty, {}, {}, true},
        EditorInitRow{ADType::Quillon, false, empty, para, {"US"}, false},
        EditorInitRow{ADType::AmberyHaiWai, false, empty, para, {"US"}, false},
        EditorInitRow{ADType::Tovarin, false, {}, {}, {}, false}}) {
    SCOPED_TRACE(std::string(game::NameOf(row.edition)));
    game::Canvas_Start_Ambery_overseas* overseas = nullptr;
    game::Canvas_Start_Ambery* domestic = nullptr;
    game::LoadingAnim* loading = nullptr;
    MyADManager* m = Open(row.edition, [&](MyADManager& a) {
      loading = Make("LoadingAnim")->AddComponent<game::LoadingAnim>();
      // IsGuoNei picks the one canvas that is made; the other pointer stays null, and the
      // clearing, the checks and the clean-up below all go by that.
      if (a.IsGuoNei())
        domestic = Make("Canvas_Start_Ambery")->AddComponent<game::Canvas_Start_Ambery>();
      else
        overseas = Make("Canvas_Start_Ambery_overseas")
                       ->AddComponent<game::Canvas_Start_Ambery_overseas>();
    });
    // Only what EditorInit gives, not the manager's own start.
    StepFrames(3);
    // The frames above let the manager's start fill these lists, so they are emptied before
    // EditorInit is measured.
    if (overseas) overseas->appLists.clear(), overseas->paras.clear(), overseas->countries.clear();
    if (domestic) domestic->appLists.clear(), domestic->paras.clear();
    host->ClearCalls();
    m->EditorInit();
    EXPECT_EQ(loading->gameObject()->activeSelf(), !row.loadingOff);
    // The domestic branch does not look at countries, so that column counts only for editions with
    // the overseas canvas.
    if (domestic) {
      EXPECT_EQ(domestic->appLists, row.apps);
      EXPECT_EQ(domestic->paras, row.paras);
    } else {
      EXPECT_EQ(overseas->appLists, row.apps);
      EXPECT_EQ(overseas->paras, row.paras);
      EXPECT_EQ(overseas->countries, row.countries);
    }
    EXPECT_EQ(m->isRewardStandBY, row.videoAndInterLoaded);
    EXPECT_EQ(m->IsInterStandBY, row.videoAndInterLoaded);
    EXPECT_TRUE(host->calls().empty()) << "the host is not asked";
    // The casts give the list a single element type, which the loop needs; the canvas that was not
    // made is null and is skipped.
    for (Component* c : {static_cast<Component*>(m), static_cast<Component*>(loading),
                         static_cast<Component*>(overseas), static_cast<Component*>(domestic)})
      if (c) Destroy(c->gameObject());
    StepFrames(1);
  }
}

// EditorInit's loaded video is stamped: Ambery's reload follows 480 s of game time later.
TEST_F(CallsTest, TheStandInVideoIsReloadedAfterItsTime) {
  MyADManager* m = Open(ADType::Ambery);
  m->isPlaying = true;
  // The clock is moved off zero first, so a stamp of 100 cannot be mistaken for a field that was
  // never set.
  StepFrames(200, 0.5);  // t = 100
  m->EditorInit();
  EXPECT_NEAR(m->rewardStandByTime, 100, 0.01);
  EXPECT_NEAR(m->interStandByTime, 100, 0.01);
  // 958 frames of 0.5 s make 479 s, one second short of the limit, so no reload is due. Four more
  // frames reach t = 581, past 100 + 480 = 580, and exactly one reload has been asked for.
  StepFrames(958, 0.5);  // t = 579
  EXPECT_EQ(host->Count("RewardReload"), 0);
  StepFrames(4, 0.5);
  EXPECT_EQ(host->Count("RewardReload"), 1);

  m->SetInterIsStandBY(false);
  EXPECT_FALSE(m->IsInterStandBY);
  EXPECT_NEAR(m->interStandByTime, 100, 0.01) << "only a loaded one is stamped";
}

TEST_F(CallsTest, TheRewardSwitches) {
  MyADManager* m = Open(ADType::Quillon);
  Texts events;
  EventBus::Subscribe<game::RewardBtnEvent>(
      nullptr, [&](const game::RewardBtnEvent& e) { events.push_back(e.EventName); });
  // Set to true first, so that the false below is the failed load's doing.
  m->SetRewardIsStandBY(true);
  m->RewardLoadFailedTest();
  EXPECT_FALSE(m->isRewardStandBY);
  // The two calls together publish a single event.
  EXPECT_EQ(events, Texts{"RefreshAll"});

  m->PingBiRewardTest();
  m->PingBiRewardTest();
  // Two calls still leave Quillon, the edition in play, in the list just once, while the event
  // count goes from one to three.
  EXPECT_EQ(m->hideRewardADList, (std::vector<ADType>{ADType::Ambery, ADType::Quillon}));
  EXPECT_EQ(events.size(), 3u);

  m->RewardLoadSuccessTest();
  EXPECT_TRUE(log.Contains("ADS RewardSuccess")) << "as the host's reply";

  // Lets game time pass, so that the last check can tell the current time from a reset to zero.
  StepFrames(30);
  m->ResetTimeOver();
  EXPECT_NEAR(m->lastADTime, Time::time(), 1e-4);
  EXPECT_GT(m->lastADTime, 0.4f);
}

TEST_F(CallsTest, HideADStopsTheAdverts) {
  MyADManager* m = Open(ADType::Quillon);
  // Cleared before HideAD, so the empty list at the end covers HideAD itself as well as the banner
  // and the native advert.
  host->ClearCalls();
  m->HideAD();
  m->ShowBanner();
  m->showNative();
  EXPECT_TRUE(m->IsHideAllAD);
  EXPECT_TRUE(host->calls().empty());
}

TEST_F(CallsTest, CloseAndOpenMusicStoreTheVolumeAndPauseOrResume) {
  auto audio = std::make_shared<RecordingAudio>();
  Audio::UseBackend(audio);
  Audio::AddClip(AudioClip("bgm", true));
  MyADManager* m = Open(ADType::Quillon);
  MusicManager::Get().PlayMusic("bgm");
  m->CloseMusic();
  // The default of -1 shows that the 0 was really stored and is not just a missing key.
  EXPECT_FLOAT_EQ(Prefs::GetFloat("BGMVol", -1), 0);
  EXPECT_FLOAT_EQ(Music::volume(), 0);
  // Paused, not stopped: the clip stays loaded, which is what lets OpenMusic go on with it without
  // another PlayMusic.
  EXPECT_TRUE(Music::isPaused());
  m->OpenMusic();
  EXPECT_FLOAT_EQ(Prefs::GetFloat("BGMVol", -1), 1);
  EXPECT_FLOAT_EQ(Music::volume(), 1);
  EXPECT_TRUE(Music::isPlaying());
  EXPECT_EQ(Music::clipName(), "bgm") << "the same clip goes on";
}

}  // namespace
