#include "platform/io/http.h"

#include "platform/base/text.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <exception>
#include <thread>

#include "platform/base/log.h"
#include "platform/base/shared_library.h"

namespace platform {

namespace {

// libcurl is opened by the first request, not at start: a start that asks nothing of the
// network does not load it and the libraries it links. Without it on the machine every request
// fails as if offline.
// clang-format off
#define CURL_FUNCTIONS(X)                                                                        \
  X(curl_global_init) X(curl_easy_init) X(curl_easy_cleanup) X(curl_easy_setopt)                \
  X(curl_easy_getinfo) X(curl_easy_perform) X(curl_easy_strerror) X(curl_slist_append)          \
  X(curl_slist_free_all) X(curl_url) X(curl_url_set) X(curl_url_get) X(curl_url_cleanup)        \
  X(curl_free) X(curl_multi_init) X(curl_multi_cleanup) X(curl_multi_add_handle)                \
  X(curl_multi_remove_handle) X(curl_multi_perform) X(curl_multi_info_read)                     \
  X(curl_multi_poll) X(curl_multi_strerror)
// clang-format on

struct CurlFunctions {
  CURL_FUNCTIONS(PLATFORM_LIBRARY_SLOT)
};

// Null when libcurl is missing or does not start (logged once).
const CurlFunctions* LoadCurl() {
  static SharedLibrary library("HTTP", {"libcurl.so.4", "libcurl.so"},
                               "every request fails as if offline");
  static const std::optional<CurlFunctions> table = [] {
    auto api = library.Load<CurlFunctions>([](SharedLibrary& lib, CurlFunctions& t) {
      return CURL_FUNCTIONS(PLATFORM_LIBRARY_BIND) true;
    });
    if (api && api->curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      Log::Warning("HTTP: libcurl did not start; every request fails as if offline");
      api.reset();
    }
    return api;
  }();
  return table ? &*table : nullptr;
}

// The loaded library, for code that holds a handle it made (so it was loaded).
const CurlFunctions& Curl() { return *LoadCurl(); }

constexpr const char* kNoLibrary = "no HTTP library on this machine";

}  // namespace

namespace detail {

// One request from setup to outcome. Shared by the client (while in flight) and the handle.
struct HttpTransfer {
  HttpClient* client = nullptr;  // set while the client may still touch this transfer
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string method;
  std::string url;            // the address of the current hop
  std::string logUrl;         // the address without query or credentials, safe to log
  std::string requestBody;    // libcurl reads it in place, so it lives here until the end
  HttpHeaders callerHeaders;  // the caller's headers that passed the checks
  std::string bodyType;       // the Content-Type of the body, the caller's or ours
  bool httpsOnly = false;     // began with https: may only be redirected to https
  int redirectsLeft = 0;
  std::string refused;  // why a redirect was not followed; the outcome is then a failure
  std::string received;
  std::size_t maxBody = 0;
  bool tooLarge = false;
  bool done = false;
  HttpResponse response;
  HttpCallback onDone;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  ~HttpTransfer() { ReleaseCurl(); }
  void ReleaseCurl() {
    if (easy) Curl().curl_easy_cleanup(easy);
    if (headers) Curl().curl_slist_free_all(headers);
    easy = nullptr;
    headers = nullptr;
  }
};

}  // namespace detail

namespace {

using detail::HttpTransfer;

CURLM* Multi(void* multi) { return static_cast<CURLM*>(multi); }

// --- Encoding -------------------------------------------------------------------------------

// Forms write a space as '+'; queries use "%20", which every server reads the same way.
std::string EncodeFields(const HttpFields& fields, bool form) {
  std::string out;
  for (const HttpField& f : fields) {
    if (!out.empty()) out += '&';
    out += form ? FormEncode(f.name) : PercentEncode(f.name);
    out += '=';
    out += form ? FormEncode(f.value) : PercentEncode(f.value);
  }
  return out;
}

std::string WithQuery(std::string_view url, const HttpFields& query) {
  if (query.empty()) return std::string(url);
  std::string_view fragment;
  if (auto hash = url.find('#'); hash != std::string_view::npos) {
    fragment = url.substr(hash);
    url = url.substr(0, hash);
  }
  std::string out(url);
  if (out.find('?') == std::string::npos) {
    out += '?';
  } else if (out.back() != '?' && out.back() != '&') {
    out += '&';
  }
  out += EncodeFields(query, false);
  out += fragment;
  return out;
}

// Queries may carry device codes and user info may carry passwords: logs get neither.
std::string LoggableUrl(std::string_view url) {
  url = url.substr(0, url.find_first_of("?#"));
  std::string out(url);
  auto schemeEnd = out.find("://");
  std::size_t hostStart = schemeEnd == std::string::npos ? 0 : schemeEnd + 3;
  auto hostEnd = out.find('/', hostStart);
  auto at = out.rfind('@', hostEnd == std::string::npos ? out.size() : hostEnd);
  if (at != std::string::npos && at >= hostStart) out.erase(hostStart, at + 1 - hostStart);
  return out;
}

// One part of an absolute address, lower case ("" when it has none or does not parse).
std::string UrlPart(std::string_view url, CURLUPart which, unsigned setFlags = 0,
                    unsigned getFlags = 0) {
  std::string out;
  CURLU* u = Curl().curl_url();
  char* part = nullptr;
  if (u && Curl().curl_url_set(u, CURLUPART_URL, std::string(url).c_str(), setFlags) == CURLUE_OK &&
      Curl().curl_url_get(u, which, &part, getFlags) == CURLUE_OK) {
    out = part;
  }
  Curl().curl_free(part);
  Curl().curl_url_cleanup(u);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// The scheme of an absolute address, lower case ("" when it has none).
std::string SchemeOf(std::string_view url) {
  return UrlPart(url, CURLUPART_SCHEME, CURLU_NON_SUPPORT_SCHEME);
}

// The host of an absolute address, lower case ("" when it has none).
std::string HostOf(std::string_view url) { return UrlPart(url, CURLUPART_HOST); }

// "host:port" of an address (the port filled in from the scheme), lower case.
std::string OriginOf(std::string_view url) {
  const std::string host = HostOf(url);
  const std::string port = UrlPart(url, CURLUPART_PORT, 0, CURLU_DEFAULT_PORT);
  return host.empty() || port.empty() ? std::string() : host + ":" + port;
}

// --- Headers --------------------------------------------------------------------------------

bool IsTokenChar(unsigned char c) {
  static constexpr std::string_view kExtra = "!#$%&'*+-.^_`|~";
  return std::isalnum(c) || kExtra.find(static_cast<char>(c)) != std::string_view::npos;
}

bool ValidHeaderName(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return IsTokenChar(static_cast<unsigned char>(c));
  });
}

// A line break in a value would let the text start headers (or a body) of its own.
bool ValidHeaderValue(std::string_view value) {
  return std::none_of(value.begin(), value.end(), [](char ch) {
    auto c = static_cast<unsigned char>(ch);
    return (c < 0x20 && c != '\t') || c == 0x7f;
  });
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

curl_slist* Append(curl_slist* list, const std::string& line) {
  curl_slist* grown = Curl().curl_slist_append(list, line.c_str());
  if (!grown) Curl().curl_slist_free_all(list);
  return grown;
}

void WarnDropped(const HttpTransfer& t, const std::string& name) {
  Log::Warning("HTTP: " + t.method + " " + t.logUrl + ": dropped header " +
               (ValidHeaderName(name) ? "\"" + name + "\"" : std::string("(bad name)")) +
               " with a forbidden character");
}

// Keeps the caller's headers that are safe to send and settles the body's type; unsafe ones
// (a line break would let a value start headers of its own) are dropped with a warning naming
// only the header. The content type given with the body is checked the same way.
void CheckHeaders(HttpTransfer& t, const HttpHeaders& headers, std::string_view contentType) {
  for (const HttpField& h : headers) {
    if (!ValidHeaderName(h.name) || !ValidHeaderValue(h.value)) {
      WarnDropped(t, h.name);
      continue;
    }
    if (SameName(h.name, "Content-Type")) {
      t.bodyType = h.value;  // the caller's type replaces ours
      continue;
    }
    t.callerHeaders.push_back(h);
  }
  if (t.bodyType.empty() && !contentType.empty()) {
    if (ValidHeaderValue(contentType)) {
      t.bodyType = contentType;
    } else {
      WarnDropped(t, "Content-Type");
    }
  }
}

// The header list of the current hop. Returns false when memory ran out.
bool BuildHeaders(HttpTransfer& t) {
  if (t.headers) Curl().curl_slist_free_all(t.headers);
  t.headers = nullptr;
  curl_slist* list = nullptr;
  for (const HttpField& h : t.callerHeaders) {
    // libcurl drops a header written "Name:", so an empty value is written "Name;".
    list = Append(list, h.value.empty() ? h.name + ";" : h.name + ": " + h.value);
    if (!list) return false;
  }
  if (!t.bodyType.empty()) {  // also on a GET: the publisher's servers expect it there
    list = Append(list, "Content-Type: " + t.bodyType);
    if (!list) return false;
  }
  if (t.method == "POST") {
    // No "Expect: 100-continue" round trip: small bodies go at once.
    list = Append(list, "Expect:");
    if (!list) return false;
  }
  t.headers = list;
  return true;
}

// --- Settings -------------------------------------------------------------------------------

constexpr double kLongestTimeoutSeconds = 24 * 3600.0;

void FixTimeout(double& seconds, double fallback, const char* what) {
  if (std::isfinite(seconds) && seconds > 0) {
    seconds = std::min(seconds, kLongestTimeoutSeconds);
    return;
  }
  Log::Warning(std::string("HTTP: settings: ") + what + " time-out must be a positive number of " +
               "seconds; using " + std::to_string(fallback));
  seconds = fallback;
}

HttpClient::Settings Sanitized(HttpClient::Settings s) {
  const HttpClient::Settings defaults;
  FixTimeout(s.connectTimeoutSeconds, defaults.connectTimeoutSeconds, "connect");
  FixTimeout(s.totalTimeoutSeconds, defaults.totalTimeoutSeconds, "total");
  if (s.maxRedirects < 0) {
    Log::Warning("HTTP: settings: negative redirect limit; using " +
                 std::to_string(defaults.maxRedirects));
    s.maxRedirects = defaults.maxRedirects;
  }
  if (s.maxBodyBytes == 0) s.maxBodyBytes = defaults.maxBodyBytes;
  return s;
}

long Milliseconds(double seconds) { return std::max(1L, std::lround(seconds * 1000.0)); }

// --- Transfer setup and outcome -------------------------------------------------------------

std::size_t Receive(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<HttpTransfer*>(user);
  std::size_t bytes = size * count;
  if (t.received.size() + bytes > t.maxBody) {
    t.tooLarge = true;
    return 0;  // makes libcurl stop with a write error
  }
  t.received.append(data, bytes);
  return bytes;
}

// Points the easy handle at the current hop: address, headers and method. Returns an error
// text, empty on success.
std::string Aim(HttpTransfer& t) {
  if (!BuildHeaders(t)) return "out of memory";
  CURL* e = t.easy;
  CURLcode rc = Curl().curl_easy_setopt(e, CURLOPT_URL, t.url.c_str());
  if (rc == CURLE_OK) rc = Curl().curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
  if (rc == CURLE_OK && t.method == "POST") {
    rc = Curl().curl_easy_setopt(e, CURLOPT_POST, 1L);
    if (rc == CURLE_OK)
      rc = Curl().curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                                   static_cast<curl_off_t>(t.requestBody.size()));
    if (rc == CURLE_OK) rc = Curl().curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.requestBody.c_str());
  } else if (rc == CURLE_OK) {
    rc = Curl().curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  }
  if (rc != CURLE_OK)
    return std::string("transfer set-up refused: ") + Curl().curl_easy_strerror(rc);
  return {};
}

