// The overseas start canvas against the fake publisher server: the country table and the
// language, the host's parameter text, the throttled and restarted list request, the replies
// that apply or keep the list, the device code, the views and banner answer, the reports and
// the store links.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/language/app_language.h"
#include "foundation/services/ad_pages.h"
#include "foundation/services/ad_seam.h"
#include "host/adverts/ad_manager.h"
#include "host/editions/start_canvases.h"
#include "host/more_games/publisher_http.h"
#include "host/more_games/recommendation_dialogs.h"
#include "platform/core/clock.h"
#include "platform/core/http_service.h"
#include "platform/core/transform.h"
#include "platform/core/wall_clock.h"
#include "platform/core/world.h"
#include "platform/device/host.h"
#include "platform/device/host_fake.h"
#include "platform/io/store.h"
#include "tests/host/dialog_body.h"
#include "tests/host/kept_manager.h"
#include "tests/support/platform/fake_publisher_server.h"
#include "tests/support/platform/test_world.h"

namespace {

using game::Canvas_Start_Ambery_overseas;
using game::MyAppLanguage;
using game::MyAppLanguageType;
using game::StatisticsGame;
using platform::FakeHost;
using platform::GameObject;
using test_support::FakePublisherServer;
using test_support::NameValues;
using test_support::StatisticsApp;
using ADType = game::AdSeam::ADType;
using Texts = std::vector<std::string>;

// The package name that stands for this build. Tests put it in appBag, and a list entry carrying
// it is left out of the shown games while its tag_name goes to ios_id.
constexpr const char* kOwn = "com.example.own";

// A house interstitial that counts the fetches asked of it.
class CountingInterAD : public game::BWInterADSeam {
  COMPONENT(CountingInterAD, game::BWInterADSeam)
 public:
  // Grows by one per GetData call, so a test can tell a list request that passed the checks from
  // one that was refused without looking at the network.
  int gets = 0;
  void GetData() override { ++gets; }
};
REGISTER_COMPONENT(CountingInterAD)

StatisticsApp App(const std::string& bag, const std::string& tag = "1") {
  // The title and link are derived from the package name, so a title read back tells which served
  // entry it came from: "com.example.first" becomes "Title com.example.first".
  return {bag, tag, "Title " + bag, "", "https://store.example/" + bag, "c"};
}

// Keeps order and duplicates, so comparing the result checks the list's order and length as well
// as its names.
Texts Titles(const std::vector<StatisticsGame>& list) {
  Texts out;
  for (const StatisticsGame& g : list) out.push_back(g.app_name);
  return out;
}

// Shared setup for the canvas tests. A test calls Open once, drives the canvas directly or through
// its static methods, then uses AwaitRequests to let real HTTP traffic and game frames advance
// together before it reads what the fake server or fake host recorded.
class OverseasCanvasTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    platform::Host::UseBackend(host);
    // A fresh in-memory store for each test, so a language or device code stored by one test
    // cannot reach the next.
    platform::Prefs::Use(std::make_unique<platform::MemoryStore>());
    for (const char* name : {"Start", "Map", "Lv1"}) AddScene(name, [] {});
    // The canvas's statistics requests go to this test's own server. This has to happen before
    // Open, because the canvas may send requests in its first frame.
    game::PublisherServers::Current().statisticsBase = server.url();
  }
  // The wall clock is reset because a test may have pinned it. The store is removed after the
  // world is torn down, so an object being destroyed there can still reach the preferences.
  void TearDown() override {
    platform::WallClock::Reset();
    platform::Host::UseBackend(nullptr);
    WorldTest::TearDown();
    platform::Prefs::Use(nullptr);
  }

  // A kept manager of the edition (none for Tovarin here) and the canvas with two slots and a
  // view template.
  Canvas_Start_Ambery_overseas* Open(ADType edition = ADType::AmberyHaiWai) {
    // With Tovarin no manager is made and the manager field stays null, so such a test must not
    // dereference it.
    if (edition != ADType::Tovarin) manager = test_support::MakeKeptManager(edition);
    canvas = Build([&] {
      GameObject* go = Make("Canvas_Start_Ambery_overseas");
      auto* c = go->AddComponent<Canvas_Start_Ambery_overseas>();
      c->moreGameViewSlot = Make("Slot1", go)->transform();
      c->moreGameViewSlot2 = Make("Slot2", go)->transform();
      GameObject* view = Make("MoreGameView", go);
      view->AddComponent<game::RecommendedGameListCtrl_AmberyOverseas>();
      // The template stays inactive so that it does not count as an open view itself. The tests
      // recognise an opened view by a child under a slot.
      view->SetActive(false);
      c->moreGameViewPrefab = view;
      return c;
    });
    // Several tests load another scene and keep using the canvas; without this it would go away
    // with the scene it was built in.
    platform::DontDestroyOnLoad(canvas->gameObject());
    // One frame lets the new components start. The requests and host calls recorded up to then are
    // dropped, so the counts in a test cover what the test did itself.
    StepFrames(1);
    server.ClearRequests();
    host->ClearCalls();
    return canvas;
  }
  void Serve(std::vector<StatisticsApp> apps) {
    // Works on a copy of the server's data and replaces the app list alone, so the other served
    // values stay as they were.
    auto d = server.data();
    d.statistics_apps = std::move(apps);
    server.SetData(d);
  }
  // Frames until `path` has had `n` requests and their replies were read.
  void AwaitRequests(std::string_view path, std::size_t n) {
    // The deadline is in real time because the server answers in real time, while StepFrames moves
    // the game clock. Reaching it is not reported as a failure here, so callers check the count or
    // the form afterwards. The count n is cumulative since the last ClearRequests: a second
    // request to a path needs n = 2.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server.RequestsTo(path).size() < n && std::chrono::steady_clock::now() < end) {
      platform::Http().WaitForActivity(0.01);
      StepFrames(1);
    }
    // The server records a request before the client has read its reply, so ten more rounds let
    // the reply reach the canvas. They also give a surplus request time to arrive, which is what
    // makes the exact count checks after this call meaningful.
    for (int i = 0; i < 10; ++i) {
      platform::Http().WaitForActivity(0.01);
      StepFrames(1);
    }
  }
  NameValues FormOf(std::string_view path, std::size_t i = 0) const {
    const auto seen = server.RequestsTo(path);
    // A request that was not made gives an empty form, so the comparison in the test fails with a
    // readable difference instead of reading past the end.
    return i < seen.size() ? seen[i].form : NameValues{};
  }
  // The default -1 keeps "nothing stored" apart from the two stored languages, 0 and 1.
  int Stored() const { return platform::Prefs::GetInt(MyAppLanguage::kKey, -1); }

  FakePublisherServer server;
  std::shared_ptr<FakeHost> host = std::make_shared<FakeHost>(FakeHost::Profile::Silent);
  game::MyADManager* manager = nullptr;
  // Not usable once a test has destroyed the canvas; from there on the tests go through the static
  // methods, which must cope with there being no canvas.
  Canvas_Start_Ambery_overseas* canvas = nullptr;
};

