// The house interstitial against the fake publisher server: the editions it works in, the fetch
// and its replies, the picture and the screen's orientation, the slide in over a nearly frozen
// game and out again, the card's press through the canvas's store links, and the instance.
#include "host/adverts/bw_inter_ad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "foundation/services/ad_seam.h"
#include "foundation/services/execution.h"
#include "host/adverts/ad_manager.h"
#include "host/editions/start_canvases.h"
#include "host/more_games/publisher_http.h"
#include "platform/core/clock.h"
#include "platform/core/http_service.h"
#include "platform/core/screen.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/device/host.h"
#include "platform/device/host_fake.h"
#include "platform/image/sprite.h"
#include "platform/io/store.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "tests/host/kept_manager.h"
#include "tests/support/platform/fake_publisher_server.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"

namespace {

using game::BWInterAD;
using game::BWInterADShowAction;
using game::Canvas_Start_Ambery_overseas;
using platform::FakeHost;
using platform::GameObject;
using test_support::GroupAlphaOf;
namespace Time = platform::Time;
using platform::Vector3;
using test_support::FakePublisherServer;
using test_support::NameValues;
using ADType = game::AdSeam::ADType;

// World positions of the two ends of the slide. The card waits 1500 below the centre, so it enters
// upwards and a y above 0 means it has overshot.
constexpr Vector3 kCenter{0, 0, 0};
constexpr Vector3 kOut{0, -1500, 0};
// The request for an advert. The report sent after a reply goes to "/v1/api/Advert", which differs
// only in its capital letter, so the two must not be mixed up when requests are counted.
constexpr const char* kAdvert = "/v1/api/advert";

// The card fetches over real HTTP from a server run by the fixture, while the game moves in
// simulated frames. Waiting for the network therefore uses wall time, and waiting for the slide
// uses Advance. Each test opens a scene with Open, brings the card to the state it needs, and then
// reads the card, the fake host, the log and the server's record of requests.
class HouseInterADTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    platform::Host::UseBackend(host);
    // Preferences live in memory for the length of a test, so nothing is carried from one test to
    // the next or written to disk.
    platform::Prefs::Use(std::make_unique<platform::MemoryStore>());
    AddScene("Lv1", [] {});
    // Points the publisher calls at the local server. This has to happen before a canvas or card
    // is made, since those may send requests from their first frame.
    game::PublisherServers::Current().statisticsBase = server.url();
  }
  void TearDown() override {
    platform::Host::UseBackend(nullptr);
    WorldTest::TearDown();
    // The store is released only after the world is gone, so objects that are being torn down
    // still have one.
    platform::Prefs::Use(nullptr);
  }

  // The scene: a kept manager of `edition` (none for Tovarin here), the overseas canvas with
  // this build's values (unless `withCanvas` is off) and the card; its first frame has run.
  BWInterAD* Open(ADType edition = ADType::AmberyHaiWai, bool withCanvas = true) {
    // Tovarin is a marker here: it leaves the manager out, which is the case of a scene run
    // without one.
    if (edition != ADType::Tovarin) manager = test_support::MakeKeptManager(edition);
    if (withCanvas) {
      canvas = Build([&] {
        auto* c =
            Make("Canvas_Start_Ambery_overseas")->AddComponent<Canvas_Start_Ambery_overseas>();
        c->appCode = "code7";
        c->_country = "en-US";
        return c;
      });
      // The canvas outlives scene loads, as a kept object, so tests that end a round must destroy
      // it themselves.
      platform::DontDestroyOnLoad(canvas->gameObject());
    }
    // The card comes after the manager and the canvas, so both are there when it starts. Its first
    // frame decides whether it stays active in this edition.
    card = MakeCard("BWInterAD");
    StepFrames(1);
    // Requests and host calls of the start-up are dropped; counts in the tests begin after Open.
    server.ClearRequests();
    host->ClearCalls();
    return card;
  }
  // Builds a complete card by hand. The picture and both buttons hang under the moving item and
  // travel with it, while the two position markers are its siblings, so the slide's start and end
  // stay still as the item moves.
  BWInterAD* MakeCard(const std::string& name, bool autoShow = true) {
    return Build([&] {
      GameObject* go = Make(name);
      auto* c = go->AddComponent<BWInterAD>();
      c->isAutoShow = autoShow;
      GameObject* item = Make("Card", go);
      c->moveItem = item->transform();
      c->clickBtn = item->AddComponent<platform::Button>();
      c->image = Make("Picture", item)->AddComponent<platform::Image>();
      c->closeBtn = Make("Close", item)->AddComponent<platform::Button>();
      GameObject* center = Make("Center", go);
      center->transform()->SetPosition(kCenter);
      c->centerPos = center->transform();
      GameObject* out = Make("Out", go);
      out->transform()->SetPosition(kOut);
      c->outScreenPos = out->transform();
      return c;
    });
  }

  // Replaces the advert alone: the server's current data is copied, changed and put back, so other
  // settings such as the kind of status survive.
  void SetAdvert(test_support::HouseAdvert advert) {
    auto d = server.data();
    d.advert = std::move(advert);
    server.SetData(d);
  }
  std::string Picture(const char* which) const {
    return server.url() + (std::string(which) == "png" ? FakePublisherServer::Png().path
                                                       : FakePublisherServer::Jpeg().path);
  }
  // Frames until `done` holds or `seconds` of wall time pass, then a few more frames.
  template <class Done>
  void AwaitUntil(Done done, double seconds = 10) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < end) {
      platform::Http().WaitForActivity(0.01);
      StepFrames(1);
    }
    // The extra rounds give a surplus request or a late reaction the chance to arrive, so that an
    // exact count after the wait can catch a duplicate.
    for (int i = 0; i < 3; ++i) {
      platform::Http().WaitForActivity(0.01);
      StepFrames(1);
    }
  }
  // Waits for at least n requests. Callers follow it with an equality check, because more than n
  // also ends the wait.
  void AwaitRequests(std::string_view path, std::size_t n) {
    AwaitUntil([&] { return server.RequestsTo(path).size() >= n; });
  }
  // A fetch, waited for until the card is ready or `path` answered and the reply was read.
  void Fetch() {
    // The log keeps the lines of earlier fetches, so the wait compares against counts taken before
    // this one starts.
    const int read = log.Count("BWInterAD picture");
    const int refused = log.Count("获取数据失败");
    card->GetData();
    // A fetch has three ends: the card is ready, the failure line is logged, or the reply was read
    // but carried an empty picture link. The last one brings neither readiness nor a failure line,
    // and without its own test the wait would run to the full 10 s.
    AwaitUntil([&] {
      return card->isReady || log.Count("获取数据失败") > refused ||
             (log.Count("BWInterAD picture") > read && NoPictureLink());
    });
  }
  bool NoPictureLink() const {
    const auto records = log.Records();
    // Compares the whole text, since a line that goes on with a link also begins this way. It
    // looks at the entire log, so a test that goes through several replies has to clear the log
    // between them.
    return std::any_of(records.begin(), records.end(), [](const platform::LogRecord& r) {
      return r.text == "BWInterAD picture: ";
    });
  }
  // Ready and up with input, the slide done.
  void ShowNow() {
    // Auto-show is off so that the card is shown by the explicit call below and not also on
    // becoming ready. The 0.6 s then cover the half-second slide, and the records are emptied once
    // the card is at rest.
    card->isAutoShow = false;
    Fetch();
    ASSERT_TRUE(card->isReady);
    card->Show();
    Advance(0.6);
    server.ClearRequests();
    host->ClearCalls();
  }
  platform::CanvasGroup* Group() const { return card->GetComponent<platform::CanvasGroup>(); }
  // A card without a canvas group counts as taking no input.
  bool Input() const { return Group() && Group()->blocksRaycasts; }
  float CardY() const { return card->moveItem->position().y; }
  // Tests tell the two pictures apart by their width. Zero stands for no sprite or no texture yet.
  int PictureWidth() const {
    const auto& sprite = card->image->sprite();
    return sprite && sprite->texture() ? sprite->texture()->width() : 0;
  }

  FakePublisherServer server;
  std::shared_ptr<FakeHost> host = std::make_shared<FakeHost>(FakeHost::Profile::Silent);
  game::MyADManager* manager = nullptr;
  Canvas_Start_Ambery_overseas* canvas = nullptr;
  BWInterAD* card = nullptr;
};

