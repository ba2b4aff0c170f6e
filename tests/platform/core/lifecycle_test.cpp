// Lifecycle order: which hooks run, in what order, for each way of creating, activating,
// deactivating and destroying.
#include <gtest/gtest.h>

#include "tests/support/platform/probe.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;
using test_support::Probe;
using test_support::Trace;

// Records hook calls as "object.hook" strings in one shared trace and compares them with expected
// lists. Each table case drives the fixture through one way of creating or changing objects, often
// adding a marker string to show whether a hook ran inside a call or later. The static default
// trace is set before each test, because Awake can run inside AddComponent, before Attach has a
// pointer to set. Further tests count updates and check that throwing hooks stop nothing else.
class Lifecycle : public test_support::WorldTest {
 public:
  Probe* Attach(GameObject* go) {
    auto* p = go->AddComponent<Probe>();
    // AddComponent gives null for a component that destroys its object in its own Awake.
    if (p) {
      p->trace = &trace;
      // All cases share one world and leave objects alive in it, so logged updates of an earlier
      // case would spill into the traces of later ones.
      p->logUpdates = false;
    }
    return p;
  }
  Trace Take() { return std::exchange(trace, {}); }
  void SetUp() override { Probe::defaultTrace = &trace; }
  void TearDown() override {
    // The world goes first: probes still alive may write to the trace while it is torn down, so
    // the static pointer is cleared only afterwards.
    WorldTest::TearDown();
    Probe::defaultTrace = nullptr;
  }
  Trace trace;
};

// A probe that destroys its own object in Awake.
class SelfDestroyer : public Probe {
  COMPONENT(SelfDestroyer, Probe)
 protected:
  void Awake() override {
    // Called first so that "A.Awake" is in the trace before the object is destroyed.
    Probe::Awake();
    Destroy(gameObject());
  }
};
REGISTER_COMPONENT(SelfDestroyer)

TEST_F(Lifecycle, TableOfCreateActivateDeactivateDestroy) {
  struct Case {
    const char* name;
    std::function<void(Lifecycle&)> act;
    Trace expected;
  };
  const std::vector<Case> cases = {
      {"built tree: hooks after the build, pre-order, Start in the frame",
       [](Lifecycle& t) {
         t.Build([&] {
           auto* a = t.Make("A");
           auto* b = t.Make("B", a);
           t.Attach(b);  // components attached child first...
           t.Attach(a);
           return a;
         });
         // The marker comes after all four Awake and OnEnable entries, which shows they ran before
         // Build returned; the Start entries need the frame.
         t.trace.push_back("built");
         t.StepFrames(1);
       },
       {"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "built", "A.Start", "B.Start"}},
      {"inactive at build: nothing until first activation",
       [](Lifecycle& t) {
         auto* a = t.Build([&] {
           auto* a = t.Make("A");
           a->SetActive(false);
           t.Attach(a);
           return a;
         });
         t.StepFrames(2);
         t.trace.push_back("activate");
         a->SetActive(true);
         t.StepFrames(1);
       },
       {"activate", "A.Awake", "A.OnEnable", "A.Start"}},
      {"added at run time on an active object: Awake/OnEnable inside the call, Start later",
       [](Lifecycle& t) {
         auto* a = t.Make("A");
         t.Attach(a);
         t.trace.push_back("added");
         t.StepFrames(1);
       },
       {"A.Awake", "A.OnEnable", "added", "A.Start"}},
      {"deactivate and reactivate: OnDisable, OnEnable, no second Awake or Start",
       [](Lifecycle& t) {
         auto* a = t.Make("A");
         t.Attach(a);
         t.StepFrames(1);
         a->SetActive(false);
         a->SetActive(false);  // no change: no hook
         a->SetActive(true);
         t.StepFrames(1);
       },
       {"A.Awake", "A.OnEnable", "A.Start", "A.OnDisable", "A.OnEnable"}},
      {"parent deactivation reaches the child",
       [](Lifecycle& t) {
         GameObject* a = nullptr;
         t.Build([&] {
           a = t.Make("A");
           // Only B carries a probe, so the OnDisable in the trace can come only from the change
           // to its parent.
           t.Attach(t.Make("B", a));
           return a;
         });
         a->SetActive(false);
       },
       {"B.Awake", "B.OnEnable", "B.OnDisable"}},
      {"disabled behaviour: Awake only; Start waits for enable and runs before Update",
       [](Lifecycle& t) {
         auto* a = t.Make("A");
         Probe* p = t.Build([&] {
           auto* p = t.Attach(a);
           // Disabled inside the build, before any hook runs, so that Awake comes without
           // OnEnable.
           p->SetEnabled(false);
           return p;
         });
         t.StepFrames(2);
         // Updates are logged for this one frame only, to show Start ahead of the first Update.
         p->logUpdates = true;
         p->SetEnabled(true);
         t.StepFrames(1);
         p->logUpdates = false;
       },
       {"A.Awake", "A.OnEnable", "A.Start", "A.Update"}},
      {"destroy: OnDisable then OnDestroy at once",
       [](Lifecycle& t) {
         auto* a = t.Make("A");
         t.Attach(a);
         Destroy(a);
         // No frame is stepped, so both hooks must have run inside Destroy for the marker to come
         // last.
         t.trace.push_back("after");
       },
       {"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnDestroy", "after"}},
      {"destroyed in its own Awake: no hook but OnDestroy",
       [](Lifecycle& t) {
         auto* a = t.Make("A");
         auto* p = a->AddComponent<SelfDestroyer>();
         EXPECT_EQ(p, nullptr);  // counts as absent
         t.StepFrames(1);
       },
       {"A.Awake", "A.OnDestroy"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops whatever an earlier case left in the trace, so each comparison starts from empty.
    trace.clear();
    c.act(*this);
    EXPECT_EQ(Take(), c.expected);
  }
}

TEST_F(Lifecycle, InactiveObjectsAndDisabledBehavioursGetNoUpdate) {
  auto* a = Make("A");
  auto* p = Attach(a);
  StepFrames(3);
  EXPECT_EQ(p->updates, 3);
  p->SetEnabled(false);
  StepFrames(2);
  // Enabled again while its object is inactive: either switch alone must hold updates back, so the
  // count stays at 3 over four frames.
  p->SetEnabled(true);
  a->SetActive(false);
  StepFrames(2);
  EXPECT_EQ(p->updates, 3);
  a->SetActive(true);
  StepFrames(1);
  EXPECT_EQ(p->updates, 4);
}

// Throws from Awake and from each Update, with two different exception types, to show that the
// engine catches both.
class Thrower : public Behaviour {
  COMPONENT(Thrower, Behaviour)
 protected:
  void Awake() override { throw std::runtime_error("awake failed"); }
  void Update() override { throw DestroyedObjectError("gone"); }
};
REGISTER_COMPONENT(Thrower)

TEST_F(Lifecycle, ExceptionsInHooksAreLoggedAndEverythingElseGoesOn) {
  auto* bad = Make("Bad");
  auto* thrower = bad->AddComponent<Thrower>();
  ASSERT_NE(thrower, nullptr);
  EXPECT_TRUE(thrower->isActiveAndEnabled());  // an escaping Awake keeps the later hooks
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Awake (Thrower on 'Bad'): awake failed"));
  auto* good = Attach(Make("Good"));
  StepFrames(2);
  EXPECT_EQ(good->updates, 2);
  // One line for each of the two frames: a throwing Update is called again in the next frame, not
  // switched off.
  EXPECT_EQ(log.Count("Update (Thrower on 'Bad'): gone"), 2);
}

}  // namespace
