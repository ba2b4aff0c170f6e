#include "platform/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "platform/base/guard.h"
#include "platform/base/log.h"
#include "platform/core/bound.h"
#include "platform/core/world.h"
#include "platform/tween/tween_property.h"

namespace platform {

namespace detail {

enum class Phase : std::uint8_t {
  Waiting,  // not yet started: in its delay, or not yet updated
  Running,
  Done,  // inside a sequence: played to its end in the current cycle
  Dead,  // ended; the record goes at the end of the tween step
};

// Declared in the header, so a class of its own rather than an alias.
struct TweenCallback : Bound<std::function<void()>> {
  using Bound::Bound;
};

// One entry of a sequence's timeline: a tween (serial != 0) or a callback.
struct SequenceItem {
  double at = 0;   // start time in the sequence
  double end = 0;  // at + the tween's full span
  std::uint32_t slot = 0;
  std::uint64_t serial = 0;
  TweenCallback call;
  bool fired = false;  // the callback ran in the current cycle
  bool isCallback() const { return serial == 0; }
};

// What few tweens need, kept off the hot record.
struct TweenExtras {
  std::vector<TweenCallback> onStart, onComplete, onKill;
  std::shared_ptr<const AnimationCurve> curve;
  std::vector<SequenceItem> items;
  double lastStart = 0;  // where Join places the next tween
};

struct TweenState {
  // Hot: what every step reads, packed at the front with the values' start and change right
  // behind, so a step of a running tween touches the first two cache lines of its record only.
  double pos = 0;        // time into the current cycle
  double duration = 0;   // of one cycle
  double perSecond = 0;  // 1 / duration: a tween steps by multiplying (sequences grow, so divide)
  const TweenPlugin* plugin = nullptr;  // none for sequences
  Ref<Object> target;
  float speed = 1;
  Phase phase = Phase::Waiting;
  Ease ease = kDefaultEase;
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  bool nested = false;  // driven by a sequence, not by the step
  bool hasTarget = false;
  bool isSequence = false;
  bool begun = false;     // start value read
  bool advanced = false;  // the step has seen it
  TweenValues values;
  // Cold.
  int loops = 1;           // -1: endless
  std::int64_t cycle = 0;  // completed cycles (read in the step by yoyo loops only)
  double delay = 0, delayElapsed = 0;
  double consumed = 0;       // nested: time of its span already played
  std::int64_t shifted = 0;  // cycles added to the start by incremental loops
  std::uint32_t slot = 0;
  std::uint32_t parentSlot = 0;  // nested: the sequence's slot
  std::unique_ptr<TweenExtras> extras;

