// Components never wait in place: a later step is scheduled with `MySuperInvoke`, a repeated
// request is filtered with `LimitExec` (at most once per interval) or `LimitOnceExec` (once
// only), and a repeating action is registered with `LoopExec`. All of them count scaled game
// time, so they slow down and stop with the time scale; code that must keep real speed while the
// game is slowed scales its delays itself.
//
//   MySuperInvoke::Run(0.5f, {this, &Door::Close});             // bound to this component
//   MySuperInvoke::Run(1, "CreateArrowAt_Fade", {this, [this] { Fade(); }});
//   MySuperInvoke::Kill("CreateArrowAt_Fade");
//   if (LimitExec::Instance()->IsUsable("tap", 0.5f, this)) ...
//   LoopExec::Instance()->Add({this, &Guide::Pulse}, 2, "guide");
//
// Owners: an `Action` made with an owner (a member function of an engine object, or any
// callable with an owner object) is dropped without running once its owner is destroyed. An
// action without an owner always runs; if it reaches a destroyed object through a `Ref`, the
// `DestroyedObjectError` that raises ends only that action (see the guards below).
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundation/services/singleton.h"
#include "platform/core/bound.h"
#include "platform/core/delayed_calls.h"
#include "platform/core/object.h"
#include "platform/event/event.h"

namespace game {

// A callable without arguments that has an identity (so `LoopExec::Remove(action)` can find
// it) and optionally an owner it is bound to.
// - From a member function, `{object, &Type::Method}`: owned by the object; two actions made
//   from the same object and method are equal.
// - From a callable, with or without an owner: equal to itself and its copies only.
class Action {
 public:
  Action() = default;
  template <class F>
  requires std::is_invocable_v<F&> &&(!std::is_same_v<std::remove_cvref_t<F>, Action>)
      Action(F fn)  // NOLINT: callables convert implicitly, as to std::function
      : call_(Fn(std::move(fn))), id_(NextId()) {}
  template <class F>
  requires std::is_invocable_v<F&> Action(const platform::Object* owner, F fn)
      : call_(Fn(std::move(fn)), owner), id_(NextId()) {}
  template <class O, class C, class R>
  requires std::is_base_of_v<C, O> && std::is_base_of_v<platform::Object, O> Action(
      O* object, R (C::*method)())
      : call_([object, method] { (object->*method)(); }, object),
        member_(platform::detail::MemberKey::Of(object, method)) {}

  // Runs the callable unless it is empty or its owner is gone.
  void operator()() const {
    if (Live()) call_.fn()();
  }
  // Has a callable and, if bound, a live owner.
  bool Live() const { return call_.Live(); }
  // Live(); an action whose owner is gone is dropped here with one debug line (bound.h).
  bool Check(std::string_view what) { return call_.Check(what); }
  explicit operator bool() const { return static_cast<bool>(call_); }
  bool bound() const { return call_.bound(); }
  // The owner as a handle (none when unbound; reads none once the owner is gone).
  const platform::Ref<platform::Object>& owner() const { return call_.owner(); }

  bool operator==(const Action& other) const {
    if (member_.object || other.member_.object) return member_ == other.member_;
    return id_ != 0 && id_ == other.id_;
  }

 private:
  using Fn = std::function<void()>;
  static std::uint64_t NextId();

  platform::Bound<Fn> call_;
  std::uint64_t id_ = 0;
  platform::detail::MemberKey member_;
};

// Hash for maps keyed by text that are looked up with string views (no copy per lookup).
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
template <class V>
using TextMap = std::unordered_map<std::string, V, TextHash, std::equal_to<>>;
using TextSet = std::unordered_set<std::string, TextHash, std::equal_to<>>;

// Run-once delayed actions on the run-wide delayed-call runner (`World::delayedCalls()`).
// Never inside the caller: a delay of 0 runs in this frame's delayed-call step when scheduled
// before it (from Start, Update, routines, named calls), else in the next frame's. Pending
// calls survive scene loads unless cancelled (the scene loader cancels them all at every
// change). Calls due in the same pass run by due time, then in scheduling order.
class MySuperInvoke {
 public:
  using Token = platform::DelayedCalls::Token;

  // Runs the action once, `delay` seconds of game time from now. An error escaping it is caught
  // and logged at error level as "MySuperInvoke:" + the error text; the next calls still run.
  // Returns a token for `Cancel` (0 when the action's owner is already gone: nothing is
  // scheduled).
  static Token Run(float delay, Action action);
  static Token Run(Action action, float delay) { return Run(delay, std::move(action)); }
  // The same with a tag that `Kill` cancels.
  static Token Run(float delay, std::string tag, Action action);

