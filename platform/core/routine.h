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
// Give `WaitUntil`/`WaitWhile` predicates plain captures only (`this`, numbers): GCC 12 destroys
// the temporaries of a `co_await` operand twice, so a captured shared pointer or string is
// released twice (AddressSanitizer reports the use after free). Read such values through members.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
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
template <WaitKind K>
struct PredicateWait {
  std::function<bool()> pred;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { SetWait(h, K, 0, pred); }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes in the next frame's routine step.
inline detail::TimedWait<detail::WaitKind::Frame> NextFrame() { return {0}; }
// Resumes at the first routine step at least `s` seconds of game time later.
inline detail::TimedWait<detail::WaitKind::GameSeconds> WaitForSeconds(double s) { return {s}; }
// The same on the unscaled clock: runs on while the time scale is 0.
inline detail::TimedWait<detail::WaitKind::RealSeconds> WaitForRealSeconds(double s) { return {s}; }
// Resumes at the first routine step (from the next frame on) where pred() is true.
inline detail::PredicateWait<detail::WaitKind::Until> WaitUntil(std::function<bool()> pred) {
  return {std::move(pred)};
}
inline detail::PredicateWait<detail::WaitKind::While> WaitWhile(std::function<bool()> pred) {
  return {std::move(pred)};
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
