// A delayed-call runner on game time. The world keeps two:
// - the run-wide runner (`World::delayedCalls()`), which survives scene loads, and
// - the runner behind the named calls of behaviours (`Invoke`, `InvokeRepeating`), whose calls
//   carry the method's name and die with their behaviour.
//
// A call runs at the first pass (the runner's frame step) at or after its due game time, never
// inside the call that scheduled it. When a call may run first depends on the runner's rule:
// - `ZeroDelay::ThisPass` (run-wide): a call scheduled before the frame's pass (from Start,
//   Update, routines, named calls, or between frames) with delay 0 runs in that pass; one
//   scheduled from inside the pass (by a due call) waits for the next frame, so a call that
//   schedules itself again cannot loop for ever. `NextFrame` always means the next frame.
// - `ZeroDelay::NextFrame` (named calls): never in the frame that scheduled it.
// Calls due in one pass run by due time, then scheduling order. A call killed by an earlier call
// of the same pass does not run. A repeating call is due again `interval` seconds after its
// last due time (0: every frame) until cancelled.
// A call with an owner never runs once the owner is gone (bound.h); it leaves the runner at the
// next pass. Each call runs inside the guard: an exception is logged and the next calls still
// run.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/bound.h"
#include "platform/core/clock.h"
#include "platform/core/object.h"

namespace platform {

class DelayedCalls {
 public:
  enum class ZeroDelay { ThisPass, NextFrame };
  // `what` names the runner's calls in logs ("Exception in <what> ...").
  DelayedCalls(const Clock& clock, ZeroDelay rule, const char* what)
      : clock_(clock), rule_(rule), what_(what) {}

  using Token = std::uint64_t;  // 0 is never a token
  using Fn = std::function<void()>;

  // Returns 0, scheduling nothing, when the owner given is gone already.
  Token Run(double delay, Fn fn, std::vector<std::string> tags = {}, Ref<Object> owner = {});
  Token NextFrame(Fn fn, Ref<Object> owner = {});
  // Runs after `delay`, then every `interval` seconds (negative: once). The name stands for the
  // call in logs and in the by-name queries below; it is not copied, so it must outlive the call
  // (a method table's name does).
  Token Repeat(double delay, double interval, std::string_view name, Fn fn, Ref<Object> owner);

  // Cancels every pending call carrying any of the tags; unknown tags do nothing.
  void Kill(const std::vector<std::string>& tags);
  void KillAll();
  // Cancels one call; false if it had run or been cancelled already.
  bool Cancel(Token token);
  // Cancels the pending calls of `owner` (only those of that name when one is given).
  void Cancel(const Object* owner, std::optional<std::string_view> name);
  bool IsPending(Token token) const;
  bool IsPending(const Object* owner, std::optional<std::string_view> name) const;
  std::size_t pendingCount() const;

  // The frame step: runs what is due now.
  void RunDue();

 private:
  struct Call {
    Token token;
    double due;
    double interval;        // < 0: once
    std::int64_t earliest;  // the first frame it may run in
    Bound<Fn> fn;
    std::vector<std::string> tags;
    std::string_view name;
    bool cancelled = false;

    bool Pending() const { return !cancelled && fn.Live(); }
    bool Of(const Object* owner, std::optional<std::string_view> n) const {
      return fn.bound() && fn.owner() == owner && (!n || name == *n);
    }
  };
  Token Schedule(Call call);
  template <class F>
  void ForEach(F&& f) {
    for (Call& c : calls_) f(c);
    for (Call& c : running_) f(c);
  }
  template <class F>
  bool Any(F&& f) const;
  std::string_view Label(const Call& c) const { return c.name.empty() ? what_ : c.name; }

  std::vector<Call> calls_;
  std::vector<Call> running_;  // the due calls of the pass under way
  const Clock& clock_;
  const ZeroDelay rule_;
  const char* what_;
  bool inPass_ = false;
  Token next_ = 1;
};

}  // namespace platform
