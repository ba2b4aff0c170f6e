/*
 * Runs an httplib server on its own thread and answers from a route table, a replaceable data set
 * and per-path overrides. A handler records the request and copies the override and the data under
 * one mutex, then builds the reply without holding it, so a test can change settings while replies
 * are pending. Some overrides damage the built-in reply instead of replacing it. The pictures are
 * encoded from known pixels, and their paths serve both as routes and as links in the default
 * data. Those links contain the port, so binding comes before filling in the data.
 */
#include "tests/support/platform/fake_publisher_server.h"

#include "tests/support/platform/image_samples.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>

namespace test_support {

namespace {

// --- Pictures -------------------------------------------------------------------------------

void SetPixel(TestPicture& p, int x, int y, unsigned rgba) {
  // Rows follow each other at four bytes a pixel: in a picture 4 wide, (1, 2) starts at byte (2 *
  // 4 + 1) * 4 = 36. Coordinates are not checked.
  unsigned char* px = &p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4];
  // The top byte is red and the lowest is alpha: 0x123456ff is stored as 12, 34, 56, ff.
  px[0] = rgba >> 24;
  px[1] = (rgba >> 16) & 0xff;
  px[2] = (rgba >> 8) & 0xff;
  px[3] = rgba & 0xff;
}

// The picture's bytes as RGB samples, or as Color32 pixels, top row first.
std::vector<std::uint8_t> RgbSamples(const TestPicture& p) {
  std::vector<std::uint8_t> rgb;
  // The end pointer is exclusive, so bytes i to i + 2 are copied and alpha is dropped.
  for (std::size_t i = 0; i < p.rgba.size(); i += 4)
    rgb.insert(rgb.end(), &p.rgba[i], &p.rgba[i + 3]);
  return rgb;
}
std::vector<platform::Color32> Pixels(const TestPicture& p) {
  std::vector<platform::Color32> px;
  for (std::size_t i = 0; i < p.rgba.size(); i += 4)
    px.push_back({p.rgba[i], p.rgba[i + 1], p.rgba[i + 2], p.rgba[i + 3]});
  return px;
}
std::string AsString(const Bytes& b) { return std::string(b.begin(), b.end()); }

// 4 x 3 with opaque primaries, full and partial transparency, so a decoder that drops alpha
// or swaps channels shows it.
TestPicture MakePng() {
  TestPicture p;
  p.width = 4;
  p.height = 3;
  p.rgba.resize(4 * 3 * 4);
  const unsigned pixels[3][4] = {
      {0xff0000ff, 0x00ff00ff, 0x0000ffff, 0xffffffff},
      {0x000000ff, 0x00000000, 0xff800080, 0x808080ff},
      {0x123456ff, 0xfedcbaff, 0x00ffff40, 0xff00ffff},
  };
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) SetPixel(p, x, y, pixels[y][x]);
  // Encoding reads `rgba`, so the pixels must all be set before this.
  p.bytes = AsString(PngRgba(p.width, p.height, Pixels(p)));
  p.contentType = "image/png";
  p.path = "/img/a.png";
  return p;
}

// 16 x 16 in four flat 8 x 8 quadrants (red, green / blue, white): flat blocks at high quality
// without chroma subsampling decode to within a few levels of these colours.
TestPicture MakeJpeg() {
  TestPicture p;
  p.width = 16;
  p.height = 16;
  p.rgba.resize(16 * 16 * 4);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // For example (10, 3) is in the upper half and right of column 7, so it is green.
      unsigned colour =
          y < 8 ? (x < 8 ? 0xff0000ff : 0x00ff00ff) : (x < 8 ? 0x0000ffff : 0xffffffff);
      SetPixel(p, x, y, colour);
    }
  p.bytes = AsString(Jpeg(p.width, p.height, RgbSamples(p), false, 100, true));
  p.contentType = "image/jpeg";
  p.path = "/img/b.jpg";
  return p;
}

