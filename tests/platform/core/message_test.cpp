// Messages by name and named delayed calls.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "platform/ui/canvas/rect_transform.h"

#include "tests/support/platform/probe.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;
using test_support::Probe;
using test_support::Trace;

// Answers names that look alike where a name is compared in words: equal sizes, equal first
// and last bytes, differing in one byte in the middle.
class LookAlike : public Behaviour {
  COMPONENT(LookAlike, Behaviour)
 public:
  std::vector<int> calls;
  template <int N>
  void Mark() {
    calls.push_back(N);
  }
};
REGISTER_COMPONENT(
    LookAlike, ::platform::detail::MakeMethod<LookAlike, &LookAlike::Mark<1>>("abc"),
    ::platform::detail::MakeMethod<LookAlike, &LookAlike::Mark<2>>("ab"),
    ::platform::detail::MakeMethod<LookAlike, &LookAlike::Mark<3>>("SetA_b"),
    ::platform::detail::MakeMethod<LookAlike, &LookAlike::Mark<4>>("OpenTheLeftDoor"),
    ::platform::detail::MakeMethod<LookAlike, &LookAlike::Mark<5>>("ShowFirst_A_OfTheSlot"),
    ::platform::detail::MakeMethod<LookAlike, &LookAlike::Mark<6>>("ShowFirst_B_OfTheSlot"),
    // Two names whose prints in an object's kept receivers are equal.
    ::platform::detail::MakeMethod<LookAlike, &LookAlike::Mark<7>>("Pingemtd"),
    ::platform::detail::MakeMethod<LookAlike, &LookAlike::Mark<8>>("Pingqyly"))
static_assert(MessageName("Pingemtd").Print(ValueKind::None) ==
                  MessageName("Pingqyly").Print(ValueKind::None),
              "the pair must print alike, or the tests below no longer reach two names of one "
              "print: find another pair");

// Runs a test's action when pinged, to change the receivers in the middle of a message.
class Relay : public Behaviour {
  COMPONENT(Relay, Behaviour)
 public:
  std::function<void()> action;
  int pings = 0;
  void Ping() {
    ++pings;
    if (auto a = std::exchange(action, nullptr)) a();
  }
};
REGISTER_COMPONENT(Relay, METHOD(Ping))

class Messages : public test_support::WorldTest {
 protected:
  Probe* MakeProbe(const std::string& name) {
    auto* p = Make(name)->AddComponent<Probe>();
    p->trace = &trace;
    p->logUpdates = false;
    StepFrames(1);  // past Start
    trace.clear();
    return p;
  }
  Trace trace;
};

TEST_F(Messages, OverloadIsChosenByValueKindElseTheParameterlessOne) {
  Probe* p = MakeProbe("A");
  struct Case {
    Value value;
    const char* expected;
  } cases[] = {
      {Value(), "A.Show()"},
      {Value(true), "A.Show(bool true)"},
      {Value(2.0f), "A.Show(float 2)"},
      {Value(5), "A.Show()"},  // no int overload
      {Value("x"), "A.Show()"},
  };
  for (const Case& c : cases) {
    trace.clear();
    p->gameObject()->SendMessage("Show", c.value);
    EXPECT_EQ(trace, Trace{c.expected});
  }
  trace.clear();
  p->gameObject()->SendMessage("Take");  // a method taking a value is skipped without one
  p->gameObject()->SendMessage("Take", std::string("hi"));
  EXPECT_EQ(trace, Trace{"A.Take(hi)"});
}

TEST_F(Messages, ANameReachesOnlyTheMethodOfExactlyThatName) {
  auto* go = Make("A");
  auto* l = go->AddComponent<LookAlike>();
  struct Case {
    const char* name;
    std::vector<int> calls;
  } cases[] = {
      {"abc", {1}},
      {"aXc", {}},
      {"ab", {2}},
      {"a", {}},
      {"", {}},
      {"SetA_b", {3}},
      {"SetAxb", {}},
      {"OpenTheLeftDoor", {4}},
      {"OpenTheLxftDoor", {}},
      {"ShowFirst_A_OfTheSlot", {5}},
      {"ShowFirst_B_OfTheSlot", {6}},
      {"ShowFirst_C_OfTheSlot", {}},
      {"ShowFirst_A_OfTheSlo", {}},
      {"Pingemtd", {7}},
      {"Pingqyly", {8}},
      {"Pingemtd", {7}},
      {"Pingqyly", {8}},
  };
  for (const Case& c : cases) {
    l->calls.clear();
    go->SendMessage(c.name);
    EXPECT_EQ(l->calls, c.calls) << c.name;
    EXPECT_EQ(l->CallMethod(c.name), !c.calls.empty()) << c.name;
  }
}