// Sets up the easy handle of `t`. Returns an error text, empty on success. Any refused option
// fails the request instead of sending it with weaker guarantees. Redirects are followed here,
// not by libcurl, which would carry the caller's headers to any host and follow https to http.
std::string Prepare(HttpTransfer& t, const HttpClient::Settings& s, const std::string& url,
                    const HttpHeaders& headers, std::string_view contentType) {
  t.url = url;
  t.logUrl = LoggableUrl(url);
  if (!LoadCurl()) return kNoLibrary;
  t.maxBody = s.maxBodyBytes;
  t.redirectsLeft = s.maxRedirects;
  t.httpsOnly = SchemeOf(url) == "https";
  CheckHeaders(t, headers, contentType);
  t.easy = Curl().curl_easy_init();
  if (!t.easy) return "could not create a transfer";

  CURL* e = t.easy;
  CURLcode rc = CURLE_OK;
  auto set = [&](CURLoption option, auto value) {
    if (rc == CURLE_OK) rc = Curl().curl_easy_setopt(e, option, value);
  };
  set(CURLOPT_ERRORBUFFER, t.errorBuffer);
  set(CURLOPT_PROTOCOLS_STR, "http,https");
  set(CURLOPT_FOLLOWLOCATION, 0L);
  set(CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(s.connectTimeoutSeconds));
  set(CURLOPT_TIMEOUT_MS, Milliseconds(s.totalTimeoutSeconds));
  set(CURLOPT_SSL_VERIFYPEER, 1L);
  set(CURLOPT_SSL_VERIFYHOST, 2L);
  if (!s.caFile.empty()) set(CURLOPT_CAINFO, s.caFile.c_str());
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_ACCEPT_ENCODING, "");  // whatever compression libcurl can undo
  set(CURLOPT_WRITEFUNCTION, &Receive);
  set(CURLOPT_WRITEDATA, static_cast<void*>(&t));
  if (rc != CURLE_OK)
    return std::string("transfer set-up refused: ") + Curl().curl_easy_strerror(rc);
  return Aim(t);
}

