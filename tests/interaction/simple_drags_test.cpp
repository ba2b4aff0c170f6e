// The pointer-enter relay, the UI drag with trigger probes, the lift-and-carry drag and the cut
// object that opens in two halves, driven by real pointer input where a player would drive them.
#include "interaction/controls/simple_drags.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/scene_components/pointer_down.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace game {

// Counts the finish message it receives.
class FinishCounter : public platform::Behaviour {
  COMPONENT(FinishCounter, platform::Behaviour)
 public:
  int count = 0;
  void Done() { ++count; }
};
// Box() names this method by the string "Done" in the finish message, so the registered name and
// that string must change together.
REGISTER_COMPONENT(FinishCounter, METHOD(Done))

namespace {

using namespace platform;
namespace ui = test_support::ui;
using test_support::AlphaOf;
using test_support::ExpectNear;
using test_support::ScreenPointOf;

using test_support::kFrame128;  // binary-exact frames

// Shared fixture for the drag tests, and the base of CutOpenTest. Cards and targets are placed in
// canvas units, 100 to a world unit, so a target at canvas (400, 0) is reached by dragging to
// ScreenOf({4, 0}), which is pixel (1360, 540).
class DragTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    canvas = Build([] { return ui::ScreenCanvas(); });
  }

  // The screen pixel over a world point of the screen canvas (1920 x 1080, 100 pixels a unit).
  static Vector2 ScreenOf(Vector2 world) { return world * 100 + Vector2{960, 540}; }
  // A 120 x 120 card at canvas position `pos` (under `parent`, default the canvas) carrying a T.
  template <class T>
  T* Card(Vector2 pos, Component* parent = nullptr) {
    Image* card = ui::Image("Card", parent ? parent : canvas, pos, {120, 120});
    return card->gameObject()->AddComponent<T>();
  }
  // A 200 x 200 trigger target at canvas position `pos` that records its activations.
  TriggerActivation* Target(const std::string& name, Vector2 pos) {
    Image* image = ui::Image(name, canvas, pos, {200, 200});
    image->raycastTarget = false;  // only the physics cast finds it
    image->gameObject()->AddComponent<BoxCollider2D>();
    auto* t = image->gameObject()->AddComponent<TriggerActivation>();
    // The name is captured by value because the listener outlives the reference parameter; the
    // fixture pointer lets it write to the shared log.
    t->OnTrigger.AddListener([this, name](Vector3 p, GameObject* by) {
      // Entries read "<target> by <activator>", for example "Above by Hand", so one string
      // comparison checks both ends of an activation.
      activations.push_back(name + " by " + (by ? by->name() : "none"));
      lastPos = p;
    });
    return t;
  }

  Canvas* canvas = nullptr;
  test_support::Pointer finger;
  // Grows over a whole test, so a test with several phases or rows clears it before the next one.
  std::vector<std::string> activations;
  Vector3 lastPos;
};

// --- PointerEnter

TEST_F(DragTest, PointerEnterRelaysEveryEnterWhileEnabled) {
  auto* relay = Card<PointerEnter>({0, 0});
  int raised = 0;
  relay->trigger.AddListener([&] { ++raised; });
  // The card reaches 60 pixels from its centre, so 300 to the side is clear of it, while the 20
  // pixel move below stays inside and must not count as a new enter.
  const Vector2 on = ScreenPointOf(relay), off = on + Vector2{300, 0};

  finger.Press(off);
  finger.MoveTo(on, 2);  // a held finger moved onto it
  finger.MoveTo(on + Vector2{20, 0});
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(log.Count("PointerEnter"), 1);
  // Leaving and coming back is a second enter, unlike the move within the card.
  finger.MoveTo(off);
  finger.MoveTo(on);
  EXPECT_EQ(raised, 2);
  finger.Release();

  // A tap on the card would enter it again, so an unchanged count shows that the disabled relay
  // ignores it.
  relay->SetEnabled(false);
  finger.Tap(on);
  EXPECT_EQ(raised, 2);
}

// --- UIDragFSM

TEST_F(DragTest, TheEndProbeActivatesOnlyTheFirstTargetInCastOrderByMainGO) {
  Target("Below", {400, 0});
  Target("Above", {400, 0});  // drawn later: first in cast order
  auto* drag = Card<UIDragFSM>({-400, 0});
  drag->isTriggerWithDragEnd = true;
  drag->mainGO = Make("Hand");
  StepFrames(1);
  finger.DragAlong({ScreenPointOf(drag), ScreenOf({4, 0})}, 5);
  // The whole list is compared, so an activation of "Below", or a second one of "Above", would
  // fail as well.
  EXPECT_EQ(activations, std::vector<std::string>{"Above by Hand"});
  ExpectNear(lastPos, {4, 0, 0});
}

