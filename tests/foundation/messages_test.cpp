// Messages by name, the start-up message and the event listener helpers.
#include "foundation/services/messages.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/services/execution.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;
using game::MyGameStart;
using game::MyMessage;
namespace events = game::MethodExtensionForEvents;

using Trace = std::vector<std::string>;

// Answers "Play" with and without a value and notes what it got.
class Listener : public Behaviour {
  COMPONENT(Listener, Behaviour)
 public:
  // Points at the running test's trace and does not own it; while it is null, notes are dropped.
  static inline Trace* trace = nullptr;
  void Play() { Note("Play()"); }
  // Accepts null because a message without a value can still reach a method that takes an object.
  void PlayWith(GameObject* go) { Note("Play(" + (go ? go->name() : std::string("null")) + ")"); }
  void Ping() { Note("Ping"); }
  void Pong() { Note("Pong"); }
  void Count(int n) { Note("Count(" + std::to_string(n) + ")"); }
  void Say(std::string s) { Note("Say(" + s + ")"); }
  void Flag(bool b) { Note(b ? "Flag(true)" : "Flag(false)"); }

 private:
  void Note(const std::string& s) {
    // The frame number goes last, after '@', so timing tests can compare it and the others can cut
    // it off, as in "T.Ping@7" and "T.Ping".
    if (trace) trace->push_back(objectName() + "." + s + "@" + std::to_string(Time::frameCount()));
  }
};
// "Play" taking an object is registered under the same name as the one taking nothing.
REGISTER_COMPONENT(Listener, METHOD(Play),
                   ::platform::detail::MakeMethod<Listener, &Listener::PlayWith>("Play"),
                   METHOD(PlayWith), METHOD(Ping), METHOD(Pong), METHOD(Count), METHOD(Say),
                   METHOD(Flag))

// A component with no methods, to be named as the required component.
class Marker : public Behaviour {
  COMPONENT(Marker, Behaviour)
};
REGISTER_COMPONENT(Marker)

class Messages : public test_support::WorldTest {
 protected:
  void SetUp() override { Listener::trace = &trace; }
  void TearDown() override {
    // The world is torn down while the trace is still reachable. The pointer is cleared afterwards
    // so that it does not outlast the trace, which goes with this test object.
    WorldTest::TearDown();
    Listener::trace = nullptr;
  }
  // An object with a marker and two listeners, past its Start.
  GameObject* Target(const std::string& name = "T") {
    GameObject* go = Make(name);
    go->AddComponent<Marker>();
    // Two listeners make each delivered message show up twice, which tells sending to all
    // components from stopping at the first one that answers.
    go->AddComponent<Listener>();
    go->AddComponent<Listener>();
    return go;
  }
  Trace Names() const {  // the trace without frame numbers
    Trace out;
    for (const std::string& s : trace) out.push_back(s.substr(0, s.find('@')));
    return out;
  }
  Trace trace;
};

TEST_F(Messages, DefaultsAndTheFourConstructors) {
  GameObject* t = Target();
  GameObject* v = Make("V");
  MyMessage empty;
  EXPECT_FALSE(empty.TargetGO);
  EXPECT_EQ(empty.MessageName, "Play");
  EXPECT_EQ(empty.ComponentName, "");
  EXPECT_FALSE(empty.value);

  MyMessage full(t, "Ping", "Marker", v);
  EXPECT_EQ(full.TargetGO, t);
  EXPECT_EQ(full.MessageName, "Ping");
  EXPECT_EQ(full.ComponentName, "Marker");
  EXPECT_EQ(full.value, v);

  MyMessage copied(&full);  // the value is left for the caller
  EXPECT_EQ(copied.TargetGO, t);
  EXPECT_EQ(copied.MessageName, "Ping");
  EXPECT_EQ(copied.ComponentName, "Marker");
  EXPECT_FALSE(copied.value);
  // The cast selects the copying constructor; a null source gives the same method name as a
  // default message.
  MyMessage fromNone(static_cast<const MyMessage*>(nullptr));
  EXPECT_EQ(fromNone.MessageName, "Play");

  // This form takes a component instead of a name and stores the name of its type.
  MyMessage byComponent(t, "Pong", t->GetComponent<Marker>());
  EXPECT_EQ(byComponent.ComponentName, "Marker");
  EXPECT_FALSE(byComponent.value);

  MyMessage whole = full;  // a plain copy (as a clone makes) keeps everything
  EXPECT_EQ(whole.value, v);
}