bool IsRedirect(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// After a hop ended: when it was a redirect to follow, points the transfer at the new address
// and returns true (run it again). A redirect that may not be followed leaves `refused` set.
bool FollowRedirect(HttpTransfer& t, CURLcode rc) {
  long status = 0;
  char* location = nullptr;
  if (rc != CURLE_OK) return false;
  Curl().curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  if (!IsRedirect(status)) return false;
  Curl().curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &location);
  if (!location) return false;  // no usable Location: the 3xx reply is the outcome
  const std::string next = location;
  const std::string scheme = SchemeOf(next);
  // A redirect leads only where a server address may point: https, or plain http on this
  // machine (tests, local runs). Otherwise a server allowed by that rule could send the
  // request on (a form re-sent by a 307 with it) over plain http to any host.
  const std::string target = " (" + LoggableUrl(next) + ")";
  if (t.redirectsLeft <= 0) {
    t.refused = "too many redirects";
  } else if (scheme != "http" && scheme != "https") {
    t.refused = "refused a redirect to another protocol" + target;
  } else if (t.httpsOnly && scheme != "https") {
    t.refused = "refused a redirect from https to http" + target;
  } else if (const std::string host = HostOf(next);
             scheme == "http" && host != "127.0.0.1" && host != "localhost") {
    t.refused = "refused a redirect to plain http outside 127.0.0.1 and localhost" + target;
  }
  if (!t.refused.empty()) return false;
  --t.redirectsLeft;
  // Another host never sees what the caller meant for the first one (tokens, device codes).
  if (OriginOf(next) != OriginOf(t.url)) t.callerHeaders.clear();
  // As browsers do: 303 always, and 301/302 after a POST, continue as a GET without the body.
  if (status == 303 || (t.method == "POST" && (status == 301 || status == 302))) {
    t.method = "GET";
    t.requestBody.clear();
  }
  t.url = next;
  t.received.clear();
  t.tooLarge = false;
  if (std::string error = Aim(t); !error.empty()) {
    t.refused = std::move(error);
    return false;
  }
  return true;
}

