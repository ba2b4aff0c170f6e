// Instantiate (deep copy, handle remapping, naming) and find (polymorphic, ordered).
#include <gtest/gtest.h>

#include "tests/support/platform/probe.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;
using test_support::Probe;

// Builds small object trees, copies or searches them, and compares the resulting pointers with the
// expected objects. Linker carries one handle of each kind that copying must treat differently,
// and its Awake records whether the fields were already filled in. Shape, Derived and Unrelated
// form a small class tree for the searches by type. Templates come from a builder registered with
// the world's resources and are then copied like any other object.
class Linker : public Behaviour {
  COMPONENT(Linker, Behaviour)
 public:
  Ref<GameObject> inside;   // points into the tree: follows the copy
  Ref<GameObject> outside;  // points elsewhere: kept
  Ref<Linker> self;
  std::vector<Ref<Transform>> list;
  int value = 0;
  bool awokeWithValue = false;

 protected:
  // 7 is the value the test gives the original. The default is 0, so the flag turns true only if
  // the copy got its fields before this hook ran.
  void Awake() override { awokeWithValue = value == 7; }
};
REGISTER_COMPONENT(Linker)

class Shape : public Behaviour {
  COMPONENT(Shape, Behaviour)
};
class Derived : public Shape {
  COMPONENT(Derived, Shape)
};
class Unrelated : public Behaviour {
  COMPONENT(Unrelated, Behaviour)
};
// Registration also makes a type reachable by its name, which the AddComponent("Unrelated") check
// relies on.
REGISTER_COMPONENT(Shape)
REGISTER_COMPONENT(Derived)
REGISTER_COMPONENT(Unrelated)

class CloneFind : public test_support::WorldTest {};

TEST_F(CloneFind, InstantiateRemapsHandlesInsideTheTreeAndKeepsOthers) {
  auto* elsewhere = Make("Elsewhere");
  auto* original = Make("Item");
  auto* child = Make("Child", original);
  auto* link = original->AddComponent<Linker>();
  link->inside = child;
  link->outside = elsewhere;
  link->self = link;
  // One element inside the tree and one outside, so handles within a vector are held to the same
  // rule as plain fields.
  link->list = {child->transform(), elsewhere->transform()};
  link->value = 7;

  GameObject* copy = Instantiate(*original);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Item(Clone)");
  auto* c = copy->GetComponent<Linker>();
  ASSERT_NE(c, nullptr);
  GameObject* copiedChild = copy->transform()->GetChild(0)->gameObject();
  EXPECT_EQ(c->inside.get(), copiedChild);
  EXPECT_EQ(c->outside.get(), elsewhere);
  EXPECT_EQ(c->self.get(), c);
  EXPECT_EQ(c->list[0].get(), copiedChild->transform());
  EXPECT_EQ(c->list[1].get(), elsewhere->transform());
  EXPECT_TRUE(c->awokeWithValue);        // fields copied before Awake, which ran inside the call
  EXPECT_EQ(link->inside.get(), child);  // the original is untouched
}

TEST_F(CloneFind, TemplatesAreBuiltOnceNeverLiveAndCloneInactiveAsInactive) {
  int builds = 0;
  // The builder counts its runs, so two loads of one path must leave builds at 1 and return the
  // same pointer.
  world().resources().RegisterTemplate("Lv3/part", [&] {
    ++builds;
    auto* root = Make("Part");
    root->AddComponent<Probe>();
    auto* hidden = Make("Hidden", root);
    hidden->SetActive(false);
    return root;
  });
  GameObject* tpl = world().resources().LoadTemplate("Lv3/part");
  ASSERT_NE(tpl, nullptr);
  EXPECT_EQ(world().resources().LoadTemplate("Lv3/part"), tpl);
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(FindObjectOfType<Probe>(true), nullptr);  // templates are not in the scene
  // A live Probe would count this frame. The template's stays at 0, while the copy made below
  // reaches 1 after one frame.
  StepFrames(1);
  EXPECT_EQ(tpl->GetComponent<Probe>()->updates, 0);

  auto* parent = Make("Slot");
  // The parent's offset tells local from world placement: local x stays 1, and world x becomes 10
  // + 1 = 11.
  parent->transform()->SetLocalPosition({10, 0, 0});
  tpl->transform()->SetLocalPosition({1, 2, 0});
  GameObject* copy = Instantiate(*tpl, parent->transform());
  EXPECT_EQ(copy->transform()->localPosition(), Vector3(1, 2, 0));  // local placement kept
  EXPECT_EQ(copy->transform()->position(), Vector3(11, 2, 0));
  EXPECT_FALSE(copy->transform()->Find("Hidden")->gameObject()->activeSelf());
  StepFrames(1);
  EXPECT_EQ(copy->GetComponent<Probe>()->updates, 1);
}