TEST_F(Messages, ADefaultMessageSendsPlayToEveryComponentOfTheTarget) {
  MyMessage m;
  m.TargetGO = Target();
  EXPECT_TRUE(m.SendMessage());
  // Without a value the parameterless "Play" answers; once a value is set, the one taking an
  // object, registered under the same name, is chosen instead.
  EXPECT_EQ(Names(), (Trace{"T.Play()", "T.Play()"}));
  trace.clear();
  m.value = Make("Gift");
  EXPECT_TRUE(m.SendMessage());
  EXPECT_EQ(Names(), (Trace{"T.Play(Gift)", "T.Play(Gift)"}));
}

TEST_F(Messages, WhatIsSentAndWhatIsReturned) {
  struct Case {
    const char* name;
    bool withTarget, targetActive;
    const char* method;
    // The named component is a condition, not a receiver: with "Marker" the listeners still
    // answer, since the target carries a marker. If the target lacks it, nothing is sent.
    const char* component;
    // False is expected just for the missing target. An inactive target, an unknown component type
    // or a method nobody has still gives true although nothing runs.
    bool result;
    Trace sent;
  } cases[] = {
      {"no target", false, true, "Ping", "", false, {}},
      {"nobody answers", true, true, "Nothing", "", true, {}},
      {"carried component", true, true, "Ping", "Marker", true, {"T.Ping", "T.Ping"}},
      {"answering component", true, true, "Ping", "Listener", true, {"T.Ping", "T.Ping"}},
      {"component not carried", true, true, "Ping", "DontDestoryGO", true, {}},
      {"unknown component type", true, true, "Ping", "NoSuchType", true, {}},
      {"inactive target", true, false, "Ping", "", true, {}},
      // No value: a method taking one parameter gets the empty value of its kind.
      {"int parameter", true, true, "Count", "", true, {"T.Count(0)", "T.Count(0)"}},
      {"text parameter", true, true, "Say", "Marker", true, {"T.Say()", "T.Say()"}},
      {"bool parameter", true, true, "Flag", "", true, {"T.Flag(false)", "T.Flag(false)"}},
      {"object parameter", true, true, "PlayWith", "", true, {"T.Play(null)", "T.Play(null)"}},
      {"with and without a parameter", true, true, "Play", "", true, {"T.Play()", "T.Play()"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    trace.clear();
    MyMessage m;
    if (c.withTarget) {
      m.TargetGO = Target();
      m.TargetGO->SetActive(c.targetActive);
    }
    m.MessageName = c.method;
    m.ComponentName = c.component;
    EXPECT_EQ(m.SendMessage(), c.result);
    EXPECT_EQ(Names(), c.sent);
    // Each case gets its own target, so the old one is removed here; in the case without a target
    // this passes null.
    Destroy(m.TargetGO.get());
  }
  // None of the cases leaves a log record, not even the unknown method or component type.
  EXPECT_TRUE(log.Records().empty());
}

TEST_F(Messages, SendMessageOneTimeOnObjectsAndTransforms) {
  GameObject* t = Target();
  EXPECT_TRUE(MyMessage::SendMessageOneTime(t, "Play", "", Value(Make("V"))));
  MyMessage::SendMessageOneTime(t->transform(), "Ping");
  MyMessage::SendMessageOneTime(t->transform(), "Pong", "Marker");
  EXPECT_EQ(Names(), (Trace{"T.Play(V)", "T.Play(V)", "T.Ping", "T.Ping", "T.Pong", "T.Pong"}));
  // The casts choose between the object and transform overloads, which a bare null could not do.
  EXPECT_FALSE(MyMessage::SendMessageOneTime(static_cast<GameObject*>(nullptr), "Play"));
  MyMessage::SendMessageOneTime(static_cast<Transform*>(nullptr), "Play");
  // After the destroy the handle no longer leads to a live object, and the send reports false just
  // as it does for null.
  Ref<GameObject> gone = t;
  Destroy(t);
  EXPECT_FALSE(MyMessage::SendMessageOneTime(gone.get(), "Play"));
}

// ---------------------------------------------------------------------------------- MyGameStart

class GameStart : public Messages {
 protected:
  // A scene with one target and a MyGameStart sending to it; returns the frame of its Start.
  std::int64_t LoadStartScene(float delay, double dt = test_support::kFrame) {
    AddScene("S", [this, delay] {
      GameObject* target = Make("T");
      target->AddComponent<Listener>();
      auto* start = Make("Starter")->AddComponent<MyGameStart>();
      start->myMessage.TargetGO = target;
      start->delayTime = delay;
    });
    world().scenes().LoadScene("S");
    StepFrames(1, dt);  // built at the end of this frame
    // The scene exists from the end of the stepped frame, so its components get their Start in the
    // following one; hence the plus one.
    return world().clock().frameCount() + 1;
  }
};

// Notes its Update, to place the message within the frame.
class UpdateMark : public Behaviour {
  COMPONENT(UpdateMark, Behaviour)
 protected:
  void Update() override {
    // Writes without a null check, so this component may be used only while a Messages fixture has
    // set the trace.
    Listener::trace->push_back("Update@" + std::to_string(Time::frameCount()));
  }
};
REGISTER_COMPONENT(UpdateMark)

TEST_F(GameStart, DelayZeroSendsInTheDelayedCallStepOfItsStartFrame) {
  const std::int64_t startFrame = LoadStartScene(0);
  Make("Mark")->AddComponent<UpdateMark>();  // starts in the same frame as the starter
  // Tweens come after the delayed calls in a frame, so this entry closes the bracket: Update, then
  // the message, then the tweens, all in the start frame.
  world().AddFrameHook(FrameStep::Tweens, [this] { trace.push_back("tweens"); });
  StepFrames(1);  // Start schedules; the delayed-call step after Update sends
  const std::string f = std::to_string(startFrame);
  EXPECT_EQ(trace, (Trace{"Update@" + f, "T.Play()@" + f, "tweens"}));
  StepFrames(5);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "T.Play()@" + f), 1);
}

