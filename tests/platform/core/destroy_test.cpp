// Destroy semantics: handles read none at once, memory lives to the end of the frame, callbacks
// may destroy their own object, DestroyImmediate leaves the child list at once.
#include <gtest/gtest.h>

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

}  // namespace

namespace {
class WorldEnd : public test_support::WorldTest {};

TEST_F(WorldEnd, AnObjectDestroyedAtOnceJustBeforeTheEndIsStillFreed) {
  DestroyImmediate(platform::GameObject::Create("LastRoot"));
  EXPECT_TRUE(world().roots().empty());
  TearDown();  // LeakSanitizer reports the object if the end of the world missed it
}
}  // namespace
