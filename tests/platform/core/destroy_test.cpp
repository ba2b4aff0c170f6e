// Destroy semantics: handles read none at once, memory lives to the end of the frame, callbacks
// may destroy their own object, DestroyImmediate leaves the child list at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/support/platform/probe.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;
using test_support::Probe;

class Destroying : public test_support::WorldTest {};

class SelfDestroyOnUpdate : public Behaviour {
  COMPONENT(SelfDestroyOnUpdate, Behaviour)
 public:
  int updates = 0;
  std::string nameAfter;

 protected:
  void Update() override {
    ++updates;
    Destroy(gameObject());
    nameAfter = gameObject()->name();  // memory lives on to the end of the frame
  }
};
REGISTER_COMPONENT(SelfDestroyOnUpdate)

TEST_F(Destroying, HandleReadsNoneAtOnceAndDerefThrows) {
  auto* go = Make("A");
  auto* probe = go->AddComponent<Probe>();
  Ref<GameObject> ref = go;
  Ref<Probe> pref = probe;
  Destroy(go);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(pref);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_THROW(ref->name(), DestroyedObjectError);
  EXPECT_TRUE(ref == go);  // identity survives
  EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
  EXPECT_EQ(world().pendingFrees(), 1u);
  StepFrames(1);
  EXPECT_EQ(world().pendingFrees(), 0u);
}

TEST_F(Destroying, ACallbackMayDestroyItsOwnObject) {
  auto* go = Make("Self");
  auto* c = go->AddComponent<SelfDestroyOnUpdate>();
  Ref<SelfDestroyOnUpdate> ref = c;
  StepFrames(1);
  EXPECT_FALSE(ref);
  StepFrames(2);
  EXPECT_TRUE(world().roots().empty());
}

TEST_F(Destroying, DestroyKeepsTheChildUntilTheEndOfFrameImmediateDoesNot) {
  auto* parent = Make("P");
  auto* a = Make("A", parent);
  auto* b = Make("B", parent);
  Destroy(a);
  EXPECT_EQ(parent->transform()->childCount(), 2);
  DestroyImmediate(b);
  EXPECT_EQ(parent->transform()->childCount(), 1);
  StepFrames(1);
  EXPECT_EQ(parent->transform()->childCount(), 0);
}

TEST_F(Destroying, DestroyImmediateAfterDestroyLeavesTheChildListAtOnce) {
  auto* parent = Make("P");
  auto* a = Make("A", parent);
  auto* b = Make("B", a);
  Destroy(a);
  DestroyImmediate(a);
  EXPECT_EQ(parent->transform()->childCount(), 0);
  Destroy(parent);
  DestroyImmediate(b);  // destroyed with its parent; now out of its list, freed on its own
  EXPECT_EQ(a->transform()->childCount(), 0);
  StepFrames(1);  // ASan would catch a leak or a double free
}

TEST_F(Destroying, ChildThenParentAndParentThenChildFreeOnce) {
  for (bool childFirst : {true, false}) {
    auto* p = Make("P");
    auto* c = Make("C", p);
    Make("D", c);
    if (childFirst) {
      Destroy(c);
      DestroyImmediate(p);
    } else {
      Destroy(p);
      DestroyImmediate(c);
    }
    StepFrames(1);  // ASan would catch a double free here
    EXPECT_TRUE(world().roots().empty());
  }
}

TEST_F(Destroying, DestroyComponentLeavesTheObjectAndTransformIsRefused) {
  auto* go = Make("A");
  auto* p = go->AddComponent<Probe>();
  Destroy(p);
  EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
  Destroy(go->transform());
  EXPECT_TRUE(log.Contains("Can't destroy the Transform"));
  StepFrames(1);
  EXPECT_TRUE(go->alive());
  EXPECT_EQ(go->GetAllComponents().size(), 1u);
}

TEST_F(Destroying, TimedDestroyFollowsGameTime) {
  auto* go = Make("A");
  Ref<GameObject> ref = go;
  Destroy(go, 1.0f);
  SetTimeScale(0.5);
  Advance(1.5);
  EXPECT_TRUE(ref);
  Advance(0.6);
  EXPECT_FALSE(ref);
}

