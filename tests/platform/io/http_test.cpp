/*
 * Drives HttpClient against a local fake server and checks both sides: what the caller gets back
 * and what the server saw arrive. Blocking calls return their response directly, while
 * asynchronous ones advance and report through Poll(), which the fixture calls in a loop like a
 * game's frames. Failures share one contract, held in ExpectTransportFailure(), and several tests
 * also check that private values stay out of the log. The TLS tests build their own servers
 * because they need certificates. The last tests check the fake server itself, including its
 * pictures, decoded here with libpng and libjpeg.
 */
#include "platform/io/http.h"

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/base/log.h"
#include "tests/support/platform/fake_publisher_server.h"

namespace platform {
namespace {

using test_support::FakePublisherServer;
using test_support::NameValues;
using test_support::TestPicture;
using Clock = std::chrono::steady_clock;

const HttpHeaders kTextHeader = {{"Content-Type", "text/html;charset=UTF-8"}};

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Turns the client's fields into the type the server records, so the two compare with ==. Order
// and repeated names are kept, which a map would lose.
NameValues AsPairs(const HttpFields& fields) {
  NameValues out;
  for (const auto& f : fields) out.emplace_back(f.name, f.value);
  return out;
}

// Members are destroyed in reverse order: the client goes first, while the server it may still be
// talking to and the log capture exist.
class HttpTest : public ::testing::Test {
 protected:
  // Polls like a frame loop until `finished` holds; false after `seconds`.
  bool PollUntil(const std::function<bool()>& finished, double seconds = 5) {
    auto start = Clock::now();
    // Polling comes before the check, so `finished` sees what this round delivered. The short wait
    // keeps the loop from spinning.
    while (SecondsSince(start) < seconds) {
      client.Poll();
      if (finished()) return true;
      client.WaitForActivity(0.005);
    }
    return false;
  }
  // Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a time-out
  // the test goes on with the response of an unfinished request, so callers still check ok().
  HttpResponse Await(HttpRequest& request) {
    EXPECT_TRUE(PollUntil([&] { return request.done(); }));
    return request.response();
  }
  // Keeps the failure tests short. SetSettings() takes the whole struct, so settings not named
  // here go back to their defaults.
  void UseShortTimeouts() {
    HttpClient::Settings s;
    s.connectTimeoutSeconds = 0.3;
    s.totalTimeoutSeconds = 0.3;
    client.SetSettings(s);
  }
  std::string At(const std::string& path) const { return server.url() + path; }

  LogCapture log;
  FakePublisherServer server;
  HttpClient client;
};

// --- Blocking requests ----------------------------------------------------------------------

TEST_F(HttpTest, GetSendsQueryInOrderAndReturnsTheUtf8Body) {
  // The last two cases join fields to an address that already has a question mark: `?type=5` plus
  // source_id=4 gives both in that order, and a bare `?` adds no empty field. The space in `1 2`
  // must survive encoding.
  struct Case {
    std::string url;
    HttpFields query;
    NameValues expected;
  } cases[] = {
      {"/port/api/appList", {}, {}},
      {"/port/api/appList",
       {{"type", "2"}, {"source_id", "3"}},
       {{"type", "2"}, {"source_id", "3"}}},
      {"/port/api/appList?type=5", {{"source_id", "4"}}, {{"type", "5"}, {"source_id", "4"}}},
      {"/port/api/appList?", {{"type", "1 2"}}, {{"type", "1 2"}}},
  };
  for (const auto& c : cases) {
    // Forgets the previous case's request, so that exactly one is expected below.
    server.ClearRequests();
    HttpResponse r = client.Get(At(c.url), c.query, kTextHeader);
    ASSERT_TRUE(r.ok()) << c.url << ": " << r.error();
    EXPECT_EQ(r.contentType, "application/json");
    // parse() throws on invalid JSON; the ASSERT above has already stopped the test if there was
    // no good reply.
    auto json = nlohmann::json::parse(r.body);
    EXPECT_EQ(json["status"], "success");
    EXPECT_EQ(json["data"]["apps"][0]["app_name"], "洗车小镇");

    auto seen = server.RequestsTo("/port/api/appList");
    ASSERT_EQ(seen.size(), 1u) << c.url;
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].query, c.expected) << c.url;
    EXPECT_EQ(seen[0].Header("Content-Type"), "text/html;charset=UTF-8");
  }
}

// Chinese text and the form's own separators must arrive as the same text, in field order.
const HttpFields kTrickyFields = {
    {"country", "zh-CN"},      {"text", "洗车 & 加油 = 快乐+1"},
    {"a b&c=d", "100% ~sure"}, {"empty", ""},
    {"plus", "+++"},
};

