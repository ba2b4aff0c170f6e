// The run-wide delayed-call runner: one for the whole run, surviving scene loads.
//
// A call runs at the first pass (frame step "delayed calls") at or after its due game time, and
// never inside the frame that scheduled it: delay 0 means the next frame. A call scheduled by a
// due call runs in a later pass. Calls due in one pass run by due time, then scheduling order.
// A call with an owner is dropped unrun once the owner is destroyed. Each call runs inside the
// guard: an exception is logged and the next calls still run.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/object.h"

namespace platform {

class DelayedCalls {
 public:
  explicit DelayedCalls(const Clock& clock) : clock_(clock) {}

  using Token = std::uint64_t;  // 0 is never a token

  Token Run(double delay, std::function<void()> fn, std::vector<std::string> tags = {},
            Ref<Object> owner = {});
  Token NextFrame(std::function<void()> fn, Ref<Object> owner = {}) {
    return Run(0, std::move(fn), {}, std::move(owner));
  }
  // Cancels every pending call carrying any of the tags; unknown tags do nothing.
  void Kill(const std::vector<std::string>& tags);
  void KillAll();
  // Cancels one call; false if it had run or been cancelled already.
  bool Cancel(Token token);
  bool IsPending(Token token) const;
  std::size_t pendingCount() const;

  // The frame step: runs what is due now.
  void RunDue();

 private:
  struct Call {
    Token token;
    double due;
    std::int64_t frame;  // the frame it was scheduled in
    std::function<void()> fn;
    std::vector<std::string> tags;
    Ref<Object> owner;
    bool hasOwner;
    bool cancelled = false;
  };
  template <class F>
  void ForEach(F&& f) {
    for (Call& c : calls_) f(c);
    for (Call& c : running_) f(c);
  }
  std::vector<Call> calls_;
  std::vector<Call> running_;  // the due calls of the pass under way
  const Clock& clock_;
  Token next_ = 1;
};

}  // namespace platform
