// The publisher protocol against the fake publisher server: what each request asks and sends,
// the report routine's log, and the readers of every reply, sound and broken.
#include "host/more_games/publisher_protocol.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "host/more_games/publisher_http.h"
#include "platform/core/game_object.h"
#include "platform/core/http_service.h"
#include "platform/core/scene.h"
#include "tests/host/host_bridge_fixture.h"
#include "tests/support/platform/probe.h"

namespace {

using game::CompanyType;
using game::PublisherReportKind;
using game::PublisherValues;
using platform::HttpRequest;
using test_support::NameValues;
using ADType = game::AdSeam::ADType;

// One local fake server stands in for both publisher servers, so a request is told apart by its
// path: the cross-promotion ones lie under /port/api and the statistics ones under /v1/api. The
// tests drive frames themselves, because a reply arrives in real time while routines move on only
// as frames are stepped.
class PublisherProtocolTest : public test_support::HostBridgeTest {
 protected:
  void SetUp() override {
    HostBridgeTest::SetUp();
    // Both bases get the same url. A test that needs another address overwrites them after this,
    // and the next test's SetUp puts them back.
    game::PublisherServers::Current().crossPromotionBase = server.url();
    game::PublisherServers::Current().statisticsBase = server.url();
  }
  // Frames until the request is done (bounded by real time).
  void Finish(const HttpRequest& r) {
    // The limit uses the steady clock, which does not jump when the system time is changed. A
    // request that hangs costs ten seconds and then fails, instead of blocking the whole run.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!r.done() && std::chrono::steady_clock::now() < end) {
      platform::Http().WaitForActivity(0.01);
      StepFrames(1);
    }
    // A failing ASSERT in a helper leaves only the helper. The calling test is marked as failed
    // but goes on with its next line.
    ASSERT_TRUE(r.done());
  }
  // Frames until `path` has had `n` requests and their replies were read.
  void AwaitRequests(std::string_view path, std::size_t n) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // This counts what has reached the server, which can be before the client has read the reply.
    // Running out of time is not reported here; the count check in FormOf catches it.
    while (server.RequestsTo(path).size() < n && std::chrono::steady_clock::now() < end) {
      platform::Http().WaitForActivity(0.01);
      StepFrames(1);
    }
    // Ten more rounds give the client time to read the replies and the routines time to act on
    // them.
    for (int i = 0; i < 10; ++i) {
      platform::Http().WaitForActivity(0.01);
      StepFrames(1);
    }
  }
  // Expects exactly one request to the path, so a test that sends to the same path twice must
  // clear the server's list in between. EXPECT is used because ASSERT cannot stand in a function
  // that returns a value; the empty check then keeps back() off an empty list.
  NameValues FormOf(std::string_view path) {
    const auto seen = server.RequestsTo(path);
    EXPECT_EQ(seen.size(), 1u) << path;
    return seen.empty() ? NameValues{} : seen.back().form;
  }
  // Each call makes a new game object with a plain component, whose only use here is to have
  // report routines started on it.
  platform::Behaviour* Owner() {
    return Build([&] { return Make("Owner")->AddComponent<test_support::Probe>(); });
  }

  // In this order the five values show up in the forms as country, app_code, app_bag, mac_ip and
  // advert_id. They all differ, so a field filled from the wrong one is noticed.
  const PublisherValues values{"en-US", "1001", "com.example.self", "mac-1", "77"};
  test_support::FakePublisherServer server;
};

// ------------------------------------------------------------------------------ requests

