// The domestic start canvas against the fake publisher server: the two list fetches per edition,
// the installed games left out, this build's download flag, failures that keep the last lists,
// the draws, the more-games views, the banner answer and the store links.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/services/ad_seam.h"
#include "host/adverts/ad_manager.h"
#include "host/editions/start_canvases.h"
#include "host/more_games/publisher_http.h"
#include "host/more_games/recommendation_dialogs.h"
#include "platform/core/clock.h"
#include "platform/core/http_service.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/device/host.h"
#include "platform/device/host_fake.h"
#include "tests/host/dialog_body.h"
#include "tests/host/kept_manager.h"
#include "tests/support/platform/fake_publisher_server.h"
#include "tests/support/platform/test_world.h"

namespace {

using game::Canvas_Start_Ambery;
using game::MyADManager;
using game::PromotedGame;
using platform::FakeHost;
using platform::GameObject;
using test_support::FakePublisherServer;
using test_support::PromotedApp;
using ADType = game::AdSeam::ADType;
using Texts = std::vector<std::string>;

// Doubles as the package answered through SetPara and the id in a list entry's link, so App(kOwn)
// is the entry the canvas recognises as this build.
constexpr const char* kOwn = "com.example.own";

PromotedApp App(const std::string& package, const std::string& recommend = "0") {
  return {"Title " + package, "", "market://details?id=" + package, recommend};
}

// Keeps order and duplicates, so comparing the result with a whole Texts checks which entries
// survived and in what order.
Texts Titles(const std::vector<PromotedGame>& list) {
  Texts out;
  for (const PromotedGame& g : list) out.push_back(g.app_name);
  return out;
}

// Drives one canvas against a fake host and a fake server. Open has to run before Fetch or any use
// of canvas or button, since both pointers are null until then. The world is real enough to step
// frames, which matters because the second request and the delayed banner happen in later frames.
class DomesticCanvasTest : public test_support::WorldTest {
 protected:
  // The backend goes in before a canvas exists, so host calls made during its startup already land
  // in the fake. The scenes are empty; they are there so EnterScene has something to load.
  void SetUp() override {
    platform::Host::UseBackend(host);
    for (const char* name : {"Start", "Map", "Lv1"}) AddScene(name, [] {});
  }
  // The backend is set through a static call and would outlast this fixture, so it is taken out
  // here before the world goes down.
  void TearDown() override {
    platform::Host::UseBackend(nullptr);
    WorldTest::TearDown();
  }