// ------------------------------------------------------------------------------ editions

TEST_F(HouseInterADTest, OnlyTheOverseasStoreEditionOrNoManagerKeepsTheCard) {
  struct Row {
    ADType edition;  // Tovarin: no manager at all
    bool works;
  };
  const std::vector<Row> rows = {{ADType::AmberyHaiWai, true}, {ADType::Tovarin, true},
                                 {ADType::Quillon, false},     {ADType::Ambery, false},
                                 {ADType::Fenwick, false},     {ADType::Lunet, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.edition));
    Open(row.edition);
    EXPECT_EQ(card->gameObject()->activeSelf(), row.works);
    EXPECT_EQ(BWInterAD::Instance(), row.works ? card : nullptr);
    // The canvas's list request asks the card for an advert only when it works.
    canvas->appBag = "com.example.own";
    canvas->GetAppList();
    AwaitRequests("/v1/api/appList", 1);
    // A request that must not come cannot be waited for, so the editions without the card get a
    // short 0.3 s in which it would show up.
    AwaitUntil([&] { return card->isReady; }, row.works ? 10 : 0.3);
    EXPECT_EQ(server.RequestsTo(kAdvert).size(), row.works ? 1u : 0u);
    EXPECT_EQ(card->isReady, row.works);
    // Each round builds its own objects, and the canvas and manager are kept ones, so they are
    // removed by hand. The manager pointer is cleared because the Tovarin round does not set it
    // and would otherwise find the destroyed one.
    for (GameObject* go : {card->gameObject(), canvas->gameObject()}) platform::Destroy(go);
    if (manager) platform::Destroy(manager->gameObject());
    manager = nullptr;
    StepFrames(1);
    // In the working editions the card has shown itself and almost stopped the clock; the next
    // round has to start at normal speed.
    Time::SetTimeScale(1);
  }
}

