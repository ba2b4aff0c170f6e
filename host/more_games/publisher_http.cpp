/*
 * Checks the publisher servers' base addresses and sends requests. A base is judged by its scheme
 * and host, and a refused one is replaced by an empty string. The request methods return the
 * reply's body as text and empty text on failure, except that HttpPost can hand back a marked
 * error body. They do not check the address they are given, so that has to happen before the call.
 */
#include "host/more_games/publisher_http.h"

#include <algorithm>
#include <cctype>

#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/core/http_service.h"
#include "platform/core/world.h"

namespace game {

using platform::HttpResponse;
namespace Log = platform::Log;

namespace {

constexpr std::string_view kFormType = "application/x-www-form-urlencoded";

std::string Lower(std::string_view text) {
  std::string out(text);
  // The parameter is unsigned because std::tolower is undefined for the negative values a plain
  // char can give for non-ASCII bytes.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Replies are read as UTF-8: what does not decode becomes U+FFFD.
std::string AsText(const std::string& body) {
  return platform::IsValidUtf8(body) ? body : platform::EncodeUtf8(platform::DecodeUtf8(body));
}

// "host" or "host:port" with a non-empty host and a port of digits.
bool SplitAuthority(std::string_view authority, std::string_view& host) {
  // Nothing but host and port may be present, so even a trailing slash is refused.
  // "localhost:8080" passes and gives the host "localhost".
  if (authority.find_first_of("/?#@ \t\r\n\\") != std::string_view::npos) return false;
  host = authority;
  if (const auto colon = authority.rfind(':'); colon != std::string_view::npos) {
    const std::string_view port = authority.substr(colon + 1);
    if (port.empty() || port.size() > 5 ||
        !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return false;
    host = authority.substr(0, colon);
  }
  return !host.empty();
}

}  // namespace

// ------------------------------------------------------------------------------ addresses

PublisherServers& PublisherServers::Current() {
  return platform::World::Current().Service<PublisherServers>();
}

// The text is lower-cased first, so scheme and host match in any case. With https any host that
// SplitAuthority accepts will do; plain http is limited to the two loopback names, with or without
// a port.
bool PublisherServers::IsAllowedBase(std::string_view base) {
  const std::string lower = Lower(base);
  std::string_view host;
  if (lower.starts_with("https://")) return SplitAuthority(std::string_view(lower).substr(8), host);
  if (lower.starts_with("http://") && SplitAuthority(std::string_view(lower).substr(7), host))
    return host == "127.0.0.1" || host == "localhost";
  return false;
}

// Returns a reference to `base` itself or to the static empty string, so the result is valid only
// as long as `base` is. `refusedLogged` holds the last refused value, which keeps repeated calls
// from repeating the warning.
const std::string& PublisherServers::Checked(const std::string& base, std::string& refusedLogged) {
  static const std::string none;
  if (IsAllowedBase(base)) return base;
  if (refusedLogged != base) {
    refusedLogged = base;
    // Tells the two bases apart by address, not by content, so the caller has to pass the member
    // itself.
    const std::string which = &base == &crossPromotionBase ? "cross-promotion" : "statistics";
    if (base.empty())
      Log::Warning("Publisher servers: no " + which + " base address set; its requests fail");
    else
      Log::Warning("Publisher servers: refused the " + which + " base address '" + base +
                   "' (https, or http to 127.0.0.1 or localhost only); its requests fail");
  }
  return none;
}

// ------------------------------------------------------------------------------ requests

std::string HttpPostAndGet::HttpGet(std::string_view url, std::string_view data) {
  std::string address(url);
  // The query is joined with "?", so `url` must not already carry one.
  if (!data.empty()) address += "?" + std::string(data);
  const HttpResponse r =
      platform::Http().Get(address, {}, {{"Content-Type", "text/html;charset=UTF-8"}});
  return r.ok() ? AsText(r.body) : std::string();
}

std::string HttpPostAndGet::HttpPost(std::string_view url, std::string_view data,
                                     std::string_view headermessage) {
  platform::HttpHeaders headers;
  AddMessage(headermessage, headers);
  const HttpResponse r = platform::Http().Post(url, std::string(data), kFormType, headers);
  if (r.ok()) return AsText(r.body);
  // An error reply that has a body is returned with "H" in front, so "busy" becomes "Hbusy".
  if (r.completed() && !r.body.empty()) return "H" + AsText(r.body);
  Log::Warning("HttpPost " + std::string(url) + ": " + r.error());
  return {};
}

// Splits at "&", then at the first "=" of each piece. A value ends at a second "=", and a piece
// without any is skipped: "a=1&b=2=3&c" gives a with 1 and b with 2.
void HttpPostAndGet::AddMessage(std::string_view headermessage, platform::HttpHeaders& headers) {
  while (!headermessage.empty()) {
    const auto amp = headermessage.find('&');
    const std::string_view piece = headermessage.substr(0, amp);
    headermessage =
        amp == std::string_view::npos ? std::string_view() : headermessage.substr(amp + 1);
    const auto eq = piece.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string_view rest = piece.substr(eq + 1);
    headers.push_back(
        {std::string(piece.substr(0, eq)), std::string(rest.substr(0, rest.find('=')))});
  }
}

// The body sent is `headermessage`; `data` is not used. Unlike in HttpPost, the body of an error
// reply is not returned.
std::string HttpPostAndGet::HttpFormPost(std::string_view url,
                                         [[maybe_unused]] std::string_view data,
                                         std::string_view headermessage, std::string_view token) {
  platform::HttpHeaders headers;
  if (!token.empty()) headers.push_back({"token", std::string(token)});
  const HttpResponse r = platform::Http().Post(url, std::string(headermessage), kFormType, headers);
  if (r.ok()) return AsText(r.body);
  Log::Warning("HttpFormPost " + std::string(url) + ": " + r.error());
  return {};
}

}  // namespace game