  // A kept manager of the edition (none for ADType::Tovarin here), the canvas with two slots
  // and a view template, the more-games button; the server's lists are top and sub.
  Canvas_Start_Ambery* Open(ADType edition, std::vector<PromotedApp> top = {},
                            std::vector<PromotedApp> sub = {}, bool aggregation = true) {
    // With Tovarin the manager pointer stays null, so a test that writes to manager must open
    // another edition.
    if (edition != ADType::Tovarin) {
      manager = test_support::MakeKeptManager(edition);
      manager->isLunetJuHe = aggregation;
    }
    // Works on a copy of the server's data and changes the promoted lists alone. The keys are the
    // type values of the two requests: type=2 is answered with top, type=5 with sub. An empty
    // vector still gives an answer, one with no entries.
    test_support::PublisherData data = server.data();
    data.promoted_apps_by_type = {{"2", std::move(top)}, {"5", std::move(sub)}};
    server.SetData(data);
    game::PublisherServers::Current().crossPromotionBase = server.url();
    // The slots, the template and the button are wired inside the Build callback, so they are in
    // place before the StepFrames below runs the canvas's first frame.
    canvas = Build([&] {
      GameObject* go = Make("Canvas_Start_Ambery");
      auto* c = go->AddComponent<Canvas_Start_Ambery>();
      c->moreGameViewSlot = Make("Slot1", go)->transform();
      c->moreGameViewSlot2 = Make("Slot2", go)->transform();
      GameObject* view = Make("MoreGameView", go);
      view->AddComponent<game::RecommendedGameListCtrl>();
      // The template is switched off and hangs beside the slots, not inside them. As a slot child
      // it would count as an open view and make IsCanShowBanner refuse.
      view->SetActive(false);
      c->moreGameViewPrefab = view;
      // The button is an object of its own, not a child of the canvas, so keeping the canvas
      // across scenes does not keep the button. A test that reads it after EnterScene must call
      // DontDestroyOnLoad on it first.
      button = Make("MoreGameBtn")->AddComponent<game::MoreGameBtnAnim_guoNei>();
      return c;
    });
    // Tests go on reading the canvas pointer after EnterScene, so the object has to survive the
    // scene change.
    platform::DontDestroyOnLoad(canvas->gameObject());
    StepFrames(1);
    // Requests and host calls from the first frame are dropped, so a test's counts start at zero.
    // The log is not cleared here.
    server.ClearRequests();
    host->ClearCalls();
    return canvas;
  }
  // Both fetches and their reads done.
  void Fetch(const std::string& installed) {
    // The argument is the comma-separated list of installed packages, "" for none. The top list is
    // requested inside SetAppList, the second one frame later; the other frames let its reply be
    // read.
    canvas->SetAppList(installed);
    StepFrames(3);
  }
  // Lists the requests since the last ClearRequests, in order. The source part is written when the
  // request carries one, so Ambery reads "type=2" and Lunet "type=2&source_id=4".
  Texts Queries() const {
    Texts out;
    for (const auto& r : server.RequestsTo("/port/api/appList"))
      out.push_back("type=" + r.Query("type") +
                    (r.Query("source_id").empty() ? "" : "&source_id=" + r.Query("source_id")));
    return out;
  }
  // The frame after LoadScene lets the change take effect before the test goes on. SetUp registers
  // Start, Map and Lv1 for this.
  void EnterScene(const std::string& name) {
    world().scenes().LoadScene(name);
    StepFrames(1);
  }

