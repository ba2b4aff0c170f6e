// A small list of callbacks raised together: completion events of players, capture
// notifications and the like.
//
//   CallbackList<const std::string&> completed;
//   auto id = completed.Add([](const std::string& name) { ... }, this);  // dropped with `this`
//   completed.Raise("walk");
//   completed.Remove(id);
//
// Raising walks a snapshot: a callback may add or remove entries (itself included) while it
// runs; removed entries are skipped at once, added ones wait for the next raise. An entry with an
// owner is dropped, unrun, once the owner is destroyed. Each callback runs inside the guard, so an
// exception is logged and the next callbacks still run.
//
// This stands in for the engine's event fields until every player switches to them; the
// operations (add with owner, remove by id, raise over a snapshot) are the ones those keep.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/guard.h"
#include "platform/core/object.h"

namespace platform {

template <class... Args>
class CallbackList {
 public:
  using Id = std::uint64_t;  // 0 is never an id
  using Fn = std::function<void(Args...)>;

  // Adds a callback; with an owner it lives only as long as the owner does.
  Id Add(Fn fn, Ref<Object> owner = {}) {
    auto e = std::make_shared<Entry>();
    e->fn = std::move(fn);
    e->hasOwner = owner.raw() != nullptr;
    e->owner = std::move(owner);
    e->id = next_++;
    entries_.push_back(e);
    return e->id;
  }
  // False when there was no such entry (already removed, or never added).
  bool Remove(Id id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if ((*it)->id == id) {
        (*it)->removed = true;
        entries_.erase(it);
        return true;
      }
    return false;
  }
  void Clear() {
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
  }
  // Live entries (those whose owner is gone are not counted).
  std::size_t size() const {
    std::size_t n = 0;
    for (const auto& e : entries_) n += Live(*e);
    return n;
  }
  bool empty() const { return size() == 0; }

  // Runs every live callback in the order they were added. `what` names the event in logs.
  void Raise(Args... args, std::string_view what = "callback") {
    std::erase_if(entries_, [](const auto& e) { return !Live(*e); });
    const std::vector<std::shared_ptr<Entry>> snapshot = entries_;
    for (const auto& e : snapshot) {
      if (e->removed || !Live(*e)) continue;
      Guarded(what, e->owner.raw(), [&] { e->fn(args...); });
    }
  }

 private:
  struct Entry {
    Id id = 0;
    Fn fn;
    Ref<Object> owner;
    bool hasOwner = false;
    bool removed = false;
  };
  static bool Live(const Entry& e) { return e.fn && (!e.hasOwner || e.owner); }

  std::vector<std::shared_ptr<Entry>> entries_;
  Id next_ = 1;
};

}  // namespace platform
