// Trigger targets and the trigger check: the moves that cast, the in and out events, listed
// targets, box sizing and one-time targets.
#include "interaction/trigger_activation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/image/texture.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace game {
namespace {

using namespace platform;
namespace ui = test_support::ui;
using test_support::ExpectNear;

// Moves a probe object about and collects what the trigger check raises. The check is a plain
// member, not a component, so nothing runs until CheckAt calls Check, and no frame needs to pass.
class TriggerCheckTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    probe = Make("Probe");
    check.checkPoint = probe->transform();
    check.InTriggerEvent.AddListener([this](Vector3 p, GameObject* go) {
      // The object may be null, so it is written as "none" instead of being dereferenced.
      events.push_back("In " + (go ? go->name() : std::string("none")));
      lastIn = p;
    });
    check.OutTriggerEvent.AddListener([this] { events.push_back("Out"); });
  }
  // A root object with a 2 x 2 world-unit box at `pos`, a target unless told otherwise.
  GameObject* Box(const std::string& name, Vector2 pos, bool target = true) {
    GameObject* go = Make(name);
    go->transform()->SetPosition(Vector3(pos));
    go->AddComponent<BoxCollider2D>()->SetSize({2, 2});
    if (target) go->AddComponent<TriggerActivation>();
    return go;
  }
  // Moves the check point and checks; the events this check raised.
  std::vector<std::string> CheckAt(Vector3 p) {
    probe->transform()->SetPosition(p);
    // Cleared before the check, so the returned list holds this call's events and nothing from
    // earlier ones. An empty list means that the move was too short or that nothing changed.
    events.clear();
    check.Check();
    return events;
  }

  GameObject* probe = nullptr;
  MyTriggerCheck check;
  std::vector<std::string> events;
  Vector3 lastIn;
};