TEST_F(Destroying, DestroyingTheSubtreeRunsHooksInPreOrder) {
  test_support::Trace trace;
  auto* root = Build([&] {
    auto* r = Make("R");
    auto* a = Make("A", r);
    Make("B", r)->AddComponent<Probe>()->trace = &trace;
    a->AddComponent<Probe>()->trace = &trace;
    r->AddComponent<Probe>()->trace = &trace;
    return r;
  });
  trace.clear();
  Destroy(root);
  EXPECT_EQ(trace, (test_support::Trace{"R.OnDisable", "R.OnDestroy", "A.OnDisable", "A.OnDestroy",
                                        "B.OnDisable", "B.OnDestroy"}));
}

// Many children of one parent freed in one frame leave its list together; the children left
// keep their order, and the hooks run in the order of the destroy calls, as for one child.
TEST_F(Destroying, ChildrenFreedTogetherLeaveTheRestInOrder) {
  test_support::Trace trace;
  auto* parent = Make("P");
  std::vector<GameObject*> kids;
  for (int i = 0; i < 6; ++i) {
    kids.push_back(Make("C" + std::to_string(i), parent));
    kids.back()->AddComponent<Probe>()->trace = &trace;
  }
  auto* lone = Make("Lone");
  auto* last = Make("Last");
  Destroy(kids[4]);
  Destroy(kids[1]);
  DestroyImmediate(kids[3]);
  Destroy(kids[1]);  // again: nothing more
  Destroy(lone);
  EXPECT_EQ(trace, (test_support::Trace{"C4.OnDisable", "C4.OnDestroy", "C1.OnDisable",
                                        "C1.OnDestroy", "C3.OnDisable", "C3.OnDestroy"}));
  EXPECT_EQ(parent->transform()->childCount(), 5);  // C3 left at once, the others wait
  StepFrames(1);
  std::vector<std::string> left;
  for (Transform* t : parent->transform()->children()) {
    left.push_back(t->gameObject()->name());
    EXPECT_EQ(t->parent(), parent->transform());
  }
  EXPECT_EQ(left, (std::vector<std::string>{"C0", "C2", "C5"}));
  EXPECT_EQ(world().roots(), (std::vector<GameObject*>{parent, last}));
  EXPECT_EQ(world().pendingFrees(), 0u);
  Destroy(parent);  // while the trace its probes write to is still here
}

// A freed object's slot in the handle table is handed to a new object: handles to the old one
// must stay none, unequal to handles to the new one, and never reach it.
TEST_F(Destroying, AHandleStaysNoneWhenItsObjectsSlotIsReused) {
  auto* old = Make("Old");
  Ref<GameObject> objectRef = old;
  Ref<Probe> probeRef = old->AddComponent<Probe>();
  Ref<Object> asBase = probeRef;
  auto slotOf = [](const Object* o) { return o->instanceId() & 0xFFFFFFFFu; };
  const std::uint64_t objectSlot = slotOf(old), probeSlot = slotOf(probeRef.get());
  Destroy(old);
  StepFrames(1);  // freed: the slots are free again

  Object* inObjectSlot = nullptr;
  Object* inProbeSlot = nullptr;
  for (int i = 0; i < 4; ++i) {
    auto* fresh = Make("New");
    for (Object* o : {static_cast<Object*>(fresh), static_cast<Object*>(fresh->transform()),
                      static_cast<Object*>(fresh->AddComponent<Probe>())}) {
      if (slotOf(o) == objectSlot) inObjectSlot = o;
      if (slotOf(o) == probeSlot) inProbeSlot = o;
    }
  }
  ASSERT_NE(inObjectSlot, nullptr) << "no new object took the freed slot";
  ASSERT_NE(inProbeSlot, nullptr) << "no new object took the freed slot";

  for (const Ref<Object>& stale : {Ref<Object>(objectRef), asBase}) {
    EXPECT_FALSE(stale);
    EXPECT_TRUE(stale.bound());
    EXPECT_EQ(stale.get(), nullptr);
    EXPECT_THROW(stale->name(), DestroyedObjectError);
    EXPECT_FALSE(stale == inObjectSlot);
    EXPECT_FALSE(stale == inProbeSlot);
  }
  EXPECT_EQ(objectRef.get(), nullptr);
  EXPECT_EQ(probeRef.get(), nullptr);
  EXPECT_THROW(probeRef->Ping(), DestroyedObjectError);
  // Handles taken from the new objects work as ever.
  EXPECT_EQ(Ref<Object>(inObjectSlot).get(), inObjectSlot);
  EXPECT_EQ(Ref<Object>(inProbeSlot).get(), inProbeSlot);
}

