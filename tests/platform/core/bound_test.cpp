// The owner rule, over every engine place that takes an owner: no owner or a live one runs;
// an owner destroyed before or after the callable is given never runs, and each such drop
// leaves one debug line.
#include "platform/core/bound.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/event/event.h"
#include "platform/event/event_bus.h"
#include "platform/event/listener_list.h"
#include "platform/scene2d/typewriter.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_shortcuts.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;

// The owner in every row; its method runs whatever the row hands it.
class Pinger : public Behaviour {
  COMPONENT(Pinger, Behaviour)
 public:
  // Empty until a row sets it. The rows that register Ping itself, by name or by member pointer,
  // put fn here, so a call of Ping counts as a run.
  std::function<void()> hook;
  void Ping() {
    if (hook) hook();
  }
};
// Two rows pass the method as the string "Ping", so it has to be registered by name along with the
// class.
REGISTER_COMPONENT(Pinger, METHOD(Ping))

struct BusRecord {};

using Fn = std::function<void()>;

// A table-driven fixture. Each row registers a callable with one engine place and hands back a
// trigger; the test pairs each row with each owner state and calls the trigger twice.
class OwnerRule : public test_support::WorldTest {
 protected:
  // Registers `fn` bound to `owner` (nullptr: none) and returns what makes it fire.
  using Place = std::function<Fn(OwnerRule&, Pinger* owner, Fn fn)>;
  struct Row {
    const char* name;
    Place add;
    // Such a row dereferences the owner, so the test must skip it in the state where the owner is
    // null.
    bool needsOwner = false;  // the owner is what the call is made on
  };
  static std::vector<Row> Rows();

  Transform* Mover() { return Make("Mover")->transform(); }
  // These belong to the fixture because a row's trigger uses them after the row's own lambda has
  // returned.
  Event<> event;
  ListenerList<> list{"listener"};
  // Keeps the bus subscription within the test's reach, so that it can be ended before the next
  // row.
  ListenerToken handler;
};

std::vector<OwnerRule::Row> OwnerRule::Rows() {
  // The rows copy this helper with [=], since it is a local of Rows() and they run after Rows()
  // has returned.
  auto step = [](OwnerRule& t, int n) { return [&t, n] { t.StepFrames(n); }; };
  return {
      {"delayed call",
       [=](OwnerRule& t, Pinger* o, Fn fn) {
         t.world().delayedCalls().Run(0, fn, {}, o);
         return step(t, 1);
       }},
      {"next-frame call",
       [=](OwnerRule& t, Pinger* o, Fn fn) {
         t.world().delayedCalls().NextFrame(fn, o);
         return step(t, 2);
       }},
      {"named call",
       [=](OwnerRule& t, Pinger* o, Fn fn) {
         o->hook = fn;
         o->Invoke("Ping", 0);
         return step(t, 2);
       },
       true},
      {"tween on-start",
       [=](OwnerRule& t, Pinger* o, Fn fn) {
         Tweens::Move(t.Mover(), Vector3(1, 0, 0), 0.1f).OnStart(fn, o);
         return step(t, 2);
       }},
      {"tween on-complete",
       [=](OwnerRule& t, Pinger* o, Fn fn) {
         // Stepped for more frames than the on-start row, because this callback has to wait for
         // the whole 0.05 second move.
         Tweens::Move(t.Mover(), Vector3(1, 0, 0), 0.05f).OnComplete(fn, o);
         return step(t, 6);
       }},
      {"tween on-kill",
       [](OwnerRule& t, Pinger* o, Fn fn) {
         Tween tw = Tweens::Move(t.Mover(), Vector3(1, 0, 0), 1).OnKill(fn, o);
         // Kill is called on the captured copy of the handle, so the lambda has to be mutable.
         return Fn([tw]() mutable { tw.Kill(); });
       }},
      {"sequence callback",
       [=](OwnerRule& t, Pinger* o, Fn fn) {
         Tweens::NewSequence().AppendInterval(0.05f).AppendCallback(fn, o);
         return step(t, 6);
       }},
      {"event listener",
       [](OwnerRule& t, Pinger* o, Fn fn) {
         t.event.AddListener(o, fn);
         return Fn([&t] { t.event.Invoke(); });
       }},
      {"event member listener",
       [](OwnerRule& t, Pinger* o, Fn fn) {
         o->hook = fn;
         t.event.AddListener(o, &Pinger::Ping);
         return Fn([&t] { t.event.Invoke(); });
       },
       true},
      {"scene-set listener",
       [](OwnerRule& t, Pinger* o, Fn fn) {
         o->hook = fn;
         t.event.AddSceneListener(o, "Ping");
         return Fn([&t] { t.event.Invoke(); });
       },
       true},
      {"bus handler",
       [](OwnerRule& t, Pinger* o, Fn fn) {
         t.handler = EventBus::Subscribe<BusRecord>(o, [fn](const BusRecord&) { fn(); });
         return Fn([] { EventBus::Publish(BusRecord{}); });
       }},
      {"listener list",
       [](OwnerRule& t, Pinger* o, Fn fn) {
         t.list.Add(fn, o);
         return Fn([&t] { t.list.Raise(); });
       }},
      {"typewriter target",
       [](OwnerRule& t, Pinger* o, Fn fn) {
         auto* tw = t.Make("Writer")->AddComponent<Typewriter>();
         tw->SetTarget([fn](std::string_view) { fn(); }, o);
         return Fn([tw] { tw->Play("ab", 0); });
       }},
  };
}

