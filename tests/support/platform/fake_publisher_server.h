// A real HTTP server on 127.0.0.1 standing in for the publisher's two servers (cross-promotion;
// statistics and adverts), for protocol tests. It binds an ephemeral port, answers on its own
// threads, records every request and can be told to misbehave per path. It stops by itself
// when destroyed, also while a slowed reply is still waiting.
//
//   test_support::FakePublisherServer server;
//   platform::HttpClient http;
//   auto r = http.Get(server.url() + "/port/api/appList", {{"type", "2"}});
//   EXPECT_EQ(server.RequestsTo("/port/api/appList")[0].Query("type"), "2");
//
// Built-in routes (replies are JSON objects with "status" and "data"):
//   POST /port/api/setIp            {"status":"success","data":{}}
//   GET  /port/api/appList          {"status":"success","data":{"num":N,"apps":[PromotedApp]}}
//   GET  /port/api/protocal         {"status":"success","data":{"p_content":html}}
//   POST /v1/api/appList            {"status":200,"data":{"apps":[StatisticsApp]}}
//   POST /v1/api/advert             {"status":200,"data":HouseAdvert}
//   POST /v1/api/protocolPellory,
//        /v1/api/protocolCorvane    {"status":200,"data":{"content":html}}
//   POST /v1/api/Advert, AdvertSuccess, Click, MoreClick, CommentClick, Protocol, checkCode
//                                   {"status":200,"data":{}}
//   GET  /img/a.png, /img/b.jpg     the pictures of Png() and Jpeg()
// Any other path answers 404; a known path asked with the wrong method answers 405.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace test_support {

// Element of "data"."apps" of the cross-promotion list.
struct PromotedApp {
  std::string app_name, app_image, app_link, is_recommend;
};

// Element of "data"."apps" of the statistics server's list.
struct StatisticsApp {
  std::string app_bag, tag_name, app_name, app_image, app_url, app_code;
};

// "data" of the house advert reply.
struct HouseAdvert {
  std::string landscape_image, portrait_image, advert_bag, ios_id, advert_id;
};

// What the built-in routes answer. The defaults point their pictures at this server.
struct PublisherData {
  std::vector<PromotedApp> promoted_apps;
  // Lists for one value of the "type" query; other types get `promoted_apps`.
  std::map<std::string, std::vector<PromotedApp>> promoted_apps_by_type;
  std::vector<StatisticsApp> statistics_apps;
  HouseAdvert advert;
  std::string domestic_privacy_html;  // "p_content" of /port/api/protocal
  std::string privacy_html;           // "content" of /v1/api/protocol*
  bool status_as_text = false;        // statistics replies send "200" instead of 200
};

// A small picture with known pixels and its encoded file.
struct TestPicture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;  // width * height * 4, rows from the top
  std::string bytes;                // the encoded file as served
  std::string contentType;
  std::string path;  // where the server serves it
  // Pixel (x, y) as 0xRRGGBBAA.
  unsigned Pixel(int x, int y) const;
};

using NameValues = std::vector<std::pair<std::string, std::string>>;

struct RecordedRequest {
  std::string method;  // "GET", "POST"
  std::string path;    // without the query
  NameValues query;    // decoded, in order
  NameValues form;     // decoded form fields in order (form-encoded bodies only)
  NameValues headers;  // as received
  std::string body;    // raw body

  // First value of that name; "" when absent. Header names compare without case.
  std::string Query(std::string_view name) const;
  std::string Field(std::string_view name) const;
  std::string Header(std::string_view name) const;
  bool HasField(std::string_view name) const;
  bool HasHeader(std::string_view name) const;
};

class FakePublisherServer {
 public:
  struct Options {
    // Serve https with a fresh self-signed certificate for 127.0.0.1; caFile() trusts it.
    bool tls = false;
    // The loopback address to listen on: another one (127.0.0.2, loopback on Linux too) stands
    // for a host elsewhere.
    std::string address = "127.0.0.1";
  };

  FakePublisherServer();
  explicit FakePublisherServer(Options options);
  ~FakePublisherServer();
  FakePublisherServer(const FakePublisherServer&) = delete;
  FakePublisherServer& operator=(const FakePublisherServer&) = delete;

  // "http://127.0.0.1:PORT" (or https, or the address of the options); both publisher bases
  // may point here.
  std::string url() const;
  int port() const;
  // PEM file of the certificate when serving https; empty otherwise.
  const std::string& caFile() const;

  PublisherData data() const;
  void SetData(PublisherData data);

  static const TestPicture& Png();
  static const TestPicture& Jpeg();

  // --- Misbehaviour, per path (the query does not matter) ---
  // Any reply, e.g. a picture of your own or a scripted JSON text.
  void SetReply(std::string path, int status, std::string body,
                std::string contentType = "application/json");
  void FailWithStatus(std::string path, int status, std::string body);
  // 200 with a text that is not JSON.
  void ReplyNotJson(std::string path);
  // Announces the whole reply but closes the connection after half of it.
  void TruncateReply(std::string path);
  // Waits before answering (normally or as otherwise scripted); capped at 30 s and cut short
  // when the server stops.
  void DelayReply(std::string path, double seconds);
  // A picture path answers a file that starts right but cannot be decoded.
  void BreakPicture(std::string path);
  void Redirect(std::string path, std::string location, int status = 302);
  // Back to the built-in behaviour.
  void Restore(const std::string& path);
  void RestoreAll();

  // --- Requests seen, in arrival order ---
  std::vector<RecordedRequest> Requests() const;
  std::vector<RecordedRequest> RequestsTo(std::string_view path) const;
  void ClearRequests();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A local port on which nothing listens (it was bound and released), for refused connections.
int UnusedLocalPort();

}  // namespace test_support
