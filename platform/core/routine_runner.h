// Internal: the scheduler behind Behaviour::StartRoutine. Not for game code.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace platform {

class World;

namespace detail {
struct RoutineState {
  Ref<Component> owner;
  std::string name;
  Routine root;
  std::coroutine_handle<> current;
  WaitKind wait = WaitKind::None;
  double until = 0;
  std::function<bool()> pred;
  std::weak_ptr<RoutineState> other;
  std::int64_t frame = 0;  // the frame of the last suspension
  bool finished = false;   // ended, failed or stopped
  bool resuming = false;

  Routine::Handle rootHandle() const { return root.h_; }
};
}  // namespace detail

class RoutineRunner {
 public:
  explicit RoutineRunner(World& world) : world_(world) {}
  RoutineHandle Start(Behaviour& owner, std::string name, Routine routine);
  void Stop(detail::RoutineState& state);
  void StopNamed(const Component& owner, std::string_view name);
  void StopAll(const Component& owner);
  // Frame step: resumes routines whose wait is over (end-of-frame waits only, or the others).
  void ResumeDue(bool endOfFrame);
  void StopEverything();

 private:
  bool Ready(detail::RoutineState& s, bool endOfFrame);
  void Resume(const std::shared_ptr<detail::RoutineState>& s);
  void Finish(detail::RoutineState& s);

  World& world_;
  std::vector<std::shared_ptr<detail::RoutineState>> list_;
};

}  // namespace platform
