#include "platform/core/delayed_calls.h"

#include <algorithm>

namespace platform {

DelayedCalls::Token DelayedCalls::Run(double delay, Fn fn, std::vector<std::string> tags,
                                      Ref<Object> owner) {
  Call c{0, delay, -1, 0, {std::move(fn), std::move(owner)}, std::move(tags), {}};
  return Schedule(std::move(c));
}

DelayedCalls::Token DelayedCalls::NextFrame(Fn fn, Ref<Object> owner) {
  Call c{0, 0, -1, clock_.frameCount() + 1, {std::move(fn), std::move(owner)}, {}, {}};
  return Schedule(std::move(c));
}

DelayedCalls::Token DelayedCalls::Repeat(double delay, double interval, std::string_view name,
                                         Fn fn, Ref<Object> owner) {
  const double every = interval >= 0 ? interval : -1.0;
  Call c{0, delay, every, 0, {std::move(fn), std::move(owner)}, {}, name};
  return Schedule(std::move(c));
}

// `c.due` holds the delay on the way in.
DelayedCalls::Token DelayedCalls::Schedule(Call c) {
  if (!c.fn.Check(Label(c))) return 0;               // empty, or its owner is gone already
  c.due = clock_.time() + (c.due >= 0 ? c.due : 0);  // NaN counts as 0 too
  const std::int64_t frame = clock_.frameCount();
  const bool thisPass = rule_ == ZeroDelay::ThisPass && !inPass_;
  c.earliest = std::max(c.earliest, thisPass ? frame : frame + 1);
  c.token = next_++;
  calls_.push_back(std::move(c));
  return calls_.back().token;
}

void DelayedCalls::Kill(const std::vector<std::string>& tags) {
  ForEach([&](Call& c) {
    for (const std::string& tag : tags)
      if (std::find(c.tags.begin(), c.tags.end(), tag) != c.tags.end()) c.cancelled = true;
  });
}

void DelayedCalls::KillAll() {
  ForEach([](Call& c) { c.cancelled = true; });
}

bool DelayedCalls::Cancel(Token token) {
  bool found = false;
  ForEach([&](Call& c) {
    if (c.token == token && !c.cancelled) found = c.cancelled = true;
  });
  return found;
}

void DelayedCalls::Cancel(const Object* owner, std::optional<std::string_view> name) {
  ForEach([&](Call& c) {
    if (c.Of(owner, name)) c.cancelled = true;
  });
}

template <class F>
bool DelayedCalls::Any(F&& f) const {
  return std::any_of(calls_.begin(), calls_.end(), f) ||
         std::any_of(running_.begin(), running_.end(), f);
}

bool DelayedCalls::IsPending(Token token) const {
  return Any([&](const Call& c) { return c.token == token && c.Pending(); });
}

bool DelayedCalls::IsPending(const Object* owner, std::optional<std::string_view> name) const {
  return Any([&](const Call& c) { return c.Of(owner, name) && c.Pending(); });
}

std::size_t DelayedCalls::pendingCount() const {
  auto pending = [](const Call& c) { return c.Pending(); };
  return std::count_if(calls_.begin(), calls_.end(), pending) +
         std::count_if(running_.begin(), running_.end(), pending);
}

void DelayedCalls::RunDue() {
  const double now = clock_.time();
  const std::int64_t frame = clock_.frameCount();
  // Take the due calls out first: what they schedule waits for a later pass, and what they
  // cancel among the due ones is skipped below. Calls whose owner is gone leave here.
  std::erase_if(calls_, [&](Call& c) {
    if (c.cancelled || !c.fn.Check(Label(c))) return true;
    if (c.earliest > frame || c.due > now) return false;
    running_.push_back(std::move(c));
    return true;
  });
  auto earlier = [](const Call& a, const Call& b) {
    return a.due != b.due ? a.due < b.due : a.token < b.token;
  };
  // Most passes take calls already in order (equal delays, scheduled one after another).
  if (!std::is_sorted(running_.begin(), running_.end(), earlier))
    std::sort(running_.begin(), running_.end(), earlier);  // tokens are unique: no ties
  inPass_ = true;
  for (Call& c : running_) {  // nothing is added to running_ during the pass
    if (c.cancelled) continue;
    const bool repeats = c.interval >= 0;
    if (!repeats) c.cancelled = true;  // it runs now: no longer pending
    c.fn.Call(Label(c));
    if (!repeats || c.cancelled || !c.fn.Check(Label(c))) continue;
    c.due = c.interval > 0 ? c.due + c.interval : now;
    c.earliest = frame + 1;
    calls_.push_back(std::move(c));
    c.cancelled = true;  // the moved-from record stays behind until the pass ends
  }
  inPass_ = false;
  running_.clear();
}

}  // namespace platform
