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
// A raise calls the scene-set listeners, then the code-added ones, each in the order added. Both
// tiers are listener lists (listener_list.h) and follow its rules: listeners added during a raise
// start with the next raise, removals take effect at once, a listener whose owner or target is
// destroyed is skipped, and each runs inside the engine guard. A listener may remove itself or
// all listeners, destroy the sender, add listeners, or raise the event again.
//
// Copy and share:
// - Copy construction makes an independent event holding copies of the scene-set listeners
//   only. This is what cloning a component does: the
//   copy's scene-set targets are turned to the copies inside the cloned tree (handles are
//   remapped by `Instantiate`), and code-added listeners, which belong to the code that added
//   them, stay with the original.
// - Sharing is said in words: after `a.finEvent.Share(b.finEvent)` both name one pair of lists,
//   so a listener added through either runs when either is raised. Plain assignment does not
//   compile, so neither reading can be taken for the other.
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
#include "platform/event/listener_list.h"

namespace platform {

namespace detail {

// Calls `method` by name on a scene-set listener's target: a component's method (component.h),
// or for a game object "SetActive" with a bool, else a message to all its components. A target
// without that method is logged as an error naming the event's wiring.
void CallByName(Object& target, const std::string& method, const Value& value);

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
  Event(const Event& other) : state_(std::make_shared<State>(other.state_->scene)) {}
  Event(Event&& other) noexcept : state_(other.state_) {}
  // Sharing must be asked for by name (`Share`); copy with the constructor.
  Event& operator=(const Event&) = delete;
  // Takes over `other`'s lists (the moved-from event still names them).
  Event& operator=(Event&& other) noexcept {
    state_ = other.state_;
    return *this;
  }
  // From now on this event names `other`'s listener lists.
  void Share(const Event& other) { state_ = other.state_; }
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
  int sceneListenerCount() const { return state_->scene.size(); }

  // --- code-added listeners

  ListenerToken AddListener(Callback fn) { return state_->code.Add(std::move(fn)); }
  // Bound to `owner`: never runs once the owner is destroyed (see bound.h).
  ListenerToken AddListener(const Object* owner, Callback fn) {
    return state_->code.Add(std::move(fn), owner);
  }
  // A member function of an engine object, bound to it: removable with the same pair, skipped
  // once the object is destroyed.
  template <class O, class C, class R, class... P>
  requires std::is_base_of_v<C, O> && std::is_base_of_v<Object, O> &&
      std::is_invocable_v<R (C::*)(P...), O*, Args...>
          ListenerToken AddListener(O* object, R (C::*method)(P...)) {
    return state_->code.Add([object, method](Args... args) { (object->*method)(args...); }, object,
                            detail::MemberKey::Of(object, method));
  }
  bool RemoveListener(ListenerToken token) { return state_->code.Remove(token); }
  template <class O, class C, class R, class... P>
  requires std::is_base_of_v<C, O> && std::is_base_of_v<Object, O>
  bool RemoveListener(O* object, R (C::*method)(P...)) {
    return state_->code.RemoveMember(detail::MemberKey::Of(object, method));
  }
  // Removes every code-added listener; scene-set listeners stay.
  void RemoveAllListeners() { state_->code.Clear(); }
  // Code-added listeners whose owner (if any) is alive.
  int listenerCount() const { return state_->code.size(); }

  // --- raising

  void Invoke(Args... args) const {
    // Hold the state: a listener may destroy the sender or re-point this event.
    std::shared_ptr<State> state = state_;
    state->scene.Raise(args...);
    state->code.Raise(args...);
  }

 private:
  using List = ListenerList<Args...>;
  struct State {
    State() = default;
    // A deep copy of the scene-set listeners, so the handles inside are copied while a clone is
    // being made and can be turned to the copies.
    explicit State(const List& sceneSet) : scene(sceneSet) {}
    List scene{"event listener"};
    List code{"event listener"};
  };

  // A scene-set listener is bound to its target, which the call receives.
  void AddScene(Object* target, std::function<void(Object&, const Args&...)> call) {
    if (!target) {
      Log::Error("Event: a scene listener needs a target");
      return;
    }
    state_->scene.Add(
        [t = Ref<Object>(target), call = std::move(call)](Args... args) { call(*t, args...); },
        target);
  }

  std::shared_ptr<State> state_;
};

}  // namespace platform