TEST_F(DragTest, WithoutMainGOTheElementIsTheActivator) {
  Target("Target", {400, 0});
  auto* drag = Card<UIDragFSM>({-400, 0});
  drag->isTriggerWithDragEnd = true;
  StepFrames(1);
  finger.DragAlong({ScreenPointOf(drag), ScreenOf({4, 0})}, 5);
  // Card() names its object "Card", which is the activator reported when mainGO is left unset.
  EXPECT_EQ(activations, std::vector<std::string>{"Target by Card"});
}

TEST_F(DragTest, ReleaseSnapsBackAfterTheEndProbeAtTheDropPoint) {
  struct Case {
    bool reset, useStart;
    Vector2 expected;  // anchored position after the release
  };
  // UseStartPos matters only together with the reset: then the card returns to its start (-400,
  // 100) instead of the anchored origin. Without a reset it stays at the drop point (400, 200)
  // whatever the second flag says.
  const Case cases[] = {
      {false, false, {400, 200}},
      {false, true, {400, 200}},
      {true, false, {0, 0}},
      {true, true, {-400, 100}},
  };
  Target("Target", {400, 200});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "reset " << c.reset << ", start " << c.useStart);
    activations.clear();
    auto* drag = Build([&] { return Card<UIDragFSM>({-400, 100}); });
    drag->ResetPosWhenDragEnd = c.reset;
    drag->UseStartPos = c.useStart;
    drag->isTriggerWithDragEnd = true;
    StepFrames(1);
    finger.DragAlong({ScreenPointOf(drag), ScreenOf({4, 2})}, 5);
    EXPECT_FALSE(drag->isDraging);
    ExpectNear(RectOf(drag)->anchoredPosition(), c.expected);
    EXPECT_EQ(activations, std::vector<std::string>{"Target by Card"});
    ExpectNear(lastPos, {4, 2, 0});  // where it was let go, not where it snapped to
    // The target serves all rows, but each row builds its own card at the same start, so the old
    // one has to go.
    Destroy(drag->gameObject());
  }
}

TEST_F(DragTest, ProbesWhileMovingOrEveryFrameOnlyWhenAskedTo) {
  Target("Target", {0, 0});
  auto* moving = Card<UIDragFSM>({-400, 0});
  moving->isTriggerWithDraging = true;
  StepFrames(1);
  // Across the target and beyond it: found on the way.
  finger.DragAlong({ScreenPointOf(moving), ScreenOf({0, 0}), ScreenOf({4, 0})}, 4);
  // How many moves land on the target depends on the step size, so only the presence and the name
  // are checked. The drag ends at x = 400, beyond the target's edge at 100, so the hit has to come
  // from the way there.
  EXPECT_FALSE(activations.empty());
  EXPECT_EQ(activations.front(), "Target by Card");

  activations.clear();
  moving->isTriggerWithDraging = false;
  // The card still lies where the first drag dropped it, so this one starts at (4, 0) and leaves
  // it at (-4, 0) for the hover part.
  finger.DragAlong({ScreenOf({4, 0}), ScreenOf({0, 0}), ScreenOf({-4, 0})}, 4);
  EXPECT_TRUE(activations.empty());

  // Hovering: every frame while dragging, even without moves.
  moving->isTriggerWithHover = true;
  finger.Press(ScreenOf({-4, 0}));
  finger.MoveTo(ScreenOf({0, 0}), 4);
  // The moves may already have probed an unknown number of times, so the count is taken here and
  // only the growth is checked: five still frames must add exactly five.
  const std::size_t afterMoves = activations.size();
  StepFrames(5);
  EXPECT_EQ(activations.size(), afterMoves + 5);
  finger.Release();
}