  // GoogleTest builds a new fixture for each test, so replies broken in one test do not reach the
  // next.
  FakePublisherServer server;
  std::shared_ptr<FakeHost> host = std::make_shared<FakeHost>(FakeHost::Profile::Silent);
  MyADManager* manager = nullptr;
  Canvas_Start_Ambery* canvas = nullptr;
  game::MoreGameBtnAnim_guoNei* button = nullptr;
};

// ------------------------------------------------------------------------------ fetches

struct EditionRow {
  // Becomes the last part of the test's name, so it must be unique within the suite and made of
  // letters and digits.
  std::string label;
  ADType edition;
  // Copied to the manager's isLunetJuHe. With false, Lunet fetches once per scene and does not
  // tell the button.
  bool aggregation;
  Texts queries;  // of one SetAppList
  // How often the more-games button is told to show its item after one complete fetch.
  int showItems;
};

class EditionTable : public DomesticCanvasTest, public testing::WithParamInterface<EditionRow> {};

TEST_P(EditionTable, OneAppListFetchesBothListsWithTheEditionsSource) {
  const EditionRow& row = GetParam();
  Open(row.edition, {App("com.example.a"), App("com.example.c")}, {App("com.example.d")},
       row.aggregation);
  // The doubled comma and the trailing one would each give an empty name if the text were simply
  // split. The list must hold the two real packages and nothing else.
  canvas->SetAppList("com.example.a,,com.example.b,");
  EXPECT_EQ(canvas->appNameList, (Texts{"com.example.a", "com.example.b"}));
  // No frame has been stepped since SetAppList, so a request seen here was made inside that call.
  EXPECT_EQ(Queries(), Texts{row.queries[0]}) << "the top list at once, blocking";
  StepFrames(1);
  EXPECT_EQ(Queries(), row.queries) << "the second list a frame later";
  StepFrames(2);
  // com.example.a is in the installed list and drops out of the top list, leaving c. The second
  // list has no installed game and stays whole.
  EXPECT_EQ(Titles(canvas->topAppDataList), Texts{"Title com.example.c"});
  EXPECT_EQ(Titles(canvas->subAppDataList), Texts{"Title com.example.d"});
  EXPECT_EQ(button->showItemCalls, row.showItems);
}

// Ambery sends no source_id, Fenwick sends 3 and Lunet sends 4 with or without aggregation. The
// two Lunet rows differ in the button alone: the lists are fetched either way, but showItemCalls
// stays 0 without aggregation.
INSTANTIATE_TEST_SUITE_P(
    DomesticEditions, EditionTable,
    testing::Values(
        EditionRow{"Ambery", ADType::Ambery, true, {"type=2", "type=5"}, 1},
        EditionRow{
            "Fenwick", ADType::Fenwick, true, {"type=2&source_id=3", "type=5&source_id=3"}, 1},
        EditionRow{"LunetAggregation",
                   ADType::Lunet,
                   true,
                   {"type=2&source_id=4", "type=5&source_id=4"},
                   1},
        EditionRow{
            "LunetAlone", ADType::Lunet, false, {"type=2&source_id=4", "type=5&source_id=4"}, 0}),
    [](const auto& info) { return info.param.label; });

// The requests are never cleared here, so the expected sizes add up: 2 after the first call, still
// 2 after the second in the same scene, 4 after the first call in Map, and 6 once aggregation is
// switched on.
TEST_F(DomesticCanvasTest, LunetOnItsOwnChannelFetchesOncePerScene) {
  Open(ADType::Lunet, {App("com.example.a")}, {}, false);
  platform::DontDestroyOnLoad(button->gameObject());  // read again after the scene change
  Fetch("x");
  Fetch("y");
  EXPECT_EQ(Queries().size(), 2u) << "one pair of requests";
  EXPECT_EQ(canvas->appNameList, Texts{"y"}) << "the installed list is still taken";
  EnterScene("Map");
  Fetch("z");
  EXPECT_EQ(Queries().size(), 4u) << "a new scene's first call fetches";
  EXPECT_EQ(button->showItemCalls, 0);

  // The scene is still Map and has had its fetch, so the extra pair of requests shows that the
  // flag lifts the once-per-scene limit without a new canvas.
  manager->isLunetJuHe = true;  // read at each call
  Fetch("z");
  EXPECT_EQ(Queries().size(), 6u);
}

// Ambery has no once-per-scene limit: two calls in one scene give four requests and two button
// calls. The button is read before EnterScene because it is not kept across scenes.
TEST_F(DomesticCanvasTest, EverySetAppListFetchesAgainAndTheListsSurviveASceneChange) {
  Open(ADType::Ambery, {App("com.example.a")}, {App("com.example.b")});
  Fetch("");
  Fetch("");
  EXPECT_EQ(Queries().size(), 4u);
  EXPECT_EQ(button->showItemCalls, 2);
  EnterScene("Map");
  EXPECT_EQ(Titles(canvas->topAppDataList), Texts{"Title com.example.a"});
  EXPECT_EQ(Titles(canvas->subAppDataList), Texts{"Title com.example.b"});
}

// ------------------------------------------------------------------------------ filter, flag

struct FlagRow {
  std::string label;
  std::vector<PromotedApp> top, sub;
  std::string installed;
  // Handed to SetPara before the fetch; "" stands for a package that has not been answered.
  std::string appBag;
  Texts topTitles, subTitles;
  // The expected ios_id after both lists: "2" if the last own entry is recommended, "0" if it is
  // not, "" if no own entry was found.
  std::string flag;
};

class FlagTable : public DomesticCanvasTest, public testing::WithParamInterface<FlagRow> {};

// SetPara must come before Fetch, because the own entry is looked for while the lists are being
// read.
TEST_P(FlagTable, InstalledGamesAreLeftOutAndTheOwnEntrySetsTheFlag) {
  const FlagRow& row = GetParam();
  Open(ADType::Ambery, row.top, row.sub);
  canvas->SetPara(row.appBag);
  Fetch(row.installed);
  EXPECT_EQ(Titles(canvas->topAppDataList), row.topTitles);
  EXPECT_EQ(Titles(canvas->subAppDataList), row.subTitles);
  EXPECT_EQ(canvas->ios_id, row.flag);
}

// The lists are read top first, then sub, and each own entry overwrites the flag: "1" in top gives
// "2", then "0" in sub leaves "0". The installed filter does not stop this, so an own entry that
// is left out still sets the flag. In NoPackageFindsNoOwnEntry the link ends at "=", giving an
// empty id that equals the empty package, yet it must not count as a match. A link without "=" is
// compared as a whole, so "com.example.whole" is found among the installed ones.
INSTANTIATE_TEST_SUITE_P(Lists, FlagTable,
                         testing::Values(FlagRow{"OwnRecommendedDownloadsDirectly",
                                                 {App("a"), App(kOwn, "1")},
                                                 {},
                                                 "a",
                                                 kOwn,
                                                 {"Title com.example.own"},
                                                 {},
                                                 "2"},
                                         FlagRow{"OwnNotRecommended",
                                                 {App(kOwn, "0")},
                                                 {},
                                                 "",
                                                 kOwn,
                                                 {"Title com.example.own"},
                                                 {},
                                                 "0"},
                                         FlagRow{"NoOwnEntryKeepsTheFlag",
                                                 {App("a")},
                                                 {App("b")},
                                                 "",
                                                 kOwn,
                                                 {"Title a"},
                                                 {"Title b"},
                                                 ""},
                                         FlagRow{"TheSecondListHasTheLastWord",
                                                 {App(kOwn, "1")},
                                                 {App(kOwn, "0")},
                                                 "",
                                                 kOwn,
                                                 {"Title com.example.own"},
                                                 {"Title com.example.own"},
                                                 "0"},
                                         FlagRow{"TheLaterOwnEntryWins",
                                                 {App(kOwn, "0"), App(kOwn, "1")},
                                                 {},
                                                 "",
                                                 kOwn,
                                                 {"Title com.example.own", "Title com.example.own"},
                                                 {},
                                                 "2"},
                                         FlagRow{"AnInstalledOwnEntryStillSetsTheFlag",
                                                 {App(kOwn, "1"), App("b")},
                                                 {},
                                                 kOwn,
                                                 kOwn,
                                                 {"Title b"},
                                                 {},
                                                 "2"},
                                         FlagRow{"NoPackageFindsNoOwnEntry",
                                                 {{"Bare", "", "market://details?id=", "1"}},
                                                 {},
                                                 "",
                                                 "",
                                                 {"Bare"},
                                                 {},
                                                 ""},
                                         FlagRow{
                                             "ALinkWithoutEqualsIsComparedWhole",
                                             {{"Whole", "", "com.example.whole", "1"}, App("c")},
                                             {},
                                             "com.example.whole",
                                             "",
                                             {"Title c"},
                                             {},
                                             ""}),
                         [](const auto& info) { return info.param.label; });

// The message about missing installed names appears once for each of the two lists, hence 2. In
// the second fetch both entries are filtered out, and the empty result replaces the earlier top
// list, unlike a failed fetch, which keeps it.
TEST_F(DomesticCanvasTest, NoInstalledPackagesKeepEverythingAndSayItOncePerList) {
  Open(ADType::Ambery, {App("a")}, {App("b")});
  Fetch("");
  EXPECT_EQ(log.Count("GetJsonDataList 没有获取到本地安装的appNameList"), 2);
  Fetch("a,b");
  EXPECT_EQ(log.Count("GetJsonDataList 排除已经安装的app：a"), 1);
  EXPECT_EQ(log.Count("GetJsonDataList 排除已经安装的app：b"), 1);
  EXPECT_TRUE(canvas->topAppDataList.empty());
}

// SetPara does not search the lists already held, so the flag stays "" although the own entry is
// among them. The next fetch reads the lists with the package known and sets "2".
TEST_F(DomesticCanvasTest, APackageAnsweredAfterTheListsCountsFromTheNextFetch) {
  Open(ADType::Ambery, {App(kOwn, "1")});
  Fetch("");
  canvas->SetPara(kOwn);
  EXPECT_EQ(canvas->ios_id, "");
  EXPECT_EQ(canvas->StaticGetAppBag(), kOwn);
  EXPECT_TRUE(log.Contains("ADS Canvas_Start_Ambery SetZentariPara:com.example.own"));
  EXPECT_TRUE(log.Contains("ADS Canvas_Start_Ambery SetZentariPara end"));
  Fetch("");
  EXPECT_EQ(canvas->ios_id, "2");
}

// ------------------------------------------------------------------------------ failures

struct FailureRow {
  std::string label;
  // Runs after one good fetch, so there are lists and a flag that a failure could damage.
  std::function<void(FakePublisherServer&)> breakIt;
  Texts lines;  // logged in order after "获取数据 2"
};

class FailureTable : public DomesticCanvasTest, public testing::WithParamInterface<FailureRow> {};

TEST_P(FailureTable, AFailedTopListKeepsTheListsAndSendsNoSecondRequest) {
  const FailureRow& row = GetParam();
  Open(ADType::Ambery, {App(kOwn, "1"), App("a")}, {App("b")});
  canvas->SetPara(kOwn);
  Fetch("");
  ASSERT_EQ(canvas->ios_id, "2");
  // Short limits let the PastTheTimeOut row, whose reply is delayed by 3, run into the time-out
  // without a long wait.
  platform::HttpSettings quick;
  quick.connectTimeoutSeconds = 1;
  quick.totalTimeoutSeconds = 1;
  platform::Http().SetSettings(quick);
  row.breakIt(server);
  // Without this the two requests of the good fetch would be counted too, and the missing second
  // request could not be seen.
  server.ClearRequests();
  log.Clear();
  Fetch("");
  EXPECT_EQ(Queries(), Texts{"type=2"});
  EXPECT_EQ(Titles(canvas->topAppDataList), (Texts{"Title com.example.own", "Title a"}));
  EXPECT_EQ(Titles(canvas->subAppDataList), Texts{"Title b"});
  EXPECT_EQ(canvas->ios_id, "2");
  EXPECT_EQ(button->showItemCalls, 1) << "the first fetch only";
  Texts seen;
  bool after = false;
  for (const platform::LogRecord& r : log.Records()) {
    // Transport lines are skipped, and the rest are cut at their second space, so "获取数据Error
    // empty" matches whatever detail follows. A line with fewer than two spaces, such as "获取数据 3",
    // is kept whole because find returns npos.
    if (after && !r.text.starts_with("HTTP") && !r.text.starts_with("publisher reply"))
      seen.push_back(r.text.substr(0, r.text.find(' ', r.text.find(' ') + 1)));
    // Updated after the check above, so the marker line itself is not collected.
    after = after || r.text == "获取数据 2";
  }
  EXPECT_EQ(seen, row.lines);
}

// A server error, a truncated reply and a time-out end alike, as an empty reply. Text that is not
// JSON fails one step later, in the parse. Step 3 is logged once the reply has parsed, so it
// appears in the rows with valid JSON.
INSTANTIATE_TEST_SUITE_P(
    Replies, FailureTable,
    testing::Values(
        FailureRow{
            "ServerError",
            [](FakePublisherServer& s) { s.FailWithStatus("/port/api/appList", 500, "down"); },
            {"获取数据Error empty"}},
        FailureRow{"NotJson",
                   [](FakePublisherServer& s) { s.ReplyNotJson("/port/api/appList"); },
                   {"获取数据Error not"}},
        FailureRow{"StatusFail",
                   [](FakePublisherServer& s) {
                     // Well-formed JSON with a failing status: the parse succeeds and the status
                     // alone must stop the list from being replaced.
                     s.SetReply("/port/api/appList", 200, R"({"status":"fail","data":{}})");
                   },
                   {"获取数据 3", "获取moreGameList数据 失败"}},
        FailureRow{"Truncated",
                   [](FakePublisherServer& s) { s.TruncateReply("/port/api/appList"); },
                   {"获取数据Error empty"}},
        FailureRow{"PastTheTimeOut",
                   [](FakePublisherServer& s) { s.DelayReply("/port/api/appList", 3); },
                   {"获取数据Error empty"}},
        FailureRow{"AnEntryWithoutLink",
                   [](FakePublisherServer& s) {
                     // Four complete entries come before the faulty one, so the failure arises
                     // when most of the list has been read. The old lists must still stand, which
                     // shows that a partly read list is not stored.
                     std::string apps;
                     for (int i = 0; i < 4; ++i)
                       apps +=
                           R"({"app_name":"n","app_image":"","app_link":"l","is_recommend":"0"},)";
                     s.SetReply("/port/api/appList", 200,
                                R"({"status":"success","data":{"num":5,"apps":[)" + apps +
                                    R"({"app_name":"n","app_image":"","is_recommend":"1"}]}})");
                   },
                   {"获取数据 3", "获取moreGameList数据 成功", "获取数据Error missing"}}),
    [](const auto& info) { return info.param.label; });

TEST_F(DomesticCanvasTest, AFailedSecondListKeepsItsListAndFinishesNothing) {
  Open(ADType::Ambery, {App("a")}, {App("b")});
  Fetch("");
  // The top list changes to c so that a replaced top list can be told from a kept one.
  server.SetData([&] {
    auto d = server.data();
    d.promoted_apps_by_type["2"] = {App("c")};
    return d;
  }());
  // Only the second request fails: the first answers, then the path is broken.
  canvas->SetAppList("");
  // Has to stand between SetAppList and StepFrames. The first request is already answered by then,
  // and the second goes out in the next frame and meets the failing reply. Top therefore becomes
  // c, sub stays b, and the button keeps its one call from the first fetch.
  server.SetReply("/port/api/appList", 200, R"({"status":"fail","data":{}})");
  StepFrames(3);
  EXPECT_EQ(Titles(canvas->topAppDataList), Texts{"Title c"});
  EXPECT_EQ(Titles(canvas->subAppDataList), Texts{"Title b"});
  EXPECT_EQ(log.Count("获取数据失败"), 1);
  EXPECT_EQ(button->showItemCalls, 1);
}

// ------------------------------------------------------------------------------ draws

TEST_F(DomesticCanvasTest, DrawsTakeTheListTheCoinChoseAndCountsOtherThanThreeGiveNothing) {
  // With the second list empty, a draw that gives nothing shows that the coin chose that list.
  Open(ADType::Ambery, {App("a")});
  Fetch("");
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    // The test draws the coin itself, then sets the same seed again so GetRandomAppData gets the
    // same first number. An even number picks the top list and returns its game; an odd one picks
    // the empty second list and returns nothing.
    platform::Random::InitState(seed);
    const bool odd = platform::Random::Range(0, 100) % 2 == 1;
    platform::Random::InitState(seed);
    const std::optional<PromotedGame> pick = canvas->GetRandomAppData();
    EXPECT_EQ(pick.has_value(), !odd) << "seed " << seed;
  }
  canvas->subAppDataList = canvas->topAppDataList;
  canvas->subAppDataList[0].app_name = "second";
  // Asking for three with one game in each list returns the two there are, top list first. A count
  // of 2 gives an empty result although two games are available.
  EXPECT_EQ(Titles(canvas->GetRandomAppData(3)), (Texts{"Title a", "second"}));
  EXPECT_TRUE(canvas->GetRandomAppData(2).empty());
  // Asking for more games than the list holds returns each one once and does not repeat any to
  // fill up.
  EXPECT_EQ(Canvas_Start_Ambery::GetRandomJsonData(canvas->topAppDataList, 5).size(), 1u);
}