TEST_F(PublisherProtocolTest, AppListsAskForTheirTypeWithTheEditionsSourceId) {
  // The type is passed through as given, while source_id depends on the edition: Fenwick sends 3,
  // Lunet sends 4, and Quillon and Ambery send no such field at all.
  struct Row {
    ADType edition;
    const char* type;
    NameValues query;
  };
  for (const Row& row :
       {Row{ADType::Fenwick, "2", {{"type", "2"}, {"source_id", "3"}}},
        Row{ADType::Lunet, "2", {{"type", "2"}, {"source_id", "4"}}},
        Row{ADType::Quillon, "2", {{"type", "2"}}}, Row{ADType::Ambery, "2", {{"type", "2"}}},
        Row{ADType::Fenwick, "5", {{"type", "5"}, {"source_id", "3"}}},
        Row{ADType::Ambery, "1", {{"type", "1"}}}}) {
    server.ClearRequests();
    const std::string url = game::AppListUrl(row.type, row.edition);
    // The fetch returns the reply text itself, so no frames have to be stepped before the server's
    // list is looked at.
    EXPECT_FALSE(game::FetchCrossPromotion(url).empty());
    const auto seen = server.RequestsTo("/port/api/appList");
    // Stops the test here when the count is wrong, since the next lines index seen[0].
    ASSERT_EQ(seen.size(), 1u) << url;
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].query, row.query) << url;
  }
  server.ClearRequests();
  game::FetchCrossPromotion(game::PrivacyUrl());
  const auto privacy = server.RequestsTo("/port/api/protocal");
  ASSERT_EQ(privacy.size(), 1u);
  EXPECT_EQ(privacy[0].query, (NameValues{{"p_type", "1"}}));
  // The privacy page is asked for with a content type header although the request has no form.
  EXPECT_EQ(privacy[0].Header("Content-Type"), "text/html;charset=UTF-8");
}

// Refusal shows up differently along the way. With a refused base the url builder gives an empty
// string, fetching the privacy url gives an empty reply, and posting gives a request handle that
// is not valid. Callers therefore have to check for empty text or an invalid handle.
TEST_F(PublisherProtocolTest, ARefusedBaseSendsNothing) {
  game::PublisherServers::Current().crossPromotionBase = "http://example.invalid";
  game::PublisherServers::Current().statisticsBase = "";
  EXPECT_EQ(game::AppListUrl("2", ADType::Ambery), "");
  EXPECT_EQ(game::FetchCrossPromotion(game::PrivacyUrl()), "");
  EXPECT_FALSE(
      game::PostStatistics("/v1/api/appList", values, ADType::Quillon, CompanyType::Pellory)
          .valid());
  // Two frames give a request that was merely queued the chance to go out before the server's list
  // is checked.
  StepFrames(2);
  EXPECT_TRUE(server.Requests().empty());
}

// Under Quillon the brand picks the id: Corvane 11, Pellory 2, and both Tandrel and all 10. The
// Ambery and AmberyHaiWai rows give 3 with two different brands. Country and the limit of 1000 are
// the same in each row.
TEST_F(PublisherProtocolTest, TheStatisticsListIdFollowsEditionAndBrand) {
  struct Row {
    ADType edition;
    CompanyType brand;
    const char* id;
  };
  for (const Row& row : {Row{ADType::Quillon, CompanyType::Corvane, "11"},
                         Row{ADType::Quillon, CompanyType::Pellory, "2"},
                         Row{ADType::Quillon, CompanyType::Tandrel, "10"},
                         Row{ADType::Quillon, CompanyType::all, "10"},
                         Row{ADType::Ambery, CompanyType::Corvane, "3"},
                         Row{ADType::AmberyHaiWai, CompanyType::Pellory, "3"}}) {
    // Each row posts to the same path, and FormOf accepts only one request there.
    server.ClearRequests();
    HttpRequest r = game::PostStatistics("/v1/api/appList", values, row.edition, row.brand);
    Finish(r);
    EXPECT_TRUE(r.response().ok());
    EXPECT_EQ(FormOf("/v1/api/appList"),
              (NameValues{{"country", "en-US"}, {"id", row.id}, {"limit", "1000"}}))
        << row.id;
  }
  EXPECT_EQ(game::PrivacyPath(CompanyType::Corvane), "/v1/api/protocolCorvane");
  // Corvane has a privacy path of its own; the other three brands share the Pellory one, including
  // the catch-all value.
  for (CompanyType brand : {CompanyType::Tandrel, CompanyType::Pellory, CompanyType::all})
    EXPECT_EQ(game::PrivacyPath(brand), "/v1/api/protocolPellory");
}