// ------------------------------------------------------------------------------ country

// The table is read through CountryLocale alone: every upper-case two-letter code is tried, and
// each answer must be one of the documented forms, in the documented amounts, ending in the code
// asked (so no row of the table names a code it does not answer for, and no code is answered
// twice with different tags).
TEST(CountryLocale, EveryTwoLetterCodeGivesOneDocumentedForm) {
  int tagged = 0, bare = 0, special = 0;
  std::set<std::string> tags;
  for (char a = 'A'; a <= 'Z'; ++a)
    for (char b = 'A'; b <= 'Z'; ++b) {
      // The two loops try 26 x 26 = 676 codes. Those outside the table answer "other" and are
      // skipped below, after the check that asking twice gives the same answer.
      const std::string code{a, b};
      const std::string locale = game::CountryLocale(code);
      SCOPED_TRACE(code + " -> " + locale);
      EXPECT_EQ(game::CountryLocale(code), locale) << "the same answer every time";
      if (locale == "other") continue;
      // A bare answer repeats the code without a language, as "RU" does for RU.
      if (locale == code) {
        ++bare;
      } else if (code == "AF") {
        // AF is handled before the dash search because its answer is joined with an underscore:
        // find('-') would return npos and the assertion below would end the test.
        EXPECT_EQ(locale, "fa_AF");
        ++special;
      } else {
        // The answer is split at its first dash. For "div-MV" the dash is at index 3, so the tag
        // is "div" and the rest, from index 4, must be the code "MV".
        const std::size_t dash = locale.find('-');
        ASSERT_NE(dash, std::string::npos);
        const std::string tag = locale.substr(0, dash);
        EXPECT_TRUE(tag.size() == 2 || tag.size() == 3);
        EXPECT_TRUE(std::ranges::all_of(tag, [](char c) { return c >= 'a' && c <= 'z'; }));
        EXPECT_EQ(locale.substr(dash + 1), code);
        tags.insert(tag);
        ++tagged;
      }
    }
  // 109 known codes: 97 with a language tag (AF's written with "_"), 12 bare.
  EXPECT_EQ(special, 1);
  // AF is counted in special and not in tagged, so tagged itself is 96 here. Adding a country to
  // the table means changing these totals.
  EXPECT_EQ(tagged + special, 97);
  EXPECT_EQ(bare, 12);
  EXPECT_EQ(tagged + special + bare, 109);
  // A few rows: a tag shared by several countries, a three-letter tag, bare codes.
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"CN", "zh-CN"}, {"TW", "zh-TW"},  {"US", "en-US"}, {"GB", "en-GB"},
      {"AR", "es-AR"}, {"ES", "es-ES"},  {"AE", "ar-AE"}, {"BR", "pt-BR"},
      {"DE", "de-DE"}, {"MV", "div-MV"}, {"RU", "RU"},    {"SG", "SG"}};
  for (const auto& [code, locale] : rows) EXPECT_EQ(game::CountryLocale(code), locale);
  // The set holds the tags of the dashed rows, without AF's. With 96 such rows these two bounds
  // accept 41 to 95 distinct tags, so the test does not pin the exact number.
  EXPECT_GT(tags.size(), 40u) << "one tag per language, not per country";
  EXPECT_LT(tags.size(), static_cast<std::size_t>(tagged)) << "some languages span countries";
}