TEST_F(GameStart, ADelayIsGameTimeAndADestroyedStarterSendsNothing) {
  // At half speed a step of 0.125 s advances game time by 0.0625 s, so a delay of 0.25 s takes
  // four frames after Start.
  SetTimeScale(0.5);
  LoadStartScene(0.25f, 0.125);
  StepFrames(1, 0.125);  // Start: due 0.25 s of game time (4 frames at this scale) later
  // Three frames reach 0.1875 s, still short of the delay. The fourth reaches 0.25 s and sends.
  StepFrames(3, 0.125);
  EXPECT_TRUE(trace.empty());
  StepFrames(1, 0.125);
  EXPECT_EQ(Names(), Trace{"T.Play()"});

  trace.clear();
  world().scenes().LoadScene("S");
  // The first frame brings in the scene and the second runs Start. The starter must be destroyed
  // after that, or there would be no pending message to drop.
  StepFrames(2, 0.125);  // the new starter has scheduled its message
  Destroy(GameObject::Find("Starter"));
  // Eight frames are 0.5 s of game time, twice the delay, so a message that was still pending
  // would have shown up.
  StepFrames(8, 0.125);
  EXPECT_TRUE(trace.empty());
}

TEST_F(GameStart, AClonedStarterSendsToItsOwnCopyOfTheTarget) {
  GameObject* root = Build([&] {
    GameObject* r = Make("Root");
    Make("T", r)->AddComponent<Listener>();
    auto* start = r->AddComponent<MyGameStart>();
    start->myMessage = MyMessage(r->transform()->Find("T")->gameObject(), "Ping", "", nullptr);
    // Inactive, the original never starts, and the copy can be renamed before it does.
    r->SetActive(false);
    return r;
  });
  // The message's target lies inside the cloned tree, so the copy's reference has to point at its
  // own child. The name "CopyT" in the trace proves that it does.
  GameObject* copy = Instantiate(*root);
  copy->SetName("Copy");
  copy->transform()->Find("T")->gameObject()->SetName("CopyT");
  copy->SetActive(true);
  StepFrames(2);
  EXPECT_EQ(Names(), Trace{"CopyT.Ping"});
}