// Each report kind has its own path and sends only part of the values. CheckCode, for example,
// sends app_code and app_bag but no country, and Protocol sends the country alone.
TEST_F(PublisherProtocolTest, EveryReportSendsItsFieldsInOrder) {
  struct Row {
    PublisherReportKind kind;
    const char* path;
    NameValues form;
  };
  // The case of the paths matters: "/v1/api/Advert" here is a different request from
  // "/v1/api/advert" below.
  const std::vector<Row> rows{
      {PublisherReportKind::Advert,
       "/v1/api/Advert",
       {{"country", "en-US"}, {"app_code", "1001"}, {"mac_ip", "mac-1"}}},
      {PublisherReportKind::AdvertSuccess,
       "/v1/api/AdvertSuccess",
       {{"country", "en-US"}, {"app_code", "1001"}, {"mac_ip", "mac-1"}, {"advert_id", "77"}}},
      {PublisherReportKind::ADClick,
       "/v1/api/Click",
       {{"country", "en-US"}, {"app_code", "1001"}, {"advert_id", "77"}}},
      {PublisherReportKind::MoreClick,
       "/v1/api/MoreClick",
       {{"country", "en-US"}, {"app_code", "1001"}}},
      {PublisherReportKind::CommentClick,
       "/v1/api/CommentClick",
       {{"country", "en-US"}, {"app_code", "1001"}}},
      {PublisherReportKind::Protocol, "/v1/api/Protocol", {{"country", "en-US"}}},
      {PublisherReportKind::CheckCode,
       "/v1/api/checkCode",
       {{"app_code", "1001"}, {"app_bag", "com.example.self"}}},
  };
  platform::Behaviour* owner = Owner();
  // All seven reports are started before the first is awaited, so they are under way together on
  // one owner. Each has a path of its own, which lets the next loop tell them apart.
  for (const Row& row : rows) owner->StartRoutine(game::PublisherReport(row.kind, values));
  for (const Row& row : rows) {
    AwaitRequests(row.path, 1);
    EXPECT_EQ(FormOf(row.path), row.form) << row.path;
  }

  // The house advert's own request and the shown report are two paths.
  Finish(game::PostStatistics("/v1/api/advert", values, ADType::AmberyHaiWai, CompanyType::all));
  // The list still holds the Advert report from the loop above. One request on each path shows
  // that the lookup keeps the two spellings apart.
  EXPECT_EQ(server.RequestsTo("/v1/api/advert").size(), 1u);
  EXPECT_EQ(server.RequestsTo("/v1/api/Advert").size(), 1u);

  server.ClearRequests();
  PublisherValues early = values;
  // An empty advert id is still sent, as a field with an empty value, and not left out of the
  // form.
  early.advert_id.clear();  // a click before any house advert
  owner->StartRoutine(game::PublisherReport(PublisherReportKind::ADClick, early));
  AwaitRequests("/v1/api/Click", 1);
  EXPECT_EQ(FormOf("/v1/api/Click"),
            (NameValues{{"country", "en-US"}, {"app_code", "1001"}, {"advert_id", ""}}));
}

// ------------------------------------------------------------------------------ report routine

TEST_F(PublisherProtocolTest, AReportLogsTheErrorTextTheCodeAndTheReply) {
  // A report logs three lines in a fixed order: the error text (empty on success), the status
  // code, and the reply body.
  struct Row {
    const char* what;
    bool refusedPort;
    int status;  // 0: as served
    std::vector<std::string> lines;
  };
  // The refused-port row has no expected lines, because the error text of a failed connection is
  // not fixed; it is checked by a branch of its own below.
  for (const Row& row :
       {Row{"served", false, 0, {"", "200", R"({"data":{},"status":200})"}},
        Row{"404", false, 404, {"status 404", "404", "nope"}}, Row{"refused port", true, 0, {}}}) {
    SCOPED_TRACE(row.what);
    server.RestoreAll();
    if (row.status) server.FailWithStatus("/v1/api/MoreClick", row.status, "nope");
    // Nothing listens on the unused port, so the connection itself fails and there is never an
    // HTTP status.
    game::PublisherServers::Current().statisticsBase =
        row.refusedPort ? "http://127.0.0.1:" + std::to_string(test_support::UnusedLocalPort())
                        : server.url();
    platform::Behaviour* owner = Owner();
    // Cleared just before the start, so that the records read below stem from this row's report.
    log.Clear();
    platform::RoutineHandle routine =
        owner->StartRoutine(game::PublisherReport(PublisherReportKind::MoreClick, values));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waits for the routine and not for the request, since the lines are written after the reply
    // has come in.
    while (routine.running() && std::chrono::steady_clock::now() < end) {
      platform::Http().WaitForActivity(0.01);
      StepFrames(1);
    }
    std::vector<std::string> lines;
    // Records starting with "HTTP:" are set aside; what remains must be the report's own three
    // lines.
    for (const platform::LogRecord& r : log.Records())
      if (!r.text.starts_with("HTTP:")) lines.push_back(r.text);
    ASSERT_EQ(lines.size(), 3u);
    // Without a reply the code is logged as 0 and the body as an empty line. Of the error text
    // only its presence is checked.
    if (row.refusedPort) {
      EXPECT_NE(lines[0], "");
      EXPECT_EQ(lines[1], "0");
      EXPECT_EQ(lines[2], "");
    } else {
      EXPECT_EQ(lines, row.lines);
    }
    // Takes this row's owner out of the world before the next row makes another one.
    platform::Destroy(owner->gameObject());
  }
}

