/*
 * Exercises the helpers that create, destroy, switch and walk game objects, that find or add
 * components by type or by name, and that turn a layer name into a mask. Each test builds a small
 * tree in a test world, calls a helper and reads the tree back. Failing calls are checked through
 * the null they return and, for missing templates and parts, the logged error. Much of the
 * checking concerns timing: whether an object or component is gone at once or at the end of the
 * frame, and whether a hook runs again when nothing changed.
 */
#include "foundation/utilities/object_tools.h"

#include <gtest/gtest.h>

#include "platform/core/layers.h"
#include "platform/core/world.h"
#include "tests/support/platform/probe.h"
#include "tests/support/platform/test_world.h"

namespace game {
namespace {

using platform::Quaternion;
using platform::Ref;
using platform::Vector3;
using test_support::Probe;
using test_support::Trace;

// A part type that cannot be made (no factory): adding it fails.
class UnbuildablePart : public platform::Behaviour {
  COMPONENT(UnbuildablePart, platform::Behaviour)
 public:
  // A pure virtual method makes the type abstract, so no instance can be constructed although its
  // name is registered.
  virtual void Shape() = 0;
};
REGISTER_COMPONENT(UnbuildablePart)

class ObjectTools : public test_support::WorldTest {
 protected:
  Trace trace;  // outlives the world, whose teardown the probes still report
  // A parent that is moved, scaled and turned, so placement relative to it shows.
  GameObject* ScaledParent() {
    GameObject* p = Make("Slot");
    p->transform()->SetPosition({10, 20, 0});
    p->transform()->SetLocalScale({2, 3, 1});
    p->transform()->SetEulerAngles({0, 0, 90});
    return p;
  }
  void RegisterStar() {
    world().resources().RegisterTemplate("Particle/Star", [this] {
      GameObject* star = Make("Star");
      // Position and scale differ from the values CreateEntity should leave, so a missing reset is
      // noticed; the rotation is there to show that it is kept.
      star->transform()->SetLocalPosition({5, 6, 0});
      star->transform()->SetLocalScale({4, 4, 1});
      star->transform()->SetLocalEulerAngles({0, 0, 30});
      Make("Ray", star);
      return star;
    });
  }
};

TEST_F(ObjectTools, CreateEntityFromPathSitsAtTheParentOriginWithScaleOneAndTheTemplateName) {
  RegisterStar();
  GameObject* parent = ScaledParent();
  GameObject* star = GameObjectTools::CreateEntity("Particle/Star", parent->transform());
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(star->name(), "Star");
  EXPECT_EQ(star->transform()->parent(), parent->transform());
  EXPECT_EQ(star->transform()->localPosition(), Vector3::zero());
  EXPECT_EQ(star->transform()->localScale(), Vector3::one());
  // With local position zero the star lies exactly on the slot, whatever the slot's scale and
  // turn.
  EXPECT_EQ(star->transform()->position(), parent->transform()->position());
  // The local rotation of the template is kept, relative to the parent.
  EXPECT_NEAR(star->transform()->localEulerAngles().z, 30, 1e-3);
  EXPECT_NE(star->transform()->Find("Ray"), nullptr);
  EXPECT_TRUE(star->activeInHierarchy());
}

TEST_F(ObjectTools, CreateEntityFromAnObjectStripsEveryCloneMark) {
  GameObject* original = Make("Wheel");
  GameObject* first = GameObjectTools::CreateEntity(original, nullptr);
  // Cloning a clone is where marks would pile up, one per generation, if the name were not
  // cleaned.
  GameObject* second = GameObjectTools::CreateEntity(first, nullptr);  // a copy of a copy
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->name(), "Wheel");
  EXPECT_EQ(second->name(), "Wheel");
  EXPECT_EQ(second->transform()->parent(), nullptr);
  // A mark in the middle of the name is removed as well as the one at the end, which leaves "AB".
  GameObject* odd = Make("A(Clone)B(Clone)");
  EXPECT_EQ(GameObjectTools::CreateEntity(odd, nullptr)->name(), "AB");
}

TEST_F(ObjectTools, CreateEntityOfAMissingTemplateLogsAndGivesNone) {
  GameObject* parent = Make("Slot");
  for (const char* path : {"Particle/Nothing", "../outside", ""}) {
    // Cleared on each pass, so an error from the previous path cannot satisfy the check for this
    // one.
    log.Clear();
    EXPECT_EQ(GameObjectTools::CreateEntity(path, parent->transform()), nullptr) << path;
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "不存在的prefab")) << path;
  }
  EXPECT_EQ(parent->transform()->childCount(), 0);
  EXPECT_EQ(GameObjectTools::CreateEntity(static_cast<GameObject*>(nullptr), nullptr), nullptr);
  GameObject* gone = Make("Gone");
  platform::Destroy(gone);
  // The object was destroyed in this same frame and is not freed yet, so the pointer can still be
  // passed; the helper treats it like null.
  EXPECT_EQ(GameObjectTools::CreateEntity(gone, nullptr), nullptr);
}

