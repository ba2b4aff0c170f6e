// The publisher servers' base addresses and the blocking requests, against the fake publisher
// server on 127.0.0.1.
#include "host/more_games/publisher_http.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/http_service.h"
#include "tests/support/platform/fake_publisher_server.h"
#include "tests/support/platform/test_world.h"

namespace {

using game::HttpPostAndGet;
using game::PublisherServers;
using platform::LogRecord;
using test_support::FakePublisherServer;

// Leaves the publisher bases unset, which the test of the refused base relies on: its first read
// must find no statistics address.
class PublisherHttpTest : public test_support::WorldTest {
 protected:
  // Log lines other than the HTTP client's own transport warnings.
  int OwnLines() const {
    // The client's warnings start with "HTTP:" and are left out, so the tests can state exactly
    // how many lines the request functions themselves write.
    int n = 0;
    for (const LogRecord& r : log.Records()) n += !r.text.starts_with("HTTP:");
    return n;
  }
  // For requests that must fail at connecting, before there is any status or body.
  std::string Refused() const {
    return "http://127.0.0.1:" + std::to_string(test_support::UnusedLocalPort());
  }
  // The one request that reached `path`.
  test_support::RecordedRequest Only(std::string_view path) const {
    const auto seen = server.RequestsTo(path);
    EXPECT_EQ(seen.size(), 1u) << path;
    // EXPECT_EQ does not stop the test, so with nothing recorded a blank request is returned
    // instead of indexing an empty list. The caller's checks then fail on empty fields.
    return seen.empty() ? test_support::RecordedRequest{} : seen[0];
  }
  // Cuts both limits to 1 s, so that a reply held back for 5 s counts as timed out and the test
  // stays short.
  void QuickTimeOut() {
    platform::HttpSettings quick;
    quick.connectTimeoutSeconds = 1;
    quick.totalTimeoutSeconds = 1;
    platform::Http().SetSettings(quick);
  }