// ------------------------------------------------------------------------------ fetch

TEST_F(HouseInterADTest, TheFetchSendsTheCanvasValuesInOrderOrTheDefaultsWithoutIt) {
  Open();
  card->isAutoShow = false;
  Fetch();
  EXPECT_EQ(
      server.RequestsTo(kAdvert)[0].form,
      (NameValues{{"country", "en-US"}, {"app_code", "code7"}, {"mac_ip", canvas->GetMacIp()}}));
  EXPECT_TRUE(log.Contains("BWInterAD GetData"));

  platform::Destroy(canvas->gameObject());
  StepFrames(1);
  // Emptied so that index 0 below is the second fetch and not the first.
  server.ClearRequests();
  Fetch();
  EXPECT_EQ(server.RequestsTo(kAdvert)[0].form,
            (NameValues{{"country", "zh-CN"}, {"app_code", ""}, {"mac_ip", ""}}));
  EXPECT_TRUE(card->isReady) << "the card works without a canvas";
}

TEST_F(HouseInterADTest, AReplyIsReportedAndTheCardIsReadyOnlyOnceItsPictureIsIn) {
  // The reply's status may be the number 200 or the text "200"; both must count as success and
  // lead to the same result.
  for (bool asText : {false, true}) {
    SCOPED_TRACE(asText ? "status \"200\"" : "status 200");
    Open();
    card->isAutoShow = false;
    auto d = server.data();
    d.status_as_text = asText;
    server.SetData(d);
    // Long enough that the reply is read well before the picture arrives on a busy machine.
    server.DelayReply(FakePublisherServer::Png().path, 3);
    const std::string pictureLine = "BWInterAD picture: " + Picture("png");
    const int seen = log.Count(pictureLine);  // the log holds the earlier rounds too
    card->GetData();
    // The picture line is logged when the reply has been read. Stopping there catches the state in
    // between: the canvas already has the advert's id, but the card is not ready, because
    // readiness waits for the picture.
    AwaitUntil([&] { return log.Count(pictureLine) > seen; });
    EXPECT_FALSE(card->isReady) << "the picture is still on its way";
    EXPECT_EQ(canvas->advertId, "77");
    AwaitRequests("/v1/api/Advert", 1);
    ASSERT_EQ(server.RequestsTo("/v1/api/Advert").size(), 1u);
    // Reading the reply triggers a report of its own, which carries the canvas's app code.
    EXPECT_EQ(server.RequestsTo("/v1/api/Advert")[0].Field("app_code"), "code7");
    AwaitUntil([&] { return card->isReady; });
    EXPECT_TRUE(card->isReady);
    EXPECT_EQ(PictureWidth(), FakePublisherServer::Png().width);
    EXPECT_EQ(card->advertBag, "com.example.icecream");
    EXPECT_EQ(card->iosId, "2");
    // Removes the delay on the picture, along with other changed replies, before the next round
    // opens.
    server.RestoreAll();
    for (GameObject* go : {card->gameObject(), canvas->gameObject(), manager->gameObject()})
      platform::Destroy(go);
    StepFrames(1);
    Time::SetTimeScale(1);
  }
}