  TweenExtras& Extras() {
    if (!extras) extras = std::make_unique<TweenExtras>();
    return *extras;
  }
  bool hasCallbacks(std::vector<TweenCallback> TweenExtras::*list) const {
    return extras && !((*extras).*list).empty();
  }
  // The time this tween takes in a sequence.
  double span() const { return delay + duration * std::max(loops, 1); }
};

namespace {

std::uint64_t NextSerial() {
  // Counted across worlds, so a handle kept from an earlier world never names a new tween.
  static std::uint64_t next = 0;
  return ++next;
}

inline float EaseAt(const TweenState& t, double u) {
  float x = static_cast<float>(u);
  if (t.loopType == LoopType::Yoyo && (t.cycle & 1)) x = 1 - x;
  if (t.ease == Ease::Curve) return t.extras->curve->Evaluate(x);
  return EaseValue(t.ease, x);
}

inline void Apply(const TweenState& t, Object* target, double u) {
  t.plugin->apply(t.values, target, EaseAt(t, u));
}

void Shift(TweenState& t, std::int64_t cycles) {
  if (cycles == 0 || !t.plugin || !t.plugin->shift) return;
  t.plugin->shift(t.values, static_cast<double>(cycles));
  t.shifted += cycles;
}

void Run(std::vector<TweenCallback>& list, const char* what) {
  for (TweenCallback& c : list) c.Call(what);
}

// The completions to run: the list itself when it runs once, else a copy of its live entries
// (those whose owner is gone leave the list here, so each is reported once).
std::vector<TweenCallback> TakeCalls(std::vector<TweenCallback>& list, bool keep,
                                     const char* what) {
  if (!keep) return std::move(list);
  std::erase_if(list, [what](TweenCallback& c) { return !c.Check(what); });
  return list;
}

void Warn(const std::string& text) { Log::Warning("Tween: " + text); }

}  // namespace

Tween CreateTween(const TweenPlugin* plugin, Object* target, TweenValues&& values, float duration,
                  bool needsTarget) {
  if ((needsTarget && !target) || (target && !target->alive())) {
    Warn("no tween made: the target is missing or destroyed");
    return {};
  }
  for (int c = 0; c < 4; ++c)
    if (!std::isfinite(values.to[c]) || !std::isfinite(values.param[c])) {
      Warn("no tween made: the end value is not a finite number");
      return {};
    }
  TweenState t;
  t.plugin = plugin;
  t.target = target;
  t.hasTarget = target != nullptr;
  t.duration = duration >= 0 ? duration : 0.0;  // NaN and negative durations are 0
  t.perSecond = t.duration > 0 ? 1 / t.duration : 0.0;
  t.values = std::move(values);
  return TweenManager::Get().Add(std::move(t));
}

}  // namespace detail

using detail::Phase;
using detail::TweenCallback;
using detail::TweenState;

// ------------------------------------------------------------------------------ manager

TweenManager::TweenManager() : world_(World::Current()) {
  active_ = this;
  hook_ = world_.AddFrameHook(FrameStep::Tweens, [this] { Step(); });
}

TweenManager::~TweenManager() {
  // The world is going: records go without callbacks.
  world_.RemoveFrameHook(hook_);
  if (active_ == this) active_ = nullptr;
}

TweenManager& TweenManager::Get() { return World::Current().Service<TweenManager>(); }

Tween TweenManager::Add(TweenState&& state) {
  std::uint32_t slot;
  if (freeSlots_.empty()) {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  } else {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  }
  const std::uint64_t serial = detail::NextSerial();
  slots_[slot] = Slot{static_cast<std::uint32_t>(tweens_.size()), serial};
  state.slot = slot;
  tweens_.push_back(std::move(state));
  return Tween(slot, serial);
}

Sequence TweenManager::NewSequence() {
  TweenState t;
  t.isSequence = true;
  t.ease = Ease::Linear;
  Tween h = Add(std::move(t));
  return Sequence(h.slot_, h.serial_);
}

TweenState* TweenManager::Find(std::uint32_t slot, std::uint64_t serial) {
  if (serial == 0 || slot >= slots_.size() || slots_[slot].serial != serial) return nullptr;
  return &tweens_[slots_[slot].dense];
}

void TweenManager::Step() {
  const double dt = world_.clock().deltaTime(), realDt = world_.clock().unscaledDeltaTime();
  // Over the records present now: what callbacks create waits for the next frame.
  const std::size_t n = tweens_.size();
  for (std::size_t i = 0; i < n; ++i) {
    TweenState& t = tweens_[i];
    if (t.nested || t.phase == Phase::Dead) continue;
    t.advanced = true;
    const double d = (t.unscaled ? realDt : dt) * t.speed;
    // The common case inline: running, mid-cycle, target alive.
    if (t.phase == Phase::Running && t.plugin && t.pos + d < t.duration) {
      Object* target = t.target.raw();
      if (target || !t.hasTarget) {
        t.pos += d;
        detail::Apply(t, target, t.pos * t.perSecond);
        continue;
      }
    }
    Advance(i, d, false, false);
  }
  Compact();
}

// Moves tween i on by dt. toEnd: straight to the end of the span (completion or the end of a
// sequence cycle). completing: a Complete() call is under way, so on-start callbacks stay quiet.
void TweenManager::Advance(std::size_t i, double dt, bool toEnd, bool completing) {
  TweenState* t = &tweens_[i];
  Object* target = t->target.raw();
  if (!TargetsAlive(*t)) return EndByDestroy(i);
  if (t->phase == Phase::Waiting) {
    t->delayElapsed += dt;
    if (t->delayElapsed < t->delay && !toEnd) return;
    dt = std::max(0.0, t->delayElapsed - t->delay);
    t->phase = Phase::Running;
    if (!t->begun) {
      t->begun = true;
      if (t->plugin) t->plugin->begin(t->values, target);
      if (!completing && t->hasCallbacks(&detail::TweenExtras::onStart)) {
        std::vector<TweenCallback> calls = std::move(t->extras->onStart);
        detail::Run(calls, "tween on-start");
        t = &tweens_[i];
        if (t->phase != Phase::Running) return;  // ended by its own on-start
        target = t->target.raw();
        if (!TargetsAlive(*t)) return EndByDestroy(i);
      }
    }
  }
  if (t->isSequence) return AdvanceSequence(i, dt, toEnd, completing);
  t->pos += dt;
  if (toEnd) return Finish(i);
  if (t->pos >= t->duration) {
    // Whole cycles passed; a zero-length cycle passes once per update.
    const std::int64_t cycles =
        t->duration > 0 ? static_cast<std::int64_t>(std::floor(t->pos / t->duration)) : 1;
    if (t->loops >= 0 && t->cycle + cycles >= t->loops) return Finish(i);
    t->pos =
        t->duration > 0 ? std::max(0.0, t->pos - static_cast<double>(cycles) * t->duration) : 0.0;
    t->cycle += cycles;
    if (t->loopType == LoopType::Incremental) detail::Shift(*t, cycles);
  }
  detail::Apply(*t, target, t->duration > 0 ? t->pos / t->duration : 1.0);
}

// Sets the final value, ends the tween (a nested one only for this cycle) and runs completions.
void TweenManager::Finish(std::size_t i) {
  TweenState* t = &tweens_[i];
  Object* target = t->target.raw();
  const std::int64_t last = t->loops >= 0 ? t->loops - 1 : t->cycle;
  if (t->loopType == LoopType::Incremental) detail::Shift(*t, last - t->cycle);
  t->cycle = last;
  t->pos = t->duration;
  const bool nested = t->nested;
  if (nested)
    t->phase = Phase::Done;
  else
    Retire(i);
  detail::Apply(*t, target, 1.0);
  t = &tweens_[i];
  if (!t->hasCallbacks(&detail::TweenExtras::onComplete)) return;
  // A nested tween completes again in every cycle of its sequence, so its list stays.
  std::vector<TweenCallback> calls =
      detail::TakeCalls(t->extras->onComplete, nested, "tween on-complete");
  detail::Run(calls, "tween on-complete");
}

void TweenManager::AdvanceSequence(std::size_t i, double dt, bool toEnd, bool completing) {
  tweens_[i].pos += dt;
  for (;;) {
    TweenState& s = tweens_[i];
    const double len = s.duration;
    const bool end = toEnd || s.pos >= len;
    if (!Drive(i, end ? len : s.pos, completing)) return;
    if (!end) return;
    TweenState& e = tweens_[i];  // Drive may have moved the records
    if (toEnd || (e.loops >= 0 && e.cycle + 1 >= e.loops)) return FinishSequence(i);
    ++e.cycle;
    e.pos = len > 0 ? e.pos - len : 0.0;
    Rewind(i);
    if (len <= 0) return;  // an empty timeline loops once per update
  }
}

// Brings the items of sequence i up to `time` in start order; false if the sequence ended
// meanwhile (killed by a callback, or its target destroyed).
bool TweenManager::Drive(std::size_t i, double time, bool completing) {
  // The item list lives on the heap and cannot change once the sequence plays.
  std::vector<detail::SequenceItem>& items = tweens_[i].Extras().items;
  for (detail::SequenceItem& item : items) {
    if (tweens_[i].phase != Phase::Running) return false;
    if (time < item.at) break;
    if (item.isCallback()) {
      if (item.fired) continue;
      item.fired = true;
      if (!item.call.Check("sequence callback")) continue;
      TweenCallback call = item.call;  // the callback may end the sequence
      call.Call("sequence callback");
      continue;
    }
    const std::size_t j = IndexOf(item.slot);
    TweenState& c = tweens_[j];
    if (c.phase == Phase::Done) continue;
    const bool childEnd = time >= item.end;
    const double played = childEnd ? item.end - item.at : time - item.at;
    const double dc = std::max(0.0, played - c.consumed);
    c.consumed = played;
    Advance(j, dc, childEnd, completing);
  }
  return tweens_[i].phase == Phase::Running;
}

// Back to the start of the timeline for the next cycle of sequence i.
void TweenManager::Rewind(std::size_t i) {
  for (detail::SequenceItem& item : tweens_[i].Extras().items) {
    item.fired = false;
    if (item.isCallback()) continue;
    const std::size_t j = IndexOf(item.slot);
    TweenState& c = tweens_[j];
    c.phase = Phase::Waiting;
    c.delayElapsed = c.pos = c.consumed = 0;
    detail::Shift(c, -c.shifted);
    c.cycle = 0;
    if (c.isSequence) Rewind(j);
  }
}

void TweenManager::FinishSequence(std::size_t i) {
  TweenState* s = &tweens_[i];
  const bool nested = s->nested;
  if (nested)
    s->phase = Phase::Done;
  else
    RetireTree(i, nullptr);
  s = &tweens_[i];
  if (!s->hasCallbacks(&detail::TweenExtras::onComplete)) return;
  std::vector<TweenCallback> calls =
      detail::TakeCalls(s->extras->onComplete, nested, "tween on-complete");
  detail::Run(calls, "tween on-complete");
}

void TweenManager::CompleteAt(std::size_t i) {
  TweenState& t = tweens_[i];
  if (t.phase == Phase::Dead) return;
  if (!TargetsAlive(t)) return EndByDestroy(i);
  Advance(i, 0, true, true);
}

void TweenManager::EndAt(std::size_t i) {
  if (tweens_[i].phase == Phase::Dead) return;
  std::vector<TweenCallback> calls;
  RetireTree(i, &calls);
  detail::Run(calls, "tween on-kill");
}

void TweenManager::EndByDestroy(std::size_t i) {
  // A nested tween's dead target ends its whole sequence.
  while (tweens_[i].nested) i = IndexOf(tweens_[i].parentSlot);
  EndAt(i);
}

void TweenManager::Retire(std::size_t i) {
  TweenState& t = tweens_[i];
  if (t.phase == Phase::Dead) return;
  slots_[t.slot].serial = 0;
  t.phase = Phase::Dead;
  ++dead_;
}

// Ends tween i and, for a sequence, everything inside it (nested ones first). With onKill, collects
// the on-kill callbacks of those that had not completed.
void TweenManager::RetireTree(std::size_t i, std::vector<TweenCallback>* onKill) {
  if (tweens_[i].isSequence && tweens_[i].extras)
    for (const auto& item : tweens_[i].extras->items)
      if (!item.isCallback()) RetireTree(IndexOf(item.slot), onKill);
  TweenState& t = tweens_[i];
  const bool completed = t.phase == Phase::Done;
  Retire(i);
  if (onKill && !completed && t.hasCallbacks(&detail::TweenExtras::onKill))
    for (TweenCallback& c : t.extras->onKill) onKill->push_back(std::move(c));
}

bool TweenManager::TargetsAlive(const TweenState& t) const {
  if (t.hasTarget && !t.target.raw()) return false;
  if (t.isSequence && t.extras)
    for (const auto& item : t.extras->items)
      if (!item.isCallback() && !TargetsAlive(tweens_[IndexOf(item.slot)])) return false;
  return true;
}

bool TweenManager::Animates(const TweenState& t, const Ref<Object>& target) const {
  if (t.hasTarget && t.target == target) return true;
  if (t.isSequence && t.extras)
    for (const auto& item : t.extras->items)
      if (!item.isCallback() && Animates(tweens_[IndexOf(item.slot)], target)) return true;
  return false;
}

std::vector<std::pair<std::uint32_t, std::uint64_t>> TweenManager::Snapshot(
    const Object* target) const {
  std::vector<std::pair<std::uint32_t, std::uint64_t>> out;
  Ref<Object> id(const_cast<Object*>(target));
  for (const TweenState& t : tweens_)
    if (!t.nested && t.phase != Phase::Dead && (!target || Animates(t, id)))
      out.emplace_back(t.slot, slots_[t.slot].serial);
  return out;
}

int TweenManager::Kill(const Object* target, bool complete) {
  if (!target) return 0;
  int ended = 0;
  for (auto [slot, serial] : Snapshot(target)) {
    if (slots_[slot].serial != serial) continue;  // ended by an earlier callback
    complete ? CompleteAt(IndexOf(slot)) : EndAt(IndexOf(slot));
    ++ended;
  }
  return ended;
}

int TweenManager::KillAll(bool complete) {
  int ended = 0;
  for (auto [slot, serial] : Snapshot(nullptr)) {
    if (slots_[slot].serial != serial) continue;
    complete ? CompleteAt(IndexOf(slot)) : EndAt(IndexOf(slot));
    ++ended;
  }
  return ended;
}

int TweenManager::Count(const Object* target) const {
  if (!target) return 0;
  int n = 0;
  Ref<Object> id(const_cast<Object*>(target));
  for (const TweenState& t : tweens_)
    if (!t.nested && t.phase != Phase::Dead && Animates(t, id) && TargetsAlive(t)) ++n;
  return n;
}

int TweenManager::activeCount() const {
  int n = 0;
  for (const TweenState& t : tweens_)
    if (!t.nested && t.phase != Phase::Dead && TargetsAlive(t)) ++n;
  return n;
}

void TweenManager::Compact() {
  if (dead_ == 0) return;
  std::size_t w = 0;
  for (std::size_t r = 0; r < tweens_.size(); ++r) {
    if (tweens_[r].phase == Phase::Dead) {
      freeSlots_.push_back(tweens_[r].slot);
      continue;
    }
    if (w != r) tweens_[w] = std::move(tweens_[r]);
    slots_[tweens_[w].slot].dense = static_cast<std::uint32_t>(w);
    ++w;
  }
  tweens_.erase(tweens_.begin() + static_cast<std::ptrdiff_t>(w), tweens_.end());
  dead_ = 0;
}

// ------------------------------------------------------------------------------ handle

TweenState* Tween::state() const {
  TweenManager* m = TweenManager::active_;
  return m ? m->Find(slot_, serial_) : nullptr;
}

bool Tween::IsActive() const {
  const TweenState* s = state();
  return s && TweenManager::active_->TargetsAlive(*s);
}

Object* Tween::target() const {
  const TweenState* s = state();
  return s ? s->target.raw() : nullptr;
}

float Tween::delay() const {
  const TweenState* s = state();
  return s ? static_cast<float>(s->delay) : 0.0f;
}

float Tween::duration(bool includeLoops) const {
  const TweenState* s = state();
  if (!s) return 0;
  if (!includeLoops) return static_cast<float>(s->duration);
  if (s->loops < 0) return std::numeric_limits<float>::infinity();
  return static_cast<float>(s->duration * s->loops);
}

int Tween::loops() const {
  const TweenState* s = state();
  return s ? s->loops : 0;
}

Ease Tween::ease() const {
  const TweenState* s = state();
  return s ? s->ease : kDefaultEase;
}

Tween& Tween::SetEase(Ease ease) {
  TweenState* s = state();
  if (!s) return *this;
  if (s->isSequence) {
    detail::Warn("a sequence plays its timeline linearly; ease its tweens instead");
  } else if (ease == Ease::Curve && !(s->extras && s->extras->curve)) {
    detail::Warn("Ease::Curve needs a curve: use SetEase(curve)");
  } else {
    s->ease = ease;
  }
  return *this;
}

Tween& Tween::SetEase(std::string_view name) {
  if (std::optional<Ease> e = ParseEase(name)) return SetEase(*e);
  if (state()) detail::Warn("unknown ease '" + std::string(name) + "'; using OutQuad");
  return SetEase(kDefaultEase);
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
  TweenState* s = state();
  if (!s) return *this;
  if (curve.empty()) {
    detail::Warn("an empty curve cannot ease a tween; the ease is unchanged");
    return *this;
  }
  if (s->isSequence) return SetEase(Ease::Curve);  // warns
  s->Extras().curve = std::make_shared<const AnimationCurve>(curve);
  s->ease = Ease::Curve;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  TweenState* s = state();
  if (!s) return *this;
  if (s->nested) {
    detail::Warn("the delay of a tween inside a sequence is fixed");
  } else if (s->begun) {
    detail::Warn("the delay of a tween that has started cannot change");
  } else {
    s->delay = seconds >= 0 ? seconds : 0.0;
  }
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  TweenState* s = state();
  if (!s) return *this;
  if (s->nested) {
    detail::Warn("the loops of a tween inside a sequence are fixed");
    return *this;
  }
  if (s->isSequence && type != LoopType::Restart) {
    detail::Warn("sequences loop by restarting");
    type = LoopType::Restart;
  }
  s->loops = loops < 0 ? -1 : std::max(loops, 1);
  s->loopType = type;
  return *this;
}

Tween& Tween::SetSpeed(float factor) {
  TweenState* s = state();
  if (!s) return *this;
  if (factor >= 0 && std::isfinite(factor))
    s->speed = factor;
  else
    detail::Warn("refused speed factor " + std::to_string(factor));
  return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
  if (TweenState* s = state()) s->unscaled = unscaled;
  return *this;
}

Tween& Tween::SetSnapping(bool snapping) {
  if (TweenState* s = state()) s->values.snapping = snapping;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  TweenState* s = state();
  if (!s) return *this;
  if (s->begun)
    detail::Warn("a tween that has started cannot become relative");
  else
    s->values.relative = relative;
  return *this;
}

Tween& Tween::OnStart(std::function<void()> fn, Ref<Object> owner) {
  TweenState* s = state();
  if (s && fn) s->Extras().onStart.push_back(TweenCallback(std::move(fn), std::move(owner)));
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn, Ref<Object> owner) {
  TweenState* s = state();
  if (s && fn) s->Extras().onComplete.push_back(TweenCallback(std::move(fn), std::move(owner)));
  return *this;
}

Tween& Tween::OnKill(std::function<void()> fn, Ref<Object> owner) {
  TweenState* s = state();
  if (s && fn) s->Extras().onKill.push_back(TweenCallback(std::move(fn), std::move(owner)));
  return *this;
}

void Tween::Kill(bool complete) {
  TweenState* s = state();
  if (!s) return;
  if (s->nested) {
    detail::Warn("a tween inside a sequence ends with its sequence");
    return;
  }
  TweenManager* m = TweenManager::active_;
  const std::size_t i = m->IndexOf(slot_);
  complete ? m->CompleteAt(i) : m->EndAt(i);
}

// ------------------------------------------------------------------------------ sequence

Sequence& Sequence::Place(double at, Tween tween, bool prepend) {
  TweenState* s = state();
  TweenState* c = tween.state();
  if (!s || !c) return *this;
  if (s->begun || s->advanced || s->nested) {
    detail::Warn("cannot add to a sequence that has started or sits in another sequence");
    return *this;
  }
  if (c == s || c->nested || c->begun || c->advanced) {
    detail::Warn("cannot add a tween that has started or sits in a sequence already");
    return *this;
  }
  if (c->loops < 0) {
    detail::Warn("cannot add an endless tween to a sequence");
    return *this;
  }
  const double span = c->span();
  detail::TweenExtras& x = s->Extras();
  if (prepend) {
    for (auto& item : x.items) item.at += span, item.end += span;
    s->duration += span;
    at = 0;
  }
  c->nested = true;
  c->parentSlot = s->slot;
  detail::SequenceItem item;
  item.at = at;
  item.end = at + span;
  item.slot = tween.slot_;
  item.serial = tween.serial_;
  auto pos = prepend ? x.items.begin()
                     : std::upper_bound(x.items.begin(), x.items.end(), at,
                                        [](double t, const auto& it) { return t < it.at; });
  x.items.insert(pos, std::move(item));
  x.lastStart = at;
  s->duration = std::max(s->duration, at + span);
  return *this;
}

Sequence& Sequence::PlaceCallback(double at, std::function<void()> fn, Ref<Object> owner) {
  TweenState* s = state();
  if (!s || !fn) return *this;
  if (s->begun || s->advanced || s->nested) {
    detail::Warn("cannot add to a sequence that has started or sits in another sequence");
    return *this;
  }
  detail::TweenExtras& x = s->Extras();
  detail::SequenceItem item;
  item.at = item.end = at;
  item.call = TweenCallback(std::move(fn), std::move(owner));
  auto pos = std::upper_bound(x.items.begin(), x.items.end(), at,
                              [](double t, const auto& it) { return t < it.at; });
  x.items.insert(pos, std::move(item));
  s->duration = std::max(s->duration, at);
  return *this;
}

namespace {
double ValidTime(float t) { return t >= 0 && std::isfinite(t) ? t : 0.0; }
}  // namespace

Sequence& Sequence::Append(Tween tween) {
  const TweenState* s = state();
  return s ? Place(s->duration, tween, false) : *this;
}

Sequence& Sequence::Join(Tween tween) {
  const TweenState* s = state();
  return s ? Place(s->extras ? s->extras->lastStart : 0.0, tween, false) : *this;
}

Sequence& Sequence::Insert(float time, Tween tween) { return Place(ValidTime(time), tween, false); }

Sequence& Sequence::Prepend(Tween tween) { return Place(0, tween, true); }

Sequence& Sequence::AppendCallback(std::function<void()> fn, Ref<Object> owner) {
  const TweenState* s = state();
  return s ? PlaceCallback(s->duration, std::move(fn), std::move(owner)) : *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> fn, Ref<Object> owner) {
  return PlaceCallback(ValidTime(time), std::move(fn), std::move(owner));
}

Sequence& Sequence::AppendInterval(float seconds) {
  TweenState* s = state();
  if (s && !s->begun && !s->advanced && !s->nested) s->duration += ValidTime(seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  TweenState* s = state();
  if (!s || s->begun || s->advanced || s->nested) return *this;
  const double d = ValidTime(seconds);
  detail::TweenExtras& x = s->Extras();
  for (auto& item : x.items) item.at += d, item.end += d;
  x.lastStart += d;
  s->duration += d;
  return *this;
}

}  // namespace platform
