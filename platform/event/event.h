// Event fields: a list of listeners a component raises, as a button raises `onClick`.
//
//   class Door : public Behaviour {
//     COMPONENT(Door, Behaviour)
//    public:
//     Event<> onOpen;                 // no arguments
//     Event<std::string> onSay;       // one argument
//   };
//   door->onOpen.AddListener(this, &Bell::Ring);         // owner-bound member; removable by itself
//   auto token = door->onSay.AddListener([](std::string s) { ... });   // removable by the token
//   door->onOpen.Invoke();
//
// Two tiers of listeners:
// - scene-set listeners, wired by content builders: a target object plus a method name (called by
//   name, see component.h), a method name with a fixed value, or a callable that receives the
//   target. They survive `RemoveAllListeners` and are what a clone keeps.
// - code-added listeners (`AddListener`), removable by identity: a bound member function equals
//   itself; any callable by the token `AddListener` returned. Adding the same one twice runs it
//   twice; removing by identity removes every matching entry.
// A raise calls the scene-set listeners, then the code-added ones, each in the order added, over
// the lists as they were when the raise began: listeners added or removed during a raise take
// effect from the next raise. (The event bus differs: it applies removals at once, see
// event_bus.h.) A listener whose owner or target is destroyed is skipped. Each listener runs
// inside the engine guard, so one that throws is logged and the rest still run. A listener may
// remove itself or all listeners, destroy the sender, add listeners, or raise the event again.
//
// Copy and share:
// - Assigning an event field shares it: after `a.finEvent = b.finEvent` both name one list, so a
//   listener added through either runs when either is raised (`Share` says the same in words).
// - Copy construction makes an independent event holding copies of the scene-set listeners only.
//   This is what cloning a component does: the copy's scene-set targets are turned to the copies
//   inside the cloned tree (handles are remapped by `Instantiate`), and code-added listeners,
//   which belong to the code that added them, stay with the original.
// Pass event fields by reference: a by-value parameter is such an independent copy.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/base/guard.h"
#include "platform/core/object.h"
#include "platform/core/value.h"

namespace platform {

// Names a code-added listener or bus handler for removal. None by default.
struct ListenerToken {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const ListenerToken&) const = default;
};

namespace detail {

std::uint64_t NextListenerId();

// Calls `method` by name on a scene-set listener's target: a component's method (component.h),
// or for a game object "SetActive" with a bool, else a message to all its components. A target
// without that method is logged as an error naming the event's wiring.
void CallByName(Object& target, const std::string& method, const Value& value);

// The identity of a bound member function: the object and the member pointer's bits and type.
struct MemberKey {
  const Object* object = nullptr;
  std::type_index type = typeid(void);
  std::array<unsigned char, 32> bits{};

  bool operator==(const MemberKey&) const = default;

  template <class M>
  static MemberKey Of(const Object* object, M method) {
    static_assert(sizeof(M) <= sizeof(bits), "member pointer larger than expected");
    MemberKey k;
    k.object = object;
    k.type = typeid(M);
    std::memcpy(k.bits.data(), &method, sizeof(M));
    return k;
  }
};

// True if a listener argument list can be handed to a method called by name (none or one
// value a message can carry).
template <class... Args>
constexpr bool kNameCallable = sizeof...(Args) == 0 ||
                               (sizeof...(Args) == 1 &&
                                (std::is_constructible_v<Value, std::decay_t<Args>> && ...));

template <class... Args>
Value ToValue(const Args&... args) {
  if constexpr (sizeof...(Args) == 0)
    return Value();
  else
    return Value(args...);
}

}  // namespace detail