// A name packed at compile time and kept by its sender is the same name as the text: it reaches
// the same methods, in every size a name is packed by, with and without a value, and its key
// is the one packed from the same text at run time.
TEST_F(Messages, ANameKeptPackedReachesWhatItsTextReaches) {
  static constexpr MessageName kAb("ab"), kAbc("abc"), kSetAb("SetA_b"), kPing8("Pingemtd"),
      kDoor("OpenTheLeftDoor"), kLongA("ShowFirst_A_OfTheSlot"), kLongC("ShowFirst_C_OfTheSlot");
  auto* go = Make("A");
  auto* l = go->AddComponent<LookAlike>();
  struct Case {
    const MessageName& name;
    std::vector<int> calls;
  } cases[] = {{kAb, {2}},   {kAbc, {1}},   {kSetAb, {3}}, {kPing8, {7}},
               {kDoor, {4}}, {kLongA, {5}}, {kLongC, {}}};
  for (int round = 0; round < 2; ++round) {  // looked up, then kept
    for (const Case& c : cases) {
      const std::string text(c.name.name);
      EXPECT_EQ(c.name.key, MethodKey(text)) << text;
      l->calls.clear();
      go->SendMessage(c.name);
      EXPECT_EQ(l->calls, c.calls) << text << ", round " << round;
      l->calls.clear();
      go->SendMessage(text);
      EXPECT_EQ(l->calls, c.calls) << text << " as text, round " << round;
    }
  }
  Probe* p = MakeProbe("B");
  static constexpr MessageName kShow("Show");
  for (int round = 0; round < 2; ++round) {
    trace.clear();
    p->SendMessage(kShow, Value(true));
    p->SendMessage(kShow);
    EXPECT_EQ(trace, (Trace{"B.Show(bool true)", "B.Show()"})) << round;
  }
}

TEST_F(Messages, DisabledReceiveInactiveDoNotAndMissingReceiverLogsOnlyWhenRequired) {
  Probe* p = MakeProbe("A");
  p->SetEnabled(false);
  trace.clear();
  p->gameObject()->SendMessage("Ping");
  EXPECT_EQ(trace, Trace{"A.Ping"});
  p->gameObject()->SetActive(false);
  trace.clear();
  p->gameObject()->SendMessage("Ping");
  EXPECT_TRUE(trace.empty());
  Make("B")->SendMessage("Nothing");
  EXPECT_FALSE(log.Contains("has no receiver"));
  Make("C")->SendMessage("Nothing", {}, true);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "SendMessage Nothing has no receiver!"));
}

// A message repeated to one object reuses its receivers; every change of them between two
// messages is seen by the second.
TEST_F(Messages, ARepeatedMessageSeesReceiversAddedDestroyedDisabledAndDeactivated) {
  GameObject* parent = Make("P");
  GameObject* go = Make("A", parent);
  auto* first = go->AddComponent<Probe>();
  first->trace = &trace;
  auto ping = [&] {
    trace.clear();
    go->SendMessage("Ping");
    return trace.size();
  };
  EXPECT_EQ(ping(), 1u);
  EXPECT_EQ(ping(), 1u);
  auto* second = go->AddComponent<Probe>();
  second->trace = &trace;
  EXPECT_EQ(ping(), 2u);
  second->SetEnabled(false);  // disabled ones receive too
  EXPECT_EQ(ping(), 2u);
  Destroy(second);
  EXPECT_EQ(ping(), 1u);
  StepFrames(1);  // the destroyed one leaves the list
  EXPECT_EQ(ping(), 1u);
  DestroyImmediate(first);
  EXPECT_EQ(ping(), 0u);
  go->AddComponent<Probe>()->trace = &trace;
  EXPECT_EQ(ping(), 1u);
  parent->SetActive(false);
  EXPECT_EQ(ping(), 0u);
  parent->SetActive(true);
  EXPECT_EQ(ping(), 1u);
  go->SetTransformType(TypeOf<RectTransform>());
  EXPECT_EQ(ping(), 1u);
  go->SendMessage("Show", 1.0f);  // another kind of value picks another method
  EXPECT_EQ(trace.back(), "A.Show(float 1)");
}

// An object is sent more names in turn than it keeps the receivers of, some of them alike in
// their words; every name reaches exactly its own receivers, round after round, as components
// join and leave and other objects change.
TEST_F(Messages, ManyNamesInTurnEachReachTheirReceiversAsTheyAreNow) {
  GameObject* go = Make("A");
  GameObject* other = Make("Other");
  go->AddComponent<Probe>()->trace = &trace;
  auto* look = go->AddComponent<LookAlike>();
  struct Case {
    const char* name;
    const char* probeLine;  // what the probe notes, or none
    int mark;               // the look-alike's method, or 0
  } cases[] = {
      {"Ping", "A.Ping", 0},
      {"abc", nullptr, 1},
      {"Show", "A.Show()", 0},
      {"ab", nullptr, 2},
      {"ShowFirst_A_OfTheSlot", nullptr, 5},
      {"SetA_b", nullptr, 3},
      {"ShowFirst_B_OfTheSlot", nullptr, 6},
      {"OpenTheLeftDoor", nullptr, 4},
      {"ShowFirst_C_OfTheSlot", nullptr, 0},
      {"Nothing", nullptr, 0},
  };
  std::vector<LookAlike*> looks{look};
  auto round = [&](const char* when) {
    for (const Case& c : cases) {
      trace.clear();
      for (LookAlike* l : looks) l->calls.clear();
      go->SendMessage(c.name);
      EXPECT_EQ(trace, c.probeLine ? Trace{c.probeLine} : Trace{}) << c.name << ", " << when;
      for (LookAlike* l : looks)
        EXPECT_EQ(l->calls, c.mark ? std::vector<int>{c.mark} : std::vector<int>{})
            << c.name << ", " << when;
    }
  };
  round("first");
  round("again");
  other->SetActive(false);
  round("another object switched off");
  looks.push_back(go->AddComponent<LookAlike>());
  round("a second look-alike added");
  Destroy(look);
  looks.erase(looks.begin());
  round("the first destroyed");
  StepFrames(1);  // freed
  round("the first freed");
}