// ------------------------------------------------------------------------------ views

TEST_F(DomesticCanvasTest, AViewReplacesTheSlotsChildrenAndHidesTheBanner) {
  Open(ADType::Ambery);
  // Nothing has been fetched yet, so the top list is empty. The banner must stay as it is when no
  // view opens.
  canvas->ShowMoreGameView1();
  EXPECT_EQ(canvas->moreGameViewSlot->childCount(), 0) << "an empty top list opens nothing";
  EXPECT_EQ(host->Count("HideBanner"), 0);

  server.SetData([&] {
    auto d = server.data();
    d.promoted_apps_by_type["2"] = {App("a")};
    return d;
  }());
  Fetch("");
  // Stands in for an earlier view, so the test can see that opening a view clears the slot first.
  Make("Old")->transform()->SetParent(canvas->moreGameViewSlot2.get());
  canvas->ShowMoreGameView2();
  platform::Transform* slot = canvas->moreGameViewSlot2.get();
  int live = 0;
  for (platform::Transform* t : slot->children()) {
    // No frame has passed since the view opened, so a destroyed child may still be listed under
    // the slot. Counting live ones tells a destroyed child from one that was left in place.
    if (!t->alive()) continue;
    ++live;
    EXPECT_EQ(t->gameObject()->name(), "MoreGameView");
    EXPECT_TRUE(t->gameObject()->GetComponent<game::RecommendedGameListCtrl>()->isShow) << "shown";
  }
  EXPECT_EQ(live, 1) << "the old child is gone at once";
  EXPECT_EQ(host->Count("HideBanner"), 1);
  EXPECT_EQ(canvas->moreGameViewSlot->childCount(), 0);
}

