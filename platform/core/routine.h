// Step routines: C++20 coroutines that wait across frames, owned by a behaviour.
//
//   Routine Blink() {                       // a member function of a Behaviour
//     while (true) {
//       co_await WaitForSeconds(0.5);       // game time
//       image->SetEnabled(!image->enabled());
//     }
//   }
//   StartRoutine(Blink());                  // runs to its first wait at once
//
// Waits: `NextFrame()`, `WaitForSeconds(s)` (game time), `WaitForRealSeconds(s)` (unscaled),
// `WaitUntil(pred)`, `WaitWhile(pred)`, `WaitUntilDone(task)`, `WaitForEndOfFrame()`, a
// `RoutineHandle` (until that routine ends) and another `Routine` (runs it as part of this one).
// A routine stops, without running further, when its object is deactivated or destroyed;
// disabling the behaviour does not stop it. An exception ends the routine after it is logged.
//
// Write routines as member functions or free functions taking their inputs by value. A lambda
// coroutine's captures die with the lambda object, before the routine's first wait ends.
//
// Predicates: a `WaitUntil`/`WaitWhile` predicate is moved into the routine's own state when the
// wait begins and destroyed there, once, when the wait ends. Capturing `this`, numbers or
// references (the routine's locals outlive its waits) works in place:
//   co_await WaitUntil([this] { return ready; });
// A predicate that owns something (a shared pointer, a string) must be built in a statement of
// its own: GCC 12 copies such a closure's captures twice inside a `co_await` operand and
// destroys both copies, so no library can keep it sound there. The in-place form of such a
// predicate does not compile; name the wait instead:
//   auto loaded = WaitUntil([request, name] { return request->done() && !name.empty(); });
//   co_await loaded;                        // a named wait is awaited once
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace platform {

namespace detail {
struct RoutineState;
}

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    detail::RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;  // the routine awaiting this one, if any
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(h_); }
  bool done() const { return !h_ || h_.done(); }

  // Awaiting a routine from another runs it inside the caller; its exception reaches the caller.
  bool await_ready() const noexcept { return done(); }
  std::coroutine_handle<> await_suspend(Handle caller) noexcept;
  void await_resume() const {
    if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
  }

 private:
  friend struct detail::RoutineState;
  explicit Routine(Handle h) : h_(h) {}
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

// A weak handle to a running routine; none once it has ended or been stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<detail::RoutineState> s) : state_(std::move(s)) {}
  bool running() const;
  explicit operator bool() const { return running(); }
  bool operator==(const RoutineHandle& o) const {
    return !state_.owner_before(o.state_) && !o.state_.owner_before(state_);
  }

  bool await_ready() const noexcept { return !running(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}

 private:
  friend class RoutineRunner;
  friend class Behaviour;
  std::weak_ptr<detail::RoutineState> state_;
};

namespace detail {
enum class WaitKind { None, Frame, GameSeconds, RealSeconds, Until, While, EndOfFrame, Other };
void SetWait(Routine::Handle h, WaitKind kind, double seconds = 0, std::function<bool()> pred = {},
             std::weak_ptr<RoutineState> other = {});

template <WaitKind K>
struct TimedWait {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { SetWait(h, K, seconds); }
  void await_resume() const noexcept {}
};
void RefuseSecondAwait();

// A predicate wait: holds the predicate until it is awaited, then hands it to the routine's state.
// `InPlace` tells whether a closure built in the `co_await` operand may be awaited directly.
template <WaitKind K, class Fn, bool InPlace>
class PredicateWait {
 public:
  explicit PredicateWait(Fn pred) : pred_(std::move(pred)) {}
  PredicateWait(const PredicateWait&) = delete;
  PredicateWait& operator=(const PredicateWait&) = delete;

  struct Awaiter {
    PredicateWait* wait;
    bool await_ready() const {
      if (!wait->spent_) return false;
      RefuseSecondAwait();
      return true;
    }
    void await_suspend(Routine::Handle h) const {
      wait->spent_ = true;
      SetWait(h, K, 0, std::function<bool()>(std::move(wait->pred_)));
    }
    void await_resume() const noexcept {}
  };
  // A named wait: `co_await loaded;`.
  Awaiter operator co_await() & { return {this}; }
  // In place: `co_await WaitUntil(...)`.
  Awaiter operator co_await() && {
    static_assert(InPlace,
                  "this predicate owns its captures (a shared pointer, a string...): GCC 12 "
                  "destroys them twice inside a co_await operand. Name the wait first: "
                  "`auto w = WaitUntil(...); co_await w;`");
    return {this};
  }

 private:
  Fn pred_;
  bool spent_ = false;
};

template <WaitKind K, class F>
using PredicateWaitFor = PredicateWait<K, std::decay_t<F>,
                                       std::is_lvalue_reference_v<F> ||
                                           std::is_trivially_destructible_v<std::decay_t<F>>>;
}  // namespace detail

// Resumes in the next frame's routine step.
inline detail::TimedWait<detail::WaitKind::Frame> NextFrame() { return {0}; }
// Resumes at the first routine step at least `s` seconds of game time later.
inline detail::TimedWait<detail::WaitKind::GameSeconds> WaitForSeconds(double s) { return {s}; }
// The same on the unscaled clock: runs on while the time scale is 0.
inline detail::TimedWait<detail::WaitKind::RealSeconds> WaitForRealSeconds(double s) { return {s}; }
// Resumes at the first routine step (from the next frame on) where pred() is true (WaitWhile:
// false). See the top of this file for predicates that own their captures.
template <class F>
requires std::is_invocable_r_v < bool, std::decay_t<F>
& > detail::PredicateWaitFor<detail::WaitKind::Until, F> WaitUntil(F&& pred) {
  return detail::PredicateWaitFor<detail::WaitKind::Until, F>(std::forward<F>(pred));
}
template <class F>
requires std::is_invocable_r_v < bool, std::decay_t<F>
& > detail::PredicateWaitFor<detail::WaitKind::While, F> WaitWhile(F&& pred) {
  return detail::PredicateWaitFor<detail::WaitKind::While, F>(std::forward<F>(pred));
}
// Resumes after this frame's render step (captures and shares read the finished frame).
inline detail::TimedWait<detail::WaitKind::EndOfFrame> WaitForEndOfFrame() { return {0}; }
// Resumes at the first routine step (from the next frame on) where `task.done()` is true: an
// HTTP request, a load, anything with a done(). The task must outlive the wait; keep it in the
// routine, so that stopping the routine also drops the task.
template <class Task>
auto WaitUntilDone(const Task& task) {
  return WaitUntil([&task] { return task.done(); });
}

}  // namespace platform