// Keeps the file's signature and first header bytes, then junk: it looks like a picture to a
// type sniffer and fails in the decoder.
std::string Broken(const std::string& bytes) {
  // Files of 66 bytes or more keep 33 bytes, which in a PNG is the 8-byte signature and the
  // 25-byte IHDR chunk; a 40-byte file would keep 20.
  std::string out = bytes.substr(0, std::min<std::size_t>(33, bytes.size() / 2));
  // Padding back to the old size keeps the announced length equal to that of the intact picture.
  out.resize(bytes.size(), '\x5a');
  return out;
}

// --- Request recording ----------------------------------------------------------------------

int HexValue(char c) {
  // Any other character gives -1, by which Decode recognises a malformed escape.
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Undoes form encoding: "a%20b+c" becomes "a b c". A cut-off or malformed escape, such as "%4" or
// "%zz", is kept as it stands.
std::string Decode(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      out += ' ';
    } else if (s[i] == '%' && i + 2 < s.size() && HexValue(s[i + 1]) >= 0 &&
               HexValue(s[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2]));
      // Skips the two digits; the loop's own step passes the percent sign.
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// Splits before decoding, so an encoded "%26" or "%3D" stays inside its name or value. Order and
// repeated names are kept.
NameValues ParsePairs(std::string_view text) {
  NameValues out;
  while (!text.empty()) {
    std::string_view pair = text.substr(0, text.find('&'));
    // The extra 1 drops the '&'. The last pair has none, so min() keeps the removal within the
    // text: for "a=1&b=2" it removes 4 characters, then 3.
    text.remove_prefix(std::min(text.size(), pair.size() + 1));
    if (pair.empty()) continue;
    auto eq = pair.find('=');
    // Only the first '=' separates, so "a=b=c" gives "a" and "b=c"; a name without '=' gets an
    // empty value.
    out.emplace_back(Decode(pair.substr(0, eq)),
                     eq == std::string_view::npos ? "" : Decode(pair.substr(eq + 1)));
  }
  return out;
}

// The casts matter because tolower is undefined for negative char values other than EOF.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// Returns the first match as a pointer into `list`, valid only while the list is unchanged. A null
// result tells an absent name from one with an empty value.
const std::string* Find(const NameValues& list, std::string_view name, bool any_case) {
  for (const auto& [n, v] : list)
    if (any_case ? SameName(n, name) : n == name) return &v;
  return nullptr;
}

// The query is parsed from the raw target, since decoding it earlier would confuse separators with
// encoded characters.
RecordedRequest Record(const httplib::Request& req) {
  RecordedRequest r;
  r.method = req.method;
  r.path = req.path;
  if (auto q = req.target.find('?'); q != std::string::npos) {
    r.query = ParsePairs(std::string_view(req.target).substr(q + 1));
  }
  for (const auto& [name, value] : req.headers) r.headers.emplace_back(name, value);
  r.body = req.body;
  // rfind at position 0 is a prefix test, so a type followed by "; charset=UTF-8" still counts as
  // a form. The raw body is kept either way.
  if (req.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0) {
    r.form = ParsePairs(req.body);
  }
  return r;
}

// --- TLS ------------------------------------------------------------------------------------

struct SelfSigned {
  X509* cert = nullptr;
  EVP_PKEY* key = nullptr;
  // Both free functions accept null, so a half-filled object can be destroyed.
  ~SelfSigned() {
    X509_free(cert);
    EVP_PKEY_free(key);
  }
};

// Fills the caller's object step by step, so what exists when a step throws is still freed by that
// object's destructor.
void MakeSelfSigned(SelfSigned& out) {
  out.key = EVP_EC_gen("P-256");
  out.cert = X509_new();
  if (!out.key || !out.cert) throw std::runtime_error("could not create a test certificate");
  X509* c = out.cert;
  // The version field counts from zero: 2 means X.509 v3, which extensions require.
  X509_set_version(c, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(c), 1);
  // Validity starts an hour back, so a slightly late clock does not find the certificate not yet
  // valid.
  X509_gmtime_adj(X509_getm_notBefore(c), -3600);
  X509_gmtime_adj(X509_getm_notAfter(c), 24 * 3600);
  X509_set_pubkey(c, out.key);
  X509_NAME* name = X509_get_subject_name(c);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // Issuer equals subject, so the certificate can act as its own trust root once a client loads
  // the PEM file.
  X509_set_issuer_name(c, name);
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, c, c, nullptr, nullptr, 0);
  // Clients that verify an IP host look for it in this extension, not just in the common name.
  X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1");
  if (!san) throw std::runtime_error("could not name the test certificate");
  X509_add_ext(c, san, -1);
  // X509_add_ext stored a copy, so this one must still be freed.
  X509_EXTENSION_free(san);
  // Signing comes last because the signature covers the fields set above; 0 means failure,
  // otherwise the signature's size is returned.
  if (X509_sign(c, out.key, EVP_sha256()) == 0) {
    throw std::runtime_error("could not sign the test certificate");
  }
}

