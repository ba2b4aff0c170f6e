/*
 * Checks the Event field type: raising it with values, adding and removing listeners, and what
 * copying or cloning does to the list. An event holds two groups: scene-set listeners, which
 * survive RemoveAllListeners and cloning, and code-added ones, which do not. Listeners write to
 * the running test's trace through the global gTrace, and the tests compare that trace after
 * Invoke. EvSender carries event fields for the tests that need an owner object; EvReceiver has
 * the methods called by name or by member pointer.
 */
#include "platform/event/event.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;

// A global, so that capture-free lambdas and component methods can reach it. It is null outside a
// test, and Note then drops the text.
std::vector<std::string>* gTrace = nullptr;
void Note(const std::string& s) {
  if (gTrace) gTrace->push_back(s);
}

// A sender with event fields of the arities game code uses.
class EvSender : public Behaviour {
  COMPONENT(EvSender, Behaviour)
 public:
  Event<> onFire;
  Event<int> onCount;
  Event<std::string> onSay;
  Event<std::string, std::string> onPair;
  Event<Vector3, GameObject*> onHit;
};
REGISTER_COMPONENT(EvSender)

// A receiver with methods callable by name and as bound members.
class EvReceiver : public Behaviour {
  COMPONENT(EvReceiver, Behaviour)
 public:
  void Ping() { Note(objectName() + ".Ping"); }
  void Take(int v) { Note(objectName() + ".Take " + std::to_string(v)); }
  void Say(std::string s) { Note(objectName() + ".Say " + s); }
  void Pong() { Note(objectName() + ".Pong"); }
};
// Pong is left out, so the tests reach it only through a member pointer; Ping, Take and Say also
// answer to their names.
REGISTER_COMPONENT(EvReceiver, METHOD(Ping), METHOD(Take), METHOD(Say))

class EventTest : public test_support::WorldTest {
 protected:
  EventTest() { gTrace = &trace; }
  // This runs before the trace member is destroyed and before the base fixture's destructor, so a
  // listener run during teardown finds null and not a dead vector.
  ~EventTest() override { gTrace = nullptr; }

  EvReceiver* Receiver(const std::string& name, GameObject* parent = nullptr) {
    return Make(name, parent)->AddComponent<EvReceiver>();
  }
  std::vector<std::string> trace;
  using Trace = std::vector<std::string>;
};

TEST_F(EventTest, SceneSetRunBeforeCodeAddedEachInAddOrderAndDuplicatesRunTwice) {
  Event<> e;
  EvReceiver* a = Receiver("A");
  e.AddListener([] { Note("code1"); });
  e.AddSceneListener(a, "Ping");
  e.AddListener(a, &EvReceiver::Pong);
  e.AddListener(a, &EvReceiver::Pong);
  e.AddSceneListener(a, [](EvReceiver& r) { Note(r.objectName() + ".scene-callable"); });
  e.Invoke();
  // "code1" was added first but runs third, after both scene-set listeners.
  EXPECT_EQ(trace, (Trace{"A.Ping", "A.scene-callable", "code1", "A.Pong", "A.Pong"}));
}

TEST_F(EventTest, RemoveAllListenersClearsOnlyCodeAdded) {
  Event<int> e;
  EvReceiver* a = Receiver("A");
  e.AddSceneListener(a, "Take");
  e.AddListener([](int v) { Note("code " + std::to_string(v)); });
  e.RemoveAllListeners();
  e.Invoke(7);
  EXPECT_EQ(trace, (Trace{"A.Take 7"}));
  EXPECT_EQ(e.listenerCount(), 0);
  EXPECT_EQ(e.sceneListenerCount(), 1);
}

TEST_F(EventTest, RemoveByIdentity) {
  Event<> e;
  EvReceiver* a = Receiver("A");
  EvReceiver* b = Receiver("B");
  e.AddListener(a, &EvReceiver::Pong);
  e.AddListener(b, &EvReceiver::Pong);
  e.AddListener(a, &EvReceiver::Pong);
  // A lambda has no object and method to be matched by, so the token is what lets this one be
  // removed alone.
  ListenerToken t1 = e.AddListener([] { Note("lambda1"); });
  e.AddListener([] { Note("lambda2"); });

  EXPECT_FALSE(e.RemoveListener(a, &EvReceiver::Ping));  // same object, other method
  EXPECT_TRUE(e.RemoveListener(a, &EvReceiver::Pong));   // every entry of that pair
  EXPECT_TRUE(e.RemoveListener(t1));
  // The token is spent: removing a second time finds nothing and reports false.
  EXPECT_FALSE(e.RemoveListener(t1));
  e.Invoke();
  EXPECT_EQ(trace, (Trace{"B.Pong", "lambda2"}));
}

