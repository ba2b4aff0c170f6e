// A skeletal animation player stand-in: named animations with durations from content, played
// once or looping on game time, with completion events. An animation may carry keyframe tracks
// over the skeleton's parts (child objects with their own sprite renderers or images), which it
// moves as it plays; the parts draw with their own renderers, the player only moves them.
//
//   auto* sk = go->AddComponent<SkeletonAnimation>();
//   sk->animations = {{"idle", 2.0f}, {"jump", 0.8f, {{"Body", {{0}, {0.4f, {0, 60}},
//                                                        {0.8f}}}}}};
//   sk->defaultAnimation = "idle";  sk->loop = true;
//   sk->onComplete.AddListener(owner, [](const std::string& name) { ... });
//   sk->Play("jump", false);        // the body hops 60 up and back; completes after 0.8 s
//
// Rules:
// - Time advances with the scaled frame delta times the player's own `timeScale`, only while
//   the player is enabled on an active object (Update); completion lands in the first frame at
//   or after the duration.
// - A once animation raises `onComplete` and stops (isPlaying false, the name stays in
//   `current`), its parts held at the pose of its end. A looping one raises `onComplete` at the
//   end of every cycle and goes on, its tracks starting over.
// - A duration of 0 (or less) completes in the next frame when played once; looping, it plays
//   until stopped without completing.
// - `Play` with an unknown name is refused with a log line and changes nothing. Playing while
//   another plays replaces it without a completion event; so does `Stop`.
// - `onComplete` callbacks may play, stop or remove themselves; an owner ends a callback with it.
//   It is an event field (event.h), so scene content can wire listeners to it as well.
//
// Tracks:
// - A track names its part by a child's name or a path ("Body/ArmL") under the player's object;
//   a bare name not among the children is looked for further down (first found, pre-order). A
//   part that is not there is logged once (per player and name) and skipped.
// - Keys are offsets from the part's rest pose, which is taken when an animation starts and put
//   back by `Stop` (and before the next animation starts), so content places parts freely:
//   position is added (local units), rotation added (degrees about z), scale and alpha multiply.
//   Alpha is a canvas group's on the part if it has one, else its graphic's colour alpha (the UI
//   fills that in), else its sprite renderer's colour alpha.
// - Between two keys the value follows the earlier key's `ease` (overshooting eases overshoot);
//   before the first key the part holds the first, after the last it holds the last. Keys go in
//   time order. A channel every key leaves at its rest value is never written, so a track that
//   only turns a wheel leaves its position to others.
// - The pose at the animation's start is set by `Play` itself, so the first frame shows it.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/event/event.h"
#include "platform/tween/ease.h"

namespace platform {

class GameObject;
class Transform;

// A part's pose at `time` seconds into its animation, as offsets from its rest pose.
struct SkeletonKey {
  float time = 0;
  Vector2 position = {};     // added to the rest local position
  float rotation = 0;        // degrees about z, added to the rest rotation
  Vector2 scale{1, 1};       // times the rest scale
  float alpha = 1;           // times the rest alpha
  Ease ease = Ease::Linear;  // from this key to the next
};

struct SkeletonTrack {
  std::string part = {};  // a child's name or a path under the player's object
  std::vector<SkeletonKey> keys = {};
};

struct SkeletonAnimationInfo {
  std::string name;
  float duration = 0;                      // seconds at time scale 1
  std::vector<SkeletonTrack> tracks = {};  // none: the parts stay still
};

class SkeletonAnimation : public Behaviour {
  COMPONENT(SkeletonAnimation, Behaviour)
 public:
  SkeletonAnimation() = default;
  // A copy has the settings and animations, plays nothing, moves no part and has no listeners.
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
  // Stops and puts the parts back at their rest pose.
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

  // The seam through which parts of higher layers are faded: `read` gives the alpha a part
  // shows (none when it has nothing this seam fades), `write` sets it (false when it has
  // nothing). The UI fills it in for canvas groups and graphics; sprite renderers need no seam.
  struct AlphaSeam {
    std::optional<float> (*read)(const GameObject&) = nullptr;
    bool (*write)(GameObject&, float) = nullptr;
  };
  static void SetAlphaSeam(AlphaSeam seam);

 protected:
  void Update() override;

 private:
  // A part moved by the playing animation, with the pose it goes back to.
  struct BoundPart {
    Ref<Transform> part;
    std::vector<SkeletonKey> keys;
    unsigned channels = 0;
    Vector3 restPosition, restScale;
    Quaternion restRotation;
    float restAlpha = 1;
  };

  const SkeletonAnimationInfo* Find(std::string_view name) const;
  Transform* FindPart(const std::string& path) const;
  void Bind(const SkeletonAnimationInfo& info);
  void Restore();
  void Pose(double time);
  void LogOnce(const std::string& what);

  std::string current_;
  bool currentLoop_ = false;
  bool playing_ = false;
  double duration_ = 0;
  double elapsed_ = 0;
  int playCount_ = 0;
  std::vector<BoundPart> bound_;
  std::set<std::string> logged_;
};

// The first player on `root` or below it (pre-order); active objects only unless
// includeInactive.
SkeletonAnimation* SkeletonUnder(const GameObject& root, bool includeInactive);
std::vector<SkeletonAnimation*> SkeletonsUnder(const GameObject& root, bool includeInactive);

}  // namespace platform