std::string WritePem(X509* cert) {
  // The process id separates test processes running at once, and the counter separates servers
  // within one process. Only the certificate is written; the key stays in memory.
  static std::atomic<int> counter{0};
  auto path =
      std::filesystem::temp_directory_path() /
      ("fake-publisher-" + std::to_string(getpid()) + "-" + std::to_string(++counter) + ".pem");
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f || PEM_write_X509(f, cert) != 1) {
    if (f) std::fclose(f);
    throw std::runtime_error("could not write the test certificate");
  }
  std::fclose(f);
  return path.string();
}

// --- Replies --------------------------------------------------------------------------------

struct Reply {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
};

struct Override {
  enum class Kind { Builtin, Scripted, NotJson, Truncate, BrokenPicture, Redirect };
  // An entry created only by DelayReply keeps this default, so it answers normally, just later.
  // The delay is separate from the kind and combines with each of them.
  Kind kind = Kind::Builtin;
  Reply reply;           // Scripted
  std::string location;  // Redirect
  int redirect_status = 302;
  double delay_seconds = 0;
};

nlohmann::json PromotedJson(const std::vector<PromotedApp>& apps) {
  // Starting from an explicit array makes an empty list come out as [] and not null.
  nlohmann::json list = nlohmann::json::array();
  for (const auto& a : apps) {
    list.push_back({{"app_name", a.app_name},
                    {"app_image", a.app_image},
                    {"app_link", a.app_link},
                    {"is_recommend", a.is_recommend}});
  }
  // nlohmann turns a brace list of pairs that each start with a string into an object: two apps
  // give {"num": 2, "apps": [...]}.
  return {{"num", apps.size()}, {"apps", list}};
}

nlohmann::json StatisticsJson(const std::vector<StatisticsApp>& apps) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& a : apps) {
    list.push_back({{"app_bag", a.app_bag},
                    {"tag_name", a.tag_name},
                    {"app_name", a.app_name},
                    {"app_image", a.app_image},
                    {"app_url", a.app_url},
                    {"app_code", a.app_code}});
  }
  return {{"apps", list}};
}

Reply Json(nlohmann::json body) { return {200, body.dump(), "application/json"}; }

Reply CrossPromotion(nlohmann::json data) {
  return Json({{"status", "success"}, {"data", std::move(data)}});
}

Reply Statistics(const PublisherData& d, nlohmann::json data) {
  // This is the status inside the JSON body; the HTTP status stays 200 in both forms.
  nlohmann::json status = d.status_as_text ? nlohmann::json("200") : nlohmann::json(200);
  return Json({{"status", status}, {"data", std::move(data)}});
}

struct Route {
  std::string method;
  std::function<Reply(const RecordedRequest&, const PublisherData&)> answer;
};

