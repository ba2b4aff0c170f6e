// HTTP on libcurl: blocking requests for the few places that may stall a frame, and
// asynchronous requests that progress only when their client's `Poll()` runs.
//
// Every request has finite connect and total time-outs, follows at most a few redirects (each
// to https, or to plain http on 127.0.0.1 or localhost only, and from https to https only),
// speaks only http and https, and verifies TLS peers and host names. Failures never throw: they
// come back as an `HttpResponse` whose `ok()` is false, with a readable `error()`.
//
// libcurl is opened by the first request, not when the game starts (platform/base/
// shared_library.h); a client that sends nothing never loads it. On a machine without it, one
// warning says so and every request fails with "no HTTP library on this machine", as offline.
//
// Game code uses its world's client, `Http()` (platform/core/http_service.h), which is polled in
// the frame's input step:
//
//   platform::HttpResponse r = Http().Get(base + "/port/api/appList", {{"type", "2"}},
//                                         {{"Content-Type", "text/html;charset=UTF-8"}});
//   if (r.ok()) Parse(r.body);
//
//   platform::HttpRequest report = Http().PostFormAsync(base + "/v1/api/Click",
//       {{"country", "en-US"}, {"app_code", code}});
//   ... in a routine: co_await WaitUntilDone(report); Log(report.response().body);
//
// A client is single-threaded: use it from the thread that calls Poll().
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// One name/value pair of a form body, a query or the header list. Lists keep their order:
// servers may read fields positionally, and the order is what goes on the wire.
struct HttpField {
  std::string name;
  std::string value;
};
using HttpFields = std::vector<HttpField>;
using HttpHeaders = std::vector<HttpField>;

// What came back. A transport failure (no connection, time-out, truncated or oversized body,
// refused TLS, too many redirects) leaves status 0, an empty body and a non-empty
// `transportError`. An HTTP error status is not a transport failure: status and body are both
// kept.
struct HttpResponse {
  long status = 0;             // HTTP status code, 0 when the exchange did not complete
  std::string body;            // bytes as received; UTF-8 text for text replies
  std::string contentType;     // as the server sent it, e.g. "image/png"; may be empty
  std::string transportError;  // why the exchange did not complete; empty when completed()

  // Completed with a 2xx status.
  bool ok() const { return status >= 200 && status < 300; }
  // Why not ok(): the transport failure, or the status that came back ("" when ok()).
  std::string error() const {
    if (ok()) return {};
    if (completed()) return "status " + std::to_string(status);
    return transportError.empty() ? "no reply" : transportError;
  }
  // The exchange completed: a status line and the whole body arrived (any status).
  bool completed() const { return status != 0; }
};

using HttpCallback = std::function<void(const HttpResponse&)>;

class HttpClient;
namespace detail {
struct HttpTransfer;
}

// Handle of one asynchronous request. Move-only; destroying the handle (or calling Abandon())
// cancels a request still in flight: its connection is dropped and its callback never runs.
// A finished request keeps its response for as long as the handle lives.
class HttpRequest {
 public:
  HttpRequest() = default;  // refers to no request: valid() and done() are false
  ~HttpRequest();
  HttpRequest(HttpRequest&&) noexcept;
  HttpRequest& operator=(HttpRequest&&) noexcept;
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  bool valid() const { return transfer_ != nullptr; }
  // Finished, successfully or not. Becomes true inside HttpClient::Poll(), or when the client
  // is destroyed first (then as a failure, without callback).
  bool done() const;
  // The outcome; an empty response (status 0) until done().
  const HttpResponse& response() const;

  // Sets the callback run once, inside Poll(), when the request finishes. Returns false and
  // stores nothing when the request is already done or the handle is empty; an awaiter can
  // then go on without suspending.
  bool OnDone(HttpCallback callback);

  // Cancels the request if it is still in flight and empties the handle. Safe to call at any
  // time, also from inside any completion callback.
  void Abandon();

 private:
  friend class HttpClient;
  explicit HttpRequest(std::shared_ptr<detail::HttpTransfer> transfer);
  std::shared_ptr<detail::HttpTransfer> transfer_;
};

struct HttpSettings {
  // Both time-outs are always finite: values that are not positive numbers are replaced by
  // these defaults (with a warning), since an endless wait would freeze the game.
  double connectTimeoutSeconds = 5.0;
  double totalTimeoutSeconds = 10.0;
  int maxRedirects = 5;  // 0 refuses every redirect
  // PEM certificates to trust in place of libcurl's default bundle (a default certificate
  // folder, where the build has one, stays trusted too). Empty: the system's certificates.
  std::string caFile;
  std::size_t maxBodyBytes = 16u << 20;  // larger replies fail instead of filling memory
};

class HttpClient {
 public:
  using Settings = HttpSettings;

  explicit HttpClient(Settings settings = {});
  ~HttpClient();  // requests still in flight end as failures, without callbacks
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // New settings apply to requests started afterwards.
  void SetSettings(Settings settings);
  const Settings& settings() const { return settings_; }

  // Blocking requests: return when the exchange ends or a time-out fires.
  // `query` fields are percent-encoded and appended to the url ("?" or "&").
  HttpResponse Get(std::string_view url, const HttpFields& query = {},
                   const HttpHeaders& headers = {});
  // Form POST: fields encoded as application/x-www-form-urlencoded in the given order.
  HttpResponse PostForm(std::string_view url, const HttpFields& fields,
                        const HttpHeaders& headers = {});
  // POST of a ready body with its content type (empty body allowed).
  HttpResponse Post(std::string_view url, std::string body, std::string_view contentType,
                    const HttpHeaders& headers = {});

  // Asynchronous requests: start now, progress in Poll(). Callbacks run inside Poll() only,
  // never during the call that starts the request (even when it fails at once).
  HttpRequest PostFormAsync(std::string_view url, const HttpFields& fields,
                            HttpCallback onDone = {}, const HttpHeaders& headers = {});
  // GET whose body is kept as bytes, e.g. a picture: see response().body and contentType.
  HttpRequest Download(std::string_view url, HttpCallback onDone = {},
                       const HttpHeaders& headers = {});

  // Advances every asynchronous request without blocking and runs the callbacks of those that
  // finished. Called once per frame. Returns how many requests are still in flight.
  int Poll();
  // Blocks until some request has socket activity or `max_seconds` pass. For tools and tests
  // only: the frame loop never waits here.
  void WaitForActivity(double max_seconds);
  // Runs the requests in flight until all have finished or `max_seconds` pass, without running
  // callbacks: the next Poll() reports them. For a headless run that must play the same on a
  // slow machine as on a fast one; a windowed frame loop never waits here. Returns how many
  // requests are still in flight.
  int Settle(double max_seconds);
  int inFlight() const { return static_cast<int>(active_.size()); }

 private:
  friend class HttpRequest;
  HttpRequest Start(std::shared_ptr<detail::HttpTransfer> transfer);
  void Cancel(detail::HttpTransfer& transfer);
  // Moves the requests libcurl has finished (after any redirect) from active_ to `out`.
  void Collect(std::vector<std::shared_ptr<detail::HttpTransfer>>& out);

  Settings settings_;
  void* multi_ = nullptr;  // CURLM*, kept out of this header; made by the first request
  std::vector<std::shared_ptr<detail::HttpTransfer>> active_;
  // Finished (failed at start, or run to the end by Settle()) but not yet reported by Poll().
  std::vector<std::shared_ptr<detail::HttpTransfer>> toReport_;
};

}  // namespace platform
