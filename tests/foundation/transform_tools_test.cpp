/*
 * Checks the helpers that show, find, reparent, shuffle and turn transforms, together with the
 * selectors that look objects up by name. The tests build small hierarchies in a fresh test world,
 * call a helper and compare active flags, names, parents or positions. Lists may hold empty or
 * destroyed elements, and much of the checking is about whether a helper skips them or counts
 * their positions. Destroyed objects stay in the hierarchy until the frame ends, so it matters
 * where a test steps a frame.
 */
#include "foundation/utilities/transform_tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "foundation/utilities/selectors.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas_group.h"
#include "tests/support/platform/probe.h"
#include "tests/support/platform/test_world.h"

namespace game {
namespace {

using platform::Ref;
using platform::Vector3;
using test_support::Probe;
using test_support::Trace;

class TransformToolsTest : public test_support::WorldTest {
 protected:
  Trace trace;  // outlives the world, whose teardown the probes still report
  // Root objects with the given names (inactive ones marked by a leading '-').
  std::vector<Transform*> Row(std::initializer_list<const char*> names) {
    std::vector<Transform*> out;
    for (const char* n : names) {
      // The dash is a marker and is stripped from the name: "-a" makes an inactive object called
      // "a".
      bool off = n[0] == '-';
      GameObject* go = Make(off ? n + 1 : n);
      if (off) go->SetActive(false);
      out.push_back(go->transform());
    }
    return out;
  }
  // Reads each object's own flag, so the result does not depend on its parents.
  static std::vector<bool> Flags(const std::vector<Transform*>& row) {
    std::vector<bool> out;
    for (Transform* t : row) out.push_back(t->gameObject()->activeSelf());
    return out;
  }
  static std::vector<std::string> Names(const std::vector<Transform*>& ts) {
    std::vector<std::string> out;
    // An empty element becomes readable text, so an unexpected none shows up as a failed
    // comparison instead of a crash.
    for (Transform* t : ts) out.push_back(t ? t->objectName() : "<none>");
    return out;
  }
};

TEST_F(TransformToolsTest, SetActiveTranByNameShowsExactlyTheMatchesAndReturnsTheLast) {
  struct Case {
    const char* name;
    std::vector<bool> active;
    int returned;  // index of the element returned, -1 for none
  };
  for (const Case& k : std::vector<Case>{{"b", {false, true, false, false}, 1},
                                         {"a", {true, false, false, true}, 3},
                                         {"z", {false, false, false, false}, -1}}) {
    // The first "a" starts hidden and the rest shown, so a call has to switch flags in both
    // directions. "a" occurs twice to tell the last match, index 3, from the first.
    std::vector<Transform*> row = Row({"-a", "b", "c", "a"});
    Transform* got = TransformTools::SetActiveTran(row, k.name);
    EXPECT_EQ(Flags(row), k.active) << k.name;
    EXPECT_EQ(got, k.returned < 0 ? nullptr : row[k.returned]) << k.name;
  }
}

TEST_F(TransformToolsTest, SetActiveTranByNamesByTransformsAndByIndex) {
  std::vector<Transform*> row = Row({"a", "-b", "c", "d"});
  // "x" matches nothing and has no effect on the other names.
  TransformTools::SetActiveTran(row, std::vector<std::string>{"b", "d", "x"});
  EXPECT_EQ(Flags(row), (std::vector<bool>{false, true, false, true}));

  // These are different objects from those in `row`; only their names agree.
  std::vector<Transform*> others = Row({"c", "a"});  // matched by name, not identity
  TransformTools::SetActiveTran(row, ObjectList<Transform>(others));
  EXPECT_EQ(Flags(row), (std::vector<bool>{true, false, true, false}));

  EXPECT_EQ(TransformTools::SetActiveTran(row, 2), row[2]);
  EXPECT_EQ(Flags(row), (std::vector<bool>{false, false, true, false}));
  // One below the range, the first index past the end, and one far outside.
  for (int outside : {-1, 4, 100}) {
    // Something is shown again before each call, so the all-hidden result proves that an index
    // outside the range still hides the whole row rather than returning early.
    row[0]->gameObject()->SetActive(true);
    EXPECT_EQ(TransformTools::SetActiveTran(row, outside), nullptr) << outside;
    EXPECT_EQ(Flags(row), (std::vector<bool>{false, false, false, false})) << outside;
  }
}

// The alpha limit is exclusive: 0.3f itself counts as hidden, 0.31f as shown.
TEST_F(TransformToolsTest, ShownMeansActiveAndACanvasGroupAlphaAbove0_3) {
  struct Case {
    const char* what;
    bool active;
    float alpha;  // < 0: no canvas group
    bool shown;
  };
  // The three hidden cases come first, so a search that ignored either condition would return an
  // index below 3.
  const std::vector<Case> cases{{"inactive", false, -1, false},
                                {"alpha 0.3", true, 0.3f, false},
                                {"alpha 0", true, 0, false},
                                {"no group", true, -1, true},
                                {"alpha 0.31", true, 0.31f, true}};
  GameObject* parent = Make("Parent");
  std::vector<Transform*> row;
  for (const Case& k : cases) {
    // Children are created in the same order as `row`, so an index means the same element in both.
    GameObject* go = Make(k.what, parent);
    if (k.alpha >= 0) go->AddComponent<platform::CanvasGroup>()->SetAlpha(k.alpha);
    go->SetActive(k.active);
    row.push_back(go->transform());
    EXPECT_EQ(TransformTools::IsActiveTran(go->transform()), k.shown) << k.what;
  }
  // A null transform counts as not shown.
  EXPECT_FALSE(TransformTools::IsActiveTran(nullptr));
  // The first shown element is "no group", at index 3, in the array and among the children.
  EXPECT_EQ(TransformTools::GetActiveTranIndex(row), 3);
  EXPECT_EQ(TransformTools::GetActiveTran(row), row[3]);
  EXPECT_EQ(TransformTools::GetActiveTranIndex(parent->transform()), 3);
  EXPECT_EQ(TransformTools::GetActiveTran(parent->transform()), row[3]);
  // Active means the object's own flag: a hidden parent does not hide the element.
  parent->SetActive(false);
  EXPECT_TRUE(TransformTools::IsActiveTran(row[3]));
  // With both shown elements switched off nothing qualifies, and the index form answers -1 where
  // the transform form answers null.
  row[3]->gameObject()->SetActive(false);
  row[4]->gameObject()->SetActive(false);
  EXPECT_EQ(TransformTools::GetActiveTranIndex(row), -1);
  EXPECT_EQ(TransformTools::GetActiveTran(parent->transform()), nullptr);
}

// Covers children with and without a rect transform under one panel, since the rect helpers treat
// the two differently.
TEST_F(TransformToolsTest, RectChildren) {
  GameObject* panel = GameObject::Create("Panel", nullptr, &RectTransform::StaticType());
  RectTransform* panelRect = platform::RectOf(panel);
  // Created without a rect transform, and first among the children.
  Make("Plain", panel);
  RectTransform* icon = MethodExtensionForTransform::AddChildRect(panelRect, "Icon");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->objectName(), "Icon");
  EXPECT_EQ(icon->localPosition(), Vector3::zero());
  EXPECT_EQ(icon->localScale(), Vector3::one());
  // The rect version keeps a null in the place of a child without a rect transform, so results
  // line up with child positions and callers must check each element.
  EXPECT_EQ(MethodExtensionForTransform::GetAllChild(panelRect),
            (std::vector<RectTransform*>{nullptr, icon}));