// Built on first use and only read afterwards. Initialization of a local static is thread-safe, so
// several handler threads may ask for it at once.
const std::map<std::string, Route, std::less<>>& Routes() {
  using R = const RecordedRequest&;
  using D = const PublisherData&;
  static const auto routes = [] {
    std::map<std::string, Route, std::less<>> r;
    r["/port/api/setIp"] = {"POST", [](R, D) { return CrossPromotion(nlohmann::json::object()); }};
    r["/port/api/appList"] = {
        "GET", [](R req, D d) {
          // A request without "type" is looked up as "", and a type with no entry gets the common
          // list.
          auto it = d.promoted_apps_by_type.find(req.Query("type"));
          return CrossPromotion(
              PromotedJson(it != d.promoted_apps_by_type.end() ? it->second : d.promoted_apps));
        }};
    r["/port/api/protocal"] = {"GET", [](R, D d) {
                                 return CrossPromotion({{"p_content", d.domestic_privacy_html}});
                               }};
    r["/v1/api/appList"] = {
        "POST", [](R, D d) { return Statistics(d, StatisticsJson(d.statistics_apps)); }};
    r["/v1/api/advert"] = {"POST", [](R, D d) {
                             const HouseAdvert& a = d.advert;
                             return Statistics(d, {{"landscape_image", a.landscape_image},
                                                   {"portrait_image", a.portrait_image},
                                                   {"advert_bag", a.advert_bag},
                                                   {"ios_id", a.ios_id},
                                                   {"advert_id", a.advert_id}});
                           }};
    for (const char* path : {"/v1/api/protocolPellory", "/v1/api/protocolCorvane"}) {
      r[path] = {"POST", [](R, D d) { return Statistics(d, {{"content", d.privacy_html}}); }};
    }
    for (const char* report : {"Advert", "AdvertSuccess", "Click", "MoreClick", "CommentClick",
                               "Protocol", "checkCode"}) {
      // What a client reported is not evaluated here; a test reads it from the recorded requests.
      r[std::string("/v1/api/") + report] = {
          "POST", [](R, D d) { return Statistics(d, nlohmann::json::object()); }};
    }
    for (const TestPicture* p : {&FakePublisherServer::Png(), &FakePublisherServer::Jpeg()}) {
      // Capturing the pointer is enough because Png() and Jpeg() return local statics, which
      // outlast the requests.
      r[p->path] = {"GET", [p](R, D) { return Reply{200, p->bytes, p->contentType}; }};
    }
    return r;
  }();
  return routes;
}

Reply Builtin(const RecordedRequest& req, const PublisherData& data) {
  auto it = Routes().find(req.path);
  if (it == Routes().end()) return {404, R"({"status":"not found"})", "application/json"};
  if (it->second.method != req.method) {
    return {405, R"({"status":"method not allowed"})", "application/json"};
  }
  return it->second.answer(req, data);
}

PublisherData DefaultData(const std::string& base) {
  PublisherData d;
  const std::string png = base + FakePublisherServer::Png().path;
  const std::string jpg = base + FakePublisherServer::Jpeg().path;
  d.promoted_apps = {
      {"洗车小镇", png, "market://details?id=com.example.carwash", "0"},
      {"Ice Cream Van", jpg, "market://details?id=com.example.icecream", "1"},
  };
  d.statistics_apps = {
      {"com.example.carwash", "1", "Car Wash Town", png, "https://example.com/carwash", "1001"},
      {"com.example.icecream", "2", "冰淇淋车", jpg, "https://example.com/icecream", "1002"},
  };
  // These values follow the member order in the header. The members are all strings, so reordering
  // them there would change the meaning without a compile error.
  d.advert = {png, jpg, "com.example.icecream", "2", "77"};
  d.domestic_privacy_html = "<p>隐私政策</p>";
  d.privacy_html = "<p>Privacy policy</p>";
  return d;
}