// The orientation is read once, when the card starts. The third row turns the screen after Open
// and still expects the landscape picture.
TEST_F(HouseInterADTest, TheScreenAtTheStartPicksTheLandscapeOrPortraitPicture) {
  struct Row {
    int width, height;
    bool turnAfterStart;
    const char* picture;  // "png": landscape, "jpg": portrait
  };
  const std::vector<Row> rows = {
      {1920, 1080, false, "png"}, {1080, 1920, false, "jpg"}, {1920, 1080, true, "png"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.width) + "x" + std::to_string(row.height));
    // The size must be set before Open, since the card's first frame runs inside it.
    platform::Screen::SetSize(row.width, row.height);
    Open();
    if (row.turnAfterStart) platform::Screen::SetSize(row.height, row.width);
    card->isAutoShow = false;
    Fetch();
    EXPECT_TRUE(log.Contains("BWInterAD picture: " + Picture(row.picture)));
    // The other picture must not be downloaded at all, hence an exact 0 for it as well as a 1 for
    // the chosen one.
    EXPECT_EQ(server.RequestsTo(FakePublisherServer::Png().path).size(),
              std::string(row.picture) == "png" ? 1u : 0u);
    EXPECT_EQ(server.RequestsTo(FakePublisherServer::Jpeg().path).size(),
              std::string(row.picture) == "jpg" ? 1u : 0u);
    for (GameObject* go : {card->gameObject(), canvas->gameObject(), manager->gameObject()})
      platform::Destroy(go);
    StepFrames(1);
    // The first and third rows look for the same line; without clearing, the third could pass on
    // the first one's record.
    log.Clear();
  }
}

TEST_F(HouseInterADTest, NoAdvertLeavesTheCardUnreadyAndShowOnlyLogs) {
  struct Row {
    const char* what;
    int status;
    std::string body;  // "": the built-in reply
    bool emptyLink = false;
  };
  // The replies fail at different depths: the HTTP status, the JSON, the status inside it, the
  // data object, a single field (advert_bag is left out), and at last a complete advert whose
  // landscape link is empty. The text "success" is refused although its data is whole.
  const std::vector<Row> rows = {
      {"server error", 500, R"({"status":500,"data":{}})"},
      {"not JSON", 200, "<html>busy</html>"},
      {"status success", 200,
       R"({"status":"success","data":{"landscape_image":"x","portrait_image":"x",)"
       R"("advert_bag":"b","ios_id":"2","advert_id":"1"}})"},
      {"no data", 200, R"({"status":200})"},
      {"a field missing", 200,
       R"({"status":200,"data":{"landscape_image":"x","portrait_image":"x","ios_id":"2",)"
       R"("advert_id":"1"}})"},
      {"empty link", 200, "", true},
  };
  Open();
  card->isAutoShow = false;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    server.RestoreAll();
    if (!row.body.empty()) server.SetReply(kAdvert, row.status, row.body);
    if (row.emptyLink) SetAdvert({"", Picture("jpg"), "market://details?id=b", "2", "5"});
    // The odd value is a marker. Showing the card would set its own time scale and closing it
    // would set 1, so finding 0.5 afterwards proves that Show changed nothing.
    Time::SetTimeScale(0.5f);
    Fetch();
    EXPECT_FALSE(card->isReady);
    card->Show();
    EXPECT_TRUE(log.Contains("BWInterAD not ready"));
    EXPECT_EQ(Time::timeScale(), 0.5f);
    EXPECT_EQ(GroupAlphaOf(card), 0.f);
    log.Clear();
  }
  // Checked once for the whole loop: none of the refused shows was reported as a success.
  EXPECT_TRUE(server.RequestsTo("/v1/api/AdvertSuccess").empty());
}