TEST(CountryLocale, OnlyExactUpperCaseCodesAreKnown) {
  // The lookup neither trims nor changes case, and an answer such as "zh-CN" is not itself
  // accepted as a code.
  for (const char* other : {"XX", "us", " US", "US ", "", "CNN", "cn", "Af", "A", "zh-CN"})
    EXPECT_EQ(game::CountryLocale(other), "other") << "'" << other << "'";
}

TEST_F(OverseasCanvasTest, TheCountrySetsTheLanguageAndAListeningCanvasTheTwoLocales) {
  // The refresh flag is passed as SetCountry's second argument. When it is set, the canvas
  // receives an UpdateValue message that can replace the table's locale by one of two.
  struct Row {
    std::string code;
    bool refresh;
    std::string country;
    int language;
  };
  Open();
  // The same code can end in two locales: TW gives "en-US" when refreshed and "zh-TW" when not.
  // The stored language does not depend on that difference: it is 1 for CN and 0 for the other
  // rows, including the unknown XX.
  for (const Row& row :
       {Row{"CN", true, "zh-CN", 1}, Row{"TW", true, "en-US", 0}, Row{"HK", true, "en-US", 0},
        Row{"MO", true, "en-US", 0}, Row{"TW", false, "zh-TW", 0}, Row{"XX", false, "other", 0},
        Row{"AF", false, "fa_AF", 0}, Row{"RU", false, "RU", 0}, Row{"CN", false, "zh-CN", 1}}) {
    SCOPED_TRACE(row.code + (row.refresh ? " refreshed" : ""));
    // Cleared for each row, so the message count below is that row's own 0 or 1.
    log.Clear();
    canvas->SetCountry(row.code, row.refresh);
    EXPECT_EQ(canvas->_country, row.country);
    EXPECT_EQ(Stored(), row.language);
    EXPECT_EQ(log.Count(" Receive message: UpdateValue"), row.refresh ? 1 : 0);
    // For a refreshed TW this line already reads "en-US", so it is written after the message has
    // changed the locale.
    EXPECT_TRUE(log.Contains("SetCountry Start:" + row.code + ",_country:" + row.country));
  }
  // Not listening: the table's locale stands.
  canvas->SetEnabled(false);
  // A disabled canvas does not get the message, so even a refreshing call leaves "zh-TW".
  canvas->SetCountry("TW", true);
  EXPECT_EQ(canvas->_country, "zh-TW");
}

TEST_F(OverseasCanvasTest, TheCountryOverridesAStoredLanguage) {
  // Stored before Open, so the canvas starts with language 1 and the country has to overwrite it.
  platform::Prefs::SetInt(MyAppLanguage::kKey, 1);
  Open();
  canvas->SetCountry("US", true);
  EXPECT_EQ(Stored(), 0);
  EXPECT_EQ(Canvas_Start_Ambery_overseas::StaticGetCountry(), "en-US");
}

