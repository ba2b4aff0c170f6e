/*
 * Sends named calls to the host and records them with the replies in the current world's
 * HostTraffic. Store links take a stricter way: SendStoreLink asks IsAllowedStoreLink first and
 * reaches Send only when the link passes.
 */
#include "host/adverts/ad_host.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/base/log.h"
#include "platform/core/clock.h"
#include "platform/core/world.h"
#include "platform/device/host.h"

namespace game {

namespace {
// The cast matters where char is signed: a UTF-8 byte such as 0xE6 would otherwise be negative,
// pass the "< 0x20" test and count as a control character.
bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

// The link as a log line may show it: control characters become '?'.
std::string Shown(std::string_view url) {
  std::string out(url);
  for (char& c : out)
    if (IsControl(c)) c = '?';
  return out;
}
}  // namespace

namespace ADManager {

bool IsCall(std::string_view name) {
  return std::any_of(kCalls.begin(), kCalls.end(), [&](auto c) { return c.name == name; }) ||
         std::any_of(kTextCalls.begin(), kTextCalls.end(), [&](auto c) { return c.name == name; });
}

bool IsReply(std::string_view name) {
  return std::find(kReplies.begin(), kReplies.end(), name) != kReplies.end();
}

void Send(HostCallName call) {
  HostTraffic::Get().NoteCall(call.name, {});
  platform::Host::Call(call.name);
}

void Send(HostTextCallName call, std::string_view text) {
  HostTraffic::Get().NoteCall(call.name, text);
  platform::Host::Call(call.name, text);
}

bool SendStoreLink(HostTextCallName call, std::string_view url) {
  // Tested before Send, so a refused link leaves a warning in the log but no entry in HostTraffic.
  if (!IsAllowedStoreLink(url)) {
    platform::Log::Warning("ADManager: " + std::string(call.name) +
                           " refused a link that is not market: or https: '" + Shown(url) + "'");
    return false;
  }
  Send(call, url);
  return true;
}

}  // namespace ADManager

bool IsAllowedStoreLink(std::string_view url) {
  const auto hasScheme = [url](std::string_view scheme) {
    if (url.size() < scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
  };
  return std::none_of(url.begin(), url.end(), IsControl) &&
         (hasScheme("market:") || hasScheme("https:"));
}

HostTraffic& HostTraffic::Get() { return platform::World::Current().Service<HostTraffic>(); }

void HostTraffic::NoteCall(std::string_view name, std::string_view text) {
  Note(false, name, text);
}

void HostTraffic::NoteReply(std::string_view name, std::string_view text) {
  Note(true, name, text);
}

void HostTraffic::Note(bool reply, std::string_view name, std::string_view text) {
  // With 64 entries held, the next note drops the oldest first: 64 stay in the queue while total_
  // becomes 65.
  if (entries_.size() == kCapacity) entries_.pop_front();
  const platform::Clock& clock = platform::World::Current().clock();
  entries_.push_back({reply, std::string(name), std::string(text), static_cast<float>(clock.time()),
                      static_cast<long long>(clock.frameCount())});
  ++total_;
}

}  // namespace game