// Listeners added during a raise start with the next raise; removals take effect at once.
TEST_F(EventTest, AddsDuringARaiseWaitForTheNextRaiseRemovalsApplyAtOnce) {
  Event<> e;
  // The first listener needs the token that its own AddListener call returns, so the tokens are
  // declared first and captured by reference.
  ListenerToken self, later;
  self = e.AddListener([&] {
    Note("self-removing");
    e.RemoveListener(self);
  });
  e.AddListener([&] {
    Note("adder");
    e.AddListener([] { Note("added"); });
    e.RemoveListener(later);
  });
  later = e.AddListener([] { Note("removed before its turn"); });
  e.AddListener([&] {
    Note("clearer");
    e.RemoveAllListeners();
  });
  e.AddListener([] { Note("after the clear"); });

  e.Invoke();
  EXPECT_EQ(trace, (Trace{"self-removing", "adder", "clearer"}));
  trace.clear();
  e.Invoke();
  // The clear took the waiting listener "added" with it, along with the ones that had not yet run.
  EXPECT_TRUE(trace.empty());
}

TEST_F(EventTest, AListenerMayDestroyTheSenderAndTheRestStillRun) {
  EvSender* sender = Make("Sender")->AddComponent<EvSender>();
  // Ref turns false as soon as its object is destroyed, which a raw pointer would not; the second
  // listener relies on that within the same raise.
  Ref<EvSender> ref = sender;
  sender->onFire.AddListener([&] {
    Note("destroy");
    Destroy(ref->gameObject());
  });
  sender->onFire.AddListener([&] { Note(ref ? "sender alive" : "sender gone"); });
  sender->onFire.Invoke();
  EXPECT_EQ(trace, (Trace{"destroy", "sender gone"}));
  StepFrames(1);  // the memory goes; nothing may touch it
  EXPECT_FALSE(ref);
}

TEST_F(EventTest, DestroyedOwnersAndTargetsAreSkippedEvenMidRaise) {
  Event<> e;
  EvReceiver* a = Receiver("A");
  EvReceiver* b = Receiver("B");
  EvReceiver* c = Receiver("C");
  e.AddSceneListener(c, "Ping");
  e.AddListener(a, [&] {
    Note("A kills B");
    Destroy(b);
  });
  e.AddListener(b, &EvReceiver::Pong);
  // The lambda never touches B, yet B is its owner, so destroying B silences it as well.
  e.AddListener(b, [] { Note("owned by B"); });
  e.AddListener([] { Note("unowned"); });
  Destroy(c->gameObject());
  e.Invoke();
  EXPECT_EQ(trace, (Trace{"A kills B", "unowned"}));
  EXPECT_EQ(e.listenerCount(), 2);  // B's two no longer count
}

TEST_F(EventTest, AThrowingListenerIsLoggedAndTheRestRun) {
  Event<std::string> e;
  EvReceiver* a = Receiver("A");
  e.AddListener(a, [](std::string) { throw std::runtime_error("bad listener"); });
  e.AddListener([](std::string s) { Note("after " + s); });
  e.Invoke("x");
  EXPECT_EQ(trace, (Trace{"after x"}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "bad listener"));
  EXPECT_TRUE(log.Contains("'A'"));
}

TEST_F(EventTest, SceneListenersByNameForwardOrFixTheValue) {
  Event<int> e;
  EvReceiver* a = Receiver("A");
  GameObject* panel = Make("Panel");
  e.AddSceneListener(a, "Take");
  // The stored value replaces the event's own: Say gets "fixed", whatever int is raised.
  e.AddSceneListener(a, "Say", Value("fixed"));
  e.AddSceneListener(a, "Ping");  // takes nothing: called without the value
  // A GameObject's own methods can be named too, here with false stored in place of the raised 3.
  e.AddSceneListener(panel, "SetActive", Value(false));
  e.AddSceneListener(a, "Missing");
  e.Invoke(3);
  EXPECT_EQ(trace, (Trace{"A.Take 3", "A.Say fixed", "A.Ping"}));
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no method 'Missing'"));
}

