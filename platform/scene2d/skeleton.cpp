/*
 * Plays keyed animations by offsetting child transforms and alpha from their rest values. Play
 * looks up the animation, undoes the last one through Restore, lets Bind record each part's rest
 * values, and poses the start. Update then moves the time on, poses again and raises the
 * completions, while Stop puts the rest values back. The bound parts link these steps: Bind must
 * only run on restored parts, because what it reads becomes the base of every later pose.
 */
#include "platform/scene2d/skeleton.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/scene2d/sprite_renderer.h"

namespace platform {

namespace {
// Frame deltas summed in double land a hair short of an exact duration.
constexpr double kSlack = 1e-9;
// A frame far longer than a cycle raises at most this many completions.
constexpr int kMaxCyclesPerFrame = 64;

// Filled in by the layers whose parts fade (the UI's canvas groups and graphics).
SkeletonAnimation::AlphaSeam alphaSeam;

enum Channel : unsigned { kPosition = 1, kRotation = 2, kScale = 4, kAlpha = 8 };

// A channel counts as used once any key departs from its neutral value. Unused channels are never
// written, so other code may drive them: keys with rotations 0 and 30 and nothing else give only
// kRotation.
unsigned ChannelsOf(const std::vector<SkeletonKey>& keys) {
  unsigned channels = 0;
  for (const SkeletonKey& k : keys) {
    if (!(k.position == Vector2{})) channels |= kPosition;
    if (k.rotation != 0) channels |= kRotation;
    if (!(k.scale == Vector2{1, 1})) channels |= kScale;
    if (k.alpha != 1) channels |= kAlpha;
  }
  return channels;
}

// The offsets at `time`: eased from the key at or before it towards the next one.
SkeletonKey Sample(const std::vector<SkeletonKey>& keys, float time) {
  if (keys.empty()) return {};
  if (time <= keys.front().time) return keys.front();
  // Needs keys sorted by time. The search finds the first key strictly later, so b.time > a.time
  // and the division is never by zero. With keys at 0, 1, 1 and 2, time 1 starts from the second
  // key at 1, which makes a jump.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const SkeletonKey& k) { return t < k.time; });
  if (next == keys.end()) return keys.back();
  const SkeletonKey& a = *(next - 1);
  const SkeletonKey& b = *next;
  const float e = EaseValue(a.ease, (time - a.time) / (b.time - a.time));
  SkeletonKey k = a;
  k.position = a.position + (b.position - a.position) * e;
  // Unclamped, so an overshooting ease passes the key: 0 to 90 at 1.1 gives 99. Degrees are
  // blended as plain numbers, so 0 to 350 turns the long way.
  k.rotation = mathf::LerpUnclamped(a.rotation, b.rotation, e);
  k.scale = a.scale + (b.scale - a.scale) * e;
  k.alpha = mathf::LerpUnclamped(a.alpha, b.alpha, e);
  return k;
}

std::optional<float> ReadAlpha(const GameObject& go, const SkeletonAnimation::AlphaSeam& seam) {
  if (seam.read)
    if (std::optional<float> a = seam.read(go)) return a;
  if (auto* sprite = go.GetComponent<SpriteRenderer>()) return sprite->color.a;
  return std::nullopt;
}

// A false from the seam means it did not handle the object, and the sprite's colour is tried next.
void WriteAlpha(GameObject& go, float alpha, const SkeletonAnimation::AlphaSeam& seam) {
  if (seam.write && seam.write(go, alpha)) return;
  if (auto* sprite = go.GetComponent<SpriteRenderer>()) sprite->color.a = alpha;
}

// Depth first: a match deep under the first child wins over a direct child that comes later.
Transform* FindBelow(const Transform& t, std::string_view name) {
  for (Transform* c : t.children()) {
    if (c->gameObject() && c->gameObject()->name() == name) return c;
    if (Transform* found = FindBelow(*c, name)) return found;
  }
  return nullptr;
}
}  // namespace

// Takes the settings only. The bound parts refer to the original's transforms, so a copy has to
// bind its own.
SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& other)
    : Behaviour(other),
      animations(other.animations),
      defaultAnimation(other.defaultAnimation),
      loop(other.loop),
      timeScale(other.timeScale) {}

void SkeletonAnimation::SetAlphaSeam(AlphaSeam seam) { alphaSeam = seam; }

const SkeletonAnimationInfo* SkeletonAnimation::Find(std::string_view name) const {
  for (const auto& a : animations)
    if (a.name == name) return &a;
  return nullptr;
}

void SkeletonAnimation::LogOnce(const std::string& what) {
  if (logged_.insert(what).second)
    Log::Warning("SkeletonAnimation on '" + objectName() + "': " + what);
}

// Only a bare name falls back to the search at any depth; a path with a slash has to resolve as
// written.
Transform* SkeletonAnimation::FindPart(const std::string& path) const {
  Transform* self = transform();
  if (!self || path.empty()) return nullptr;
  if (Transform* t = self->Find(path)) return t;
  return path.find('/') == std::string::npos ? FindBelow(*self, path) : nullptr;
}