TEST_F(TriggerCheckTest, MovesAndTargetsGiveInOnEveryCheckAndOutOncePerLeaving) {
  Box("A", {5, 0});
  Box("B", {8, 0});
  struct Step {
    const char* what;
    Vector3 to;
    std::vector<std::string> expected;
  };
  // A covers x 4 to 6 and B covers x 7 to 9. Distance is measured from the last place that was
  // checked, not from the last call: 0.21 counts from 0, not from the skipped 0.2. In the same way
  // 5.4 is only 0.1 from the check at 5.3. Going from (8, 0) to (8, 10) gives "Out" although the
  // move starts inside B, so the place of arrival decides.
  const std::vector<Step> steps = {
      {"a move of exactly 0.2 does not check", {0, 0.2f, 0}, {}},
      {"0.21 does; the first empty check is out", {0, 0.21f, 0}, {"Out"}},
      {"empty again: out only once", {0, 1, 0}, {}},
      {"over A", {5, 0, 0}, {"In A"}},
      {"moved 0.3 within A: in again", {5.3f, 0, 0}, {"In A"}},
      {"moved 0.1: no check", {5.4f, 0, 0}, {}},
      {"A straight onto B: no out between", {8, 0, 0}, {"In B"}},
      {"off", {8, 10, 0}, {"Out"}},
      {"off again", {8, 20, 0}, {}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    EXPECT_EQ(CheckAt(s.to), s.expected);
    // The position passed along is the check point's, not the target's: at x 5.3 it is 5.3, while
    // A's centre is at 5.
    if (!s.expected.empty() && s.expected[0] != "Out") ExpectNear(lastIn, s.to);
  }
  EXPECT_FALSE(check.isInTrigger);
  ExpectNear(check.lastPos, {8, 20, 0});
}

TEST_F(TriggerCheckTest, ARestingPointCastsNothingAndOwnersActivate) {
  GameObject* a = Box("A", {0, 0});
  int raised = 0;
  a->GetComponent<TriggerActivation>()->OnTrigger.AddListener(
      [&](Vector3, GameObject*) { ++raised; });
  EXPECT_EQ(CheckAt({0.5f, 0, 0}), std::vector<std::string>{"In A"});
  // The same place again is a move of 0, under the 0.2 limit, so not even a repeated "In" is
  // raised.
  EXPECT_EQ(CheckAt({0.5f, 0, 0}), std::vector<std::string>{});
  EXPECT_EQ(raised, 0);  // the check never activates a target itself
}

TEST_F(TriggerCheckTest, WithoutEntriesTheMaskNarrowsTheSearch) {
  GameObject* a = Box("A", {0, 0});
  a->layer = 8;
  // Bit 3 leaves out layer 8, so the box under the point is not found and the first empty check
  // gives "Out".
  check.castLayerMask = 1 << 3;
  EXPECT_EQ(CheckAt({0.5f, 0, 0}), std::vector<std::string>{"Out"});
  check.castLayerMask = 1 << 8;
  // From (0.5, 0) to (0, 0.5) is about 0.71, far enough for a new check with the new mask.
  EXPECT_EQ(CheckAt({0, 0.5f, 0}), std::vector<std::string>{"In A"});
}

TEST_F(TriggerCheckTest, ListedEntriesIgnoreTheMaskAndSkipUnlistedHits) {
  GameObject* other = Box("Other", {0, 0});  // older: first in cast order
  GameObject* a = Box("A", {0, 0});
  a->layer = 8;
  other->layer = 8;
  check.castLayerMask = 1 << 3;
  // Both boxes lie under the point on a layer the mask leaves out. Listing A makes the check pass
  // over Other, although it comes first, and find A despite the mask.
  check.targetTriggers = {a};
  EXPECT_EQ(CheckAt({0.5f, 0, 0}), std::vector<std::string>{"In A"});

  check.targetTriggers.clear();
  // With the list empty the mask applies again, but 0 means no narrowing, not "no layers": Other
  // is found on layer 8.
  check.castLayerMask = 0;
  EXPECT_EQ(CheckAt({0, 0.5f, 0}), std::vector<std::string>{"In Other"});
}

TEST_F(TriggerCheckTest, AListedEntryWithoutATargetComponentStillWins) {
  GameObject* plain = Box("Plain", {0, 0}, false);
  // Being listed is enough; the TriggerActivation component is not required for a listed object.
  check.targetTriggers = {plain};
  EXPECT_EQ(CheckAt({0.5f, 0, 0}), std::vector<std::string>{"In Plain"});
}

TEST_F(TriggerCheckTest, NoneEntriesMatchNothing) {
  Box("A", {0, 0});
  GameObject* gone = Box("Gone", {0, 0});
  check.targetTriggers = {Ref<GameObject>(), gone};
  // Destroyed after it was listed and with no frame stepped before the check, so the entry has to
  // count as none at once.
  Destroy(gone);
  // Listed entries only: the live target under the point is not one of them.
  EXPECT_EQ(CheckAt({0.5f, 0, 0}), std::vector<std::string>{"Out"});
}

TEST_F(TriggerCheckTest, InitWithGOGivesEntriesTargetsAndBoxes) {
  Canvas* canvas = ui::ScreenCanvas();
  GameObject* image = ui::Image("Image", canvas, {0, 0}, {300, 120})->gameObject();
  GameObject* rect = ui::Rect("Rect", canvas, {0, 0}, {300, 120})->gameObject();
  GameObject* boxed = ui::Rect("Boxed", canvas, {0, 0}, {300, 120})->gameObject();
  boxed->AddComponent<BoxCollider2D>()->SetSize({7, 9});
  GameObject* owner = Make("Owner");

  // A separate check, because the fixture's own already has a check point and would not show that
  // the owner's transform is taken.
  MyTriggerCheck init;
  // The none entry stands in the middle, so the two after it show that it is skipped without
  // ending the loop.
  init.targetTriggers = {image, Ref<GameObject>(), rect, boxed};
  init.InitWithGO(owner);

  EXPECT_EQ(init.checkPoint.get(), owner->transform());
  for (GameObject* go : {image, rect, boxed}) {
    SCOPED_TRACE(go->name());
    EXPECT_NE(go->GetComponent<TriggerActivation>(), nullptr);
    // Exactly one box each: one is added where it was missing, and Boxed does not get a second.
    ASSERT_EQ(go->GetComponents<BoxCollider2D>().size(), 1u);
  }
  ExpectNear(image->GetComponent<BoxCollider2D>()->size(), {300, 120});
  EXPECT_TRUE(image->GetComponent<BoxCollider2D>()->isTrigger);
  ExpectNear(rect->GetComponent<BoxCollider2D>()->size(), {100, 100});  // no image: no rect size
  ExpectNear(boxed->GetComponent<BoxCollider2D>()->size(), {7, 9});     // kept as it was

  // A check point already set stays.
  MyTriggerCheck preset;
  preset.checkPoint = probe->transform();
  preset.InitWithGO(owner);
  EXPECT_EQ(preset.checkPoint.get(), probe->transform());
}

// --- TriggerActivation

class TriggerActivationTest : public test_support::WorldTest {
 protected:
  // Leaves the object where Make puts it, under the origin that CastFinds probes, and gives it a
  // collider before the target component.
  TriggerActivation* Target(bool oneTime) {
    GameObject* go = Make("Target");
    go->AddComponent<BoxCollider2D>();
    auto* t = go->AddComponent<TriggerActivation>();
    t->oneTime = oneTime;
    t->OnTrigger.AddListener([this](Vector3 p, GameObject* by) {
      ++raised;
      lastPos = p;
      lastBy = by;
    });
    return t;
  }
  static bool CastFinds(const TriggerActivation* t) {
    // Start and end are the same, so this is a cast at a single point, the origin.
    for (const RaycastHit2D& hit : Physics2D::LinecastAll({0, 0}, {0, 0}))
      if (hit.collider->gameObject() == t->gameObject()) return true;
    return false;
  }

  int raised = 0;
  // Starts at a value that no test passes, so it cannot be mistaken for a position that was
  // delivered.
  Vector3 lastPos{9, 9, 9};
  GameObject* lastBy = nullptr;
};

TEST_F(TriggerActivationTest, EveryActivationLogsAndRaisesWithPositionAndActivator) {
  TriggerActivation* t = Target(false);
  GameObject* hand = Make("Hand");
  t->Activation({1, 2, 3}, hand);
  ExpectNear(lastPos, {1, 2, 3});
  EXPECT_EQ(lastBy, hand);
  // The overload without a position delivers (0, 0, 0); it does not repeat the last one or use the
  // activator's place.
  t->Activation(hand);
  ExpectNear(lastPos, {0, 0, 0});
  EXPECT_EQ(raised, 2);
  EXPECT_EQ(log.Count("Activation 1 time"), 2);
  EXPECT_TRUE(t->enabled());
  EXPECT_TRUE(CastFinds(t));
}

TEST_F(TriggerActivationTest, AOneTimeTargetIsSpentAtOnceButStillRaisesWhenCalled) {
  TriggerActivation* t = Target(true);
  GameObject* hand = Make("Hand");
  // Shows that the cast finds the target beforehand; otherwise the miss after the activation would
  // prove nothing.
  ASSERT_TRUE(CastFinds(t));
  t->Activation({1, 0, 0}, hand);
  EXPECT_EQ(raised, 1);
  EXPECT_FALSE(t->enabled());
  // Asked for by the base type, so a collider of another shape would be noticed too. The component
  // itself stays on the object, only disabled, which is why it can still be called below.
  EXPECT_EQ(t->GetComponent<Collider2D>(), nullptr);
  EXPECT_FALSE(CastFinds(t));  // in the same frame
  t->Activation({2, 0, 0}, hand);
  EXPECT_EQ(raised, 2);
  EXPECT_EQ(log.Count("Activation 1 time"), 2);
}

TEST_F(TriggerActivationTest, EditorInitSizesANewBoxToTheTexture) {
  Canvas* canvas = ui::ScreenCanvas();
  Image* pictured = ui::Image("Pictured", canvas, {0, 0}, {300, 300});
  pictured->SetSprite(ui::SolidSprite(Color32{255, 0, 0, 255}, 64, 32));
  Image* bare = ui::Image("Bare", canvas, {0, 0}, {300, 300});
  GameObject* boxed = Make("Boxed");
  boxed->AddComponent<BoxCollider2D>()->SetSize({7, 9});

  for (GameObject* go : {pictured->gameObject(), bare->gameObject(), boxed})
    go->AddComponent<TriggerActivation>()->EditorInit();
  // The box follows the 64 x 32 texture, not the 300 x 300 rect. InitWithGO differs here: it sizes
  // the box to the image's rect.
  ExpectNear(pictured->GetComponent<BoxCollider2D>()->size(), {64, 32});
  ExpectNear(bare->GetComponent<BoxCollider2D>()->size(), {100, 100});
  EXPECT_EQ(boxed->GetComponents<BoxCollider2D>().size(), 1u);
  ExpectNear(boxed->GetComponent<BoxCollider2D>()->size(), {7, 9});
}

}  // namespace
}  // namespace game
