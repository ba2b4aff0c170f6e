#include "platform/event/event_bus.h"

#include "platform/core/world.h"

namespace platform {

EventBus& EventBus::Get() { return World::Current().Service<EventBus>(); }

ListenerToken EventBus::Add(std::type_index type, const Object* owner,
                            std::function<void(const void*)> fn) {
  return channels_.try_emplace(type, "event bus handler").first->second.Add(std::move(fn), owner);
}

void EventBus::RemoveOwner(std::type_index type, const Object* owner) {
  auto it = channels_.find(type);
  if (it != channels_.end()) it->second.RemoveOwner(owner);
}

void EventBus::RemoveToken(ListenerToken token) {
  for (auto& [type, ch] : channels_)
    if (ch.Remove(token)) return;
}

// Channels are never erased and map nodes stay put, so a handler that subscribes to a new
// record type cannot move the channel being raised.
void EventBus::Dispatch(std::type_index type, const void* record) {
  auto it = channels_.find(type);
  if (it != channels_.end()) it->second.Raise(record);
}

int EventBus::Count(std::type_index type) {
  auto it = channels_.find(type);
  return it == channels_.end() ? 0 : it->second.size();
}

}  // namespace platform