  EXPECT_EQ(MethodExtensionForTransform::FindOrAddChildRect(panelRect, "Icon"), icon);
  RectTransform* plain = MethodExtensionForTransform::FindOrAddChildRect(panelRect, "Plain");
  ASSERT_NE(plain, nullptr);  // the plain child was given a rect transform
  EXPECT_EQ(plain->parent(), panelRect);
  // The conversion happens in place: the child keeps its position before "Icon" and is not
  // replaced by a new last child.
  EXPECT_EQ(plain->GetSiblingIndex(), 0);
  RectTransform* added = MethodExtensionForTransform::FindOrAddChildRect(panelRect, "Badge");
  EXPECT_EQ(added->parent(), panelRect);
  // "Plain", "Icon" and "Badge": finding an existing child must not add a second one.
  EXPECT_EQ(panelRect->childCount(), 3);
}

TEST_F(TransformToolsTest, ArraysWithNonesAndDestroyedElements) {
  std::vector<Transform*> row = Row({"a", "b", "c"});
  std::vector<Ref<Transform>> handles(row.begin(), row.end());
  // The list is now a, none, b, c.
  handles.insert(handles.begin() + 1, nullptr);
  // No frame may be stepped in this test after this line: removal waits for the frame end, and
  // row[2] is used once more below.
  platform::Destroy(row[2]->gameObject());  // reads none from now on

  // Positions count nones: index 2 is "b".
  EXPECT_EQ(TransformTools::SetActiveTran(handles, 2), row[1]);
  // An empty element at a valid index acts like no match: null is returned and the others are
  // hidden, "b" included.
  EXPECT_EQ(TransformTools::SetActiveTran(handles, 1), nullptr);  // the none element
  EXPECT_FALSE(row[1]->gameObject()->activeSelf());
  // A destroyed element is not found by its former name.
  EXPECT_EQ(TransformTools::GetTran(handles, "c"), nullptr);
  EXPECT_EQ(TransformTools::GetTran(handles, "b"), row[1]);
  EXPECT_EQ(Names(TransformTools::GetTrans(handles, {"c", "b", "a"})),
            (std::vector<std::string>{"a", "b"}));  // array order, not list order
  // Only "a" and "b" give an object; the conversion drops the empty and the destroyed element.
  EXPECT_EQ(TransformTools::Tran2GameObject(handles).size(), 2u);
  std::vector<Ref<GameObject>> objects{row[0]->gameObject(), nullptr, row[2]->gameObject()};
  // The opposite direction drops them as well, leaving one transform of three objects.
  EXPECT_EQ(TransformTools::GameObject2Tran(objects), (std::vector<Transform*>{row[0]}));
}

TEST_F(TransformToolsTest, SetParentKeepsTheWorldPlacementOnlyWhenTheParentDiffers) {
  GameObject* from = Make("From");
  from->transform()->SetPosition({5, 0, 0});
  GameObject* to = Make("To");
  to->transform()->SetPosition({-3, 2, 0});
  to->transform()->SetLocalScale({2, 2, 1});
  GameObject* child = Make("Child", from);
  GameObject* sibling = Make("Sibling", from);
  // World position (6, 1, 0), since the parent stands at (5, 0, 0) unscaled.
  child->transform()->SetLocalPosition({1, 1, 0});

  // Attaching the child again would move it behind "Sibling"; index 0 shows that the call left it
  // alone.
  TransformTools::SetParent(child->transform(), from->transform());  // same parent: stays first
  EXPECT_EQ(child->transform()->GetSiblingIndex(), 0);

  Make("Existing", to);
  TransformTools::SetParent(child->transform(), to->transform());
  EXPECT_EQ(child->transform()->parent(), to->transform());
  EXPECT_EQ(child->transform()->GetSiblingIndex(), 1);  // the new last child
  // The world position survives a parent that is moved and scaled by 2; the local one becomes ((6
  // + 3) / 2, (1 - 2) / 2) = (4.5, -0.5).
  EXPECT_EQ(child->transform()->position(), Vector3(6, 1, 0));
  // A null parent detaches the transform and makes it a root object.
  TransformTools::SetParent(sibling->transform(), nullptr);
  EXPECT_EQ(sibling->transform()->parent(), nullptr);
  // A null child is accepted; the call passes if it returns.
  TransformTools::SetParent(nullptr, to->transform());
}

TEST_F(TransformToolsTest, RandomOrderPermutesTheWorldPositions) {
  std::vector<Transform*> row = Row({"a", "b", "c", "d"});
  for (int i = 0; i < 4; ++i) row[i]->SetPosition({float(i), 0, 0});
  // Collects the places the first element ends up in over all rounds, to show that the shuffle
  // really moves it.
  std::set<float> moved;
  for (int round = 0; round < 20; ++round) {
    std::vector<Ref<Transform>> handles(row.begin(), row.end());
    // The empty element must neither break the shuffle nor take one of the positions.
    handles.push_back(nullptr);
    TransformTools::RandomOrder(handles);
    std::vector<float> xs;
    for (Transform* t : row) xs.push_back(t->position().x);
    moved.insert(xs[0]);
    std::ranges::sort(xs);
    // After sorting, the same four values must remain: no position is lost or given to two
    // elements.
    EXPECT_EQ(xs, (std::vector<float>{0, 1, 2, 3}));
  }
  // If the shuffle is uniform, the first element lands in one place in all 20 rounds with a chance
  // of (1/4)^19, so a failure by luck is out of the question.
  EXPECT_GT(moved.size(), 1u);
  TransformTools::RandomOrder(std::vector<Transform*>{});
}

TEST_F(TransformToolsTest, ChildListsSkipDestroyedChildrenAndDestoryAllChildEmptiesAtOnce) {
  GameObject* root = Make("Root");
  // The probes report their teardown to `trace`, which makes the order of destruction visible
  // further down.
  for (const char* n : {"a", "b", "c"}) Make(n, root)->AddComponent<Probe>()->trace = &trace;
  platform::Destroy(root->transform()->GetChild(1)->gameObject());  // b waits for the frame end
  // "b" is still in the child list at this point, so the helper itself has to leave out destroyed
  // children.
  EXPECT_EQ(Names(MethodExtensionForTransform::GetAllChild(root->transform())),
            (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(MethodExtensionForTransform::GetAllChildGO(root->transform()).size(), 2u);
  std::vector<Probe*> probes = MethodExtensionForTransform::GetAllChild<Probe>(root->transform());
  ASSERT_EQ(probes.size(), 2u);
  EXPECT_NE(probes[0], nullptr);

  StepFrames(1);  // b leaves the child list

  // Drops what the probes have reported so far, including the end of "b", so the trace below holds
  // only the two remaining children.
  trace.clear();
  MethodExtensionForTransform::DestoryAllChild(root->transform());
  // No frame has been stepped since the call: unlike Destroy above, this empties the child list
  // immediately.
  EXPECT_EQ(root->transform()->childCount(), 0);
  // Children go from last to first, and each is disabled before it is destroyed.
  EXPECT_EQ(trace, (Trace{"c.OnDisable", "c.OnDestroy", "a.OnDisable", "a.OnDestroy"}));
  // The cast selects the Transform form of GetAllChild, as there is one for RectTransform too. A
  // null parent gives an empty list.
  EXPECT_TRUE(MethodExtensionForTransform::GetAllChild(static_cast<Transform*>(nullptr)).empty());
}

TEST_F(TransformToolsTest, AddChildSitsAtTheOriginOfAMovedScaledParent) {
  GameObject* parent = Make("Tray");
  parent->transform()->SetPosition({4, 4, 0});
  // Position and scale are both unusual, so a child that kept its world placement would show local
  // values other than zero and one.
  parent->transform()->SetLocalScale({3, 3, 3});
  Transform* slot = MethodExtensionForTransform::AddChild(parent->transform(), "Slot");
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->objectName(), "Slot");
  EXPECT_EQ(slot->parent(), parent->transform());
  EXPECT_EQ(slot->localPosition(), Vector3::zero());
  EXPECT_EQ(slot->localScale(), Vector3::one());

  // Gives the slot a child of its own, to be reached by a path with a slash and used as the
  // deepest start for GetRoot.
  Make("Deep", slot->gameObject());
  EXPECT_EQ(
      MethodExtensionForTransform::FindOrAddChild(parent->transform(), "Slot/Deep")->objectName(),
      "Deep");
  EXPECT_EQ(MethodExtensionForTransform::FindOrAddChild(parent->transform(), "Slot"), slot);
  Transform* added = MethodExtensionForTransform::FindOrAddChild(parent->transform(), "Lid");
  EXPECT_EQ(added->parent(), parent->transform());
  // "Slot" and "Lid": the lookups by name and by path created nothing.
  EXPECT_EQ(parent->transform()->childCount(), 2);
  EXPECT_EQ(MethodExtensionForTransform::GetRoot(slot->GetChild(0)), parent->transform());
  // A transform without a parent is its own root.
  EXPECT_EQ(MethodExtensionForTransform::GetRoot(parent->transform()), parent->transform());
}

// The names differ in case, depth and active state on purpose. Root's children are WheelFront,
// wheelBack, lid and Lid, at indices 0 to 3; WheelFront holds wheel_cap and Lid.
TEST_F(TransformToolsTest, FindersByNameStartAndEnd) {
  GameObject* root = Make("Root");
  GameObject* wheel = Make("WheelFront", root);
  Make("wheel_cap", wheel);
  Make("Lid", wheel);
  GameObject* back = Make("wheelBack", root);
  back->SetActive(false);  // inactive children are found too
  Make("lid", root);
  Make("Lid", root);
  Transform* r = root->transform();

  // The search covers all depths and compares case exactly, so "lid" is missing from the result.
  EXPECT_EQ(Names(MethodExtensionForTransform::FindChilds(r, "Lid")),
            (std::vector<std::string>{"Lid", "Lid"}));
  // The nested "Lid" comes before the direct child, because WheelFront's subtree is walked before
  // its later siblings.
  EXPECT_EQ(MethodExtensionForTransform::FindChilds(r, "Lid")[0]->parent(), wheel->transform());

  // "Lid" exists under Root, so it wins over "lid"; "LID" falls back to the lower-cased "lid".
  EXPECT_EQ(MethodExtensionForTransform::FindFuzzy(r, {"Lid"}), r->GetChild(3));
  EXPECT_EQ(MethodExtensionForTransform::FindFuzzy(r, {"LID"}), r->GetChild(2));
  // Names are tried in the order given, and a name may be a path.
  EXPECT_EQ(MethodExtensionForTransform::FindFuzzy(r, {"Nope", "WheelFront/Lid"}),
            wheel->transform()->GetChild(1));
  EXPECT_EQ(MethodExtensionForTransform::FindFuzzy(r, {"Nope"}), nullptr);

  // Direct children only; the start is compared as given with the lower-cased name.
  EXPECT_EQ(MethodExtensionForTransform::FindWithStartName(r, "wheel"), wheel->transform());
  // The name is lower-cased but the given start is not, so a start with a capital letter can never
  // match.
  EXPECT_EQ(MethodExtensionForTransform::FindWithStartName(r, "Wheel"), nullptr);
  // "wheel_cap" does match this start but sits one level deeper; searching from its own parent
  // finds it.
  EXPECT_EQ(MethodExtensionForTransform::FindWithStartName(r, "wheel_"), nullptr);
  EXPECT_EQ(MethodExtensionForTransform::FindWithStartName(wheel->transform(), "wheel_"),
            wheel->transform()->GetChild(0));

  // This variant walks all depths and ignores case in the start; the result follows the hierarchy
  // from top to bottom.
  EXPECT_EQ(Names(MethodExtensionForTransform::FindAllChildWithStartName(r, "WHEEL")),
            (std::vector<std::string>{"WheelFront", "wheel_cap", "wheelBack"}));
  EXPECT_EQ(Names(MethodExtensionForTransform::FindAllChildWith(r, "wheel", "Back")),
            (std::vector<std::string>{"wheelBack"}));
  // The ending is compared with its case: "Back" matches "wheelBack", "back" does not.
  EXPECT_TRUE(MethodExtensionForTransform::FindAllChildWith(r, "wheel", "back").empty());
}

TEST_F(TransformToolsTest, GetClosestChildTakesTheEarlierOnATieAndSkipsNones) {
  GameObject* self = Make("Self");
  std::vector<Transform*> row = Row({"left", "right", "far"});
  row[0]->SetPosition({-2, 0, 0});
  row[1]->SetPosition({0, 2, 0});
  // With z ignored this element would lie at distance 0 and win; with z it is 5 away, against 2
  // for the other two.
  row[2]->SetPosition({0, 0, 5});  // world distance counts z
  std::vector<Ref<Transform>> list{nullptr, row[2], row[0], row[1]};
  EXPECT_EQ(MethodExtensionForTransform::GetClosestChild(self->transform(), list), row[0]);
  // The same elements in reverse order: the tie at distance 2 now goes to "right", so the list
  // order decides and not the object.
  std::reverse(list.begin(), list.end());
  EXPECT_EQ(MethodExtensionForTransform::GetClosestChild(self->transform(), list), row[1]);
  std::vector<Ref<Transform>> nones{nullptr, nullptr};
  // Without a usable element the answer is null.
  EXPECT_EQ(MethodExtensionForTransform::GetClosestChild(self->transform(), nones), nullptr);
}

TEST_F(TransformToolsTest, RandomChildAndElementReachEveryoneAndNoneWhenEmpty) {
  GameObject* root = Make("Root");
  // Asked before any child exists: an empty choice gives null instead of an invalid index.
  EXPECT_EQ(MethodExtensionForTransform::GetRandomChild(root->transform()), nullptr);
  EXPECT_EQ(MethodExtensionForTransform::GetRandomTran(std::vector<Transform*>{}), nullptr);
  for (const char* n : {"a", "b", "c"}) Make(n, root);
  std::set<std::string> children, elements;
  std::vector<Transform*> row = Row({"x", "y"});
  // With even odds, 60 draws miss one of three children with a chance of about 3 * (2/3)^60, far
  // below one in a billion.
  for (int i = 0; i < 60; ++i) {
    children.insert(MethodExtensionForTransform::GetRandomChild(root->transform())->objectName());
    elements.insert(MethodExtensionForTransform::GetRandomTran(row)->objectName());
  }
  EXPECT_EQ(children.size(), 3u);
  EXPECT_EQ(elements.size(), 2u);
}

// The arrow stands at the origin, so the target's position is also the direction. Angles are read
// back from 0 to 360: (3, -3) lies at -45 degrees and is expected as 315.
TEST_F(TransformToolsTest, LookAtTurnsPlusXTowardsTheTarget) {
  struct Case {
    Vector3 target;
    float z;
  };
  for (const Case& k : std::vector<Case>{
           {{3, 3, 0}, 45}, {{3, -3, 0}, 315}, {{-1, 0, 0}, 180}, {{0, -2, 0}, 270}}) {
    GameObject* self = Make("Arrow");
    // Starts tilted about all three axes, so the zero checks on x and y prove that the old tilt is
    // removed and not kept.
    self->transform()->SetEulerAngles({10, 20, 30});
    GameObject* target = Make("Target");
    target->transform()->SetPosition(k.target);
    Transform2D::LookAt(self->transform(), target->transform());
    Vector3 e = self->transform()->eulerAngles();
    EXPECT_NEAR(e.z, k.z, 1e-3) << k.z;
    EXPECT_NEAR(e.x, 0, 1e-3);
    EXPECT_NEAR(e.y, 0, 1e-3);
  }
}

TEST_F(TransformToolsTest, SelectersFallBackToLowerCaseAndSuffixes) {
  GameObject* root = Make("Root");
  // The lower-case name comes first among the children, so finding "Start_Btn" below shows that an
  // exact match beats an earlier lower-case one.
  Make("start_btn", root);
  Make("Start_Btn", root);
  Make("stop_button", root);
  Make("lid", root);
  // No object is called "Lid", so the lower-cased name is tried next.
  EXPECT_EQ(GameObjectSelecter::Find("Lid")->name(), "lid");
  EXPECT_EQ(GameObjectSelecter::Find("Missing"), nullptr);
  EXPECT_EQ(GameObjectSelecter::FindButton("Start")->name(), "Start_Btn");
  EXPECT_EQ(GameObjectSelecter::FindButton("stop")->name(), "stop_button");  // lower-cased suffix
  // Objects starting with "Start" exist, but only with button endings, which do not count for a
  // trigger.
  EXPECT_EQ(GameObjectSelecter::FindTrigger("Start"), nullptr);
  EXPECT_EQ(TransformSelecter::FindChild(root->transform(), "LID")->objectName(), "lid");
  // "x" finds nothing, then "Stop_Button" succeeds through its lower-cased form before "lid" gets
  // a turn.
  EXPECT_EQ(TransformSelecter::FindWithExpand(root->transform(), {"x", "Stop_Button", "lid"})
                ->objectName(),
            "stop_button");
  // With no names to try the result is null.
  EXPECT_EQ(TransformSelecter::FindWithExpand(root->transform(), {}), nullptr);
}

}  // namespace
}  // namespace game
