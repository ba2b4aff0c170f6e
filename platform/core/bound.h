// A callback tied to an owner: the one record behind every stored callable of the engine
// (delayed and named calls, tween callbacks, event listeners, bus handlers, typewriter
// targets) and of the game's actions.
//
//   Bound<std::function<void()>> done(fn, this);   // runs only while `this` lives
//   Bound<std::function<void()>> always(fn);       // no owner: always runs
//   done.Call("tween on-complete");
//
// One rule: an owner given but gone means the call never runs. "Given" is decided when the
// record is made: a handle or pointer to an object (even one destroyed already) binds; none
// leaves the callable unbound. A bound callable whose owner is gone is dropped the first time
// it is reached (one debug line, see log.h), and reads as empty from then on.
//
// `Call` runs the callable in place, inside the engine guard, naming the owner in the log.
// Whoever holds the record keeps it alive during the call (a snapshot entry, a copy, a call
// taken out of its list), so the callable may change the list it came from.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/base/guard.h"
#include "platform/base/log.h"
#include "platform/core/object.h"

namespace platform {

template <class Fn>
class Bound {
 public:
  Bound() = default;
  Bound(Fn fn) : fn_(std::move(fn)) {}  // NOLINT: an unbound callable converts implicitly
  Bound(Fn fn, Ref<Object> owner) : fn_(std::move(fn)), owner_(std::move(owner)) {}
  Bound(Fn fn, const Object* owner) : fn_(std::move(fn)), owner_(const_cast<Object*>(owner)) {}

  // True once made with an owner, whether or not it still lives.
  bool bound() const { return owner_.bound(); }
  // Has a callable and no owner, or a live one.
  bool Live() const { return static_cast<bool>(fn_) && (!owner_.bound() || owner_); }
  explicit operator bool() const { return static_cast<bool>(fn_); }
  // The owner's handle (none when unbound; reads none once the owner is gone).
  const Ref<Object>& owner() const { return owner_; }
  const Fn& fn() const { return fn_; }

  // Live(); when the owner is gone the callable is dropped here, with one debug line naming
  // `what`.
  bool Check(std::string_view what) {
    if (fn_ && owner_.bound() && !owner_) {
      if (Log::DebugEnabled()) Log::Debug("Dropped " + std::string(what) + ": its owner is gone");
      fn_ = Fn();
    }
    return static_cast<bool>(fn_);
  }
  // Runs the callable with `args` inside the guard unless it is empty or its owner is gone;
  // false when it did not run (an exception escaping it still counts as run).
  template <class... A>
  bool Call(std::string_view what, A&&... args) {
    if (!Check(what)) return false;
    Guarded(what, owner_.raw(), [&] { fn_(std::forward<A>(args)...); });
    return true;
  }

 private:
  Fn fn_;
  Ref<Object> owner_;
};

}  // namespace platform
