/*
 * Holds the tween handles and delayed-call tokens of one generation and ends them together. Chain
 * and Later capture the generation number when they schedule a step and compare it when the step
 * fires, so End disarms what was scheduled before it by raising the number.
 */
#include "presentation/tweens/tween_loop.h"

#include <algorithm>

#include "foundation/services/execution.h"
#include "platform/core/world.h"

namespace game {

void TweenLoop::End(bool complete) {
  ++generation_;  // first: completions run by the ending below see a stale generation
  // Moving the handles to a local keeps this iteration valid if a callback fired by Kill tracks a
  // new leg.
  std::vector<platform::Tween> legs = std::move(legs_);
  legs_.clear();
  for (platform::Tween& leg : legs) leg.Kill(complete);
  for (std::uint64_t token : std::exchange(pending_, {})) MySuperInvoke::Cancel(token);
}

void TweenLoop::Later(float delay, const platform::Object* owner, std::function<void()> next) {
  // Tokens that are no longer pending are dropped here, so an endless loop does not grow the list.
  std::erase_if(pending_, [](std::uint64_t t) {
    return !platform::World::Current().delayedCalls().IsPending(t);
  });
  const auto token = MySuperInvoke::Run(delay, Action(owner, [this, g = generation_, next] {
                                          if (Current(g)) next();
                                        }));
  if (token) pending_.push_back(token);
}

platform::Tween TweenLoop::Track(platform::Tween leg) {
  std::erase_if(legs_, [](const platform::Tween& t) { return !t.IsActive(); });
  if (leg) legs_.push_back(leg);
  return leg;
}

platform::Tween TweenLoop::Chain(platform::Tween leg, const platform::Object* owner,
                                 std::function<void()> next) {
  // With an empty handle nothing is tracked and next does not run.
  if (!leg) return leg;
  leg.OnComplete(
      [this, g = generation_, next = std::move(next)] {
        if (Current(g)) next();
      },
      platform::Ref<platform::Object>(const_cast<platform::Object*>(owner)));
  return Track(leg);
}

bool TweenLoop::Running() const {
  return std::any_of(legs_.begin(), legs_.end(),
                     [](const platform::Tween& t) { return t.IsActive(); });
}

}  // namespace game