TEST_F(ObjectTools, DestroyFormsAndNone) {
  GameObject* root = Make("Root");
  GameObject* a = Make("A", root);
  GameObject* b = Make("B", root);
  GameObject* c = Make("C", root);
  // The handles turn false as soon as their objects are destroyed, so they can show this before
  // the frame ends, while the raw pointers cannot.
  Ref<GameObject> ha = a, hb = b;
  Probe* onC = c->AddComponent<Probe>();

  GameObjectTools::Destroy(a);  // an object: gone at once...
  EXPECT_FALSE(ha);
  EXPECT_EQ(root->transform()->childCount(), 3);  // ...freed at the end of the frame
  GameObjectTools::Destroy(b->transform());       // a transform's object
  EXPECT_FALSE(hb);
  GameObjectTools::Destroy(static_cast<GameObject*>(nullptr));
  GameObjectTools::Destroy(a);  // already destroyed: ignored
  StepFrames(1);
  // The end of the frame has freed A and B; C is the one child left.
  EXPECT_EQ(root->transform()->childCount(), 1);

  // An array of behaviours: their objects go at once, nones skipped.
  GameObject* d = Make("D", root);
  Probe* onD = d->AddComponent<Probe>();
  std::vector<Ref<Probe>> probes{onC, nullptr, onD};
  GameObjectTools::Destroy(probes);
  // No frame is stepped here: the array form detaches and removes its objects immediately, whereas
  // the single form above left them counted as children until the frame ended.
  EXPECT_EQ(root->transform()->childCount(), 0);
}

TEST_F(ObjectTools, SetActiveByIndexLeavesExactlyThatElementActive) {
  struct Case {
    int index;
    std::vector<bool> active;
  };
  for (const Case& k : std::vector<Case>{{0, {true, false, false}},
                                         {2, {false, false, true}},
                                         {-1, {false, false, false}},
                                         {3, {false, false, false}}}) {
    std::vector<GameObject*> items{Make("a"), Make("b"), Make("c")};
    // The first element starts inactive, so the case with index 0 has to switch it on and not just
    // switch the others off.
    items[0]->SetActive(false);
    std::vector<Ref<GameObject>> handles(items.begin(), items.end());
    handles.push_back(nullptr);  // a none element changes nothing
    // Index -1 matches no element, and index 3 is the none element added above. In both cases all
    // three real objects go off.
    GameObjectTools::SetActive(handles, k.index);
    for (std::size_t i = 0; i < items.size(); ++i)
      EXPECT_EQ(items[i]->activeSelf(), k.active[i]) << "index " << k.index << " element " << i;
  }
  // Transforms and behaviours switch their objects.
  GameObject* x = Make("x");
  GameObject* y = Make("y");
  // The index is 1, so y stays active and x, at 0, is switched off.
  GameObjectTools::SetActive(std::vector<Transform*>{x->transform(), y->transform()}, 1);
  EXPECT_FALSE(x->activeSelf());
  EXPECT_TRUE(y->activeSelf());
  GameObjectTools::SetActive(x->transform(), true);
  EXPECT_TRUE(x->activeSelf());
  GameObjectTools::SetActive(static_cast<GameObject*>(nullptr), true);
}

TEST_F(ObjectTools, SetActiveRunsHooksOnlyOnAChange) {
  GameObject* go = Build([&] {
    GameObject* g = Make("Panel");
    g->AddComponent<Probe>()->trace = &trace;
    return g;
  });
  // Drops what the probe noted while the panel was built, so what follows comes from the calls
  // below.
  trace.clear();
  GameObjectTools::SetActive(go, true);
  EXPECT_TRUE(trace.empty());
  // The behaviour form switches the whole object, which runs OnDisable once. The second call finds
  // it already inactive and adds nothing.
  GameObjectTools::SetActive(go->GetComponent<Probe>(), false);
  GameObjectTools::SetActive(go, false);
  EXPECT_EQ(trace, Trace({"Panel.OnDisable"}));
}