// A failed picture download does not hold the card back: it is logged as an error, the sprite of
// the first fetch stays, and the card becomes ready.
TEST_F(HouseInterADTest, ABrokenPictureIsAnErrorButTheCardShowsWithTheOldOne) {
  Open();
  card->isAutoShow = false;
  Fetch();
  const auto first = card->image->sprite();
  ASSERT_NE(first, nullptr);
  server.BreakPicture(FakePublisherServer::Png().path);
  // Turned on between the two fetches, so the first leaves the card hidden and the second shows it
  // without a call to Show.
  card->isAutoShow = true;
  Fetch();
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "BWInterAD picture"));
  EXPECT_TRUE(card->isReady);
  EXPECT_EQ(card->image->sprite(), first);
  EXPECT_EQ(Time::timeScale(), BWInterAD::kShownTimeScale) << "shown at once";
}

TEST_F(HouseInterADTest, AHangingAdvertPostEndsInItsTimeOutAndNeverReadies) {
  platform::HttpSettings settings = platform::Http().settings();
  // The limits are stacked: the client gives up after 1 s, the wait allows 3 s, and the server
  // would answer after 5 s. The failure line can therefore only come from the time-out, not from a
  // late reply.
  settings.totalTimeoutSeconds = 1;
  platform::Http().SetSettings(settings);
  Open();
  server.DelayReply(kAdvert, 5);
  card->GetData();
  AwaitUntil([&] { return log.Contains("获取数据失败"); }, 3);
  EXPECT_TRUE(log.Contains("获取数据失败"));
  EXPECT_FALSE(card->isReady);
  // Auto-show is on here, so an untouched time scale shows that the card did not come up.
  EXPECT_EQ(Time::timeScale(), 1.f);
}

// ------------------------------------------------------------------------------ show

TEST_F(HouseInterADTest, TheCardSlidesInOverANearlyFrozenGameInHalfASecondOfRealTime) {
  Open();
  card->isAutoShow = false;
  Fetch();
  bool ran = false;
  // A delay of 1 s in game time, started before the card is shown. It serves as a clock for how
  // much game time passes while the card is up.
  game::MySuperInvoke::Run(1, game::Action(card, [&] { ran = true; }));
  card->Show();
  EXPECT_FLOAT_EQ(Time::timeScale(), BWInterAD::kShownTimeScale);
  // The card is visible from the first moment, but still off screen and without input, so a press
  // cannot land during the slide.
  EXPECT_EQ(GroupAlphaOf(card), 1.f);
  EXPECT_FALSE(Input());
  EXPECT_EQ(card->moveItem->position(), kOut);
  float highest = kOut.y;
  // Input must stay off for 28 frames and be on after 30, so the slide ends at the 29th or 30th.
  // The highest point is tracked on the way because the final position alone would not reveal the
  // overshoot.
  for (int frame = 1; frame < 29; ++frame) {
    StepFrames(1);
    highest = std::max(highest, CardY());
    EXPECT_FALSE(Input()) << frame;
  }
  EXPECT_GT(highest, kCenter.y) << "the slide overshoots";
  StepFrames(2);
  EXPECT_NEAR(CardY(), kCenter.y, 1e-3);
  EXPECT_TRUE(Input());
  EXPECT_EQ(host->Count("HideBanner"), 1);
  AwaitRequests("/v1/api/AdvertSuccess", 1);
  ASSERT_EQ(server.RequestsTo("/v1/api/AdvertSuccess").size(), 1u);
  EXPECT_EQ(server.RequestsTo("/v1/api/AdvertSuccess")[0].Field("advert_id"), "77");

  // Shown again while up: back off screen, in again, reported again.
  card->Show();
  EXPECT_EQ(card->moveItem->position(), kOut);
  EXPECT_FALSE(Input());
  Advance(0.55);
  EXPECT_NEAR(CardY(), kCenter.y, 1e-3);
  AwaitRequests("/v1/api/AdvertSuccess", 2);
  EXPECT_EQ(server.RequestsTo("/v1/api/AdvertSuccess").size(), 2u);

  // The game's delays wait while the card is up and run on after the close.
  Advance(10);
  EXPECT_FALSE(ran);
  card->closeBtn->Press();
  Advance(0.9);
  EXPECT_FALSE(ran);
  Advance(0.2);
  EXPECT_TRUE(ran);
}