template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  Event() : state_(std::make_shared<State>()) {}
  // An independent event with copies of `other`'s scene-set listeners (see the file comment).
  Event(const Event& other) : state_(std::make_shared<State>()) {
    // A deep copy, so the handles inside are copied while a clone is being made and can be
    // turned to the copies.
    state_->scene = std::make_shared<List>(*other.state_->scene);
  }
  Event(Event&& other) noexcept : state_(other.state_) {}
  // Shares `other`'s listener lists.
  Event& operator=(const Event& other) {
    state_ = other.state_;
    return *this;
  }
  Event& operator=(Event&& other) noexcept { return *this = static_cast<const Event&>(other); }
  void Share(const Event& other) { *this = other; }
  // True if both name the same listener lists.
  bool SharesWith(const Event& other) const { return state_ == other.state_; }

  // --- scene-set listeners (content builders)

  // Calls `method` by name on `target`, handing it the raised value (events of no or one
  // argument that a message can carry).
  void AddSceneListener(Object* target, std::string method) {
    static_assert(detail::kNameCallable<Args...>,
                  "a method called by name takes at most one message value; use a callable");
    AddScene(target, [method = std::move(method)](Object& t, const Args&... args) {
      detail::CallByName(t, method, detail::ToValue(args...));
    });
  }
  // Calls `method` by name on `target` with a fixed value, whatever the event carries.
  void AddSceneListener(Object* target, std::string method, Value fixed) {
    AddScene(target, [method = std::move(method), fixed = std::move(fixed)](
                         Object& t, const Args&...) { detail::CallByName(t, method, fixed); });
  }
  // Calls fn(target, args...) with the (remapped) target. Capture no handles or pointers into
  // the tree: a clone copies the callable as is; only the target is turned to the copy.
  template <class T, class F>
  requires std::is_base_of_v<Object, T> && std::is_invocable_v<F&, T&, Args...>
  void AddSceneListener(T* target, F fn) {
    AddScene(target, [fn = std::move(fn)](Object& t, const Args&... args) mutable {
      fn(static_cast<T&>(t), args...);
    });
  }
  int sceneListenerCount() const { return static_cast<int>(state_->scene->size()); }

  // --- code-added listeners

  ListenerToken AddListener(Callback fn) { return AddCode(nullptr, {}, std::move(fn)); }
  // Bound to `owner`: skipped (and later dropped) once the owner is destroyed.
  ListenerToken AddListener(const Object* owner, Callback fn) {
    return AddCode(owner, {}, std::move(fn));
  }
  // A member function of an engine object, bound to it: removable with the same pair, skipped
  // once the object is destroyed.
  template <class O, class C, class R, class... P>
  requires std::is_base_of_v<C, O> && std::is_base_of_v<Object, O> &&
      std::is_invocable_v<R (C::*)(P...), O*, Args...>
          ListenerToken AddListener(O* object, R (C::*method)(P...)) {
    return AddCode(object, detail::MemberKey::Of(object, method),
                   [object, method](Args... args) { (object->*method)(args...); });
  }
  bool RemoveListener(ListenerToken token) {
    return RemoveWhere([&](const Listener& l) { return l.id == token.id; });
  }
  template <class O, class C, class R, class... P>
  requires std::is_base_of_v<C, O> && std::is_base_of_v<Object, O>
  bool RemoveListener(O* object, R (C::*method)(P...)) {
    detail::MemberKey key = detail::MemberKey::Of(object, method);
    return RemoveWhere([&](const Listener& l) { return l.member && l.key == key; });
  }
  // Removes every code-added listener; scene-set listeners stay.
  void RemoveAllListeners() { state_->code = std::make_shared<List>(); }
  // Code-added listeners whose owner (if any) is alive.
  int listenerCount() const {
    int n = 0;
    for (const Listener& l : *state_->code) n += l.Live() ? 1 : 0;
    return n;
  }

  // --- raising

  void Invoke(Args... args) const {
    // Hold the state and both lists: a listener may destroy the sender or change the lists.
    std::shared_ptr<State> state = state_;
    std::shared_ptr<List> scene = state->scene, code = state->code;
    for (const Listener& l : *scene) Run(l, args...);
    for (const Listener& l : *code) Run(l, args...);
  }

 private:
  struct Listener {
    std::uint64_t id = 0;
    // Scene-set: the target, handed to `call`. Code-added: the owner (when bound).
    Ref<Object> target;
    bool bound = false;
    bool member = false;
    detail::MemberKey key;
    std::function<void(Object&, const Args&...)> sceneCall;
    Callback call;

    bool Live() const { return !bound || target; }
  };
  // Lists are never changed once published (a raise may be walking one); changes make a new
  // list. Only a clone's handle remapping writes into a fresh copy.
  using List = std::vector<Listener>;
  struct State {
    std::shared_ptr<List> scene = std::make_shared<List>();
    std::shared_ptr<List> code = std::make_shared<List>();
  };

  void AddScene(Object* target, std::function<void(Object&, const Args&...)> call) {
    if (!target) {
      Log::Error("Event: a scene listener needs a target");
      return;
    }
    auto next = std::make_shared<List>(*state_->scene);
    Listener l;
    l.id = detail::NextListenerId();
    l.target = target;
    l.bound = true;
    l.sceneCall = std::move(call);
    next->push_back(std::move(l));
    state_->scene = std::move(next);
  }

  ListenerToken AddCode(const Object* owner, detail::MemberKey key, Callback fn) {
    if (!fn) return {};
    auto next = std::make_shared<List>();
    next->reserve(state_->code->size() + 1);
    // Listeners of destroyed owners can never run again: drop them here, so an event that
    // outlives many owners does not grow.
    for (const Listener& l : *state_->code)
      if (l.Live()) next->push_back(l);
    Listener l;
    l.id = detail::NextListenerId();
    l.target = const_cast<Object*>(owner);
    l.bound = owner != nullptr;
    l.member = key.object != nullptr;
    l.key = key;
    l.call = std::move(fn);
    const std::uint64_t id = l.id;
    next->push_back(std::move(l));
    state_->code = std::move(next);
    return ListenerToken{id};
  }

  template <class Pred>
  bool RemoveWhere(Pred pred) {
    const List& cur = *state_->code;
    bool any = false;
    for (const Listener& l : cur) any = any || pred(l);
    if (!any) return false;
    auto next = std::make_shared<List>();
    for (const Listener& l : cur)
      if (!pred(l)) next->push_back(l);
    state_->code = std::move(next);
    return true;
  }

  static void Run(const Listener& l, const Args&... args) {
    Object* who = l.target.raw();
    if (l.bound && !who) return;  // owner or target destroyed
    if (l.sceneCall)
      Guarded("event listener", who, [&] { l.sceneCall(*who, args...); });
    else
      Guarded("event listener", who, [&] { l.call(args...); });
  }

  std::shared_ptr<State> state_;
};

}  // namespace platform
