#include "platform/core/delayed_calls.h"

#include <algorithm>

#include "platform/base/guard.h"

namespace platform {

DelayedCalls::Token DelayedCalls::Run(double delay, std::function<void()> fn,
                                      std::vector<std::string> tags, Ref<Object> owner) {
  if (!(delay >= 0)) delay = 0;
  bool hasOwner = owner.bound();  // an owner already gone drops the call too
  Token t = next_++;
  calls_.push_back(Call{t, clock_.time() + delay, clock_.frameCount(), std::move(fn),
                        std::move(tags), std::move(owner), hasOwner});
  return t;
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

bool DelayedCalls::IsPending(Token token) const {
  auto pending = [&](const Call& c) { return c.token == token && !c.cancelled; };
  return std::any_of(calls_.begin(), calls_.end(), pending) ||
         std::any_of(running_.begin(), running_.end(), pending);
}

std::size_t DelayedCalls::pendingCount() const {
  auto pending = [](const Call& c) { return !c.cancelled; };
  return std::count_if(calls_.begin(), calls_.end(), pending) +
         std::count_if(running_.begin(), running_.end(), pending);
}

void DelayedCalls::RunDue() {
  const double now = clock_.time();
  const std::int64_t frame = clock_.frameCount();
  // Take the due calls out first: what they schedule waits for a later pass, and what they
  // cancel among the due ones is skipped below.
  auto isDue = [&](const Call& c) { return !c.cancelled && c.frame < frame && c.due <= now; };
  for (Call& c : calls_)
    if (isDue(c)) {
      running_.push_back(std::move(c));
      c.cancelled = true;
    }
  std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
  std::stable_sort(running_.begin(), running_.end(), [](const Call& a, const Call& b) {
    return a.due != b.due ? a.due < b.due : a.token < b.token;
  });
  for (std::size_t i = 0; i < running_.size(); ++i) {
    Call& c = running_[i];
    if (c.cancelled || (c.hasOwner && !c.owner)) continue;
    c.cancelled = true;  // it has run: no longer pending
    auto fn = std::move(c.fn);
    Guarded("delayed call", nullptr, fn);
  }
  running_.clear();
}

}  // namespace platform