TEST_F(OwnerRule, EveryPlaceThatTakesAnOwner) {
  // The two Gone states cover both moments of the rule: the owner is already dead at registration,
  // or dies between registration and firing.
  enum class Owner { None, Live, GoneBefore, GoneAfter };
  const struct {
    const char* name;
    Owner owner;
  } states[] = {{"no owner", Owner::None},
                {"live owner", Owner::Live},
                {"owner destroyed before", Owner::GoneBefore},
                {"owner destroyed after", Owner::GoneAfter}};
  // The drop lines are debug lines; without this the count below would be 0 for a destroyed owner
  // too.
  log.EnableDebug();
  for (const Row& row : Rows()) {
    for (const auto& state : states) {
      // 13 rows in 4 states, less the 3 rows that cannot go without an owner, leave 49
      // combinations.
      if (state.owner == Owner::None && row.needsOwner) continue;
      SCOPED_TRACE(std::string(row.name) + ", " + state.name);
      log.Clear();
      GameObject* holder = Make("Owner");
      Pinger* owner = holder->AddComponent<Pinger>();
      int runs = 0;
      // The pointer may still be handed to the row, and its hook set, because a destroyed object's
      // memory lasts until the end of the frame.
      if (state.owner == Owner::GoneBefore) Destroy(owner);
      Fn fire = row.add(*this, state.owner == Owner::None ? nullptr : owner, [&runs] { ++runs; });
      if (state.owner == Owner::GoneAfter) Destroy(owner);
      fire();
      fire();  // a dropped call stays dropped, and is reported once
      const bool gone = state.owner == Owner::GoneBefore || state.owner == Owner::GoneAfter;
      if (gone)
        EXPECT_EQ(runs, 0);
      else
        EXPECT_GT(runs, 0);
      EXPECT_EQ(log.Count("Dropped "), gone ? 1 : 0);
      // Nothing of this row may reach the next one.
      EventBus::Unsubscribe(handler);
      // The callable holds a reference to this pass's runs counter, so a listener left behind
      // would write to a dead variable.
      event = Event<>();
      list.Clear();
      Destroy(holder);
      StepFrames(1);
    }
  }
}

// EnableDebug is not called here, so both drops stay silent. The last check reads a static flag
// and would also catch a setting carried over from another test.
TEST_F(OwnerRule, DebugLinesAreOffUnlessAsked) {
  Pinger* owner = Make("Owner")->AddComponent<Pinger>();
  Destroy(owner);
  world().delayedCalls().Run(
      0, [] {}, {}, owner);
  list.Add([] {}, owner);
  list.Raise();
  StepFrames(1);
  EXPECT_EQ(log.Count("Dropped "), 0);
  EXPECT_FALSE(Log::DebugEnabled());
}

TEST_F(OwnerRule, AnUpcastHandleKeepsItsIdentityOnceTheObjectIsGone) {
  Pinger* owner = Make("Owner")->AddComponent<Pinger>();
  Ref<Pinger> ref = owner;
  Destroy(owner);
  // The upcast is made after the destruction, so it cannot rely on a live object. bound() still
  // tells this handle from one never given an owner, and that matters to Bound: no owner means
  // run, a dead owner means drop.
  const Ref<Object> up = ref;
  EXPECT_TRUE(up.bound());
  EXPECT_FALSE(up);
  EXPECT_TRUE(up == Ref<Object>(ref));
  EXPECT_FALSE(Bound<Fn>([] {}, up).Live());
}

}  // namespace