TEST_F(ObjectTools, GetOrAddComponentFindsAddsAndEnablesByForm) {
  GameObject* go = Make("Car");
  Probe* added = MethodExtensionForObjects::GetOrAddComponent<Probe>(go);
  ASSERT_NE(added, nullptr);
  // Reaches the same object through its transform, so the existing probe is returned and no second
  // one is added.
  EXPECT_EQ(MethodExtensionForObjects::GetOrAddComponent<Probe>(go->transform()), added);
  EXPECT_EQ(go->GetComponents<Probe>().size(), 1u);

  // The component form enables a disabled behaviour only when asked.
  added->SetEnabled(false);
  EXPECT_EQ(MethodExtensionForObjects::GetOrAddComponent<Probe>(added, false), added);
  EXPECT_FALSE(added->enabled());
  MethodExtensionForObjects::GetOrAddComponent<Probe>(added, true);
  EXPECT_TRUE(added->enabled());
  // The transform and object forms always enable it.
  added->SetEnabled(false);
  MethodExtensionForObjects::GetOrAddComponent<Probe>(go->transform());
  EXPECT_TRUE(added->enabled());
  added->SetEnabled(false);
  MethodExtensionForObjects::GetOrAddComponent<Probe>(go);
  EXPECT_TRUE(added->enabled());
}

TEST_F(ObjectTools, GetOrAddComponentFailureIsLoggedWithTheTypeAndGivesNone) {
  GameObject* go = Make("Car");
  EXPECT_EQ(MethodExtensionForObjects::GetOrAddComponent<UnbuildablePart>(go), nullptr);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "__type:UnbuildablePart"));
  // Without this, the error from the part above would remain in the log while the null object is
  // tested.
  log.Clear();
  EXPECT_EQ(MethodExtensionForObjects::GetOrAddComponent<Probe>(static_cast<GameObject*>(nullptr)),
            nullptr);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "__type:Probe"));
  EXPECT_EQ(MethodExtensionForObjects::GetOrAddComponent<Probe>(static_cast<Transform*>(nullptr)),
            nullptr);
}

TEST_F(ObjectTools, RemoveComponentTryRemovesAtOnce) {
  GameObject* go = Make("Car");
  go->AddComponent<Probe>();
  // The component is already missing on the next line, with no frame in between; an ordinary
  // destroy would wait for the end of the frame.
  MethodExtensionForObjects::RemoveComponentTry<Probe>(go);
  EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
  MethodExtensionForObjects::RemoveComponentTry<Probe>(go);       // none left: nothing
  MethodExtensionForObjects::RemoveComponentTry<Probe>(nullptr);  // none object: nothing
}

TEST_F(ObjectTools, WalkVisitsEachObjectBeforeItsChildrenAndSurvivesDestroys) {
  GameObject* root = Make("r");
  GameObject* a = Make("a", root);
  Make("a1", a);
  Make("a2", a);
  GameObject* b = Make("b", root);
  Make("b1", b);
  std::vector<std::string> seen;
  MethodExtensionForObjects::walk(root, [&](GameObject* go) { seen.push_back(go->name()); });
  // Depth first: the whole branch under "a" is finished before "b" is visited.
  EXPECT_EQ(seen, (std::vector<std::string>{"r", "a", "a1", "a2", "b", "b1"}));

  seen.clear();
  MethodExtensionForObjects::walk(root, [&](GameObject* go) {
    seen.push_back(go->name());
    // Destroys "b" while the root's children are still being walked. The walk must notice this,
    // since "b" and "b1" no longer exist when their turn comes.
    if (go->name() == "a") platform::DestroyImmediate(b);  // a later sibling goes away
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"r", "a", "a1", "a2"}));
}

TEST_F(ObjectTools, ComponentsByTypeName) {
  GameObject* go = Make("Car");
  platform::Component* p = MethodExtensionForComponent::AddComponentWithName(go, "Probe");
  ASSERT_NE(p, nullptr);
  // The get-or-add form finds the probe added by name above and returns that same one.
  EXPECT_EQ(MethodExtensionForComponent::GetOrAddComponentWithName(go->transform(), "Probe"), p);
  // An unregistered name gives null and a log entry containing the name.
  EXPECT_EQ(MethodExtensionForComponent::AddComponentWithName(go, "NoSuchPart"), nullptr);
  EXPECT_TRUE(log.Contains("NoSuchPart"));
  EXPECT_EQ(MethodExtensionForComponent::GetOrAddComponentWithName(
                static_cast<GameObject*>(nullptr), "Probe"),
            nullptr);
}

TEST_F(ObjectTools, LayerMaskOfANamedLayer) {
  EXPECT_EQ(MyLayerMask::Get("UI"), 1 << 5);
  EXPECT_EQ(MyLayerMask::Get("Default"), 1);
  platform::LayerMask::SetLayerName(31, "Top");
  // Layer 31 is the highest bit. Shifting an unsigned 1 avoids signed overflow, and the mask
  // becomes a negative number once stored as an int.
  EXPECT_EQ(MyLayerMask::Get("Top"), static_cast<int>(1u << 31));
  // An unknown name gives an empty mask, which selects no layer.
  EXPECT_EQ(MyLayerMask::Get("NoSuchLayer"), 0);
}

}  // namespace
}  // namespace game
