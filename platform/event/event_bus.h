// The typed event bus: publish a record, and every handler subscribed to that record type gets
// it, at once, in subscription order.
//
//   struct BannerEvent { std::string what; };
//   void OnEnable() override {
//     EventBus::Subscribe<BannerEvent>(this, [this](const BannerEvent& e) { ... });
//   }
//   void OnDisable() override { EventBus::Unsubscribe<BannerEvent>(this); }
//   EventBus::Publish(BannerEvent{"ShowBanner"});
//
// - Keyed by the record's C++ type: two types with equal fields are separate channels.
// - `Publish` is synchronous: all handlers run before it returns; a handler may publish too.
//   The record is copied once per publish and every handler sees that copy, so code that fills
//   a shared record in place and publishes again does not change what the running raise sees.
// - Handlers live in one listener list per record type (listener_list.h): handlers subscribed
//   during a raise start with the next raise; removals apply at once (a handler unsubscribed
//   during a raise, or whose owner is destroyed, is skipped if its turn has not come), so a
//   handler that unsubscribes in OnDisable never runs disabled.
// - Each handler runs inside the engine guard. A handler with an owner never runs once the owner
//   is destroyed (bound.h); pass no owner (nullptr) for a run-wide handler.
// The bus belongs to the current world (a fresh world starts with no handlers).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "platform/core/object.h"
#include "platform/event/listener_list.h"

namespace platform {

class EventBus {
 public:
  template <class T>
  using Handler = std::function<void(const T&)>;

  template <class T>
  static ListenerToken Subscribe(const Object* owner, Handler<T> handler) {
    if (!handler) return {};
    return Get().Add(typeid(T), owner, [h = std::move(handler)](const void* record) {
      h(*static_cast<const T*>(record));
    });
  }
  // A member function of the owner: Subscribe<Record>(this, &Panel::OnRecord).
  template <class T, class O, class C, class R>
  requires std::is_base_of_v<C, O> && std::is_base_of_v<Object, O>
  static ListenerToken Subscribe(O* owner, R (C::*method)(const T&)) {
    return Subscribe<T>(owner, Handler<T>([owner, method](const T& r) { (owner->*method)(r); }));
  }
  // Every handler of `owner` for records of type T.
  template <class T>
  static void Unsubscribe(const Object* owner) {
    Get().RemoveOwner(typeid(T), owner);
  }
  static void Unsubscribe(ListenerToken token) { Get().RemoveToken(token); }

  template <class T>
  static void Publish(const T& record) {
    const T copy = record;
    Get().Dispatch(typeid(T), &copy);
  }
  // Live handlers for records of type T.
  template <class T>
  static int HandlerCount() {
    return Get().Count(typeid(T));
  }

  // The bus of the current world; its state lives as a world service.
  static EventBus& Get();

 private:
  using Channel = ListenerList<const void*>;

  ListenerToken Add(std::type_index type, const Object* owner, std::function<void(const void*)> fn);
  void RemoveOwner(std::type_index type, const Object* owner);
  void RemoveToken(ListenerToken token);
  void Dispatch(std::type_index type, const void* record);
  int Count(std::type_index type);

  std::unordered_map<std::type_index, Channel> channels_;
};

}  // namespace platform