void Fail(HttpTransfer& t, std::string error) {
  t.response = HttpResponse{};
  t.response.transportError = std::move(error);
  Log::Warning("HTTP: " + t.method + " " + t.logUrl + " failed: " + t.response.transportError);
}

// Fills the response from the finished easy handle and releases it.
void Finish(HttpTransfer& t, CURLcode rc) {
  if (!t.refused.empty()) {
    Fail(t, t.refused);
  } else if (rc != CURLE_OK) {
    if (t.tooLarge) {
      Fail(t, "reply larger than " + std::to_string(t.maxBody) + " bytes");
    } else {
      Fail(t, t.errorBuffer[0] ? std::string(t.errorBuffer) : Curl().curl_easy_strerror(rc));
    }
  } else {
    long status = 0;
    char* type = nullptr;
    Curl().curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    Curl().curl_easy_getinfo(t.easy, CURLINFO_CONTENT_TYPE, &type);
    if (status == 0) {
      Fail(t, "no HTTP status received");
    } else {
      t.response.status = status;
      t.response.body = std::move(t.received);
      t.response.contentType = type ? type : "";
    }
  }
  t.received.clear();
  t.ReleaseCurl();
}

std::shared_ptr<HttpTransfer> NewTransfer(std::string method, std::string body = {}) {
  auto t = std::make_shared<HttpTransfer>();
  t->method = std::move(method);
  t->requestBody = std::move(body);
  return t;
}

