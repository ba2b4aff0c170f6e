// The publisher's two servers: their base addresses, and the blocking requests that go to the
// cross-promotion server.
//
//   PublisherServers& servers = PublisherServers::Current();
//   servers.crossPromotionBase = "https://promo.example";        // the runner's --publisher-base
//   if (const std::string base = servers.CrossPromotion(); !base.empty())
//     Read(HttpPostAndGet::HttpGet(base + "/port/api/appList?type=2", ""));
//
// A base is the scheme and host (and port) with nothing after them, not even "/". Only `https://`
// bases are used, and `http://` ones to 127.0.0.1 or localhost (tests and local runs); any other,
// or none, is refused with one log line and requests to that server fail at once, without a
// connection.
//
// The blocking requests stall the frame until the server answers or the platform's finite
// time-outs (5 s to connect, 10 s in all) end them; they go through the world's `Http()`.
#pragma once

#include <string>
#include <string_view>

#include "platform/io/http.h"

namespace game {

// Base addresses of the current world, settings of the build (none by default).
class PublisherServers {
 public:
  std::string crossPromotionBase;  // game lists, domestic privacy text, the start report
  std::string statisticsBase;      // overseas lists, house adverts, privacy texts, reports

  // The current world's addresses (a fresh world has none).
  static PublisherServers& Current();

  // The base when it may be used, else "" (the refusal is logged once per refused value).
  const std::string& CrossPromotion() { return Checked(crossPromotionBase, crossRefused_); }
  const std::string& Statistics() { return Checked(statisticsBase, statisticsRefused_); }

  // An `https://` address with a host, or an `http://` one to 127.0.0.1 or localhost (with or
  // without a port); nothing may follow the host and port (the paths are appended to it).
  static bool IsAllowedBase(std::string_view base);

 private:
  const std::string& Checked(const std::string& base, std::string& refusedLogged);

  std::string crossRefused_ = "\x01", statisticsRefused_ = "\x01";  // nothing logged yet
};

// Blocking requests with the reply as UTF-8 text (ill-formed bytes become U+FFFD).
class HttpPostAndGet {
 public:
  // GET of url, or of url + "?" + data when data is not empty (data goes as given), with the
  // header "Content-Type: text/html;charset=UTF-8". A 2xx reply's body; "" for any failure
  // (only the platform's own transport warning is logged).
  static std::string HttpGet(std::string_view url, std::string_view data);

  // Form POST of data as given, with the headers written in headermessage (AddMessage). A 2xx
  // reply's body; "H" + body for an error status with a body; "" and a log line for anything
  // else.
  static std::string HttpPost(std::string_view url, std::string_view data,
                              std::string_view headermessage);

  // Headers of a text "a=1&b=2": pieces split at "&", each at "=": the name before the first
  // "=", the value up to a second one ("a=1=2" gives a: 1). A piece without "=" is ignored.
  static void AddMessage(std::string_view headermessage, platform::HttpHeaders& headers);

  // Form POST whose body is headermessage (data is not sent), with "token: " + token when the
  // token is not empty. A 2xx reply's body; "" and a log line for any failure.
  static std::string HttpFormPost(std::string_view url, std::string_view data,
                                  std::string_view headermessage, std::string_view token);
};

}  // namespace game