// ------------------------------------------------------------------------------ banner

TEST_F(DomesticCanvasTest, TheBannerIsRefusedWhileAViewOrDialogShowsAndInListedScenes) {
  Open(ADType::Ambery);
  // Lv1 is a scene where the banner is allowed, so each refusal that follows comes from the view
  // or dialog and not from the scene.
  EnterScene("Lv1");
  EXPECT_TRUE(canvas->IsCanShowBanner());

  GameObject* child = Make("View");
  child->transform()->SetParent(canvas->moreGameViewSlot.get());
  EXPECT_FALSE(canvas->IsCanShowBanner()) << "a slot child";
  platform::Destroy(child);
  EXPECT_TRUE(canvas->IsCanShowBanner()) << "destroyed this frame: no longer counts";

  auto* exit = Build([&] { return Make("Exit")->AddComponent<game::ExitWithRecommendedGame>(); });
  auto* over =
      Build([&] { return Make("Over")->AddComponent<game::GameOverWithRecommendedGame>(); });
  test_support::SetShowing(exit, true);
  EXPECT_FALSE(canvas->IsCanShowBanner()) << "exit dialog";
  // The exit dialog is hidden before the other one shows, so the next refusal can come from the
  // game-over dialog alone.
  test_support::SetShowing(exit, false);
  test_support::SetShowing(over, true);
  EXPECT_FALSE(canvas->IsCanShowBanner()) << "game-over dialog";
  platform::Destroy(over->gameObject());
  EXPECT_TRUE(canvas->IsCanShowBanner()) << "a destroyed dialog does not show";

  // Open sets no scene lists, so these refusals rest on the canvas's own. The dialogs are hidden
  // or destroyed by now and the slot has no live child, which leaves the scene name as the reason.
  for (const char* scene : {"Map", "Start"}) {
    EnterScene(scene);
    EXPECT_FALSE(canvas->IsCanShowBanner()) << scene;
  }
}