// Runs one transfer to its end on the calling thread.
HttpResponse Perform(const HttpClient::Settings& s, std::shared_ptr<HttpTransfer> t,
                     const std::string& url, const HttpHeaders& headers,
                     std::string_view contentType) {
  if (std::string error = Prepare(*t, s, url, headers, contentType); !error.empty()) {
    Fail(*t, std::move(error));
  } else {
    CURLcode rc;
    do {
      rc = Curl().curl_easy_perform(t->easy);
    } while (FollowRedirect(*t, rc));
    Finish(*t, rc);
  }
  return std::move(t->response);
}

constexpr std::string_view kFormType = "application/x-www-form-urlencoded";

}  // namespace

// --- HttpRequest ----------------------------------------------------------------------------

HttpRequest::HttpRequest(std::shared_ptr<detail::HttpTransfer> transfer)
    : transfer_(std::move(transfer)) {}
HttpRequest::~HttpRequest() { Abandon(); }
HttpRequest::HttpRequest(HttpRequest&& other) noexcept : transfer_(std::move(other.transfer_)) {}
HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
  if (this != &other) {
    Abandon();
    transfer_ = std::move(other.transfer_);
  }
  return *this;
}

bool HttpRequest::done() const { return transfer_ && transfer_->done; }

const HttpResponse& HttpRequest::response() const {
  static const HttpResponse kNone;
  return done() ? transfer_->response : kNone;
}

bool HttpRequest::OnDone(HttpCallback callback) {
  if (!transfer_ || transfer_->done) return false;
  transfer_->onDone = std::move(callback);
  return true;
}

void HttpRequest::Abandon() {
  if (!transfer_) return;
  // Also covers a request that finished in this Poll() but whose callback has not run yet.
  transfer_->onDone = nullptr;
  if (transfer_->client && !transfer_->done) transfer_->client->Cancel(*transfer_);
  transfer_.reset();
}

// --- HttpClient -----------------------------------------------------------------------------

HttpClient::HttpClient(Settings settings) : settings_(Sanitized(std::move(settings))) {}

HttpClient::~HttpClient() {
  auto close = [this](const std::shared_ptr<HttpTransfer>& t) {
    if (t->easy && multi_) Curl().curl_multi_remove_handle(Multi(multi_), t->easy);
    t->ReleaseCurl();
    t->response = HttpResponse{};
    t->response.transportError = "HTTP client closed";
    t->onDone = nullptr;
    t->client = nullptr;
    t->done = true;
  };
  std::for_each(active_.begin(), active_.end(), close);
  std::for_each(toReport_.begin(), toReport_.end(), close);
  if (multi_) Curl().curl_multi_cleanup(Multi(multi_));
}

void HttpClient::SetSettings(Settings settings) { settings_ = Sanitized(std::move(settings)); }

HttpResponse HttpClient::Get(std::string_view url, const HttpFields& query,
                             const HttpHeaders& headers) {
  return Perform(settings_, NewTransfer("GET"), WithQuery(url, query), headers, {});
}

HttpResponse HttpClient::PostForm(std::string_view url, const HttpFields& fields,
                                  const HttpHeaders& headers) {
  return Perform(settings_, NewTransfer("POST", EncodeFields(fields, true)), std::string(url),
                 headers, kFormType);
}

HttpResponse HttpClient::Post(std::string_view url, std::string body, std::string_view contentType,
                              const HttpHeaders& headers) {
  return Perform(settings_, NewTransfer("POST", std::move(body)), std::string(url), headers,
                 contentType);
}

HttpRequest HttpClient::PostFormAsync(std::string_view url, const HttpFields& fields,
                                      HttpCallback onDone, const HttpHeaders& headers) {
  auto t = NewTransfer("POST", EncodeFields(fields, true));
  t->onDone = std::move(onDone);
  std::string error = Prepare(*t, settings_, std::string(url), headers, kFormType);
  if (!error.empty()) t->response.transportError = std::move(error);
  return Start(std::move(t));
}

HttpRequest HttpClient::Download(std::string_view url, HttpCallback onDone,
                                 const HttpHeaders& headers) {
  auto t = NewTransfer("GET");
  t->onDone = std::move(onDone);
  std::string error = Prepare(*t, settings_, std::string(url), headers, {});
  if (!error.empty()) t->response.transportError = std::move(error);
  return Start(std::move(t));
}