TEST_F(CloneFind, ResourcePathsLeavingTheRootAreRefused) {
  // Covers a path that starts by going up, an absolute one, one that climbs out midway, and an
  // empty one. Each gives null for templates and for text alike.
  for (const char* bad : {"../secret", "/etc/passwd", "a/../../b", ""}) {
    EXPECT_EQ(world().resources().LoadTemplate(bad), nullptr) << bad;
    EXPECT_EQ(world().resources().LoadText(bad), nullptr) << bad;
  }
  EXPECT_TRUE(log.Contains("refused the path '../secret'"));
  world().resources().AddText("ConstData/x", "a,b");
  EXPECT_EQ(*world().resources().LoadText("ConstData/x"), "a,b");
  EXPECT_EQ(world().resources().LoadText("ConstData/missing"), nullptr);
}

TEST_F(CloneFind, PolymorphicFindSeesDerivedNotUnrelatedInDeterministicOrder) {
  auto* first = Make("First");
  auto* inactive = Make("Inactive");
  inactive->SetActive(false);
  // Skipped by the plain searches since its object is inactive; passing true brings it in, which
  // makes the count 3 instead of 2.
  inactive->AddComponent<Derived>();
  // Sits on a child of the first root, so it comes before the Shape on the root named Second.
  auto* d = Make("D", first)->AddComponent<Derived>();
  auto* b = Make("Second")->AddComponent<Shape>();
  Make("U")->AddComponent<Unrelated>();

  EXPECT_EQ(FindObjectOfType<Shape>(), d);  // roots in order, each in pre-order
  EXPECT_EQ(FindObjectsOfType<Shape>(), (std::vector<Shape*>{d, b}));
  EXPECT_EQ(FindObjectsOfType<Shape>(true).size(), 3u);
  EXPECT_EQ(FindObjectsOfType<Derived>(), (std::vector<Derived*>{d}));
  EXPECT_EQ(first->GetComponentInChildren<Shape>(), d);
  EXPECT_EQ(d->gameObject()->GetComponentInParent<Derived>(), d);
  EXPECT_NE(TypeInfo::Find("Derived"), nullptr);
  EXPECT_EQ(Make("ByName")->AddComponent("Unrelated")->type().name, "Unrelated");
  // An unregistered type name gives null rather than an exception.
  EXPECT_EQ(Make("Bad")->AddComponent("NoSuchType"), nullptr);
}

TEST_F(CloneFind, FindByNameAndPathSeesActiveObjectsOnly) {
  auto* root = Make("Canvas");
  auto* panel = Make("Panel", root);
  Make("Button", panel);
  auto* hidden = Make("Hidden", root);
  hidden->SetActive(false);
  EXPECT_EQ(GameObject::Find("Button"), panel->transform()->GetChild(0)->gameObject());
  EXPECT_EQ(GameObject::Find("/Canvas/Panel"), panel);
  EXPECT_EQ(GameObject::Find("Panel/Button"), panel->transform()->GetChild(0)->gameObject());
  // A leading slash anchors the path at a root, and Panel is a child of Canvas. Without the slash,
  // "Panel/Button" may start deeper in the tree.
  EXPECT_EQ(GameObject::Find("/Panel"), nullptr);
  EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
  // The search from a Transform does reach inactive children, unlike GameObject::Find.
  EXPECT_EQ(root->transform()->Find("Hidden")->gameObject(), hidden);
}

}  // namespace