void SkeletonAnimation::Bind(const SkeletonAnimationInfo& info) {
  for (const SkeletonTrack& track : info.tracks) {
    Transform* part = FindPart(track.part);
    if (!part) {
      LogOnce("no part '" + track.part + "' (animation '" + info.name + "'), skipped");
      continue;
    }
    BoundPart b{part,
                track.keys,
                ChannelsOf(track.keys),
                part->localPosition(),
                part->localScale(),
                part->localRotation()};
    // Sample relies on this order. Stable, so keys sharing a time keep their listed order and the
    // jump between them goes the intended way.
    std::stable_sort(b.keys.begin(), b.keys.end(),
                     [](const SkeletonKey& x, const SkeletonKey& y) { return x.time < y.time; });
    if (b.channels & kAlpha) {
      if (std::optional<float> a = ReadAlpha(*part->gameObject(), alphaSeam))
        b.restAlpha = *a;
      else {
        LogOnce("part '" + track.part + "' has nothing to fade");
        b.channels &= ~kAlpha;
      }
    }
    if (b.channels) bound_.push_back(std::move(b));
  }
}

// Writes back only the channels that were driven, and skips parts that no longer exist. The list
// is emptied, so a second call changes nothing.
void SkeletonAnimation::Restore() {
  for (const BoundPart& b : bound_) {
    Transform* t = b.part.get();
    if (!t) continue;
    if (b.channels & kPosition) t->SetLocalPosition(b.restPosition);
    if (b.channels & kRotation) t->SetLocalRotation(b.restRotation);
    if (b.channels & kScale) t->SetLocalScale(b.restScale);
    if (b.channels & kAlpha) WriteAlpha(*t->gameObject(), b.restAlpha, alphaSeam);
  }
  bound_.clear();
}

// Each pose is built from the rest values, not the current ones, so offsets do not pile up: rest x
// 2 with offset 3 is 5 on every frame. Scale and alpha multiply instead, so rest alpha 0.5 with
// key 0.5 gives 0.25.
void SkeletonAnimation::Pose(double time) {
  for (const BoundPart& b : bound_) {
    Transform* t = b.part.get();
    if (!t) continue;
    const SkeletonKey k = Sample(b.keys, static_cast<float>(time));
    if (b.channels & kPosition)
      t->SetLocalPosition(b.restPosition + Vector3{k.position.x, k.position.y, 0});
    if (b.channels & kRotation)
      t->SetLocalRotation(b.restRotation * Quaternion::Euler(0, 0, k.rotation));
    if (b.channels & kScale)
      t->SetLocalScale({b.restScale.x * k.scale.x, b.restScale.y * k.scale.y, b.restScale.z});
    if (b.channels & kAlpha) WriteAlpha(*t->gameObject(), b.restAlpha * k.alpha, alphaSeam);
  }
}

void SkeletonAnimation::Play() { Play(defaultAnimation, loop); }
void SkeletonAnimation::PlayOnce() { Play(defaultAnimation, false); }

// An unknown name returns before any state changes, so a running animation carries on.
bool SkeletonAnimation::Play(std::string_view name, bool looping) {
  const SkeletonAnimationInfo* info = Find(name);
  if (!info) {
    Log::Warning("SkeletonAnimation on '" + objectName() + "': no animation '" + std::string(name) +
                 "'");
    return false;
  }
  current_ = info->name;
  currentLoop_ = looping;
  duration_ = info->duration;
  elapsed_ = 0;
  playing_ = true;
  ++playCount_;
  // Must come before Bind, or a half-played pose would be recorded as the rest.
  Restore();
  Bind(*info);
  Pose(0);
  return true;
}

void SkeletonAnimation::Stop() {
  playing_ = false;
  Restore();
}

void SkeletonAnimation::Update() {
  if (!playing_) return;
  // A zero, negative or non-finite scale holds the time still.
  const double scale = std::isfinite(timeScale) && timeScale > 0 ? timeScale : 0.0;
  elapsed_ += World::Current().clock().deltaTime() * scale;
  // A looping animation without duration never completes; a non-looping one completes on its first
  // update.
  if ((duration_ <= 0 && currentLoop_) || elapsed_ + kSlack < duration_) {
    Pose(elapsed_);  // nothing to complete yet
    return;
  }
  // Copied because a listener may call Play, which overwrites current_.
  const std::string name = current_;
  if (!currentLoop_) {
    // Cleared before the callback, so a Play made by a listener stays in force.
    playing_ = false;
    elapsed_ = duration_;
    Pose(duration_);
    onComplete.Invoke(name);
    return;
  }
  // Looping: one completion per finished cycle, unless a callback plays something else.
  const int play = playCount_;
  for (int i = 0; i < kMaxCyclesPerFrame && elapsed_ + kSlack >= duration_; ++i) {
    // With duration 0.5 and elapsed 1.2 this completes twice and leaves 0.2. The slack can let a
    // cycle end slightly early, hence the floor at 0.
    elapsed_ = std::max(0.0, elapsed_ - duration_);
    onComplete.Invoke(name);
    // After a Play or Stop in the callback, the time and bound parts no longer belong to this
    // loop.
    if (playCount_ != play || !playing_) return;
  }
  // Reached with whole cycles left only when the cap was hit; they are dropped without
  // completions.
  if (elapsed_ >= duration_) elapsed_ = std::fmod(elapsed_, duration_);
  Pose(elapsed_);
}

REGISTER_PLATFORM_COMPONENT(SkeletonAnimation, METHOD_NOARG(Play), METHOD(PlayOnce), METHOD(Stop))

SkeletonAnimation* SkeletonUnder(const GameObject& root, bool includeInactive) {
  return root.GetComponentInChildren<SkeletonAnimation>(includeInactive);
}

std::vector<SkeletonAnimation*> SkeletonsUnder(const GameObject& root, bool includeInactive) {
  return root.GetComponentsInChildren<SkeletonAnimation>(includeInactive);
}

}  // namespace platform
