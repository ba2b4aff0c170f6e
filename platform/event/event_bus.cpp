#include "platform/event/event_bus.h"

#include <algorithm>

#include "platform/base/guard.h"
#include "platform/core/world.h"

namespace platform {

EventBus& EventBus::Get() { return World::Current().Service<EventBus>(); }

ListenerToken EventBus::Add(std::type_index type, const Object* owner,
                            std::function<void(const void*)> fn) {
  Channel& ch = channels_[type];
  // Drop the dead, so a channel that outlives many owners stays short.
  std::erase_if(ch, [](const auto& e) { return !e->Live(); });
  auto e = std::make_shared<Entry>();
  e->id = detail::NextListenerId();
  e->owner = const_cast<Object*>(owner);
  e->bound = owner != nullptr;
  e->fn = std::move(fn);
  ch.push_back(e);
  return ListenerToken{e->id};
}

void EventBus::RemoveOwner(std::type_index type, const Object* owner) {
  auto it = channels_.find(type);
  if (it == channels_.end()) return;
  const Ref<Object> ref(const_cast<Object*>(owner));
  std::erase_if(it->second, [&](const auto& e) {
    if (!e->bound || !(e->owner == ref)) return false;
    e->removed = true;  // a raise under way holds the entry: it must see the removal
    return true;
  });
}

void EventBus::RemoveToken(ListenerToken token) {
  if (!token) return;
  for (auto& [type, ch] : channels_)
    std::erase_if(ch, [&](const auto& e) {
      if (e->id != token.id) return false;
      e->removed = true;
      return true;
    });
}

void EventBus::Dispatch(std::type_index type, const void* record) {
  auto it = channels_.find(type);
  if (it == channels_.end() || it->second.empty()) return;
  const Channel snapshot = it->second;  // handlers may (un)subscribe; `it` may not survive
  for (const auto& e : snapshot) {
    if (!e->Live()) continue;
    Guarded("event bus handler", e->owner.raw(), [&] { e->fn(record); });
  }
}

int EventBus::Count(std::type_index type) {
  auto it = channels_.find(type);
  if (it == channels_.end()) return 0;
  return static_cast<int>(
      std::count_if(it->second.begin(), it->second.end(), [](const auto& e) { return e->Live(); }));
}

}  // namespace platform