// Applied in Wait, not when the delay is stored: a delay of 60 waits 30.
constexpr double kLongestDelaySeconds = 30;

}  // namespace

// --- Recorded request -----------------------------------------------------------------------

unsigned TestPicture::Pixel(int x, int y) const {
  const unsigned char* px = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
  // The casts come before the shifts because a byte promoted to int, such as 0xff, would not fit
  // after a shift by 24.
  return unsigned(px[0]) << 24 | unsigned(px[1]) << 16 | unsigned(px[2]) << 8 | px[3];
}

// Absent and empty values both give ""; where that matters for forms and headers, use HasField or
// HasHeader.
std::string RecordedRequest::Query(std::string_view name) const {
  const std::string* v = Find(query, name, false);
  return v ? *v : "";
}
std::string RecordedRequest::Field(std::string_view name) const {
  const std::string* v = Find(form, name, false);
  return v ? *v : "";
}
std::string RecordedRequest::Header(std::string_view name) const {
  const std::string* v = Find(headers, name, true);
  return v ? *v : "";
}
bool RecordedRequest::HasField(std::string_view name) const {
  return Find(form, name, false) != nullptr;
}
bool RecordedRequest::HasHeader(std::string_view name) const {
  return Find(headers, name, true) != nullptr;
}

// --- Server ---------------------------------------------------------------------------------

struct FakePublisherServer::Impl {
  Options options;
  std::unique_ptr<httplib::Server> server;
  std::thread thread;
  int port = 0;
  std::string caFile;

  // Guards `stopping`, `data`, `overrides` and `requests`. The options, port and certificate path
  // are set before the server thread starts and then stay fixed, so they are read without it.
  mutable std::mutex mutex;
  std::condition_variable stop_signal;
  bool stopping = false;
  PublisherData data;
  std::map<std::string, Override, std::less<>> overrides;
  std::vector<RecordedRequest> requests;

  void Handle(const httplib::Request& req, httplib::Response& res);
  void Wait(double seconds);
  // The caller must hold `mutex`. A new path gets a default entry, while an existing one keeps its
  // other settings, such as its delay.
  Override& At(std::string path) { return overrides[std::move(path)]; }
};

void FakePublisherServer::Impl::Wait(double seconds) {
  std::unique_lock lock(mutex);
  auto limit = std::chrono::duration<double>(std::min(seconds, kLongestDelaySeconds));
  // The mutex is released while waiting, so other requests proceed. The predicate ignores spurious
  // wakeups and returns at once if stopping began earlier.
  stop_signal.wait_for(lock, limit, [this] { return stopping; });
}

void FakePublisherServer::Impl::Handle(const httplib::Request& req, httplib::Response& res) {
  RecordedRequest record = Record(req);
  Override how;
  PublisherData now;
  {
    // Recording comes before any delay, so a test can see a request whose reply is still pending.
    // The copies mean that later changes affect only later requests.
    std::lock_guard lock(mutex);
    requests.push_back(record);
    if (auto it = overrides.find(record.path); it != overrides.end()) how = it->second;
    now = data;
  }
  if (how.delay_seconds > 0) Wait(how.delay_seconds);

  Reply reply;
  switch (how.kind) {
    case Override::Kind::Builtin:
      reply = Builtin(record, now);
      break;
    case Override::Kind::Scripted:
      reply = how.reply;
      break;
    case Override::Kind::NotJson:
      reply = {200, "<html><body>Service temporarily unavailable</body></html>", "text/html"};
      break;
    case Override::Kind::Redirect:
      res.set_redirect(how.location, how.redirect_status);
      return;
    case Override::Kind::BrokenPicture:
      reply = Builtin(record, now);
      // Works on whatever Builtin returned, including a 404 text if the path is unknown.
      reply.body = Broken(reply.body);
      break;
    case Override::Kind::Truncate: {
      reply = Builtin(record, now);
      // httplib calls the provider after Handle has returned, so the lambda must share ownership
      // of the body.
      auto body = std::make_shared<std::string>(std::move(reply.body));
      res.status = reply.status;
      // The provider announces the whole length, writes half and gives up: the connection
      // closes with bytes missing.
      res.set_content_provider(std::max<std::size_t>(body->size(), 1), reply.contentType,
                               [body](std::size_t, std::size_t, httplib::DataSink& sink) {
                                 // Of a 101-byte body 50 bytes are sent. An empty one is announced
                                 // as 1 byte, so it ends short too.
                                 sink.write(body->data(), body->size() / 2);
                                 return false;
                               });
      return;
    }
  }
  res.status = reply.status;
  res.set_content(reply.body, reply.contentType);
}

