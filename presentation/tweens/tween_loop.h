// The one running loop of a tween component. Each leg a component starts is tracked here and
// chains to the next leg only while the generation it was started in is current; `End` begins a
// new generation, so a restart or a stop never leaves a second loop running beside the new one,
// and a leg ended with completion takes its end value without starting another.
//
//   loop_.End(false);                                    // Play: the old loop stops where it is
//   tweener = loop_.Chain(Tweens::Scale(t, max, d), this, [this] { ToMinLeg(); });
//
// Delayed steps between legs go through `Later`, which `End` cancels as well.
//
// A copy (a cloned component) starts with no legs: the original's tweens stay the original's.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/object.h"
#include "platform/tween/tween.h"

namespace game {

class TweenLoop {
 public:
  using Generation = std::uint32_t;

  TweenLoop() = default;
  TweenLoop(const TweenLoop&) {}
  TweenLoop& operator=(const TweenLoop&) { return *this; }

  // Ends every running leg (with `complete` each takes its end value; its chained step does not
  // run) and begins a new generation.
  void End(bool complete);
  Generation generation() const { return generation_; }
  bool Current(Generation g) const { return g == generation_; }

  // Tracks `leg`; when it completes while this generation lasts and `owner` lives, runs `next`.
  // Returns `leg`.
  platform::Tween Chain(platform::Tween leg, const platform::Object* owner,
                        std::function<void()> next);
  // Tracks `leg` with no step after it (it ends with the loop all the same).
  platform::Tween Track(platform::Tween leg);
  // Any tracked leg still running.
  bool Running() const;
  // Runs `next` `delay` seconds of game time from now, while this generation lasts and `owner`
  // lives; `End` cancels it.
  void Later(float delay, const platform::Object* owner, std::function<void()> next);

 private:
  Generation generation_ = 0;
  std::vector<platform::Tween> legs_;   // ended handles are pruned when a leg is added
  std::vector<std::uint64_t> pending_;  // tokens of `Later` calls
};

}  // namespace game