TEST_F(HttpTest, FormPostsEncodeUtf8FieldsTheServerDecodesBack) {
  // The blocking and the asynchronous form post must put the same request on the wire, so both go
  // through the same checks.
  std::function<HttpResponse(const std::string&)> senders[] = {
      [&](const std::string& url) { return client.PostForm(url, kTrickyFields); },
      [&](const std::string& url) {
        HttpRequest request = client.PostFormAsync(url, kTrickyFields);
        return Await(request);
      },
  };
  for (auto& send : senders) {
    server.ClearRequests();
    HttpResponse r = send(At("/v1/api/Click"));
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(nlohmann::json::parse(r.body)["status"], 200);

    auto seen = server.RequestsTo("/v1/api/Click");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    // Compares the decoded fields as an ordered list, so a lost empty value, a changed plus sign
    // or a swapped pair would show.
    EXPECT_EQ(seen[0].form, AsPairs(kTrickyFields));
    EXPECT_EQ(seen[0].Header("Content-Type"), "application/x-www-form-urlencoded");
    // The length counts encoded bytes, not characters, which matters with Chinese text in the
    // fields.
    EXPECT_EQ(seen[0].Header("Content-Length"), std::to_string(seen[0].body.size()));
    // An Expect header would ask the server for an interim answer before the body is sent, costing
    // an extra round trip.
    EXPECT_FALSE(seen[0].HasHeader("Expect"));
  }
}

TEST_F(HttpTest, RawPostSendsItsBodyTypeAndLengthIncludingEmpty) {
  // A POST without a body must still state a length of 0, and the query in its address must arrive
  // as a query, not move into the body.
  HttpResponse r =
      client.Post(At("/port/api/setIp?app_id=199"), "", "application/x-www-form-urlencoded");
  ASSERT_TRUE(r.ok()) << r.error();
  auto seen = server.RequestsTo("/port/api/setIp");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].Query("app_id"), "199");
  EXPECT_EQ(seen[0].body, "");
  EXPECT_EQ(seen[0].Header("Content-Length"), "0");

  r = client.Post(At("/v1/api/Protocol"), R"({"x":"名"})", "application/json", {{"token", "t-1"}});
  ASSERT_TRUE(r.ok()) << r.error();
  seen = server.RequestsTo("/v1/api/Protocol");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].body, R"({"x":"名"})");
  EXPECT_EQ(seen[0].Header("Content-Type"), "application/json");
  EXPECT_EQ(seen[0].Header("token"), "t-1");
}

TEST_F(HttpTest, CallerContentTypeReplacesTheFormDefault) {
  client.PostForm(At("/v1/api/Click"), {{"a", "1"}},
                  {{"content-type", "application/x-www-form-urlencoded; charset=utf-8"}});
  auto seen = server.RequestsTo("/v1/api/Click");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Header("Content-Type"), "application/x-www-form-urlencoded; charset=utf-8");
  // Header() gives back one value, so it would not show a second header sent alongside. Counting
  // both spellings proves that the caller's lower-case name replaced the default instead of being
  // added to it.
  int types = 0;
  for (const auto& [name, value] : seen[0].headers)
    types += (name == "Content-Type" || name == "content-type");
  EXPECT_EQ(types, 1);
}

TEST_F(HttpTest, HeadersWithLineBreaksAreDroppedNotInjected) {
  // A line break inside a value would end that header and start a new one. The whole header is
  // dropped, not cut at the break, and the request still goes out with the good ones. A name
  // containing a space is dropped as well.
  HttpResponse r =
      client.Get(At("/port/api/protocal"), {},
                 {{"X-Good", "1"}, {"X-Bad", "a\r\nX-Injected: secret-value"}, {"Bad Name", "2"}});
  ASSERT_TRUE(r.ok()) << r.error();
  auto seen = server.RequestsTo("/port/api/protocal");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Header("X-Good"), "1");
  EXPECT_FALSE(seen[0].HasHeader("X-Bad"));
  EXPECT_FALSE(seen[0].HasHeader("X-Injected"));
  EXPECT_FALSE(seen[0].HasHeader("Bad Name"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "X-Bad"));
  // The warning names the dropped header but must not repeat its value, which may be private.
  EXPECT_FALSE(log.Contains("secret-value"));
}

// --- Failures -------------------------------------------------------------------------------