// The wait follows scaled time. At scale 2 the first step of 0.09 s is 0.18 s of game time, short
// of 0.2; the next 0.02 s brings it to 0.22, and the host is asked once.
TEST_F(DomesticCanvasTest, ShowBannerAsksAfterAFifthOfASecondOfGameTime) {
  Open(ADType::Ambery);
  EnterScene("Lv1");
  SetTimeScale(2);
  // Drops host calls made on entering the scene, so the counts belong to the ShowBanner call
  // below.
  host->ClearCalls();
  canvas->ShowBanner();
  StepFrames(1, 0.09);
  EXPECT_EQ(host->Count("ShowBanner"), 0);
  StepFrames(1, 0.02);
  EXPECT_EQ(host->Count("ShowBanner"), 1) << "0.1 s of real time at scale 2";
}

// ------------------------------------------------------------------------------ links

TEST_F(DomesticCanvasTest, LinksReachTheStoreCallsOfTheFlagOnlyWhenAllowed) {
  struct Row {
    std::string flag;  // "none": no canvas
    std::string url;
    std::string call;  // "" dropped
  };
  const std::vector<Row> rows = {
      {"2", "market://details?id=p", "onDownApp"},
      {"2", "https://x", "onDownApp"},
      {"2", "http://x?id=p", ""},
      {"1", "market://details?id=p", "onApp"},
      {"1", "https://x", "onApp"},
      {"1", "http://x?id=p", ""},
      {"", "market://details?id=p", "onApp"},
      {"", "http://x?id=p", ""},
      {"none", "market://details?id=p", "onApp"},
      {"none", "https://x", "onApp"},
      {"none", "http://x?id=p", ""},
  };
  Open(ADType::Ambery);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.flag + " " + row.url);
    if (row.flag == "none") {
      // The first "none" row destroys the canvas and the later ones find it null. These rows must
      // stay last, since the other branch writes through the pointer.
      if (canvas) platform::Destroy(canvas->gameObject());
      canvas = nullptr;
    } else {
      canvas->ios_id = row.flag;
    }
    host->ClearCalls();
    log.Clear();
    Canvas_Start_Ambery::DownloadGame(row.url);
    EXPECT_EQ(host->Count("onApp"), row.call == "onApp" ? 1 : 0);
    EXPECT_EQ(host->Count("onDownApp"), row.call == "onDownApp" ? 1 : 0);
    // A dropped link leaves exactly one log line. The log is cleared for each row, so an earlier
    // refusal is not counted.
    if (row.call.empty()) {
      EXPECT_EQ(log.Count("refused a link"), 1);
    }
  }
}