// ------------------------------------------------------------------------------ parameters

TEST_F(OverseasCanvasTest, TheParameterTextGivesCodeAndPackageAndSendsTheCheckCode) {
  Open();
  // An empty text leaves the code empty and sends no check. The single checkCode request counted
  // below belongs to the next call.
  canvas->SetPara("");
  EXPECT_EQ(canvas->appCode, "");
  // The text is split at "|": the first part becomes the code, the second the package, and the
  // third is ignored.
  canvas->SetPara("code7|com.example.own|extra");
  EXPECT_EQ(canvas->appCode, "code7");
  EXPECT_EQ(canvas->appBag, kOwn);
  AwaitRequests("/v1/api/checkCode", 1);
  ASSERT_EQ(server.RequestsTo("/v1/api/checkCode").size(), 1u) << "none for the empty text";
  EXPECT_EQ(FormOf("/v1/api/checkCode"), (NameValues{{"app_code", "code7"}, {"app_bag", kOwn}}));
  // SetPara also leads to a list request once the package is known. The test sets no country, so
  // "zh-CN" is what the canvas holds after Open.
  EXPECT_EQ(FormOf("/v1/api/appList"),
            (NameValues{{"country", "zh-CN"}, {"id", "3"}, {"limit", "1000"}}));

  // Without a separator the whole text is the code, and the package from the earlier call is
  // cleared rather than kept.
  canvas->SetPara("bare");
  EXPECT_EQ(canvas->appCode, "bare");
  EXPECT_EQ(canvas->appBag, "");
}

// ------------------------------------------------------------------------------ gating

TEST_F(OverseasCanvasTest, TheListIsAskedOnceBothAreKnownAtMostOnceASecond) {
  Open();
  auto* house = Build([&] { return Make("House")->AddComponent<CountingInterAD>(); });
  // The country is emptied by hand because the canvas already has one after Open. Each of the two
  // calls that follow lacks exactly one of the two values.
  canvas->_country.clear();
  canvas->appBag = kOwn;
  canvas->GetAppList();
  canvas->_country = "en-US";
  canvas->appBag.clear();
  canvas->GetAppList();
  EXPECT_EQ(house->gets, 0) << "no country or no package: nothing asked";

  // Neither refused call above used up the throttle, so the first complete one passes at once.
  canvas->appBag = kOwn;
  const double t0 = platform::Time::timeAsDouble();
  canvas->GetAppList();  // passes: the throttle was never asked before
  StepFrames(1, 0.5);
  canvas->GetAppList();  // 0.5 s: refused
  StepFrames(1, 0.7);
  // Guards the timing the test relies on: 0.5 + 0.7 = 1.2 s since the first request. The last call
  // comes just 0.7 s after the refused one, so its passing also shows that a refused call does not
  // restart the second.
  ASSERT_GT(platform::Time::timeAsDouble() - t0, 1.0);
  canvas->GetAppList();  // 1.2 s: passes
  AwaitRequests("/v1/api/appList", 2);
  EXPECT_EQ(server.RequestsTo("/v1/api/appList").size(), 2u);
  // The house interstitial is fetched along with each request that passes, so it too counts 2 and
  // not 3.
  EXPECT_EQ(house->gets, 2);
}

TEST_F(OverseasCanvasTest, ANewRequestStopsTheRunningOneSoOnlyTheNewerReplyLands) {
  Open();
  canvas->appBag = kOwn;
  Serve({App("com.example.first")});
  // Holds the first reply for 2 s of real time, so that it is still outstanding when the second
  // request starts.
  server.DelayReply("/v1/api/appList", 2);
  canvas->GetAppList();
  // Moves the game clock past the one-second throttle. Hardly any real time goes by, so the first
  // reply is still held back.
  StepFrames(1, 1.2);
  server.Restore("/v1/api/appList");
  Serve({App("com.example.second")});
  canvas->GetAppList();
  // Past the first reply's delay.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  // Runs for the full 3 s without leaving early, since the point is that the first reply, due
  // after 2 s, has no effect.
  while (std::chrono::steady_clock::now() < end) {
    platform::Http().WaitForActivity(0.05);
    StepFrames(1);
  }
  // Exactly one reply was handled. A first request left running would have added a second ShowItem
  // and could have put the older list back.
  EXPECT_EQ(log.Count("ADS GetAppList ShowItem"), 1);
  EXPECT_EQ(Titles(canvas->appInfos), Texts{"Title com.example.second"});
  // The bare group made for the reply shows the canvas's list once more at its own start.
  EXPECT_EQ(game::MoreGameBtnAnim::Instance()->showItemCalls, 2);
}

