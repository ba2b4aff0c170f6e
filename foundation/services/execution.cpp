#include "foundation/services/execution.h"

#include <algorithm>
#include <exception>

#include "platform/base/guard.h"
#include "platform/base/log.h"
#include "platform/core/clock.h"
#include "platform/core/random.h"
#include "platform/core/world.h"

namespace game {

REGISTER_COMPONENT(LimitExec)
REGISTER_COMPONENT(LimitOnceExec)
REGISTER_COMPONENT(LoopExec)

std::uint64_t Action::NextId() {
  static std::uint64_t next = 0;
  return ++next;
}

// ---------------------------------------------------------------------------------- MySuperInvoke

namespace {
platform::DelayedCalls& Runner() { return platform::World::Current().delayedCalls(); }

// The call as the runner sees it: the action inside this facade's own guard, bound to the
// action's owner so the runner drops it unrun once the owner is gone.
MySuperInvoke::Token Schedule(float delay, Action action, std::vector<std::string> tags) {
  if (!action) return 0;
  platform::Ref<platform::Object> owner = action.owner();  // the runner drops it once gone
  // The error's text comes first, as callers read it; then which object's delayed action threw.
  auto guarded = [action = std::move(action)] {
    const auto where = [&action] {
      return " (" + platform::detail::DescribeCall("delayed action", action.owner().get()) + ")";
    };
    try {
      action();
    } catch (const std::exception& e) {
      platform::Log::Error(std::string("MySuperInvoke:") + e.what() + where());
    } catch (...) {
      platform::Log::Error("MySuperInvoke:unknown exception" + where());
    }
  };
  return Runner().Run(delay, std::move(guarded), std::move(tags), std::move(owner));
}
}  // namespace

MySuperInvoke::Token MySuperInvoke::Run(float delay, Action action) {
  return Schedule(delay, std::move(action), {});
}

MySuperInvoke::Token MySuperInvoke::Run(float delay, std::string tag, Action action) {
  return Schedule(delay, std::move(action), {std::move(tag)});
}

void MySuperInvoke::Kill(const std::vector<std::string>& tags) {
  if (!tags.empty()) Runner().Kill(tags);
}

void MySuperInvoke::KillAll() { Runner().KillAll(); }

bool MySuperInvoke::Cancel(Token token) { return token != 0 && Runner().Cancel(token); }

MySuperInvoke::Token MySuperInvoke::SkipFrame(Action method) {
  if (!method) return 0;
  platform::Ref<platform::Object> owner = method.owner();
  return Runner().NextFrame([method = std::move(method)] { method(); }, std::move(owner));
}

void MySuperInvoke::Init(bool /*dontDestroyOnLoad*/) {}

// ---------------------------------------------------------------------------------- LimitExec

bool LimitExec::IsUsable(std::string_view key, float intervalTime,
                         const platform::Component* component) {
  const double now = platform::Time::timeAsDouble();
  auto& keys = data[component ? component->instanceId() : 0];
  auto it = keys.find(key);
  if (it == keys.end()) {
    keys.emplace(std::string(key), LimitExecStruct{std::string(key), now});
    return true;
  }
  if (intervalTime < 0) return false;
  LimitExecStruct& record = it->second;
  if (now > record.lastExecTime + intervalTime) {
    record.lastExecTime = now;
    return true;
  }
  return false;  // NaN intervals land here too
}

bool LimitOnceExec::IsUsable(std::string_view key, const platform::Component* component) {
  TextSet& used = data[component ? component->instanceId() : 0];
  if (used.find(key) != used.end()) return false;
  used.emplace(key);
  return true;
}

// ---------------------------------------------------------------------------------- LoopExec

namespace {
float SaneInterval(float seconds) { return seconds >= 0 ? seconds : 0; }  // NaN fails the test
}  // namespace

void LoopExec::Add(Action action, float intervalTime, std::string key) {
  auto entry = std::make_shared<ActionInfo>();
  entry->action = std::move(action);
  entry->intervalTime = SaneInterval(intervalTime);
  entry->key = std::move(key);
  Register(std::move(entry));
}

void LoopExec::AddWithRandomTime(Action action, float intervalTimeMin, float intervalTimeMax,
                                 std::string key) {
  auto entry = std::make_shared<ActionInfo>();
  entry->action = std::move(action);
  entry->IsRandomIntervalTime = true;
  entry->intervalTimeMin = SaneInterval(intervalTimeMin);
  entry->intervalTimeMax = SaneInterval(intervalTimeMax);
  entry->key = std::move(key);
  Register(std::move(entry));
}

void LoopExec::Register(Entry entry) {
  // The empty key is a key like any other: a second unkeyed entry replaces the first.
  auto same = std::find_if(actions.begin(), actions.end(),
                           [&](const Entry& e) { return e->key == entry->key; });
  if (same != actions.end()) {
    (*same)->removed = true;
    *same = std::move(entry);
  } else {
    actions.push_back(std::move(entry));
  }
  LowerNextTimeMin();
}

template <class Pred>
void LoopExec::RemoveWhere(Pred pred) {
  std::erase_if(actions, [&](const Entry& e) {
    if (!pred(*e)) return false;
    e->removed = true;
    return true;
  });
  LowerNextTimeMin();
}

void LoopExec::Remove(std::string_view key) {
  RemoveWhere([&](const ActionInfo& e) { return e.key == key; });
}

void LoopExec::Remove(const Action& action) {
  RemoveWhere([&](const ActionInfo& e) { return e.action == action; });
}

// Registering and removing only ever lower the pass threshold: the entry that set it may be
// gone, and the pass it then triggers finds nothing due and recomputes it.
void LoopExec::LowerNextTimeMin() {
  for (const Entry& e : actions) nextTimeMin = std::min(nextTimeMin, e->nextTime);
}

void LoopExec::Update() {
  const double now = platform::Time::timeAsDouble();
  if (now < nextTimeMin) return;

  std::vector<Entry> pass;
  pass.swap(passBuffer_);
  pass.assign(actions.begin(), actions.end());
  bool dropped = false;
  for (const Entry& e : pass) {
    if (!alive()) break;  // an action destroyed this service
    if (e->removed || now < e->nextTime) continue;
    if (!e->action.Check("LoopExec action")) {  // its owner is gone: drop it unrun
      e->removed = dropped = true;
      continue;
    }
    try {
      e->action();
    } catch (const std::exception& error) {
      platform::detail::LogEscaped("LoopExec action '" + e->key + "'", this, error.what());
    } catch (...) {
      platform::detail::LogEscaped("LoopExec action '" + e->key + "'", this, "unknown exception");
    }
    const float interval = e->IsRandomIntervalTime
                               ? platform::Random::Range(e->intervalTimeMin, e->intervalTimeMax)
                               : e->intervalTime;
    e->nextTime = now + interval;
  }
  pass.clear();
  passBuffer_.swap(pass);
  if (dropped) std::erase_if(actions, [](const Entry& e) { return e->removed; });

  nextTimeMin = std::numeric_limits<float>::max();
  for (const Entry& e : actions) nextTimeMin = std::min(nextTimeMin, e->nextTime);
}

}  // namespace game