  FakePublisherServer server;
};

// ------------------------------------------------------------------------------ addresses

TEST_F(PublisherHttpTest, OnlyHttpsAndLoopbackHttpBasesAreUsed) {
  struct Row {
    const char* base;
    bool allowed;
  };
  for (const Row& row :
       {Row{"https://promo.example", true}, Row{"https://promo.example:8443", true},
        Row{"HTTPS://Promo.Example", true}, Row{"http://127.0.0.1:8080", true},
        Row{"http://localhost", true}, Row{"http://localhost:1", true},
        Row{"http://example.invalid", false}, Row{"", false},
        Row{"http://127.0.0.1.evil.example", false}, Row{"http://localhost@evil.example", false},
        Row{"https://", false}, Row{"https://x/", false}, Row{"https://x/path", false},
        Row{"http://127.0.0.1:", false}, Row{"http://127.0.0.1:80x", false},
        Row{"ftp://127.0.0.1", false}, Row{"127.0.0.1", false}}) {
    EXPECT_EQ(PublisherServers::IsAllowedBase(row.base), row.allowed) << row.base;
  }
}

TEST_F(PublisherHttpTest, ARefusedBaseIsLoggedOnceAndReadsEmpty) {
  PublisherServers& servers = PublisherServers::Current();
  EXPECT_EQ(servers.Statistics(), "");
  EXPECT_EQ(servers.Statistics(), "");
  EXPECT_EQ(log.Count("no statistics base address set"), 1);

  // A base that is set but not allowed gets a different line, which names the address, and again
  // just once for two reads.
  servers.crossPromotionBase = "http://example.invalid";
  EXPECT_EQ(servers.CrossPromotion(), "");
  EXPECT_EQ(servers.CrossPromotion(), "");
  EXPECT_EQ(log.Count("refused the cross-promotion base address 'http://example.invalid'"), 1);

  // A refusal is not remembered: a good address works on the next read and logs nothing, so the
  // total stays at one line for each of the two bases.
  servers.crossPromotionBase = server.url();
  EXPECT_EQ(servers.CrossPromotion(), server.url());
  EXPECT_EQ(log.Records().size(), 2u);
}

// ------------------------------------------------------------------------------ HttpGet

TEST_F(PublisherHttpTest, GetSendsTheDataAsTheQueryWithItsContentType) {
  const std::string body = HttpPostAndGet::HttpGet(server.url() + "/port/api/appList?type=2", "");
  EXPECT_NE(body.find("\"status\":\"success\""), std::string::npos) << body;
  auto first = Only("/port/api/appList");
  EXPECT_EQ(first.query, (test_support::NameValues{{"type", "2"}})) << "the url unchanged";
  EXPECT_EQ(first.Header("Content-Type"), "text/html;charset=UTF-8");
  EXPECT_EQ(first.method, "GET");

  // Without this, the helper's count of one could include requests from the first half.
  server.ClearRequests();
  HttpPostAndGet::HttpGet(server.url() + "/port/api/protocal", "a=1");
  EXPECT_EQ(Only("/port/api/protocal").query, (test_support::NameValues{{"a", "1"}}));
  EXPECT_EQ(OwnLines(), 0);
}

TEST_F(PublisherHttpTest, GetReadsIllFormedBytesAsReplacementCharacters) {
  // The byte FF cannot occur in UTF-8, so it is read as U+FFFD, the bytes EF BF BD. The literals
  // are split before "b" because "b" is a hex digit and would otherwise be taken into the escape.
  server.SetReply("/x", 200,
                  "a\xFF"
                  "b",
                  "text/plain");
  EXPECT_EQ(HttpPostAndGet::HttpGet(server.url() + "/x", ""),
            "a\xEF\xBF\xBD"
            "b");
}

TEST_F(PublisherHttpTest, EveryFailedGetIsEmptyWithNoLineOfItsOwn) {
  QuickTimeOut();
  server.FailWithStatus("/missing", 404, "nope");
  server.TruncateReply("/cut");
  server.DelayReply("/hang", 5);
  // Covers an error status, a refused connection, a reply cut short and a timeout. All four look
  // the same to the caller: an empty string, and no log line from HttpGet to explain it.
  for (const std::string& url : {server.url() + "/missing", Refused() + "/x", server.url() + "/cut",
                                 server.url() + "/hang"}) {
    EXPECT_EQ(HttpPostAndGet::HttpGet(url, ""), "") << url;
  }
  EXPECT_EQ(OwnLines(), 0);
}

// ------------------------------------------------------------------------------ HttpPost

TEST_F(PublisherHttpTest, PostSendsItsBodyAsAFormWithTheWrittenHeaders) {
  // The second argument is the body and the third lists extra headers as name=value pairs joined
  // by "&".
  HttpPostAndGet::HttpPost(server.url() + "/port/api/setIp", "x=1&y=2", "");
  auto sent = Only("/port/api/setIp");
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.body, "x=1&y=2");
  EXPECT_EQ(sent.Header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_FALSE(sent.HasHeader("a"));

  struct Row {
    const char* message;
    test_support::NameValues headers;  // those of the names a, b, x and k that arrive
  };
  // In "x=1=2" the value ends at the second "=", giving "1". A name without "=" sends no header,
  // but it does not stop the pairs after it: "k&a=3" still sends a.
  for (const Row& row : {Row{"a=1&b=2", {{"a", "1"}, {"b", "2"}}}, Row{"", {}},
                         Row{"x=1=2", {{"x", "1"}}}, Row{"k", {}}, Row{"k&a=3", {{"a", "3"}}}}) {
    server.ClearRequests();
    HttpPostAndGet::HttpPost(server.url() + "/port/api/setIp", "", row.message);
    const auto got = Only("/port/api/setIp");
    test_support::NameValues seen;
    // The names are tried in the order the rows list them, since the two lists are compared
    // element by element.
    for (const char* name : {"a", "b", "x", "k"})
      if (got.HasHeader(name)) seen.push_back({name, got.Header(name)});
    EXPECT_EQ(seen, row.headers) << row.message;
  }
  EXPECT_EQ(OwnLines(), 0);
}

TEST_F(PublisherHttpTest, PostRepliesAndFailures) {
  server.FailWithStatus("/nope", 404, "nope");
  server.FailWithStatus("/down", 500, "");
  server.SetReply("/port/api/setIp", 200, "好");
  EXPECT_EQ(HttpPostAndGet::HttpPost(server.url() + "/port/api/setIp", "", ""), "好");
  // The 404's body comes back with an "H" in front and nothing is logged, so a caller must not
  // take a non-empty result for success. The 500 with an empty body, below, returns an empty
  // string and logs its status.
  EXPECT_EQ(HttpPostAndGet::HttpPost(server.url() + "/nope", "", ""), "Hnope");
  EXPECT_EQ(OwnLines(), 0);

  EXPECT_EQ(HttpPostAndGet::HttpPost(server.url() + "/down", "", ""), "");
  EXPECT_EQ(OwnLines(), 1);
  EXPECT_TRUE(log.Contains("HttpPost " + server.url() + "/down: status 500"));

  log.Clear();
  EXPECT_EQ(HttpPostAndGet::HttpPost(Refused() + "/x", "", ""), "");
  EXPECT_EQ(OwnLines(), 1);
  // The port differs from run to run, so the match stops at the colon before it.
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "HttpPost http://127.0.0.1:"));
}

// ------------------------------------------------------------------------------ HttpFormPost

TEST_F(PublisherHttpTest, FormPostSendsTheHeaderTextAsItsBodyAndTheTokenWhenGiven) {
  // A 201 is used to show that success is not limited to status 200.
  server.SetReply("/v1/api/Click", 201, "done");
  EXPECT_EQ(HttpPostAndGet::HttpFormPost(server.url() + "/v1/api/Click", "data=1", "country=x", ""),
            "done");
  auto plain = Only("/v1/api/Click");
  EXPECT_EQ(plain.body, "country=x") << "the data is not sent";
  EXPECT_EQ(plain.Header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_FALSE(plain.HasHeader("token"));

  server.ClearRequests();
  HttpPostAndGet::HttpFormPost(server.url() + "/v1/api/Click", "", "country=y", "t0k");
  EXPECT_EQ(Only("/v1/api/Click").Header("token"), "t0k");

  // Here a 404 drops the body and logs the status, where HttpPost returned the body and HttpGet
  // stayed silent.
  server.FailWithStatus("/v1/api/Click", 404, "nope");
  EXPECT_EQ(HttpPostAndGet::HttpFormPost(server.url() + "/v1/api/Click", "", "", ""), "");
  EXPECT_TRUE(log.Contains("HttpFormPost " + server.url() + "/v1/api/Click: status 404"));
}

}  // namespace