// ------------------------------------------------------------------------------ no canvas

TEST_F(DomesticCanvasTest, WithoutACanvasTheStaticsKeepEverythingAndALaterCanvasIsFound) {
  EXPECT_EQ(Canvas_Start_Ambery::Instance(), nullptr);
  EXPECT_EQ(Canvas_Start_Ambery::StaticGetAppBag(), "");
  // With no canvas there is no installed list to filter by, so the games come back unchanged and
  // nothing is logged.
  const std::vector<PromotedGame> apps = {{"a", "", "x=a", "0"}, {"b", "", "x=b", "0"}};
  EXPECT_EQ(Canvas_Start_Ambery::GetJsonDataList(apps), apps);
  EXPECT_FALSE(log.Contains("GetJsonDataList"));

  // Tovarin gets no manager here, so the lookup must find the canvas without one.
  Open(ADType::Tovarin);
  EXPECT_EQ(Canvas_Start_Ambery::Instance(), canvas);
  platform::Destroy(canvas->gameObject());
  EXPECT_EQ(Canvas_Start_Ambery::Instance(), nullptr) << "a destroyed canvas reads none";
  // Instance has already answered null twice by now. Finding this canvas shows that an empty
  // answer is not remembered.
  auto* later = Build([&] { return Make("Later")->AddComponent<Canvas_Start_Ambery>(); });
  EXPECT_EQ(Canvas_Start_Ambery::Instance(), later);
  later->SetPara("p");
  EXPECT_EQ(Canvas_Start_Ambery::StaticGetAppBag(), "p");
}

// The names are set inside Build, before the canvas runs its first frame, and are read back one
// frame later. A name added after that frame is not covered by this test.
TEST_F(DomesticCanvasTest, TheSceneListsAreLowerCasedBeforeTheFirstFrame) {
  auto* c = Build([&] {
    auto* made = Make("Canvas")->AddComponent<Canvas_Start_Ambery>();
    made->sceneNameList_NoBanner = {"LV1"};
    made->sceneNameList_ShowBWAD = {"Map"};
    return made;
  });
  StepFrames(1);
  EXPECT_EQ(c->sceneNameList_NoBanner, Texts{"lv1"});
  EXPECT_EQ(c->sceneNameList_ShowBWAD, Texts{"map"});
}

}  // namespace