TEST_F(HttpTest, ErrorStatusKeepsStatusAndBody) {
  server.FailWithStatus("/port/api/appList", 404, "没有 such list");
  server.FailWithStatus("/v1/api/advert", 500, "busy");

  // An error status is still a complete answer: completed() is true, ok() is false, and status and
  // body are kept for the caller. transportError stays empty because the exchange itself worked.
  HttpResponse r = client.Get(At("/port/api/appList"), {{"type", "2"}});
  EXPECT_TRUE(r.completed());
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.status, 404);
  EXPECT_EQ(r.body, "没有 such list");
  EXPECT_EQ(r.transportError, "");

  HttpRequest request = client.PostFormAsync(At("/v1/api/advert"), {{"country", "en-US"}});
  r = Await(request);
  EXPECT_TRUE(r.completed());
  EXPECT_EQ(r.status, 500);
  EXPECT_EQ(r.body, "busy");
}

TEST_F(HttpTest, NotJsonReplyIsDeliveredAsIsForTheCallerToReject) {
  server.ReplyNotJson("/port/api/appList");
  HttpResponse r = client.Get(At("/port/api/appList"));
  ASSERT_TRUE(r.ok());
  // rfind() with position 0 matches only at the start, so a charset after the type is allowed.
  EXPECT_EQ(r.contentType.rfind("text/html", 0), 0u);
  EXPECT_FALSE(nlohmann::json::accept(r.body));
}

// The contract for a request that got no usable reply: status 0, an empty body and a reason in
// transportError. Any part of a body that did arrive is not handed out, so callers cannot mistake
// it for a whole one.
void ExpectTransportFailure(const HttpResponse& r) {
  EXPECT_FALSE(r.completed());
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.body, "");
  EXPECT_NE(r.transportError, "");
}

TEST_F(HttpTest, UnreachablePortFailsQuicklyAndLogsNoQuery) {
  UseShortTimeouts();
  // The port is one nobody listens on, so connecting fails. The address holds no query; the
  // private value is passed as a field, once in a GET and once in a form.
  const std::string url = "http://127.0.0.1:" + std::to_string(test_support::UnusedLocalPort());
  auto start = Clock::now();
  ExpectTransportFailure(client.Get(url + "/port/api/appList", {{"mac_ip", "device-code-7"}}));
  ExpectTransportFailure(client.PostForm(url + "/v1/api/advert", {{"mac_ip", "device-code-7"}}));
  HttpRequest request = client.PostFormAsync(url + "/v1/api/Click", {{"country", "x"}});
  ExpectTransportFailure(Await(request));
  // Three requests at up to 0.3 s each take about 0.9 s at worst; the bound leaves room for a busy
  // machine.
  EXPECT_LT(SecondsSince(start), 3.0);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "/port/api/appList"));
  // The log may name the path that failed, but neither query nor form values.
  EXPECT_FALSE(log.Contains("device-code-7"));
}

TEST_F(HttpTest, SlowReplyEndsInFailureAtTheTotalTimeout) {
  UseShortTimeouts();
  server.DelayReply("/port/api/appList", 20);
  server.DelayReply("/v1/api/appList", 20);
  auto start = Clock::now();
  ExpectTransportFailure(client.Get(At("/port/api/appList")));
  // The lower bound shows that the client really waited for its 0.3 s limit instead of failing at
  // once, with a little slack for timers. The upper bound is far below the server's 20 s delay.
  EXPECT_GE(SecondsSince(start), 0.25);
  EXPECT_LT(SecondsSince(start), 3.0);

  start = Clock::now();
  HttpRequest request = client.PostFormAsync(At("/v1/api/appList"), {{"limit", "1000"}});
  ExpectTransportFailure(Await(request));
  EXPECT_LT(SecondsSince(start), 3.0);
}

// The reply stops before its announced end. That must count as a failure for a blocking call and a
// download alike, or half a picture would pass as a good one.
TEST_F(HttpTest, TruncatedBodyIsAFailure) {
  server.TruncateReply("/port/api/appList");
  server.TruncateReply(FakePublisherServer::Png().path);
  ExpectTransportFailure(client.Get(At("/port/api/appList")));
  HttpRequest request = client.Download(At(FakePublisherServer::Png().path));
  ExpectTransportFailure(Await(request));
}

TEST_F(HttpTest, OversizedReplyFailsInsteadOfFillingMemory) {
  HttpClient::Settings s;
  // The list reply is longer than 64 bytes, so it passes the cap even though the server answers
  // normally.
  s.maxBodyBytes = 64;
  client.SetSettings(s);
  HttpResponse r = client.Get(At("/port/api/appList"));
  ExpectTransportFailure(r);
  EXPECT_NE(r.transportError.find("larger"), std::string::npos) << r.error();
}