// ------------------------------------------------------------------------------ replies

TEST_F(OverseasCanvasTest, AReplyReadWholeReplacesTheListWithoutInstalledGamesAndThisBuild) {
  Open();
  EXPECT_EQ(canvas->GetAppDataList(), nullptr) << "before any reply";
  canvas->appBag = kOwn;
  // The packages already installed on the device. An entry whose app_bag is in here is left out of
  // the shown list.
  canvas->appNameList = {"com.example.a"};
  const std::string list =
      R"({"status":200,"data":{"apps":[)"
      R"({"app_bag":"com.example.a","tag_name":"1","app_name":"A","app_image":"","app_url":"u"},)"
      R"({"app_bag":"com.example.own","tag_name":"2","app_name":"Own","app_image":"","app_url":"u"},)"
      R"({"app_bag":"com.example.b","tag_name":"1","app_name":"B","app_image":"","app_url":"u"}]}})";
  canvas->ShowItem(list);
  // Of the three entries, A is installed and Own is this build, so B alone is shown. The count and
  // appInfosAll still cover all three, and ios_id takes the "2" from Own's tag_name.
  EXPECT_EQ(canvas->appInfoNum, 3);
  EXPECT_EQ(canvas->appInfosAll.size(), 3u);
  EXPECT_EQ(Titles(canvas->appInfos), Texts{"B"});
  EXPECT_EQ(canvas->ios_id, "2");
  EXPECT_EQ(game::MoreGameBtnAnim::Instance()->showItemCalls, 1) << "handed the list";

  // The text is the reply as received, and line is what the log must contain after it.
  struct Row {
    std::string label, text, line;
  };
  for (
      const Row& row :
      {Row{"success", R"({"status":"success","data":{"apps":[]}})", "获取数据失败"},
       Row{"empty", "", "获取数据失败"}, Row{"not JSON", "<html>", "获取数据失败"},
       Row{"no apps", R"({"status":200,"data":{}})", "获取数据失败 catch:"},
       Row{"no app_bag",
           R"({"status":"200","data":{"apps":[{"tag_name":"1","app_name":"C","app_image":"","app_url":"u"}]}})",
           "获取数据失败 catch:"}}) {
    SCOPED_TRACE(row.label);
    // Set again for each row, because the previous reply cleared it and the reset could not be
    // seen otherwise.
    canvas->ios_id = "2";
    log.Clear();
    // A failing reply must leave the old list whole even when its status was accepted and the
    // fault shows up while the entries are read, as in the row without app_bag. The flag is reset
    // in either case.
    canvas->ShowItem(row.text);
    EXPECT_EQ(Titles(canvas->appInfos), Texts{"B"}) << "the list is kept";
    EXPECT_EQ(canvas->ios_id, "") << "the flag is reset";
    EXPECT_TRUE(log.Contains(row.line));
  }

  // Here the status is the text "200", which is accepted like the number 200. The reply is good,
  // so the list is replaced even though nothing remains in it.
  canvas->ShowItem(
      R"({"status":"200","data":{"apps":[{"app_bag":"com.example.own","tag_name":"0","app_name":"Own","app_image":"","app_url":"u"}]}})");
  // An empty list is not the same as no list: the pointer was null before the first reply and is
  // set now.
  ASSERT_NE(canvas->GetAppDataList(), nullptr);
  EXPECT_TRUE(canvas->GetAppDataList()->empty()) << "only this build listed";
  EXPECT_FALSE(canvas->GetRandomAppData());
  canvas->ShowMoreGameView1();
  EXPECT_EQ(canvas->moreGameViewSlot->childCount(), 0) << "no view for an empty list";
}

// ------------------------------------------------------------------------------ device code

