// The one listener list of the engine: what event fields (event.h), the event bus's channels
// (event_bus.h) and the small callback lists of players and capture are made of.
//
//   ListenerList<const std::string&> completed{"walk completed"};
//   ListenerToken t = completed.Add([](const std::string& name) { ... }, this);  // owner-bound
//   completed.Raise("walk");
//   completed.Remove(t);
//
// - Add: a callable, optionally bound to an owner (see bound.h: an owner given but gone means
//   it never runs). Adding the same callable twice runs it twice.
// - Remove by token, by owner or by a member function's identity; `Clear` removes all.
// - Raise walks a snapshot of the list in the order added. Listeners added during a raise start
//   with the next raise; removals take effect at once: a listener removed during a raise (by
//   itself or another), or whose owner is destroyed, is skipped if its turn has not come.
// - Each listener runs inside the engine guard: one that throws is logged and the rest still run.
//   A listener may destroy the object holding the list; the raise holds what it walks.
// - A listener whose owner is gone is dropped from the list when next met (one debug line).
// Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/bound.h"
#include "platform/core/object.h"

namespace platform {

// Names a listener or bus handler for removal. None by default.
struct ListenerToken {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const ListenerToken&) const = default;
};

namespace detail {

std::uint64_t NextListenerId();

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

}  // namespace detail

template <class... Args>
class ListenerList {
 public:
  using Fn = std::function<void(Args...)>;

  // `what` names a listener of this list in logs ("Exception in <what> ...").
  explicit ListenerList(const char* what = "callback") : what_(what) {}
  // A copy holds copies of the listeners (new entries, the same tokens); while an object tree
  // is cloned, the handles inside them are turned to the copies.
  ListenerList(const ListenerList& other) : what_(other.what_) {
    entries_.reserve(other.entries_.size());
    for (const auto& e : other.entries_)
      if (!e->removed) entries_.push_back(std::make_shared<Entry>(*e));
  }
  ListenerList& operator=(const ListenerList&) = delete;

  ListenerToken Add(Fn fn, Ref<Object> owner = {}, detail::MemberKey member = {}) {
    return Add(Bound<Fn>(std::move(fn), std::move(owner)), member);
  }
  ListenerToken Add(Fn fn, const Object* owner, detail::MemberKey member = {}) {
    return Add(Bound<Fn>(std::move(fn), owner), member);
  }
  ListenerToken Add(Bound<Fn> call, detail::MemberKey member = {}) {
    if (!call) return {};
    // Owners die while the list lives: drop their listeners here, so it does not grow.
    std::erase_if(entries_, [this](const auto& e) { return !e->Keep(what_); });
    auto e = std::make_shared<Entry>();
    e->id = detail::NextListenerId();
    e->call = std::move(call);
    e->member = member;
    entries_.push_back(e);
    return ListenerToken{e->id};
  }

  // False when no listener matched.
  bool Remove(ListenerToken token) {
    return token && RemoveIf([&](const Entry& e) { return e.id == token.id; });
  }
  // Every listener bound to `owner`.
  bool RemoveOwner(const Object* owner) {
    const Ref<Object> ref(const_cast<Object*>(owner));
    return owner &&
           RemoveIf([&](const Entry& e) { return e.call.bound() && e.call.owner() == ref; });
  }
  // Every listener added as that member function of that object.
  bool RemoveMember(const detail::MemberKey& member) {
    return RemoveIf([&](const Entry& e) { return e.member.object && e.member == member; });
  }
  void Clear() {
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
  }

  // Listeners that would run now (not removed, owner alive if bound).
  int size() const {
    int n = 0;
    for (const auto& e : entries_) n += e->call.Live() ? 1 : 0;
    return n;
  }
  bool empty() const { return size() == 0; }

  void Raise(Args... args) {
    if (entries_.empty()) return;
    const std::vector<std::shared_ptr<Entry>> snapshot = entries_;
    bool dropped = false;
    for (const auto& e : snapshot) {
      if (e->removed) continue;
      if (!e->call.Call(what_, args...)) dropped = true;
    }
    if (dropped) std::erase_if(entries_, [](const auto& e) { return !e->call; });
  }

 private:
  struct Entry {
    std::uint64_t id = 0;
    Bound<Fn> call;
    detail::MemberKey member;
    bool removed = false;
    bool Keep(const char* what) { return !removed && call.Check(what); }
  };

  template <class Pred>
  bool RemoveIf(Pred pred) {
    bool any = false;
    std::erase_if(entries_, [&](const auto& e) {
      if (!pred(*e)) return false;
      e->removed = true;  // a raise under way holds the entry: it must see the removal
      any = true;
      return true;
    });
    return any;
  }

  std::vector<std::shared_ptr<Entry>> entries_;
  const char* what_;
};

}  // namespace platform