// A receiver that changes the receivers mid-message: one it destroyed is skipped, one it added
// waits for the next message, and a message it sends to the same object meanwhile does not
// disturb the one under way.
TEST_F(Messages, ReceiversChangedByAReceiverApplyFromTheNextMessage) {
  GameObject* go = Make("A");
  auto* relay = go->AddComponent<Relay>();
  auto* doomed = go->AddComponent<Probe>();
  doomed->trace = &trace;
  auto* last = go->AddComponent<Relay>();
  go->SendMessage("Ping");
  trace.clear();
  relay->action = [&] {
    Destroy(doomed);
    go->AddComponent<Probe>()->trace = &trace;
    go->SendMessage("Show");
  };
  go->SendMessage("Ping");
  EXPECT_EQ(trace, (Trace{"A.OnDisable", "A.OnDestroy", "A.Show()"}));
  EXPECT_EQ(last->pings, 2);
  trace.clear();
  go->SendMessage("Ping");
  EXPECT_EQ(trace, Trace{"A.Ping"});
  EXPECT_EQ(relay->pings, 3);
  EXPECT_EQ(last->pings, 3);
}

TEST_F(Messages, AFailingReceiverIsLoggedAndTheOthersStillRun) {
  for (int receivers : {1, 2}) {
    log.Clear();
    auto* go = Make("A");
    for (int i = 0; i < receivers; ++i) go->AddComponent<Probe>()->trace = &trace;
    trace.clear();
    go->SendMessage("Fail");
    EXPECT_EQ(log.Count("probe failure"), receivers);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Exception in Fail (Probe on 'A')")) << receivers;
    go->SendMessage("Ping");  // the object still takes messages
    EXPECT_EQ(trace.size(), std::size_t(receivers)) << receivers;
  }
}

TEST_F(Messages, InvokeWithZeroDelayRunsNextFrameAndDiesWithTheComponent) {
  Probe* p = MakeProbe("A");
  p->Invoke("Ping", 0);
  EXPECT_TRUE(trace.empty());
  EXPECT_TRUE(p->IsInvoking("Ping"));
  StepFrames(1);
  EXPECT_EQ(trace, Trace{"A.Ping"});
  EXPECT_FALSE(p->IsInvoking());

  p->Invoke("Ping", 0.5f);
  p->SetEnabled(false);  // runs while disabled
  Advance(0.55);
  EXPECT_EQ(trace.size(), 3u);  // Ping, OnDisable, Ping
  p->Invoke("Ping", 0.1f);
  Destroy(p);
  trace.clear();
  Advance(0.5);
  EXPECT_TRUE(trace.empty());
}

// Interval 0 repeats once per frame (never twice in one); a cancel from inside the call, or the
// behaviour's destroy, ends the repeat.
TEST_F(Messages, InvokeRepeatingEveryFrameUntilCancelledOrDestroyed) {
  Probe* p = MakeProbe("A");
  p->InvokeRepeating("Ping", 0, 0);
  StepFrames(3);
  EXPECT_EQ(trace.size(), 3u);
  EXPECT_TRUE(p->IsInvoking("Ping"));
  p->CancelInvoke();
  StepFrames(2);
  EXPECT_EQ(trace.size(), 3u);
  EXPECT_FALSE(p->IsInvoking());

  log.EnableDebug();
  p->InvokeRepeating("Ping", 0, 0);
  StepFrames(1);
  Destroy(p);
  trace.clear();
  StepFrames(2);
  EXPECT_EQ(trace.size(), 0u);
  EXPECT_EQ(log.Count("Dropped Ping: its owner is gone"), 1);
}

TEST_F(Messages, InvokeRepeatingCancelAndUnknownMethod) {
  Probe* p = MakeProbe("A");
  p->InvokeRepeating("Ping", 0.1f, 0.2f);
  p->Invoke("Ping", 0.3f);
  p->Invoke("Ping", 0.3f);  // several pending of one name
  Advance(0.55);            // repeating at 0.1, 0.3, 0.5; the two single ones at 0.3
  EXPECT_EQ(trace.size(), 5u);
  p->CancelInvoke("Ping");
  EXPECT_FALSE(p->IsInvoking("Ping"));
  Advance(1);
  EXPECT_EQ(trace.size(), 5u);
  p->Invoke("NoSuchMethod", 0);
  EXPECT_TRUE(log.Contains("Trying to Invoke method: Probe.NoSuchMethod couldn't be called."));
}

}  // namespace
