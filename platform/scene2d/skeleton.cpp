#include "platform/scene2d/skeleton.h"

#include <cmath>

#include "platform/base/log.h"
#include "platform/core/world.h"

namespace platform {

namespace {
// Frame deltas summed in double land a hair short of an exact duration.
constexpr double kSlack = 1e-9;
// A frame far longer than a cycle raises at most this many completions.
constexpr int kMaxCyclesPerFrame = 64;
}  // namespace

SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& other)
    : Behaviour(other),
      animations(other.animations),
      defaultAnimation(other.defaultAnimation),
      loop(other.loop),
      timeScale(other.timeScale) {}

const SkeletonAnimationInfo* SkeletonAnimation::Find(std::string_view name) const {
  for (const auto& a : animations)
    if (a.name == name) return &a;
  return nullptr;
}

void SkeletonAnimation::Play() { Play(defaultAnimation, loop); }
void SkeletonAnimation::PlayOnce() { Play(defaultAnimation, false); }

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
  return true;
}

void SkeletonAnimation::Stop() { playing_ = false; }

void SkeletonAnimation::Update() {
  if (!playing_) return;
  const double scale = std::isfinite(timeScale) && timeScale > 0 ? timeScale : 0.0;
  elapsed_ += World::Current().clock().deltaTime() * scale;
  if (duration_ <= 0 && currentLoop_) return;  // nothing to complete
  if (elapsed_ + kSlack < duration_) return;
  const std::string name = current_;
  if (!currentLoop_) {
    playing_ = false;
    elapsed_ = duration_;
    onComplete.Invoke(name);
    return;
  }
  // Looping: one completion per finished cycle, unless a callback plays something else.
  const int play = playCount_;
  for (int i = 0; i < kMaxCyclesPerFrame && elapsed_ + kSlack >= duration_; ++i) {
    elapsed_ = std::max(0.0, elapsed_ - duration_);
    onComplete.Invoke(name);
    if (playCount_ != play || !playing_) return;
  }
  if (elapsed_ >= duration_) elapsed_ = std::fmod(elapsed_, duration_);
}

REGISTER_PLATFORM_COMPONENT(SkeletonAnimation, METHOD_NOARG(Play), METHOD(PlayOnce), METHOD(Stop))

SkeletonAnimation* SkeletonUnder(const GameObject& root, bool includeInactive) {
  return root.GetComponentInChildren<SkeletonAnimation>(includeInactive);
}

std::vector<SkeletonAnimation*> SkeletonsUnder(const GameObject& root, bool includeInactive) {
  return root.GetComponentsInChildren<SkeletonAnimation>(includeInactive);
}

}  // namespace platform