TEST_F(HouseInterADTest, TheCloseSlidesOutInHalfASecondThenHidesAndEndsOnce) {
  Open();
  ShowNow();
  int ends = 0;
  card->finEvent.AddListener([&] { ++ends; });
  // The card goes back to a time scale of 1 when closed, whatever value was set in the meantime,
  // and does so at the press and not at the end of the slide.
  Time::SetTimeScale(0.3f);  // a teaching slow-down the card does not restore
  card->closeBtn->Press();
  EXPECT_EQ(Time::timeScale(), 1.f);
  // At 0.45 s the card is still visible and has not ended; at 0.55 s the slide is over, and
  // hiding, the banner's return and the finish event have all happened, the event once.
  Advance(0.45);
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(GroupAlphaOf(card), 1.f);
  Advance(0.1);
  EXPECT_NEAR(CardY(), kOut.y, 1e-3);
  EXPECT_EQ(GroupAlphaOf(card), 0.f);
  EXPECT_FALSE(Input());
  EXPECT_EQ(host->Count("ShowBanner"), 1);
  EXPECT_EQ(ends, 1);

  // The same picture again, without a fetch.
  card->Show();
  Advance(0.55);
  EXPECT_NEAR(CardY(), kCenter.y, 1e-3);
  EXPECT_TRUE(Input());
  EXPECT_EQ(PictureWidth(), FakePublisherServer::Png().width);
  EXPECT_TRUE(server.RequestsTo(kAdvert).empty());
}

TEST_F(HouseInterADTest, WithoutAutoShowTheReadyCardWaitsForShow) {
  Open();
  card->isAutoShow = false;
  Fetch();
  // A second in which a self-starting show would have happened; the card stays ready and hidden.
  Advance(1);
  EXPECT_TRUE(card->isReady);
  EXPECT_EQ(GroupAlphaOf(card), 0.f);
  EXPECT_EQ(Time::timeScale(), 1.f);
  // The action component is the scene's way to show a card that waits: one frame after it is
  // created the card is up.
  Build([&] { return Make("ShowAction")->AddComponent<BWInterADShowAction>(); });
  StepFrames(1);
  EXPECT_EQ(GroupAlphaOf(card), 1.f);
  EXPECT_FLOAT_EQ(Time::timeScale(), BWInterAD::kShownTimeScale);
}

// Without a place to slide to or from, the card is shown and closed on the spot. No time is
// advanced after Close, so the finish event and the hiding must come within the call itself, where
// a normal close takes half a second.
TEST_F(HouseInterADTest, AMissingCardOrPositionIsLoggedAndTheCardStillShowsAndCloses) {
  Open();
  card->outScreenPos = nullptr;
  ShowNow();
  EXPECT_TRUE(log.Contains("BWInterAD show: no card or position"));
  EXPECT_TRUE(Input()) << "it can be closed";
  int ends = 0;
  card->finEvent.AddListener([&] { ++ends; });
  card->Close();
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(GroupAlphaOf(card), 0.f);
  EXPECT_EQ(Time::timeScale(), 1.f);
}

// ------------------------------------------------------------------------------ click

