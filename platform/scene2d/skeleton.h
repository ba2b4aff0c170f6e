// A skeletal animation player stand-in: named animations with durations from content, played
// once or looping on game time, with completion events. Nothing is drawn; the state is what
// scene code reads and waits on.
//
//   auto* sk = go->AddComponent<SkeletonAnimation>();
//   sk->animations = {{"idle", 2.0f}, {"jump", 0.8f}};
//   sk->defaultAnimation = "idle";  sk->loop = true;
//   sk->onComplete.AddListener(owner, [](const std::string& name) { ... });
//   sk->Play("jump", false);        // completes after 0.8 s of game time
//
// Rules:
// - Time advances with the scaled frame delta times the player's own `timeScale`, only while
//   the player is enabled on an active object (Update); completion lands in the first frame at
//   or after the duration.
// - A once animation raises `onComplete` and stops (isPlaying false, the name stays in
//   `current`). A looping one raises `onComplete` at the end of every cycle and goes on.
// - A duration of 0 (or less) completes in the next frame when played once; looping, it plays
//   until stopped without completing.
// - `Play` with an unknown name is refused with a log line and changes nothing. Playing while
//   another plays replaces it without a completion event; so does `Stop`.
// - `onComplete` callbacks may play, stop or remove themselves; an owner ends a callback with it.
//   It is an event field (event.h), so scene content can wire listeners to it as well.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/event/event.h"

namespace platform {

class GameObject;

struct SkeletonAnimationInfo {
  std::string name;
  float duration = 0;  // seconds at time scale 1
};

class SkeletonAnimation : public Behaviour {
  COMPONENT(SkeletonAnimation, Behaviour)
 public:
  SkeletonAnimation() = default;
  // A copy has the settings and animations, plays nothing and has no listeners.
  SkeletonAnimation(const SkeletonAnimation& other);

  std::vector<SkeletonAnimationInfo> animations;
  std::string defaultAnimation;
  bool loop = false;  // the default animation's own repeat
  float timeScale = 1;

  // The default animation with its own repeat.
  void Play();
  // The default animation once.
  void PlayOnce();
  // A named animation; false (with a log line) when there is none of that name.
  bool Play(std::string_view name, bool loop);
  void Stop();

  bool isPlaying() const { return playing_; }
  bool HasAnimation(std::string_view name) const { return Find(name) != nullptr; }
  // The animation playing or last played; empty before the first play.
  const std::string& current() const { return current_; }
  bool currentLoops() const { return currentLoop_; }
  // Seconds into the current cycle.
  double elapsed() const { return elapsed_; }
  int playCount() const { return playCount_; }

  Event<std::string> onComplete;

 protected:
  void Update() override;

 private:
  const SkeletonAnimationInfo* Find(std::string_view name) const;

  std::string current_;
  bool currentLoop_ = false;
  bool playing_ = false;
  double duration_ = 0;
  double elapsed_ = 0;
  int playCount_ = 0;
};

// The first player on `root` or below it (pre-order); active objects only unless
// includeInactive.
SkeletonAnimation* SkeletonUnder(const GameObject& root, bool includeInactive);
std::vector<SkeletonAnimation*> SkeletonsUnder(const GameObject& root, bool includeInactive);

}  // namespace platform