TEST_F(HttpTest, RedirectsAreFollowedButBounded) {
  server.Redirect("/old", "/port/api/protocal");
  HttpResponse r = client.Get(At("/old"));
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_TRUE(nlohmann::json::parse(r.body)["data"].contains("p_content"));
  HttpRequest async = client.Download(At("/old"));
  EXPECT_TRUE(Await(async).ok()) << async.response().error();

  server.Redirect("/loop", "/loop");
  ExpectTransportFailure(client.Get(At("/loop")));
  // The default limit of five redirects is in force here, so an endless loop is cut off after 1 +
  // 5 = 6 requests.
  EXPECT_EQ(server.RequestsTo("/loop").size(), 6u);  // the first ask and five redirects

  HttpClient::Settings none;
  // With a limit of 0 the first redirect is already a failure; the redirect reply is not handed to
  // the caller as a result.
  none.maxRedirects = 0;
  client.SetSettings(none);
  ExpectTransportFailure(client.Get(At("/old")));
}

TEST_F(HttpTest, OnlyHttpAndHttpsAreSpoken) {
  // The scheme rule must hold for the target of a redirect too, or a server could make the client
  // read a local file.
  server.Redirect("/to-file", "file:///etc/hostname");
  ExpectTransportFailure(client.Get("file:///etc/hostname"));
  ExpectTransportFailure(client.Get("ftp://127.0.0.1/"));
  ExpectTransportFailure(client.Get(At("/to-file")));
}

TEST_F(HttpTest, BadTimeoutSettingsFallBackToFiniteDefaults) {
  // Without a finite, positive limit a request could hang for good. NaN needs its own case because
  // every ordered comparison with it is false, so a plain `<= 0` test would let it through.
  for (double bad : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
    HttpClient::Settings s;
    s.connectTimeoutSeconds = bad;
    s.totalTimeoutSeconds = bad;
    // Only a negative count is replaced by 5; 0 is a valid setting that turns redirects off.
    s.maxRedirects = -1;
    client.SetSettings(s);
    EXPECT_EQ(client.settings().connectTimeoutSeconds, 5.0) << bad;
    EXPECT_EQ(client.settings().totalTimeoutSeconds, 10.0) << bad;
    EXPECT_EQ(client.settings().maxRedirects, 5) << bad;
  }
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "time-out"));
}

// --- TLS ------------------------------------------------------------------------------------

TEST(HttpTls, PeerAndHostAreVerified) {
  LogCapture log;
  FakePublisherServer tls(FakePublisherServer::Options{.tls = true});
  const std::string path = "/port/api/protocal";
  HttpClient client;
  ExpectTransportFailure(client.Get(tls.url() + path));  // self-signed: not trusted

  HttpClient::Settings s;
  // Makes the server's own certificate a trusted one, so the same request that failed above now
  // passes.
  s.caFile = tls.caFile();
  client.SetSettings(s);
  HttpResponse r = client.Get(tls.url() + path);
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_TRUE(nlohmann::json::parse(r.body)["data"].contains("p_content"));

  // Trusted certificate, but for another host name.
  ExpectTransportFailure(client.Get("https://localhost:" + std::to_string(tls.port()) + path));
}

// A request begun over https stays on https: neither a GET nor a form re-sent by a 307 may go
// out in the clear.
TEST(HttpTls, RedirectsFromHttpsToHttpAreRefused) {
  LogCapture log;
  FakePublisherServer tls(FakePublisherServer::Options{.tls = true});
  FakePublisherServer plain;
  HttpClient client;
  HttpClient::Settings s;
  s.caFile = tls.caFile();
  client.SetSettings(s);
  tls.Redirect("/down", plain.url() + "/port/api/protocal");
  // A 307 keeps the method and the body, so following it would send the password again, this time
  // unencrypted.
  tls.Redirect("/form", plain.url() + "/v1/api/Click", 307);
  tls.Redirect("/up", tls.url() + "/port/api/protocal");

  ExpectTransportFailure(client.Get(tls.url() + "/down"));
  HttpResponse form = client.PostForm(tls.url() + "/form", {{"password", "secret"}});
  ExpectTransportFailure(form);
  EXPECT_NE(form.transportError.find("https to http"), std::string::npos) << form.error();
  HttpRequest async = client.Download(tls.url() + "/down");
  // Polls by hand, since this test has no fixture: at most 500 rounds of up to 0.01 s, about 5 s.
  // The check after the loop also covers a request that never finished.
  for (int i = 0; i < 500 && !async.done(); ++i) client.WaitForActivity(0.01), client.Poll();
  ExpectTransportFailure(async.response());
  EXPECT_TRUE(plain.Requests().empty());  // nothing reached the plain server

  HttpResponse up = client.Get(tls.url() + "/up");  // https to https is fine
  EXPECT_TRUE(up.ok()) << up.error();
}