HttpRequest HttpClient::Start(std::shared_ptr<HttpTransfer> t) {
  t->client = this;
  if (t->response.transportError.empty()) {
    // A transfer set up means the library loaded: the pool is made with the first one.
    if (!multi_ && !(multi_ = Curl().curl_multi_init()))
      Log::Error("HTTP: could not create the request pool; requests will fail");
    CURLMcode rc =
        multi_ ? Curl().curl_multi_add_handle(Multi(multi_), t->easy) : CURLM_INTERNAL_ERROR;
    if (rc == CURLM_OK) {
      active_.push_back(t);
      return HttpRequest(std::move(t));
    }
    t->response.transportError = std::string("could not start: ") + Curl().curl_multi_strerror(rc);
  }
  // Reported from the next Poll(), like every other outcome.
  Fail(*t, std::move(t->response.transportError));
  t->ReleaseCurl();
  toReport_.push_back(t);
  return HttpRequest(std::move(t));
}

void HttpClient::Cancel(HttpTransfer& t) {
  auto same = [&t](const std::shared_ptr<HttpTransfer>& p) { return p.get() == &t; };
  if (auto it = std::find_if(active_.begin(), active_.end(), same); it != active_.end()) {
    Curl().curl_multi_remove_handle(Multi(multi_), t.easy);
    active_.erase(it);
  }
  std::erase_if(toReport_, same);
  t.ReleaseCurl();
  t.client = nullptr;
}

void HttpClient::Collect(std::vector<std::shared_ptr<HttpTransfer>>& out) {
  if (active_.empty()) return;
  int running = 0;
  if (CURLMcode rc = Curl().curl_multi_perform(Multi(multi_), &running); rc != CURLM_OK) {
    Log::Error(std::string("HTTP: request pool failed: ") + Curl().curl_multi_strerror(rc));
  }
  int left = 0;
  while (CURLMsg* msg = Curl().curl_multi_info_read(Multi(multi_), &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    CURL* easy = msg->easy_handle;
    CURLcode result = msg->data.result;
    auto it = std::find_if(active_.begin(), active_.end(),
                           [easy](const auto& t) { return t->easy == easy; });
    if (it == active_.end()) continue;
    Curl().curl_multi_remove_handle(Multi(multi_), easy);
    if (FollowRedirect(**it, result)) {
      if (Curl().curl_multi_add_handle(Multi(multi_), easy) == CURLM_OK) continue;
      (*it)->refused = "could not follow a redirect";
    }
    std::shared_ptr<HttpTransfer> t = std::move(*it);
    active_.erase(it);
    Finish(*t, result);
    out.push_back(std::move(t));
  }
}

int HttpClient::Settle(double maxSeconds) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(
                         std::chrono::duration<double>(std::clamp(maxSeconds, 0.0, 60.0)));
  while (multi_) {
    Collect(toReport_);
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    if (active_.empty() || left.count() <= 0) break;
    Curl().curl_multi_poll(Multi(multi_), nullptr, 0, int(std::min<long long>(left.count(), 50)),
                           nullptr);
  }
  return inFlight();
}

int HttpClient::Poll() {
  std::vector<std::shared_ptr<HttpTransfer>> finished = std::move(toReport_);
  toReport_.clear();
  Collect(finished);
  for (auto& t : finished) {
    t->client = nullptr;
    t->done = true;
  }
  const int stillRunning = inFlight();
  // Callbacks may start, abandon or destroy requests, even this client: from here on only
  // the local list is touched.
  for (auto& t : finished) {
    HttpCallback callback = std::move(t->onDone);
    t->onDone = nullptr;
    if (!callback) continue;
    try {
      callback(t->response);
    } catch (const std::exception& e) {
      Log::Error("HTTP: " + t->method + " " + t->logUrl +
                 ": completion callback threw: " + e.what());
    } catch (...) {
      Log::Error("HTTP: " + t->method + " " + t->logUrl + ": completion callback threw");
    }
  }
  return stillRunning;
}

void HttpClient::WaitForActivity(double maxSeconds) {
  if (!toReport_.empty()) return;
  int ms = static_cast<int>(std::clamp(maxSeconds, 0.0, 60.0) * 1000.0);
  if (multi_) {
    Curl().curl_multi_poll(Multi(multi_), nullptr, 0, ms, nullptr);
  } else {
    // No request was ever started, so none can become active: the wait is the whole time.
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
}

}  // namespace platform