TEST_F(DragTest, TopLayerLiftsUnderTheCanvasWhileDragged) {
  // The panel stands between the card and the canvas; with the card directly under the canvas, the
  // parent check during the drag would prove nothing.
  RectTransform* panel = ui::Rect("Panel", canvas, {0, 0}, {1000, 600});
  auto* drag = Card<UIDragFSM>({-300, 0}, panel);
  drag->TopLayerWhenDrag = true;
  StepFrames(1);
  finger.Press(ScreenPointOf(drag));
  finger.MoveTo(ScreenOf({1, 1}), 4);
  EXPECT_TRUE(drag->isDraging);
  EXPECT_EQ(drag->transform()->parent(), canvas->transform());
  ExpectNear(drag->transform()->position(), {1, 1, 0});
  finger.Release();
  EXPECT_EQ(drag->transform()->parent(), panel);
  // Going back under the panel must keep the world position, so the card stays where it was
  // dropped.
  ExpectNear(drag->transform()->position(), {1, 1, 0});
}

TEST_F(DragTest, TopLayerWithoutACanvasAboveDragsWithoutTheLift) {
  GameObject* root = Make("Loose");
  auto* drag = Build([&] {
    GameObject* card = Make("Card", root);
    card->SetTransformType(TypeOf<RectTransform>());
    auto* d = card->AddComponent<UIDragFSM>();
    d->TopLayerWhenDrag = true;
    return d;
  });
  StepFrames(1);
  // The card has no graphic and no canvas for a pointer to hit, so the handlers are called by hand
  // in the order begin, drag, end.
  PointerEventData e;
  drag->OnBeginDrag(e);
  // The missing canvas is reported as an error, yet the drag goes on and the parent stays the same
  // throughout.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no canvas above"));
  EXPECT_EQ(drag->transform()->parent(), root->transform());
  drag->OnDrag(e);
  EXPECT_TRUE(drag->isDraging);
  drag->OnEndDrag(e);
  EXPECT_EQ(drag->transform()->parent(), root->transform());
}

TEST_F(DragTest, FollowModeEndsAtTheFirstFrameWithTheButtonUpWithoutAProbe) {
  Target("Target", {400, 0});
  auto* drag = Card<UIDragFSM>({-400, 0});
  StepFrames(1);
  finger.Press(ScreenOf({0, -4}));  // anywhere
  // The press was at (0, -4), away from the card at (-4, 0), so it is this call and not an
  // ordinary drag that makes the card follow.
  drag->FollowMouseStart();
  finger.MoveTo(ScreenOf({4, 0}), 4);
  ExpectNear(drag->transform()->position(), {4, 0, 0});
  EXPECT_FALSE(activations.empty());  // probed every frame it followed
  const std::size_t probes = activations.size();
  finger.Release();
  EXPECT_FALSE(drag->followMouse);
  // The finger was let go over the target, where a probe would have added an entry, so an equal
  // count shows that the release does not probe.
  EXPECT_EQ(activations.size(), probes);
  // A new press elsewhere must not pull the card along once following has ended.
  finger.Press(ScreenOf({-2, -2}));
  ExpectNear(drag->transform()->position(), {4, 0, 0});
  finger.Release();
}

// --- UIDragAbility

TEST_F(DragTest, UIDragAbilityLiftsFollowsAndDrops) {
  auto* drag = Card<UIDragAbility>({0, 0});
  StepFrames(1);
  // Card() adds only the image and the drag component, so the canvas, PointerDown and raycaster
  // checked here must come from the component itself.
  ASSERT_NE(drag->canvas.get(), nullptr);
  EXPECT_NE(drag->GetComponent<PointerDown>(), nullptr);
  EXPECT_NE(drag->GetComponent<GraphicRaycaster>(), nullptr);
  EXPECT_FALSE(drag->canvas->overrideSorting());

  finger.Press(ScreenPointOf(drag));
  // The press alone starts this drag; no move has been made yet.
  EXPECT_TRUE(drag->isDraging());
  EXPECT_TRUE(drag->canvas->overrideSorting());
  EXPECT_EQ(drag->canvas->sortingOrder(), 2);
  finger.MoveTo(ScreenOf({3, -2}), 3);
  ExpectNear(drag->transform()->position(), {3, -2, 0});
  EXPECT_FLOAT_EQ(drag->transform()->localPosition().z, 0);
  finger.Release();
  EXPECT_FALSE(drag->isDraging());
  EXPECT_FALSE(drag->canvas->overrideSorting());
  ExpectNear(drag->transform()->position(), {3, -2, 0});
}

