/*
 * Runs coroutines owned by behaviours, one step at a time. Start runs the first step at once; each
 * wait then records in the RoutineState what it waits for and which coroutine is innermost, and
 * ResumeDue resumes that one once Ready reports the wait over. Nested routines share the root's
 * state and pass control back to their caller when they end. Finishing and freeing are separate: a
 * routine stopped during its own step is only marked, and Resume drops its frames once it has
 * suspended.
 */
#include "platform/core/routine.h"

#include <algorithm>

#include "platform/base/guard.h"
#include "platform/core/game_object.h"
#include "platform/core/routine_runner.h"
#include "platform/core/world.h"

namespace platform {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  // A nested routine continues its caller directly; a root has no continuation, so control returns
  // to Resume.
  if (p.continuation) {
    if (p.state) p.state->current = p.continuation;
    return p.continuation;
  }
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle caller) noexcept {
  auto& p = h_.promise();
  // The nested routine takes over the caller's state so that SetWait can find it from any depth.
  p.state = caller.promise().state;
  p.continuation = caller;
  if (p.state) p.state->current = h_;
  return h_;
}

bool RoutineHandle::running() const {
  auto s = state_.lock();
  return s && !s->finished;
}

void RoutineHandle::await_suspend(Routine::Handle h) const {
  detail::SetWait(h, detail::WaitKind::Other, 0, {}, state_);
}

namespace detail {
void RefuseSecondAwait() {
  Log::Error(
      "routine: a named wait was awaited a second time; its predicate is spent, so the "
      "routine goes on at once");
}

void SetWait(Routine::Handle h, WaitKind kind, double seconds, std::function<bool()> pred,
             std::weak_ptr<RoutineState> other) {
  RoutineState* s = h.promise().state;
  // A coroutine that no runner started has no state to record the wait in.
  if (!s) return;
  const Clock& clock = World::Current().clock();
  s->current = h;
  s->wait = kind;
  s->until =
      kind == WaitKind::RealSeconds ? clock.unscaledTime() + seconds : clock.time() + seconds;
  s->pred = std::move(pred);
  s->other = std::move(other);
  // Ready compares this with the current frame: a wait set in frame 7 ends in frame 8 at the
  // earliest, even for 0 seconds. End-of-frame waits are exempt.
  s->frame = clock.frameCount();
}
}  // namespace detail

RoutineHandle RoutineRunner::Start(Behaviour& owner, std::string name, Routine routine) {
  if (!routine.valid()) return {};
  if (!owner.gameObject() || !owner.gameObject()->activeInHierarchy() || !owner.alive()) {
    Log::Warning("Routine couldn't be started because the game object '" + owner.objectName() +
                 "' is inactive");
    return {};
  }
  auto s = std::make_shared<detail::RoutineState>();
  s->owner = &owner;
  s->name = std::move(name);
  s->root = std::move(routine);
  // Must be set before the first step, since waits and nested routines reach the state through the
  // promise.
  s->rootHandle().promise().state = s.get();
  s->current = s->rootHandle();
  s->frame = world_.clock().frameCount();
  owner.routines_++;
  // Listed before it runs, so that StopNamed or StopAll called from the first step finds it.
  list_.push_back(s);
  Resume(s);  // the first step runs inside the call
  return RoutineHandle(s);
}

void RoutineRunner::Finish(detail::RoutineState& s) {
  // Keeps the owner's count from dropping twice when a routine is stopped and then ends.
  if (s.finished) return;
  s.finished = true;
  if (Component* c = s.owner.get()) c->routines_--;
}

void RoutineRunner::Stop(detail::RoutineState& s) {
  Finish(s);
  if (!s.resuming) s.root = Routine();  // frames go now; a running one goes when it suspends
}

void RoutineRunner::StopNamed(const Component& owner, std::string_view name) {
  for (auto& s : list_)
    if (!s->finished && s->owner == &owner && s->name == name) Stop(*s);
}

void RoutineRunner::StopAll(const Component& owner) {
  // Start raises this count and Finish lowers it, so zero means there is nothing to look for.
  if (owner.routines_ == 0) return;
  for (auto& s : list_)
    if (!s->finished && s->owner == &owner) Stop(*s);
}

void RoutineRunner::StopEverything() {
  for (auto& s : list_) {
    s->finished = true;
    if (!s->resuming) s->root = Routine();
  }
  list_.clear();
}

// The caller must hold its own shared_ptr, because the step may start routines and so reallocate
// list_.
void RoutineRunner::Resume(const std::shared_ptr<detail::RoutineState>& s) {
  s->resuming = true;
  s->wait = detail::WaitKind::None;
  // The wait is over: its predicate and everything it captured go now, not at the next wait.
  s->pred = nullptr;
  s->current.resume();
  s->resuming = false;
  Routine::Handle root = s->rootHandle();
  if (!s->finished && root.done()) {
    if (root.promise().error) {
      const Object* owner = s->owner.raw();
      try {
        std::rethrow_exception(root.promise().error);
      } catch (const std::exception& e) {
        detail::LogEscaped("routine " + s->name, owner, e.what());
      } catch (...) {
        detail::LogEscaped("routine " + s->name, owner, "unknown exception");
      }
    }
    Finish(*s);
  }
  // Also reached when the step stopped its own routine: Stop left the frames alone while
  // `resuming` was set.
  if (s->finished) s->root = Routine();
}

bool RoutineRunner::Ready(detail::RoutineState& s, bool endOfFrame) {
  using detail::WaitKind;
  const Clock& clock = world_.clock();
  if (endOfFrame) return s.wait == WaitKind::EndOfFrame;
  if (s.wait == WaitKind::EndOfFrame || clock.frameCount() <= s.frame) return false;
  switch (s.wait) {
    case WaitKind::Frame:
      return true;
    case WaitKind::GameSeconds:
      return clock.time() >= s.until;
    case WaitKind::RealSeconds:
      return clock.unscaledTime() >= s.until;
    case WaitKind::Until:
    case WaitKind::While: {
      // Starts as the answer that keeps waiting, true for While and false for Until, in case the
      // predicate fails inside the guard.
      bool value = s.wait == WaitKind::While;
      Guarded("routine wait condition", s.owner.raw(), [&] { value = s.pred(); });
      return s.wait == WaitKind::Until ? value : !value;
    }
    case WaitKind::Other: {
      auto other = s.other.lock();
      // The link is weak, so a routine whose state is already gone counts as finished.
      return !other || other->finished;
    }
    default:
      return false;
  }
}

void RoutineRunner::ResumeDue(bool endOfFrame) {
  const std::size_t n = list_.size();  // routines started during the pass wait for the next
  for (std::size_t i = 0; i < n; ++i) {
    std::shared_ptr<detail::RoutineState> s = list_[i];
    if (s->finished || !s->owner) continue;
    if (Ready(*s, endOfFrame)) Resume(s);
  }
  // Erased after the pass so that the indices above stay valid; a state still inside Resume is
  // kept.
  std::erase_if(list_, [](const auto& s) { return s->finished && !s->resuming; });
}

}  // namespace platform