// ---------------------------------------------------------------------------------- events

class EventHelpers : public Messages {
 protected:
  Listener* MakeListener(const std::string& name) { return Make(name)->AddComponent<Listener>(); }
};

TEST_F(EventHelpers, AddListener1TimeThreeTimesGivesOneCallPerRaise) {
  Listener* l = MakeListener("L");
  Event<> e;
  for (int i = 0; i < 3; ++i) events::AddListener1Time(e, l, &Listener::Ping);
  // A lambda cannot be compared with an earlier one, so the token identifies the registration:
  // adding again with the same token replaces the previous lambda.
  ListenerToken slot;
  int lambdaRuns = 0;
  for (int i = 0; i < 3; ++i) events::AddListener1Time(e, slot, [&] { ++lambdaRuns; });
  e.Invoke();
  e.Invoke();
  EXPECT_EQ(Names(), (Trace{"L.Ping", "L.Ping"}));
  EXPECT_EQ(lambdaRuns, 2);
  // The method and the lambda count once each, in spite of three adds apiece.
  EXPECT_EQ(e.listenerCount(), 2);

  // Registered once, at the end of the order.
  events::AddListener1Time(e, l, &Listener::Pong);
  // Ping was registered before Pong. Adding it again removes the old entry and appends a new one,
  // so it now runs last.
  events::AddListener1Time(e, l, &Listener::Ping);
  trace.clear();
  e.Invoke();
  EXPECT_EQ(Names(), (Trace{"L.Pong", "L.Ping"}));
}

TEST_F(EventHelpers, ChangeListenerKeepsSceneSetListenersAndReplacesCodeAddedOnes) {
  Listener* sceneSide = MakeListener("Scene");
  Listener* code = MakeListener("Code");
  Event<> e;
  e.AddSceneListener(sceneSide, "Ping");
  e.AddListener(code, &Listener::Pong);
  e.AddListener([&] { trace.push_back("lambda"); });
  // Drops both listeners added by code, the method and the lambda, whoever owned them, then adds
  // Ping. The scene listener is untouched and keeps its place in front.
  events::ChangeListener(e, code, &Listener::Ping);
  e.Invoke();
  EXPECT_EQ(Names(), (Trace{"Scene.Ping", "Code.Ping"}));

  trace.clear();
  events::ChangeListener(e, [&] { trace.push_back("changed"); });
  // Replaces the "changed" lambda from the line above and ties the new one to the code object,
  // whose destruction must take the listener with it.
  events::ChangeListener(e, code, [&] { trace.push_back("owned"); });
  Destroy(code->gameObject());
  e.Invoke();
  EXPECT_EQ(Names(), Trace{"Scene.Ping"});  // the owned listener went with its owner
}

TEST_F(EventHelpers, TypedEventsCarryTheirArguments) {
  game::Vector3GOEvent hit;
  game::FloatChangeEvent progress;
  GameObject* item = Make("Item");
  std::string seen;
  hit.AddListener(
      [&](Vector3 p, GameObject* go) { seen += go->name() + std::to_string(int(p.x)); });
  events::ChangeListener(progress, [&](float f) { seen += " " + std::to_string(int(f * 100)); });
  hit.Invoke(Vector3(3, 0, 0), item);
  progress.Invoke(0.5f);
  // The listeners append in the order of the raises: the name with x as a whole number, then 0.5
  // as 50 percent.
  EXPECT_EQ(seen, "Item3 50");
}

}  // namespace