TEST_F(DragTest, UIDragAbilitySwitchedOffMidDragDropsWhereItIs) {
  auto* drag = Card<UIDragAbility>({0, 0});
  StepFrames(1);
  finger.Press(ScreenPointOf(drag));
  finger.MoveTo(ScreenOf({2, 0}), 2);
  // The finger is still down here, so the drop comes from switching off and not from a release;
  // the later move to (-3, 0) must leave the card at (2, 0).
  drag->SetEnable(false);
  EXPECT_FALSE(drag->isDraging());
  EXPECT_FALSE(drag->canvas->overrideSorting());
  finger.MoveTo(ScreenOf({-3, 0}), 2);
  ExpectNear(drag->transform()->position(), {2, 0, 0});
  finger.Release();
  finger.Press(ScreenOf({2, 0}));  // pressed while off: no drag
  EXPECT_FALSE(drag->isDraging());
  finger.Release();
}

// --- CutOpen

class CutOpenTest : public DragTest {
 protected:
  // A cut box with two halves and, unless told otherwise, a trigger target below it.
  CutOpen* Box(bool withTarget = true) {
    return Build([&] {
      RectTransform* box = ui::Rect("Box", canvas, {0, 0}, {400, 200});
      auto* cut = box->gameObject()->AddComponent<CutOpen>();
      // Two halves 200 wide, centred at -100 and 100, meet in the middle and fill the box's width
      // of 400.
      cut->left = ui::Rect("Left", box, {-100, 0}, {200, 200});
      cut->right = ui::Rect("Right", box, {100, 0}, {200, 200});
      if (withTarget) {
        // The target is only placed under the box and never assigned to the cut object; the tests
        // check after a frame that triggerActivation has been set.
        RectTransform* target = ui::Rect("Target", box, {0, 0}, {400, 200});
        target->gameObject()->AddComponent<BoxCollider2D>();
        target->gameObject()->AddComponent<TriggerActivation>();
      }
      counter = Make("Receiver")->AddComponent<FinishCounter>();
      cut->finishMessage = MyMessage(counter->gameObject(), "Done", "", {});
      return cut;
    });
  }
  void Run(double seconds) { Advance(seconds, kFrame128); }
  static float TurnOf(const Ref<Transform>& t) {
    // The angle from the identity carries no direction, which is why the opening test also checks
    // the left half's Euler angles.
    return Quaternion::Angle(Quaternion::identity(), t->localRotation());
  }

  FinishCounter* counter = nullptr;
};

TEST_F(CutOpenTest, ReachedTwiceOpensOnceOnItsTimeline) {
  CutOpen* cut = Box();
  StepFrames(1);
  ASSERT_TRUE(cut->triggerActivation);
  GameObject* knife = Make("Knife");
  cut->triggerActivation->Activation(knife);
  // The second activation comes before any time passes; if it started another opening, the finish
  // count would exceed one.
  cut->triggerActivation->Activation(knife);
  EXPECT_FALSE(cut->triggerActivation->GetComponent<BoxCollider2D>()->enabled());

  // The times add up: closed at 1.45 s, both halves turned by 90 degrees at 2.03 s with the finish
  // message still unsent, faded out and finished at 2.53 s.
  Run(1.45);
  EXPECT_NEAR(TurnOf(cut->left), 0, 0.01f);
  Run(0.58);  // 2.03 s
  EXPECT_NEAR(TurnOf(cut->left), 90, 0.01f);
  EXPECT_NEAR(TurnOf(cut->right), 90, 0.01f);
  ExpectNear(cut->left->localEulerAngles(), {0, 0, 90}, 0.01f);
  EXPECT_GT(AlphaOf(cut->right), 0.5f);
  EXPECT_EQ(counter->count, 0);
  Run(0.5);  // 2.53 s
  EXPECT_FLOAT_EQ(AlphaOf(cut->left), 0);
  EXPECT_FLOAT_EQ(AlphaOf(cut->right), 0);
  EXPECT_EQ(counter->count, 1);
  // Leaves more than a whole further run for a repeated finish message to show up.
  Run(3);
  EXPECT_EQ(counter->count, 1);
}

TEST_F(CutOpenTest, WithoutATargetOnlyPlayOpensIt) {
  CutOpen* cut = Box(false);
  StepFrames(1);
  EXPECT_FALSE(cut->triggerActivation);
  // Longer than the 2.53 s within which an activated box finishes, so a box that opened by itself
  // would be noticed.
  Run(3);
  EXPECT_EQ(counter->count, 0);
  cut->AnimPlay();
  // Played directly, the box finishes within 1.05 s, while after an activation it is still
  // unfinished at 2.03 s; the activated path therefore takes about a second longer.
  Run(1.05);
  EXPECT_EQ(counter->count, 1);
  EXPECT_FLOAT_EQ(AlphaOf(cut->right), 0);
}

}  // namespace
}  // namespace game