FakePublisherServer::FakePublisherServer() : FakePublisherServer(Options{}) {}

FakePublisherServer::FakePublisherServer(Options options) : impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  m.options = options;
  if (options.tls) {
    SelfSigned tls;
    MakeSelfSigned(tls);
    m.caFile = WritePem(tls.cert);
    // The server's TLS context takes its own references, so `tls` may release its own at the end
    // of this block.
    m.server = std::make_unique<httplib::SSLServer>(tls.cert, tls.key);
  } else {
    m.server = std::make_unique<httplib::Server>();
  }
  if (!m.server->is_valid()) throw std::runtime_error("fake publisher server could not start");
  // A delayed reply occupies one of these 8 threads while the others keep answering. httplib takes
  // ownership of the pool.
  m.server->new_task_queue = [] { return new httplib::ThreadPool(8); };
  // An idle kept-alive connection also holds a pool thread, so it is let go after a second.
  m.server->set_keep_alive_timeout(1);
  // The reference stays valid because the Impl is on the heap and the destructor joins the thread
  // before it is freed.
  auto handler = [&m](const httplib::Request& req, httplib::Response& res) { m.Handle(req, res); };
  // Matching every path here lets Handle record unknown paths and wrong methods too, before
  // Builtin answers 404 or 405.
  m.server->Get(".*", handler);
  m.server->Post(".*", handler);
  m.port = m.server->bind_to_any_port(options.address);
  if (m.port <= 0) throw std::runtime_error("fake publisher server could not bind");
  // Needs the bound port, as url() contains it. No lock is needed, since no handler can run yet.
  m.data = DefaultData(url());
  m.thread = std::thread([&m] { m.server->listen_after_bind(); });
  // stop() only works on a running server, so the destructor must not come before this.
  for (int i = 0; i < 5000 && !m.server->is_running(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

FakePublisherServer::~FakePublisherServer() {
  Impl& m = *impl_;
  {
    // Setting the flag under the mutex prevents a waiter from missing it between its check and its
    // sleep.
    std::lock_guard lock(m.mutex);
    m.stopping = true;
  }
  // Delayed handlers must be woken before the join, which would otherwise last until their delays
  // ran out.
  m.stop_signal.notify_all();
  m.server->stop();
  if (m.thread.joinable()) m.thread.join();
  if (!m.caFile.empty()) {
    // The overload with an error code reports a failed removal without throwing, which a
    // destructor must not do.
    std::error_code ignored;
    std::filesystem::remove(m.caFile, ignored);
  }
}

std::string FakePublisherServer::url() const {
  return std::string(impl_->options.tls ? "https" : "http") + "://" + impl_->options.address + ":" +
         std::to_string(impl_->port);
}
int FakePublisherServer::port() const { return impl_->port; }
const std::string& FakePublisherServer::caFile() const { return impl_->caFile; }

PublisherData FakePublisherServer::data() const {
  // The result is a copy: to change one field, edit it and pass it to SetData. Each call locks
  // separately, so the pair is not atomic.
  std::lock_guard lock(impl_->mutex);
  return impl_->data;
}
void FakePublisherServer::SetData(PublisherData data) {
  std::lock_guard lock(impl_->mutex);
  impl_->data = std::move(data);
}

const TestPicture& FakePublisherServer::Png() {
  // Encoded once, on the first call, so the reference and the served bytes stay the same for the
  // whole process.
  static const TestPicture picture = MakePng();
  return picture;
}
const TestPicture& FakePublisherServer::Jpeg() {
  static const TestPicture picture = MakeJpeg();
  return picture;
}

void FakePublisherServer::SetReply(std::string path, int status, std::string body,
                                   std::string contentType) {
  std::lock_guard lock(impl_->mutex);
  // Replaces the kind and the reply but keeps a delay set earlier for this path.
  Override& o = impl_->At(std::move(path));
  o.kind = Override::Kind::Scripted;
  o.reply = {status, std::move(body), std::move(contentType)};
}
void FakePublisherServer::FailWithStatus(std::string path, int status, std::string body) {
  // SetReply takes the lock; taking it here as well would deadlock, as std::mutex is not
  // recursive.
  SetReply(std::move(path), status, std::move(body), "text/plain; charset=utf-8");
}
void FakePublisherServer::ReplyNotJson(std::string path) {
  std::lock_guard lock(impl_->mutex);
  // The last call that sets a kind wins, so this also ends an earlier scripted reply or redirect.
  impl_->At(std::move(path)).kind = Override::Kind::NotJson;
}
void FakePublisherServer::TruncateReply(std::string path) {
  std::lock_guard lock(impl_->mutex);
  impl_->At(std::move(path)).kind = Override::Kind::Truncate;
}
void FakePublisherServer::DelayReply(std::string path, double seconds) {
  std::lock_guard lock(impl_->mutex);
  // Leaves the kind alone, so it can come before or after the call that scripts the reply.
  impl_->At(std::move(path)).delay_seconds = seconds;
}
void FakePublisherServer::BreakPicture(std::string path) {
  std::lock_guard lock(impl_->mutex);
  impl_->At(std::move(path)).kind = Override::Kind::BrokenPicture;
}
void FakePublisherServer::Redirect(std::string path, std::string location, int status) {
  std::lock_guard lock(impl_->mutex);
  Override& o = impl_->At(std::move(path));
  o.kind = Override::Kind::Redirect;
  o.location = std::move(location);
  o.redirect_status = status;
}
void FakePublisherServer::Restore(const std::string& path) {
  std::lock_guard lock(impl_->mutex);
  // Drops the delay together with the kind; a path without an override is left as it is.
  impl_->overrides.erase(path);
}
void FakePublisherServer::RestoreAll() {
  std::lock_guard lock(impl_->mutex);
  impl_->overrides.clear();
}

std::vector<RecordedRequest> FakePublisherServer::Requests() const {
  // Handlers append from other threads, so the list is copied under the lock and the result does
  // not grow later.
  std::lock_guard lock(impl_->mutex);
  return impl_->requests;
}
std::vector<RecordedRequest> FakePublisherServer::RequestsTo(std::string_view path) const {
  std::lock_guard lock(impl_->mutex);
  std::vector<RecordedRequest> out;
  for (const auto& r : impl_->requests)
    if (r.path == path) out.push_back(r);
  return out;
}
void FakePublisherServer::ClearRequests() {
  std::lock_guard lock(impl_->mutex);
  impl_->requests.clear();
}

int UnusedLocalPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) throw std::runtime_error("no socket for a free port");
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 asks the system to pick a free port, and getsockname then reports which one.
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    // The descriptor has no owner object, so it must be closed before throwing.
    close(fd);
    throw std::runtime_error("could not find a free port");
  }
  // Closing releases the port without reserving it, so use the number soon, before another socket
  // takes it.
  close(fd);
  return ntohs(addr.sin_port);
}

}  // namespace test_support