TEST_F(PublisherProtocolTest, AReportLivesAndDiesWithItsOwner) {
  // The delay holds both replies back, so the scene change below happens while the two reports are
  // still waiting.
  server.DelayReply("/v1/api/MoreClick", 0.3);
  AddScene("First", [] {});
  AddScene("Next", [] {});
  world().scenes().LoadScene("First");
  StepFrames(1);
  platform::Behaviour* kept = Owner();
  // Marked to outlast the scene change, while the second owner goes away with "First" and takes
  // its running report with it.
  platform::DontDestroyOnLoad(kept->gameObject());
  platform::Behaviour* gone = Owner();
  kept->StartRoutine(game::PublisherReport(PublisherReportKind::MoreClick, values));
  gone->StartRoutine(game::PublisherReport(PublisherReportKind::MoreClick, values));
  world().scenes().LoadScene("Next");
  // Counts records whose text is exactly "200", which is the code line of a successful report;
  // each comparison adds 0 or 1.
  auto codes = [&] {
    int n = 0;
    for (const platform::LogRecord& r : log.Records()) n += r.text == "200";
    return n;
  };
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (codes() == 0 && std::chrono::steady_clock::now() < end) {
    platform::Http().WaitForActivity(0.01);
    StepFrames(1);
  }
  // The loop stops at the first "200". Another half second lets a second one turn up, which would
  // mean that the destroyed owner's report had gone on.
  Advance(0.5);
  EXPECT_EQ(codes(), 1) << "only the kept owner's report logs";
}

// ------------------------------------------------------------------------------ readers

std::string Served(test_support::FakePublisherServer& server, const std::string& path, bool post) {
  // Statistics replies are asked for by POST with an empty form, the /port ones by GET. Both calls
  // hand back the finished response, and the body is returned whatever its status.
  platform::HttpResponse r = post ? platform::Http().PostForm(server.url() + path, {})
                                  : platform::Http().Get(server.url() + path);
  return r.body;
}

// The expected records are taken from the fake server's own data, so changed sample apps need no
// change here. Only num is written out as a number.
TEST_F(PublisherProtocolTest, TheServersDefaultRepliesReadWhole) {
  const auto data = server.data();
  auto promoted =
      game::ReadPromotedList(Served(server, "/port/api/appList", false), "/port/api/appList", true);
  // The result holds either a value or an error, so it must be checked before it is dereferenced;
  // the error text goes into the failure message.
  ASSERT_TRUE(promoted) << promoted.error();
  EXPECT_EQ(promoted->num, 2);
  ASSERT_EQ(promoted->apps.size(), data.promoted_apps.size());
  for (std::size_t i = 0; i < data.promoted_apps.size(); ++i) {
    const auto& want = data.promoted_apps[i];
    // Records are compared whole. The values are given by position (name, image, link, recommend
    // flag), so a reordered struct would need the same change here.
    EXPECT_EQ(promoted->apps[i], (game::PromotedGame{want.app_name, want.app_image, want.app_link,
                                                     want.is_recommend}));
  }

  auto stats = game::ReadStatisticsList(Served(server, "/v1/api/appList", true), "/v1/api/appList");
  ASSERT_TRUE(stats) << stats.error();
  ASSERT_EQ(stats->size(), data.statistics_apps.size());
  for (std::size_t i = 0; i < data.statistics_apps.size(); ++i) {
    const auto& want = data.statistics_apps[i];
    EXPECT_EQ((*stats)[i], (game::StatisticsGame{want.app_bag, want.tag_name, want.app_name,
                                                 want.app_image, want.app_url, want.app_code}));
  }

  auto advert = game::ReadHouseAdvert(Served(server, "/v1/api/advert", true), "/v1/api/advert");
  ASSERT_TRUE(advert) << advert.error();
  EXPECT_EQ(*advert, (game::HouseAdvertData{data.advert.landscape_image, data.advert.portrait_image,
                                            data.advert.advert_bag, data.advert.ios_id,
                                            data.advert.advert_id}));

  EXPECT_EQ(
      game::ReadPrivacyText(Served(server, "/port/api/protocal", false), "/port/api/protocal"),
      data.domestic_privacy_html);
  EXPECT_EQ(game::ReadPrivacyText(Served(server, "/v1/api/protocolCorvane", true),
                                  "/v1/api/protocolCorvane"),
            data.privacy_html);
  // A sound reply is read without a word in the log, whereas a bad one leaves a warning.
  EXPECT_TRUE(log.Records().empty());
}

