/*
 * Matches names against the fixed call and reply tables, and passes calls to platform::Host after
 * noting them in the current world's HostTraffic, where Note keeps a bounded queue stamped with
 * game time and frame.
 */
#include "host/ad_host.h"

#include <algorithm>

#include "platform/core/clock.h"
#include "platform/core/world.h"
#include "platform/device/host.h"

namespace game {

namespace ADManager {

bool IsCall(std::string_view name) {
  return std::any_of(kCalls.begin(), kCalls.end(), [&](auto c) { return c.name == name; }) ||
         std::any_of(kTextCalls.begin(), kTextCalls.end(), [&](auto c) { return c.name == name; });
}

bool IsReply(std::string_view name) {
  return std::find(kReplies.begin(), kReplies.end(), name) != kReplies.end();
}

// The note comes before the call, so a reply that arrives while the host call is still running is
// listed after its request.
void Send(HostCallName call) {
  HostTraffic::Get().NoteCall(call.name, {});
  platform::Host::Call(call.name);
}

void Send(HostTextCallName call, std::string_view text) {
  HostTraffic::Get().NoteCall(call.name, text);
  platform::Host::Call(call.name, text);
}

}  // namespace ADManager

HostTraffic& HostTraffic::Get() { return platform::World::Current().Service<HostTraffic>(); }

void HostTraffic::NoteCall(std::string_view name, std::string_view text) {
  Note(false, name, text);
}

void HostTraffic::NoteReply(std::string_view name, std::string_view text) {
  Note(true, name, text);
}

void HostTraffic::Note(bool reply, std::string_view name, std::string_view text) {
  // Makes room before the push, so the queue does not grow past kCapacity; total_ goes on counting
  // the entries dropped here.
  if (entries_.size() == kCapacity) entries_.pop_front();
  const platform::Clock& clock = platform::World::Current().clock();
  entries_.push_back({reply, std::string(name), std::string(text), static_cast<float>(clock.time()),
                      static_cast<long long>(clock.frameCount())});
  ++total_;
}

}  // namespace game