  // Cancels every pending call carrying one of the tags; unknown tags (or none) do nothing.
  static void Kill(const std::vector<std::string>& tags);
  template <class... Tags>
  requires(std::is_convertible_v<const Tags&, std::string_view>&&...) static void Kill(
      const Tags&... tags) {
    Kill(std::vector<std::string>{std::string(std::string_view(tags))...});
  }
  // Cancels every pending call on the runner, also those scheduled without this facade.
  static void KillAll();
  // Cancels one call; false when it has run or was cancelled already.
  static bool Cancel(Token token);

  // Runs the action once in the next frame, wherever it is scheduled. An error escaping it is
  // logged by the engine's guard ("Exception in delayed call: ...").
  static Token SkipFrame(Action method);

  // The runner is the world's and exists for the whole run; there is nothing to set up. Kept
  // so that code calling it explicitly reads as intended.
  static void Init(bool dontDestroyOnLoad = true);
};

// "At most once per interval", per asking component and key, on game time. The scene's
// instance holds the state, so every scene starts with none.
class LimitExec : public Singleton<LimitExec> {
  COMPONENT(LimitExec, Singleton<LimitExec>)
 public:
  struct LimitExecStruct {
    std::string key;
    double lastExecTime = 0;  // game time of the last allowed call
  };

  // True on the first call for this component and key (whatever the interval); after that only
  // when more than `intervalTime` seconds of game time have passed since the last true result
  // (strictly more: interval 0 passes once per distinct game time). A negative interval passes
  // the first call only. A refused call does not restart the interval. A null component is a
  // key space of its own, shared by every caller passing none.
  bool IsUsable(std::string_view key, float intervalTime, const platform::Component* component);

 private:
  // Asking component (by instance id) -> key -> record. Entries of destroyed components stay
  // until the scene ends; they are never consulted again.
  std::unordered_map<std::uint64_t, TextMap<LimitExecStruct>> data;
};

// "Once only", per asking component and key, for the life of the scene.
class LimitOnceExec : public Singleton<LimitOnceExec> {
  COMPONENT(LimitOnceExec, Singleton<LimitOnceExec>)
 public:
  // True the first time for this component and key, false ever after in this scene.
  bool IsUsable(std::string_view key, const platform::Component* component);

 private:
  std::unordered_map<std::uint64_t, TextSet> data;
};

// Repeating actions, the scene's instance running them in its Update on game time.
//
// An entry is due at once when registered and runs in the first pass at or after its due time;
// its next due time is counted from the pass that ran it (lateness accumulates; no catch-up
// runs). A pass happens only once the earliest due time (`nextTimeMin`) is reached, so an idle
// list costs one comparison per frame.
//
// A pass walks the entries as they were when it began, in order: an entry removed (or replaced)
// by an action of the same pass is skipped, an entry added waits for the next pass. Each action
// runs inside the engine's guard: one that throws is logged, keeps its schedule, and the others
// still run. An entry whose action's owner is destroyed is dropped when it falls due.
class LoopExec : public Singleton<LoopExec> {
  COMPONENT(LoopExec, Singleton<LoopExec>)
 public:
  struct ActionInfo {
    Action action;
    double nextTime = std::numeric_limits<float>::lowest();  // due at once
    bool IsRandomIntervalTime = false;
    float intervalTime = 0;
    float intervalTimeMin = 0, intervalTimeMax = 0;
    std::string key;

   private:
    friend class LoopExec;
    bool removed = false;
  };
  using Entry = std::shared_ptr<ActionInfo>;

  LoopExec() = default;
  // A copy starts empty: entries belong to the code that registered them with the original.
  LoopExec(const LoopExec& other) : Singleton(other) {}

  // Registers `action` to run at the next pass and then every `intervalTime` seconds (negative
  // or NaN counts as 0: every frame). An entry with the same key, the empty one included, is
  // replaced in place: the list holds at most one entry per key.
  void Add(Action action, float intervalTime, std::string key = "");
  // The same with a fresh interval drawn uniformly from [min, max] after every run.
  void AddWithRandomTime(Action action, float intervalTimeMin, float intervalTimeMax,
                         std::string key = "");
  // Removes every entry whose key equals `key`.
  void Remove(std::string_view key);
  // Removes every entry whose action equals `action` (same object and method, or the same
  // callable).
  void Remove(const Action& action);

  const std::vector<Entry>& GetActions() const { return actions; }
  // The earliest game time at which a pass looks at the entries.
  double GetNextTimeMin() const { return nextTimeMin; }

 protected:
  void Update() override;

 private:
  void Register(Entry entry);
  template <class Pred>
  void RemoveWhere(Pred pred);
  void LowerNextTimeMin();

  std::vector<Entry> actions;
  double nextTimeMin = 0;
  std::vector<Entry> passBuffer_;  // reused between passes, so a pass does not allocate
};

}  // namespace game