// The statistics server reports success as 200, written as a number or as a string. The
// cross-promotion server reports it as "success". Neither reader accepts the other's form, and
// both refuse null.
TEST_F(PublisherProtocolTest, EachServerHasItsOwnSuccessStatus) {
  struct Row {
    const char* status;
    bool statistics, cross;
  };
  // The status is raw JSON that gets pasted into the reply, so its quotes count: 200 becomes a
  // number and "\"200\"" a string.
  for (const Row& row :
       {Row{"200", true, false}, Row{"\"200\"", true, false}, Row{"\"201\"", false, false},
        Row{"\"success\"", false, true}, Row{"null", false, false}}) {
    const std::string privacy =
        std::string(R"({"status":)") + row.status + R"(,"data":{"content":"c","p_content":"p"}})";
    // The path passed in decides which server's rule applies; the same text passes under one and
    // fails under the other. Both content members are present, so that the status alone makes the
    // difference.
    EXPECT_EQ(game::ReadPrivacyText(privacy, "/v1/api/protocolPellory").ok(), row.statistics)
        << row.status;
    EXPECT_EQ(game::ReadPrivacyText(privacy, "/port/api/protocal").ok(), row.cross) << row.status;
    const std::string list = std::string(R"({"status":)") + row.status + R"(,"data":{"apps":[]}})";
    EXPECT_EQ(game::ReadStatisticsList(list, "/v1/api/appList").ok(), row.statistics);
    // Called without reading num, which this list lacks; otherwise the missing member would fail
    // the row whatever its status.
    EXPECT_EQ(game::ReadPromotedList(list, "/port/api/appList", false).ok(), row.cross);
  }
}

TEST_F(PublisherProtocolTest, LinksAndFlagsAreReadAsTheTilesUseThem) {
  // The package is what follows the first "=", so "a=b=c" gives "b=c". A link without "=" comes
  // back whole.
  EXPECT_EQ(game::PackageOfLink("market://details?id=com.a.b"), "com.a.b");
  EXPECT_EQ(game::PackageOfLink("a=b=c"), "b=c");
  EXPECT_EQ(game::PackageOfLink("nolink"), "nolink");
  // Only "1" is changed, to "2"; the other two values tried come back as they are.
  EXPECT_EQ(game::DownloadFlagOfRecommend("1"), "2");
  EXPECT_EQ(game::DownloadFlagOfRecommend("2"), "2");
  EXPECT_EQ(game::DownloadFlagOfRecommend("0"), "0");

  // A numeric title reads as its digits; an odd link is passed on as given, and the host call
  // with it is dropped.
  auto list = game::ReadPromotedList(
      R"({"status":"success","data":{"num":1,"apps":[{"app_name":7,"app_image":"i",)"
      R"("app_link":"intent://x","is_recommend":1}]}})",
      "/port/api/appList", true);
  ASSERT_TRUE(list) << list.error();
  EXPECT_EQ(list->apps[0].app_name, "7");
  // The flag was the number 1 in the reply and is read as text, just like the title.
  EXPECT_EQ(list->apps[0].is_recommend, "1");
  EXPECT_EQ(list->apps[0].app_link, "intent://x");
  game::MyADManager::ShowNewGame(list->apps[0].app_link);
  EXPECT_TRUE(host->calls().empty());

  // Only "app_code" may be missing: the record marks it absent.
  auto stats = game::ReadStatisticsList(
      R"({"status":200,"data":{"apps":[{"app_bag":"b","tag_name":"2","app_name":"n",)"
      R"("app_image":"i","app_url":"u"}]}})",
      "/v1/api/appList");
  ASSERT_TRUE(stats) << stats.error();
  EXPECT_FALSE((*stats)[0].app_code.has_value());
}