TEST_F(OverseasCanvasTest, TheDeviceCodeIsMadeOnceFromTheLocalClock) {
  EXPECT_EQ(Canvas_Start_Ambery_overseas::StaticGetMacIp(), "") << "no canvas";
  Open();
  struct Row {
    const char* time;
    int micros;
    const char* code;
  };
  for (const Row& row : {Row{"2025-03-01T20:00:00", 123456, "394984800012346"},
                         Row{"2025-03-01T20:00:00", 0, "3949848000000"}}) {
    // Removes the code stored by the previous row, which would otherwise be returned instead of a
    // new one.
    platform::Prefs::DeleteAll();
    // Both rows share the same second and differ in the microseconds, and their codes differ only
    // in the tail: both begin with 3949848000, followed by 12346 in one and 000 in the other.
    platform::WallClock::Set(*platform::WallClock::Parse(row.time) +
                             std::chrono::microseconds(row.micros));
    EXPECT_EQ(canvas->GetMacIp(), row.code);
    // A code made anew five hours later would differ, so the same answer shows that the stored one
    // was read back.
    platform::WallClock::Advance(std::chrono::hours(5));
    EXPECT_EQ(Canvas_Start_Ambery_overseas::StaticGetMacIp(), row.code) << "stored";
    EXPECT_EQ(platform::Prefs::GetString(Canvas_Start_Ambery_overseas::kMacIpKey), row.code);
  }
}

// ------------------------------------------------------------------------------ views, banner

TEST_F(OverseasCanvasTest, ViewsOpenForAListUnlessMoreGamesAreBlocked) {
  Open();
  // The list is filled in directly, so the views are tested without a request.
  canvas->appInfos = {StatisticsGame{"b", "1", "B", "", "u", std::nullopt}};
  canvas->appInfoNum = 1;
  manager->IsPingBiMoreGame = true;
  canvas->ShowMoreGameView1();
  EXPECT_EQ(canvas->moreGameViewSlot->childCount(), 0);
  manager->IsPingBiMoreGame = false;
  canvas->ShowMoreGameView1();
  ASSERT_EQ(canvas->moreGameViewSlot->childCount(), 1);
  // The count covers both calls, so the blocked one did not touch the banner.
  EXPECT_EQ(host->Count("HideBanner"), 1) << "the view hides the banner";

  // The banner checks need a scene other than "Map", which refuses the banner by itself, as the
  // end of the test shows.
  world().scenes().LoadScene("Lv1");
  StepFrames(1);
  EXPECT_FALSE(canvas->IsCanShowBanner()) << "a view is open";
  // No frame is stepped before the next check: the answer must change as soon as the view is
  // destroyed.
  platform::Destroy(canvas->moreGameViewSlot->GetChild(0)->gameObject());
  EXPECT_TRUE(canvas->IsCanShowBanner());
  auto* exit = Build(
      [&] { return Make("Exit")->AddComponent<game::ExitWithRecommendedGame_AmberyOverseas>(); });
  test_support::SetShowing(exit, true);
  EXPECT_FALSE(canvas->IsCanShowBanner());
  test_support::SetShowing(exit, false);
  world().scenes().LoadScene("Map");
  StepFrames(1);
  EXPECT_FALSE(canvas->IsCanShowBanner()) << "map";
}

// ------------------------------------------------------------------------------ reports