TEST_F(EventTest, MultiArgumentEventsCarryTheirValues) {
  EvSender* s = Make("S")->AddComponent<EvSender>();
  GameObject* thing = Make("Thing");
  s->onPair.AddListener([](std::string a, std::string b) { Note(a + "/" + b); });
  s->onHit.AddListener([](Vector3 p, GameObject* g) {
    // The casts to int keep the text at 2,3; to_string on a floating-point value would write
    // 2.000000.
    Note(std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + " " + g->name());
  });
  s->onPair.Invoke("hat", "red");
  s->onHit.Invoke(Vector3(2, 3, 0), thing);
  EXPECT_EQ(trace, (Trace{"hat/red", "2,3 Thing"}));
}

// Sharing is asked for by name; assignment, which could mean either, does not compile.
static_assert(!std::is_copy_assignable_v<Event<>>);

TEST_F(EventTest, ShareNamesOneListCopyConstructionKeepsSceneSetOnly) {
  EvReceiver* a = Receiver("A");
  Event<> original;
  original.AddSceneListener(a, "Ping");
  original.AddListener([] { Note("code"); });

  Event<> shared;
  shared.Share(original);
  shared.AddListener([] { Note("via shared"); });
  EXPECT_TRUE(shared.SharesWith(original));
  original.Invoke();
  EXPECT_EQ(trace, (Trace{"A.Ping", "code", "via shared"}));

  trace.clear();
  // The copy gets a list of its own holding only Ping, so neither "code" nor "via shared" runs
  // from it.
  Event<> copy(original);
  EXPECT_FALSE(copy.SharesWith(original));
  copy.AddListener([] { Note("copy only"); });
  copy.Invoke();
  EXPECT_EQ(trace, (Trace{"A.Ping", "copy only"}));
}

// Cloning a tree copies event fields: scene-set targets inside the tree are turned to the
// copies, those outside stay; code-added listeners are not copied.
TEST_F(EventTest, CloneKeepsSceneSetListenersRemappedAndDropsCodeAdded) {
  GameObject* outside = Make("Outside");
  EvReceiver* outsideReceiver = outside->AddComponent<EvReceiver>();
  GameObject* root = Build([&] {
    GameObject* r = Make("Root");
    EvSender* s = r->AddComponent<EvSender>();
    EvReceiver* inner = Receiver("Inner", r);
    s->onCount.AddSceneListener(inner, "Take");
    s->onCount.AddSceneListener(outsideReceiver, "Take");
    // The callable receives its target as a parameter. In the clone it is handed the copy's
    // receiver; a captured inner would go on pointing into the original tree.
    s->onCount.AddSceneListener(inner, [](EvReceiver& t, int v) {
      Note(t.objectName() + ".callable " + std::to_string(v) +
           (t.gameObject()->transform()->parent()->objectName() == "Root(Clone)" ? " in copy"
                                                                                 : " in original"));
    });
    s->onCount.AddListener([](int) { Note("code-added"); });
    return r;
  });

  GameObject* copy = Instantiate(*root);
  // Both trees have a child called Inner; renaming the copy's lets the trace tell them apart.
  copy->transform()->Find("Inner")->gameObject()->SetName("InnerCopy");
  EvSender* cs = copy->GetComponent<EvSender>();
  EXPECT_EQ(cs->onCount.sceneListenerCount(), 3);
  EXPECT_EQ(cs->onCount.listenerCount(), 0);
  cs->onCount.Invoke(5);
  EXPECT_EQ(trace, (Trace{"InnerCopy.Take 5", "Outside.Take 5", "InnerCopy.callable 5 in copy"}));

  trace.clear();
  // Cloning leaves the original as it was: its own targets and all four listeners, the code-added
  // one included.
  root->GetComponent<EvSender>()->onCount.Invoke(1);
  EXPECT_EQ(trace, (Trace{"Inner.Take 1", "Outside.Take 1", "Inner.callable 1 in original",
                          "code-added"}));
}

}  // namespace