TEST_F(HouseInterADTest, ThePressOpensTheStoreOrDownloadsReportsAndKeepsTheCardUp) {
  struct Row {
    std::string kind, canvasFlag, bag, call;  // call "": nothing reaches the host
  };
  // A download needs both sides to agree: kind "1" on the advert and "2" on the canvas. Every
  // other mix of the two opens the store page. A link that is not a store link is kept from the
  // host but is reported like the rest.
  const std::vector<Row> rows = {
      {"2", "2", "market://details?id=com.example.b", "onApp"},
      {"1", "2", "market://details?id=com.example.b", "onDownApp"},
      {"1", "", "market://details?id=com.example.b", "onApp"},
      {"", "", "market://details?id=com.example.b", "onApp"},
      {"2", "", "http://x", ""},  // not a store link: refused, still reported
  };
  Open();
  ShowNow();
  std::size_t presses = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.kind + " " + row.canvasFlag + " " + row.bag);
    card->iosId = row.kind;
    card->advertBag = row.bag;
    canvas->ios_id = row.canvasFlag;
    host->ClearCalls();
    card->clickBtn->Press();
    // The server's record is not cleared between rows, so the expected totals grow with each
    // press. An exact match means one report of each sort per press.
    ++presses;
    AwaitRequests("/v1/api/Click", presses);
    AwaitRequests("/v1/api/MoreClick", presses);
    EXPECT_EQ(server.RequestsTo("/v1/api/Click").size(), presses);
    EXPECT_EQ(server.RequestsTo("/v1/api/MoreClick").size(), presses);
    for (const char* call : {"onApp", "onDownApp"})
      EXPECT_EQ(host->Count(call), row.call == call ? 1 : 0) << call;
    if (!row.call.empty()) {
      // The host is handed the whole link as it stands in the advert, not the bare package name.
      EXPECT_EQ(host->Last(row.call)->text, row.bag);
    }
    // Pressing does not close the card: it stays visible with input, so the next row can press it
    // again.
    EXPECT_EQ(GroupAlphaOf(card), 1.f);
    EXPECT_TRUE(Input());
  }
}

// ------------------------------------------------------------------------------ instance, fetches

TEST_F(HouseInterADTest, AGoneCardReadsNoneAndTheNextOneIsFound) {
  Open();
  EXPECT_EQ(BWInterAD::Instance(), card);
  platform::Destroy(card->gameObject());
  StepFrames(1);
  EXPECT_EQ(BWInterAD::Instance(), nullptr);
  BWInterAD::Instance() ? BWInterAD::Instance()->Show() : void();  // callers do nothing
  BWInterAD* second = MakeCard("Second");
  StepFrames(1);
  EXPECT_EQ(BWInterAD::Instance(), second);
}

TEST_F(HouseInterADTest, TwoFetchesBothRunAndTheReplyArrivingLastDecides) {
  Open();
  card->isAutoShow = false;
  // Landscape and portrait links are the same, so the screen's orientation has no say in which
  // picture is seen.
  SetAdvert({Picture("png"), Picture("png"), "market://details?id=first", "2", "77"});
  // Long enough that the second fetch and its two pictures arrive first even on a busy machine.
  server.DelayReply(kAdvert, 4);
  card->GetData();
  // The server must have received the first request while the delay and the first advert were in
  // force. Restoring earlier could let that request be answered at once, or with the second
  // advert.
  AwaitRequests(kAdvert, 1);
  server.Restore(kAdvert);
  SetAdvert({Picture("jpg"), Picture("jpg"), "market://details?id=second", "2", "88"});
  card->GetData();
  AwaitUntil([&] { return card->isReady; });
  // The newer fetch has overtaken the older one, and for now its advert is the one in place.
  EXPECT_EQ(canvas->advertId, "88");
  EXPECT_EQ(PictureWidth(), FakePublisherServer::Jpeg().width);
  // The card stays ready with the second advert's pictures while the first's download, so
  // wait for the first's picture itself.
  AwaitUntil([&] {
    return canvas->advertId == "77" && PictureWidth() == FakePublisherServer::Png().width;
  });
  // The older request's reply comes in last and replaces the id, the link and the picture
  // together. A fetch does not cancel an earlier one, and the order of arrival counts, not the
  // order of asking.
  EXPECT_EQ(canvas->advertId, "77");
  EXPECT_EQ(card->advertBag, "market://details?id=first");
  EXPECT_EQ(PictureWidth(), FakePublisherServer::Png().width);
}

// The canvas's list request is enough to start the chain: it makes the card fetch once, and with
// auto-show on, as MakeCard leaves it, the card comes up as soon as its picture is in.
TEST_F(HouseInterADTest, TheCanvasListRequestFetchesAndTheReadyCardShowsAtOnce) {
  Open();
  canvas->appBag = "com.example.own";
  canvas->GetAppList();
  AwaitUntil([&] { return card->isReady; });
  EXPECT_EQ(server.RequestsTo(kAdvert).size(), 1u);
  EXPECT_FLOAT_EQ(Time::timeScale(), BWInterAD::kShownTimeScale) << "shown as soon as ready";
}

}  // namespace