TEST_F(OverseasCanvasTest, EachStarterPostsItsReportWithTheCurrentValues) {
  Open();
  canvas->_country = "en-US";
  canvas->appCode = "code7";
  canvas->appBag = kOwn;
  // A code stored beforehand keeps mac_ip predictable; otherwise it would be made from the clock.
  platform::Prefs::SetString(Canvas_Start_Ambery_overseas::kMacIpKey, "123");
  Canvas_Start_Ambery_overseas::StaticADClick();
  AwaitRequests("/v1/api/Click", 1);
  EXPECT_EQ(FormOf("/v1/api/Click"),
            (NameValues{{"country", "en-US"}, {"app_code", "code7"}, {"advert_id", ""}}))
      << "before any advert";
  // Set after the click report above, so that one shows the empty id and AdvertSuccess below the
  // new one.
  canvas->SetAdvertId("ad9");
  struct Row {
    void (*start)();
    const char* path;
    NameValues form;
  };
  // The rows use different paths, so each can wait for a first request. The forms differ on
  // purpose: mac_ip goes with the two advert reports and Protocol sends the country alone.
  // CommentClick is started through the advert seam's hook, which the canvas has filled.
  for (const Row& row : {
           Row{&Canvas_Start_Ambery_overseas::StaticAdvert,
               "/v1/api/Advert",
               {{"country", "en-US"}, {"app_code", "code7"}, {"mac_ip", "123"}}},
           Row{&Canvas_Start_Ambery_overseas::StaticAdvertSuccess,
               "/v1/api/AdvertSuccess",
               {{"country", "en-US"},
                {"app_code", "code7"},
                {"mac_ip", "123"},
                {"advert_id", "ad9"}}},
           Row{&Canvas_Start_Ambery_overseas::StaticMoreClick,
               "/v1/api/MoreClick",
               {{"country", "en-US"}, {"app_code", "code7"}}},
           Row{&Canvas_Start_Ambery_overseas::StaticProtocol,
               "/v1/api/Protocol",
               {{"country", "en-US"}}},
           Row{[] { game::AdSeam::RunCommentClickHook(); },
               "/v1/api/CommentClick",
               {{"country", "en-US"}, {"app_code", "code7"}}},
       }) {
    SCOPED_TRACE(row.path);
    row.start();
    AwaitRequests(row.path, 1);
    EXPECT_EQ(FormOf(row.path), row.form);
  }

  server.FailWithStatus("/v1/api/Protocol", 500, "down");
  canvas->Start_Protocol();
  // Waits for two because the table above already sent one Protocol report. The failing status
  // must end up in the log.
  AwaitRequests("/v1/api/Protocol", 2);
  EXPECT_TRUE(log.Contains("500"));

  platform::Destroy(canvas->gameObject());
  StepFrames(1);
  server.ClearRequests();
  Canvas_Start_Ambery_overseas::StaticMoreClick();
  EXPECT_FALSE(game::AdSeam::RunCommentClickHook()) << "the hook went with its canvas";
  // A few frames in which a report wrongly begun without a canvas could still be sent.
  StepFrames(5);
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(OverseasCanvasTest, AReportBegunBeforeASceneChangeEndsAfterIt) {
  Open();
  // Keeps the reply back for 0.3 s, long enough for the scene change to happen while the report is
  // under way.
  server.DelayReply("/v1/api/MoreClick", 0.3);
  Canvas_Start_Ambery_overseas::StaticMoreClick();
  world().scenes().LoadScene("Map");
  StepFrames(1);
  // Cleared after the change, so a reply line found below was written in the new scene.
  log.Clear();
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!log.Contains(R"("status":200)") && std::chrono::steady_clock::now() < end) {
    platform::Http().WaitForActivity(0.01);
    StepFrames(1);
  }
  EXPECT_TRUE(log.Contains(R"("status":200)")) << "the reply logged in \"Map\"";
}

// ------------------------------------------------------------------------------ links

TEST_F(OverseasCanvasTest, DownloadsReportTheClickAndPassOnlyAllowedLinks) {
  // The flag is put into ios_id and picks the host call for an allowed link: "2" gives onDownApp
  // and "1" gives onApp. An empty call means that the link is not passed on, though the click is
  // still reported.
  struct Row {
    std::string flag;  // "none": no canvas
    std::string url;
    std::string call;
    int clicks;
  };
  Open();
  canvas->appCode = "code7";
  // The "none" row must stay last, because it destroys the canvas the other rows need. Without a
  // canvas the link goes through onApp and no click is sent.
  const std::vector<Row> rows = {{"2", "market://details?id=p", "onDownApp", 1},
                                 {"1", "market://details?id=p", "onApp", 1},
                                 {"2", "intent://x", "", 1},
                                 {"none", "market://details?id=p", "onApp", 0}};
  // The server's requests are not cleared between rows, so the expected total runs on: 1, 2, 3,
  // and 3 again for the last row, whose wait is then just the extra frames.
  std::size_t sent = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.flag + " " + row.url);
    if (row.flag == "none") {
      platform::Destroy(canvas->gameObject());
      StepFrames(1);
    } else {
      canvas->ios_id = row.flag;
    }
    host->ClearCalls();
    Canvas_Start_Ambery_overseas::DownloadGame(row.url);
    sent += row.clicks;
    AwaitRequests("/v1/api/MoreClick", sent);
    EXPECT_EQ(server.RequestsTo("/v1/api/MoreClick").size(), sent);
    EXPECT_EQ(host->Count("onApp"), row.call == "onApp" ? 1 : 0);
    EXPECT_EQ(host->Count("onDownApp"), row.call == "onDownApp" ? 1 : 0);
  }
}

}  // namespace