// A redirect leads only where a server address may: https, or plain http to 127.0.0.1 or
// localhost. A local server sending a request on to another host over plain http (127.0.0.2
// stands for it: loopback on Linux, so it can listen and tell what reached it) is refused, for
// a GET, a form re-sent by a 307 and a download alike, each with one line naming both
// addresses; the other host hears nothing.
TEST_F(HttpTest, RedirectsToPlainHttpElsewhereAreRefused) {
  std::unique_ptr<FakePublisherServer> elsewhere;
  try {
    elsewhere =
        std::make_unique<FakePublisherServer>(FakePublisherServer::Options{.address = "127.0.0.2"});
  } catch (const std::exception& e) {
    GTEST_SKIP() << "cannot listen on 127.0.0.2: " << e.what();
  }
  const std::string away = elsewhere->url() + "/port/api/protocal";
  // The private value is put into the redirect's own target, while `away` stays without it. The
  // log line must therefore show the address with its query cut off.
  server.Redirect("/away", away + "?mac_ip=device-code-7");
  server.Redirect("/form", elsewhere->url() + "/v1/api/Click", 307);
  server.Redirect("/home",
                  "http://localhost:" + std::to_string(server.port()) + "/port/api/protocal");

  struct Case {
    const char* name;
    std::function<HttpResponse()> run;
    std::string from, to;
  };
  const Case cases[] = {
      {"get", [&] { return client.Get(At("/away")); }, At("/away"), away},
      {"form re-sent by a 307",
       [&] {
         return client.PostForm(At("/form"), {{"mac_ip", "device-code-7"}});
       },
       At("/form"), elsewhere->url() + "/v1/api/Click"},
      {"download",
       [&] {
         HttpRequest download = client.Download(At("/away"));
         return Await(download);
       },
       At("/away"), away},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the lines of the case before, so the count of one below belongs to this request
    // alone.
    log.Clear();
    const HttpResponse r = c.run();
    ExpectTransportFailure(r);
    EXPECT_NE(r.transportError.find("refused a redirect to plain http"), std::string::npos)
        << r.error();
    ASSERT_EQ(log.Count("refused a redirect"), 1);
    // Checks the one matching line in full: its level, the address that was asked, the refused
    // target in brackets, and that the private value is in neither.
    for (const LogRecord& line : log.Records()) {
      if (line.text.find("refused a redirect") == std::string::npos) continue;
      EXPECT_EQ(line.level, LogLevel::Warning);
      EXPECT_NE(line.text.find(c.from + " failed"), std::string::npos) << line.text;
      EXPECT_NE(line.text.find("(" + c.to + ")"), std::string::npos) << line.text;
      EXPECT_EQ(line.text.find("device-code-7"), std::string::npos) << line.text;
    }
  }
  EXPECT_TRUE(elsewhere->Requests().empty());  // nothing reached the other host

  const HttpResponse home = client.Get(At("/home"));  // plain http to localhost is fine
  EXPECT_TRUE(home.ok()) << home.error();
}

TEST_F(HttpTest, CallerHeadersStayWithTheirHost) {
  // One header is a well-known credential and the other a made-up name: both must be held back,
  // not just Authorization.
  const HttpHeaders secrets = {{"Authorization", "Bearer t"}, {"X-Device", "d-1"}};
  const std::string port = std::to_string(server.port());
  server.Redirect("/near", "/port/api/protocal");
  server.Redirect("/far", "http://localhost:" + port + "/port/api/protocal");

  ASSERT_TRUE(client.Get(At("/near"), {}, secrets).ok());
  auto seen = server.RequestsTo("/port/api/protocal");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Header("X-Device"), "d-1");  // same host: kept
  server.ClearRequests();

  HttpResponse r = client.Get(At("/far"), {}, secrets);
  ASSERT_TRUE(r.ok()) << r.error();
  seen = server.RequestsTo("/port/api/protocal");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_FALSE(seen[0].HasHeader("X-Device"));
  EXPECT_FALSE(seen[0].HasHeader("Authorization"));
}