TEST_F(PublisherProtocolTest, EveryBadReplyFailsWithOneLineNamingWhere) {
  // A sound entry, put in front of a broken one so that the fault lies at index 1.
  const std::string entry = R"({"app_name":"n","app_image":"i","app_link":"l","is_recommend":"0"})";
  struct Row {
    std::string text;
    const char* reason;  // a part of the logged reason
  };
  // Each row breaks one thing, going from the text as a whole inwards to status, data, apps, a
  // single entry and num. A null member counts as missing. The row without app_link is used again
  // below as rows[11], so new rows belong after it.
  const std::vector<Row> rows{
      {"", "empty reply"},
      {"<html>", "not JSON"},
      {R"({"status":"success")", "not JSON"},
      {"[1,2]", "not an object"},
      {R"({"data":{"num":1,"apps":[]}})", "missing member status"},
      {R"({"status":404,"data":{"num":1,"apps":[]}})", "status 404"},
      {R"({"status":"success"})", "missing member data"},
      {R"({"status":"success","data":[]})", "data is not an object"},
      {R"({"status":"success","data":{"num":1}})", "missing member apps"},
      {R"({"status":"success","data":{"num":1,"apps":{}}})", "apps is not an array"},
      {R"({"status":"success","data":{"num":1,"apps":[)" + entry + R"(,3]}})",
       "app is not an object"},
      {R"({"status":"success","data":{"num":1,"apps":[)" + entry +
           R"(,{"app_name":"n","app_image":"i","is_recommend":"0"}]}})",
       "missing member app_link"},
      {R"({"status":"success","data":{"num":1,"apps":[{"app_name":null,"app_image":"i",)"
       R"("app_link":"l","is_recommend":"0"}]}})",
       "missing member app_name"},
      {R"({"status":"success","data":{"apps":[]}})", "missing member num"},
      {R"({"status":"success","data":{"num":1.5,"apps":[]}})", "num is not a whole number"},
      {R"({"status":"success","data":{"num":"x","apps":[]}})", "num is not a whole number"},
  };
  for (const Row& row : rows) {
    log.Clear();
    auto list = game::ReadPromotedList(row.text, "/port/api/appList", true);
    EXPECT_FALSE(list) << row.text;
    EXPECT_NE(list.error().find(row.reason), std::string::npos)
        << row.text << " -> " << list.error();
    // One bad reply gives exactly one record, a warning that starts with the path, so repeated or
    // extra lines fail too.
    EXPECT_EQ(log.Records().size(), 1u) << row.text;
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "publisher reply /port/api/appList: "));
  }
  // The entry's place is named.
  auto second = game::ReadPromotedList(rows[11].text, "/port/api/appList", true);
  // Places count from zero: the sound entry is apps[0] and the one without app_link is apps[1].
  EXPECT_NE(second.error().find("apps[1]"), std::string::npos) << second.error();
  // Without readNum the game-over dialog's list needs no "num".
  EXPECT_TRUE(game::ReadPromotedList(R"({"status":"success","data":{"apps":[]}})",
                                     "/port/api/appList", false));

  for (const char* text : {R"({"status":200,"data":{"apps":[{"app_bag":"b"}]}})",
                           R"({"status":200,"data":{"landscape_image":"l"}})"}) {
    log.Clear();
    EXPECT_FALSE(game::ReadStatisticsList(text, "/v1/api/appList").ok() &&
                 game::ReadHouseAdvert(text, "/v1/api/advert").ok());
    EXPECT_FALSE(log.Records().empty());
  }
  // One image alone does not make a house advert; the reader refuses the record instead of handing
  // out a half-filled one.
  EXPECT_FALSE(
      game::ReadHouseAdvert(R"({"status":200,"data":{"landscape_image":"l"}})", "/v1/api/advert"));
  // The cross-promotion privacy reply must carry its text in p_content; the content member does
  // not serve in its place.
  EXPECT_FALSE(game::ReadPrivacyText(R"({"status":"success","data":{"content":"c"}})",
                                     "/port/api/protocal"));
}

}  // namespace