// A slot is handed out again and again; once its generations are used up it is never handed
// out again, so no handle to an object freed long ago comes back to life and no instance id
// repeats.
TEST_F(Destroying, HandlesToEveryPastObjectOfASlotStayNone) {
  constexpr int kLives = 600;  // more lives than a slot has generations
  std::vector<Ref<Object>> past;
  std::set<std::uint64_t> ids;
  for (int i = 0; i < kLives; ++i) {
    GameObject* go = Make("o");
    past.push_back(go);
    past.push_back(go->transform());
    ids.insert(go->instanceId());
    ids.insert(go->transform()->instanceId());
    Destroy(go);
    StepFrames(1);  // freed: its slots go back to be reused
  }
  EXPECT_EQ(std::count_if(past.begin(), past.end(), [](const Ref<Object>& r) { return bool(r); }),
            0);
  EXPECT_EQ(ids.size(), past.size());
  // The objects living now still answer their handles.
  GameObject* now = Make("now");
  EXPECT_EQ(Ref<Object>(now).get(), now);
  EXPECT_EQ(ids.count(now->instanceId()), 0u);
}

// A handle first taken once its object is destroyed (its memory still there until the frame
// ends) reads none like any other, stays none when the slot is reused, and still equals the
// object's other handles.
TEST_F(Destroying, AHandleFirstTakenToADestroyedObjectReadsNone) {
  GameObject* go = Make("Late");
  auto* probe = go->AddComponent<Probe>();
  GameObject* bystander = Make("Bystander");
  EXPECT_NE(go->instanceId(), bystander->instanceId());
  EXPECT_NE(go->transform()->instanceId(), probe->instanceId());
  Destroy(go);
  EXPECT_FALSE(go->alive());
  EXPECT_FALSE(probe->alive());
  EXPECT_TRUE(bystander->alive());
  for (const Ref<Object>& late :
       {Ref<Object>(go), Ref<Object>(go->transform()), Ref<Object>(probe)}) {
    EXPECT_FALSE(late);
    EXPECT_TRUE(late.bound());
    EXPECT_THROW(late->name(), DestroyedObjectError);
  }
  const Ref<Probe> lateProbe = probe;
  EXPECT_TRUE(lateProbe == probe) << "handles to one object are equal, even once it is gone";
  StepFrames(1);  // freed: their slots go back to be reused
  for (int i = 0; i < 4; ++i) {
    GameObject* fresh = Make("New");
    const Ref<Object> handles[] = {fresh, fresh->transform(), fresh->AddComponent<Probe>()};
    for (const Ref<Object>& h : handles) EXPECT_TRUE(h);
    EXPECT_FALSE(lateProbe);
  }
  EXPECT_EQ(Ref<GameObject>(bystander).get(), bystander);
}

}  // namespace

namespace {
class WorldEnd : public test_support::WorldTest {};

TEST_F(WorldEnd, AnObjectDestroyedAtOnceJustBeforeTheEndIsStillFreed) {
  DestroyImmediate(platform::GameObject::Create("LastRoot"));
  EXPECT_TRUE(world().roots().empty());
  TearDown();  // LeakSanitizer reports the object if the end of the world missed it
}
}  // namespace