TEST_F(HttpTest, AContentTypeCannotInjectHeaders) {
  // The content type comes in as its own argument, not in the header list, so it needs the same
  // check for line breaks. The post still goes out, without the bad type.
  HttpResponse r = client.Post(At("/v1/api/Click"), "a=1", "text/plain\r\nX-Injected: yes");
  ASSERT_TRUE(r.ok()) << r.error();
  auto seen = server.RequestsTo("/v1/api/Click");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_FALSE(seen[0].HasHeader("X-Injected"));
  EXPECT_EQ(seen[0].Header("Content-Type").find("text/plain"), std::string::npos);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "dropped header \"Content-Type\""));
}

// --- Asynchronous requests ------------------------------------------------------------------

TEST_F(HttpTest, AsyncPostCompletesAcrossPollsAndCallsBackOnce) {
  // The delay makes sure the reply cannot be there at the first Poll(), which the check for more
  // than one poll relies on.
  server.DelayReply("/v1/api/advert", 0.05);
  int calls = 0;
  HttpResponse seen;
  HttpRequest request = client.PostFormAsync(
      At("/v1/api/advert"), {{"country", "en-US"}, {"app_code", "1001"}, {"mac_ip", "m"}},
      [&](const HttpResponse& r) {
        ++calls;
        seen = r;
      });
  EXPECT_FALSE(request.done());  // only Poll() moves requests on
  EXPECT_EQ(client.inFlight(), 1);
  int polls = 0;
  ASSERT_TRUE(PollUntil([&] {
    ++polls;
    return request.done();
  }));
  EXPECT_GT(polls, 1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(client.inFlight(), 0);
  ASSERT_TRUE(request.response().ok()) << request.response().error();
  // The callback and the handle must report the same reply.
  EXPECT_EQ(seen.body, request.response().body);
  auto data = nlohmann::json::parse(seen.body)["data"];
  EXPECT_EQ(data["advert_id"], "77");
  EXPECT_EQ(data["landscape_image"], At("/img/a.png"));
  EXPECT_FALSE(request.OnDone([](const HttpResponse&) {}));  // finished: nothing to wait for

  // A finished request must not be reported again by later polls.
  for (int i = 0; i < 3; ++i) client.Poll();
  EXPECT_EQ(calls, 1);
}

TEST_F(HttpTest, OnDoneSetAfterStartIsCalled) {
  HttpRequest request = client.Download(At("/img/a.png"));
  bool called = false;
  // Setting the callback after the start loses nothing: no Poll() has run yet, and without one the
  // request cannot be reported as done.
  ASSERT_TRUE(request.OnDone([&](const HttpResponse& r) { called = r.ok(); }));
  ASSERT_TRUE(PollUntil([&] { return request.done(); }));
  EXPECT_TRUE(called);
}

// Settle() waits out slow replies but leaves reporting to the next Poll(); a reply slower
// than the wait stays in flight, and a settled request abandoned before Poll() stays silent.
TEST_F(HttpTest, SettleFinishesRepliesThatTheNextPollReports) {
  server.DelayReply("/v1/api/advert", 0.2);
  server.DelayReply("/v1/api/Click", 5);
  int calls = 0;
  HttpRequest slow = client.PostFormAsync(At("/v1/api/advert"), {{"app_code", "1001"}},
                                          [&](const HttpResponse& r) { calls += r.ok(); });
  HttpRequest dropped = client.Download(At("/img/a.png"), [&](const HttpResponse&) { ++calls; });
  HttpRequest stuck = client.PostFormAsync(At("/v1/api/Click"), {});
  // The wait of 1 s covers the 0.2 s reply and the picture but not the 5 s one. Settle() returns
  // how many are still unfinished, here 1.
  EXPECT_EQ(client.Settle(1.0), 1) << "only the 5 s reply is left";
  EXPECT_FALSE(slow.done()) << "done only once Poll() has reported it";
  EXPECT_EQ(calls, 0);
  // Its reply has already arrived but has not been reported. Abandoning it now must still silence
  // it, so `calls` ends at 1, from the slow request alone.
  dropped.Abandon();
  client.Poll();
  EXPECT_TRUE(slow.done());
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(stuck.done());
}

TEST_F(HttpTest, AbandonedRequestNeverCompletesNorCallsBack) {
  // Three ways to give up a request: asking for it, overwriting the handle with an empty one, and
  // moving it into a local that is destroyed at once. A handle owns its request, so losing it must
  // act like Abandon().
  std::function<void(HttpRequest&)> ways[] = {
      [](HttpRequest& r) { r.Abandon(); },
      [](HttpRequest& r) { r = HttpRequest(); },
      [](HttpRequest& r) { HttpRequest moved_away = std::move(r); },
  };
  server.DelayReply("/v1/api/appList", 0.15);
  for (auto& abandon : ways) {
    server.ClearRequests();
    bool called = false;
    HttpRequest request = client.PostFormAsync(At("/v1/api/appList"), {{"id", "3"}},
                                               [&](const HttpResponse&) { called = true; });
    // Mid-flight: the server has the request and is still answering.
    ASSERT_TRUE(PollUntil([&] { return !server.RequestsTo("/v1/api/appList").empty(); }));
    ASSERT_FALSE(request.done());
    abandon(request);
    EXPECT_FALSE(request.valid());
    EXPECT_EQ(client.inFlight(), 0);
    // The condition never holds, so this just keeps polling for 0.25 s, longer than the server's
    // 0.15 s delay. A late reply would have had time to call back.
    PollUntil([] { return false; }, 0.25);  // past the moment the reply would arrive
    EXPECT_FALSE(called);
    EXPECT_FALSE(request.done());
  }
}

TEST_F(HttpTest, CallbacksMayAbandonOthersAndDropTheirOwnHandle) {
  // Refused schemes fail in the same Poll(), so both callbacks are due together.
  std::optional<HttpRequest> first, second;
  bool second_called = false;
  first = client.Download("ftp://127.0.0.1/a", [&](const HttpResponse& r) {
    EXPECT_FALSE(r.completed());
    // The second request has failed too and its callback is due in this same Poll(). Abandoning it
    // here must still stop that call, so the client has to look again before each callback.
    second->Abandon();
    first.reset();  // the running callback's own handle
  });
  second = client.Download("ftp://127.0.0.1/b", [&](const HttpResponse&) { second_called = true; });
  client.Poll();
  EXPECT_FALSE(first.has_value());
  EXPECT_FALSE(second_called);
}

TEST_F(HttpTest, ThrowingCallbackIsLoggedAndOthersStillRun) {
  bool second_called = false;
  // The exception must not leave Poll(), where it would keep the second request from being
  // reported. It ends up in the log as an error instead.
  HttpRequest a = client.Download("ftp://127.0.0.1/a",
                                  [](const HttpResponse&) { throw std::runtime_error("boom"); });
  HttpRequest b =
      client.Download("ftp://127.0.0.1/b", [&](const HttpResponse&) { second_called = true; });
  client.Poll();
  EXPECT_TRUE(second_called);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
}

TEST_F(HttpTest, ClosingTheClientFailsPendingRequestsWithoutCallbacks) {
  server.DelayReply("/v1/api/Click", 5);
  bool called = false;
  // An optional lets the client be destroyed while the request's handle lives on.
  std::optional<HttpClient> short_lived;
  short_lived.emplace();
  HttpRequest request = short_lived->PostFormAsync(At("/v1/api/Click"), {},
                                                   [&](const HttpResponse&) { called = true; });
  short_lived->Poll();
  short_lived.reset();
  // A handle outlives its client as a finished, failed request, so code waiting for done() does
  // not wait forever. The callback is left out.
  EXPECT_TRUE(request.done());
  EXPECT_FALSE(request.response().completed());
  EXPECT_FALSE(called);
  request.Abandon();  // harmless once the client is gone
}

// --- The fake server's own switches --------------------------------------------------------

TEST_F(HttpTest, FakeServerServesCannedDataAndStatusAsText) {
  // Starts from a copy of the server's data, so what is not changed here stays as it was: type 5
  // gets one app, while type 2 still lists its two.
  test_support::PublisherData data = server.data();
  data.promoted_apps_by_type["5"] = {{"Only Five", "", "market://details?id=five", "1"}};
  data.advert.advert_id = "9";
  data.status_as_text = true;
  server.SetData(data);

  auto list = [&](const std::string& type) {
    return nlohmann::json::parse(client.Get(At("/port/api/appList"), {{"type", type}}).body);
  };
  EXPECT_EQ(list("5")["data"]["num"], 1);
  EXPECT_EQ(list("5")["data"]["apps"][0]["app_name"], "Only Five");
  EXPECT_EQ(list("2")["data"]["num"], 2);

  auto advert = nlohmann::json::parse(client.PostForm(At("/v1/api/advert"), {}).body);
  // With status_as_text the status is the string "200", not the number 200 that the form post test
  // sees. Readers of these replies can be tested with both.
  EXPECT_EQ(advert["status"], "200");
  EXPECT_EQ(advert["data"]["advert_id"], "9");

  // This path takes only posts, so a GET is answered with 405, which differs from the 404 of an
  // unknown path.
  EXPECT_EQ(client.Get(At("/v1/api/advert")).status, 405);
  EXPECT_EQ(client.Get(At("/nowhere")).status, 404);
  server.FailWithStatus("/nowhere", 503, "x");
  // Takes back the 503 set just before, so the unknown path answers 404 again.
  server.RestoreAll();
  EXPECT_EQ(client.Get(At("/nowhere")).status, 404);
}

// --- Pictures -------------------------------------------------------------------------------

TEST_F(HttpTest, DownloadsReturnExactBytesAndContentType) {
  for (const TestPicture* picture : {&FakePublisherServer::Png(), &FakePublisherServer::Jpeg()}) {
    HttpRequest request = client.Download(At(picture->path));
    HttpResponse r = Await(request);
    ASSERT_TRUE(r.ok()) << picture->path << ": " << r.error();
    EXPECT_EQ(r.contentType, picture->contentType);
    // Picture bytes contain zeros, so an exact comparison also shows that the body is not cut off
    // at the first one.
    EXPECT_EQ(r.body, picture->bytes) << picture->path;
  }
}

TEST_F(HttpTest, BrokenPictureArrivesWholeButAltered) {
  const TestPicture& png = FakePublisherServer::Png();
  server.BreakPicture(png.path);
  HttpRequest request = client.Download(At(png.path));
  HttpResponse r = Await(request);
  ASSERT_TRUE(r.ok()) << r.error();  // transport is fine; decoding is what fails
  EXPECT_EQ(r.contentType, "image/png");
  EXPECT_EQ(r.body.size(), png.bytes.size());
  EXPECT_NE(r.body, png.bytes);
  // The first 8 bytes are the PNG signature. They stay intact, so the file still looks like a PNG
  // and the damage shows only when it is decoded.
  EXPECT_EQ(r.body.substr(0, 8), png.bytes.substr(0, 8));
}

// The fake's pictures are the reference for decoder tests elsewhere: their pixels must be the
// ones they claim.
std::vector<unsigned char> DecodePng(const std::string& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return {};
  // Must be set between the two calls: reading the header fills in the file's own format, and both
  // PNG_IMAGE_SIZE and the final read go by the value set here.
  image.format = PNG_FORMAT_RGBA;
  std::vector<unsigned char> out(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.data(), 0, nullptr)) return {};
  return out;
}

