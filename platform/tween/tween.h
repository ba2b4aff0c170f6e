// Tweens: a property of a target animated from its value at the start to an end value over a
// duration, through an ease; plus sequences of tweens and callbacks.
//
//   Tween t = Tweens::Move(transform, {3, 0, 0}, 0.5f);          // tween_shortcuts.h
//   t.SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete([this] { Next(); }, this);
//   Tweens::Kill(transform);                                    // every tween of that target
//
// Timing. Tweens advance in the frame's tween step (after Update, routines and delayed calls,
// before LateUpdate) by the game delta times their speed factor, or by the real delta when
// unscaled. A tween reads its start value when it starts, after its delay. A tween created during
// the tween step first advances in the next frame; one created earlier in the frame advances in
// this frame's step. A zero-length tween completes at its first update, never inside the call
// that made it, so completions attached after creation still run and chains of zero-length tweens
// move one link per frame. Several tweens on one property apply in creation order: the latest
// wins.
//
// Ending. A tween ends in one of three ways:
//  - it completes: its final value is set, it is removed, then its completions run once;
//  - `Complete()` (or `Kill(true)`): the same at once. With counted loops the final value is the
//    one after the last loop; endless loops stop at the end of the current cycle. Completed during
//    its delay it jumps to the end and its on-start never runs;
//  - `Kill()`, or its target is destroyed: the value stays where it is and only its on-kill runs.
// Each callback runs at most once (a tween inside a looping sequence completes once per cycle),
// owner-bound (dropped when its owner is destroyed) and guarded (an exception is logged and the
// rest go on). Inactive targets keep tweening. Kill and complete may be called from anywhere,
// callbacks included: on the tween itself, its target or others.
//
// Targets. A tween's target is the object whose property it drives (a transform, a canvas group,
// an image...): kill and complete by target reach exactly that object's tweens, so the transform
// and a canvas group of one game object are separate targets. A sequence counts as a tween of
// every target of the tweens inside it.
//
// Handles. `Tween` and `Sequence` are weak handles: none once the tween has ended. Every call on a
// none handle does nothing and queries read defaults, so code may keep handles without checking.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/object.h"
#include "platform/tween/animation_curve.h"
#include "platform/tween/ease.h"

namespace platform {

class World;
class TweenManager;

// How loops repeat: from the start again, back and forth, or each continuing from where the last
// ended (adding the same change again).
enum class LoopType : std::uint8_t { Restart, Yoyo, Incremental };

class Tween;
namespace detail {
struct TweenState;
struct TweenCallback;
struct TweenPlugin;
struct TweenValues;
// Makes a tween of `plugin` on `target` (see tween_property.h).
Tween CreateTween(const TweenPlugin* plugin, Object* target, TweenValues&& values, float duration,
                  bool needsTarget);
}  // namespace detail

class Tween {
 public:
  Tween() = default;

  // Not yet ended (and its target still alive).
  bool IsActive() const;
  explicit operator bool() const { return IsActive(); }
  // Identity: both handles name the same tween.
  bool operator==(const Tween&) const = default;

  // The object it animates (nullptr for untargeted tweens, sequences and none handles).
  Object* target() const;
  float delay() const;
  // One cycle, or with `includeLoops` all of them (infinity when endless); no delay included.
  // For a sequence, the length of its timeline.
  float duration(bool includeLoops = false) const;
  int loops() const;
  Ease ease() const;

  // --- settings; each returns the handle for chaining
  Tween& SetEase(Ease ease);
  // By name ("OutQuad"); an unknown name logs a warning and sets the default ease.
  Tween& SetEase(std::string_view name);
  // A keyframed curve over 0 -> 1 (copied); an empty curve is refused with a warning.
  Tween& SetEase(const AnimationCurve& curve);
  // Seconds before the start; only before the tween has started (refused later, with a warning).
  // NaN and negative delays count as 0.
  Tween& SetDelay(float seconds);
  // Cycles in all (1 = play once); -1 (any negative) loops for ever. Sequences restart only.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Multiplies the time this tween advances by; negative and non-finite factors are refused.
  Tween& SetSpeed(float factor);
  // Advances on real time, ignoring the time scale.
  Tween& SetUnscaled(bool unscaled = true);
  // Rounds the written values to whole numbers.
  Tween& SetSnapping(bool snapping = true);
  // Reads the end value as an offset from the start value (fixed when the tween starts).
  Tween& SetRelative(bool relative = true);

  // --- callbacks. Each call adds one; they run in the order added. `owner` (usually the
  // component whose state the callback touches) binds it (bound.h): once the owner is
  // destroyed, even before the callback is added, it is dropped unrun. Without an owner it
  // always runs.
  // After the delay, when the start value has been read.
  Tween& OnStart(std::function<void()> fn, Ref<Object> owner = {});
  Tween& OnComplete(std::function<void()> fn, Ref<Object> owner = {});
  // When it ends other than by completing: killed, or its target destroyed.
  Tween& OnKill(std::function<void()> fn, Ref<Object> owner = {});

  // --- ending (see the file comment). A tween inside a sequence ends with its sequence; calling
  // these on it is refused with a warning.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }

 protected:
  friend class TweenManager;
  friend class Sequence;
  Tween(std::uint32_t slot, std::uint64_t serial) : slot_(slot), serial_(serial) {}
  detail::TweenState* state() const;

  std::uint32_t slot_ = 0;
  std::uint64_t serial_ = 0;  // 0: none
};

// A timeline of tweens and callbacks played as one tween. Build it before it starts playing:
//
//   Sequence s = Tweens::NewSequence();
//   s.Append(Tweens::Move(t, out, 0.3f))          // 0 .. 0.3
//    .AppendCallback([this] { PlaySound(); }, this) // at 0.3
//    .Append(Tweens::Move(t, home, 0.3f))         // 0.3 .. 0.6
//    .Join(Tweens::Scale(t, 1.0f, 0.3f));         // with the previous one
//
// A tween added to a sequence leaves the tween step: the sequence drives it on its own clock (its
// delay and loops count, its speed and unscaled settings do not), reading its start value when
// the sequence reaches it. Add tweens right after making them: a tween that has started, is endless
// or is in another sequence is refused with a warning, as is adding to a sequence that has started.
// Within one update, items are brought up to date in the order of their start times.
// Loops of a sequence replay its timeline; nested tweens keep the start values they read first.
class Sequence : public Tween {
 public:
  Sequence() = default;

  // At the end of the timeline.
  Sequence& Append(Tween tween);
  // At the start time of the last tween added.
  Sequence& Join(Tween tween);
  // At `time` seconds into the timeline.
  Sequence& Insert(float time, Tween tween);
  // At the start, pushing everything else later.
  Sequence& Prepend(Tween tween);
  Sequence& AppendCallback(std::function<void()> fn, Ref<Object> owner = {});
  Sequence& InsertCallback(float time, std::function<void()> fn, Ref<Object> owner = {});
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);

 private:
  friend class TweenManager;
  using Tween::Tween;
  Sequence& Place(double at, Tween tween, bool prepend);
  Sequence& PlaceCallback(double at, std::function<void()> fn, Ref<Object> owner);
};

// The tweens of one world: a service (`World::Current().Service<TweenManager>()`) that hooks
// itself into the frame's tween step. Tween records sit in one array in creation order; handles
// reach them through a slot table, so stepping touches contiguous memory and never allocates.
class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The current world's manager, made on first use.
  static TweenManager& Get();

  Sequence NewSequence();

  // Ends every tween of `target` (a sequence when any tween inside it has that target), with or
  // without completion, over a snapshot taken in creation order: tweens started by the callbacks
  // during the call are not touched. Returns how many it ended.
  int Kill(const Object* target, bool complete = false);
  int KillAll(bool complete = false);
  // How many running tweens (sequences counting once) animate `target`.
  int Count(const Object* target) const;
  // Running tweens and sequences, nested ones not counted.
  int activeCount() const;

  // The frame step (the frame hook calls it; benchmarks may call it directly).
  void Step();

 private:
  friend class Tween;
  friend class Sequence;
  friend Tween detail::CreateTween(const detail::TweenPlugin*, Object*, detail::TweenValues&&,
                                   float, bool);

  struct Slot {
    std::uint32_t dense = 0;   // index into tweens_
    std::uint64_t serial = 0;  // of the tween in it; 0 when free or ended
  };

  Tween Add(detail::TweenState&& state);
  detail::TweenState* Find(std::uint32_t slot, std::uint64_t serial);
  std::size_t IndexOf(std::uint32_t slot) const { return slots_[slot].dense; }

  void Advance(std::size_t i, double dt, bool toEnd, bool completing);
  void AdvanceSequence(std::size_t i, double dt, bool toEnd, bool completing);
  bool Drive(std::size_t i, double time, bool completing);
  void Rewind(std::size_t i);
  void Finish(std::size_t i);
  void FinishSequence(std::size_t i);
  void CompleteAt(std::size_t i);
  void EndAt(std::size_t i);  // without completion
  void EndByDestroy(std::size_t i);
  void Retire(std::size_t i);
  void RetireTree(std::size_t i, std::vector<detail::TweenCallback>* onKill);
  bool TargetsAlive(const detail::TweenState& t) const;
  bool Animates(const detail::TweenState& t, const Ref<Object>& target) const;
  std::vector<std::pair<std::uint32_t, std::uint64_t>> Snapshot(const Object* target) const;
  void Compact();

  World& world_;
  int hook_ = 0;
  std::vector<detail::TweenState> tweens_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::size_t dead_ = 0;

  static inline TweenManager* active_ = nullptr;
};

namespace Tweens {
inline Sequence NewSequence() { return TweenManager::Get().NewSequence(); }
inline int Kill(const Object* target, bool complete = false) {
  return TweenManager::Get().Kill(target, complete);
}
inline int Complete(const Object* target) { return TweenManager::Get().Kill(target, true); }
inline int KillAll(bool complete = false) { return TweenManager::Get().KillAll(complete); }
inline bool IsTweening(const Object* target) { return TweenManager::Get().Count(target) > 0; }
}  // namespace Tweens

}  // namespace platform