// Decodes a JPEG row by row and adds an opaque alpha byte to each pixel, so the result has the
// same layout as DecodePng(). Expects a whole, valid JPEG: libjpeg's standard error handler ends
// the process on a fatal error.
std::vector<unsigned char> DecodeJpegRgba(const std::string& bytes) {
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr jerr;
  // Set before the decompressor is created, because creating it can already report errors.
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  jpeg_read_header(&cinfo, TRUE);
  // Goes between reading the header, which sets a default, and starting, which fixes the output
  // size and format. The row buffer below counts on three bytes per pixel.
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  std::vector<unsigned char> out;
  std::vector<unsigned char> row(cinfo.output_width * 3);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_read_scanlines(&cinfo, rows, 1);
    for (unsigned x = 0; x < cinfo.output_width; ++x) {
      // Copies the three colour bytes of pixel x: for x = 2 these are row bytes 6 to 8.
      out.insert(out.end(), row.begin() + x * 3, row.begin() + x * 3 + 3);
      out.push_back(255);
    }
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return out;
}

TEST(FakePublisherPictures, DecodeToTheirKnownPixels) {
  const TestPicture& png = FakePublisherServer::Png();
  // PNG is lossless, so every byte must match.
  EXPECT_EQ(DecodePng(png.bytes), png.rgba);
  EXPECT_EQ(png.Pixel(1, 1), 0x00000000u);
  EXPECT_EQ(png.Pixel(2, 1), 0xff800080u);

  const TestPicture& jpeg = FakePublisherServer::Jpeg();
  std::vector<unsigned char> decoded = DecodeJpegRgba(jpeg.bytes);
  // Equal sizes are needed before the loop indexes both arrays with the same i.
  ASSERT_EQ(decoded.size(), jpeg.rgba.size());
  for (std::size_t i = 0; i < decoded.size(); ++i) {
    // JPEG is lossy and decoders round differently, so each byte may be off by up to 8. ASSERT
    // stops at the first bad byte instead of printing one failure for each.
    ASSERT_NEAR(decoded[i], jpeg.rgba[i], 8) << "byte " << i;
  }
}

}  // namespace
}  // namespace platform
