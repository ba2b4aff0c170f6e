// The drag item and its one-shot drop detector, driven by real pointer input through the hit
// test: pick-up, following, drops on targets with the default and recording reactions, the
// return home, clicks, marks, the target list and the arrow-button variant.
#include "interaction/drag/drag_item.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "foundation/scene_components/pointer_down.h"
#include "foundation/services/execution.h"
#include "interaction/controls/arrow_orbit_btn.h"
#include "interaction/drag/continuous_anim.h"
#include "interaction/drag/item_action_trigger.h"
#include "interaction/guide.h"
#include "interaction/trigger_activation.h"
#include "platform/core/clock.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "presentation/my_ugui.h"
#include "presentation/views/shared_views.h"
#include "presentation/views/view_display.h"
#include "tests/interaction/test_guide.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace game {

// Counts the "Play" messages it receives (finish and click messages).
class PlayCounter : public platform::Behaviour {
  COMPONENT(PlayCounter, platform::Behaviour)
 public:
  int count = 0;
  void Play() { ++count; }
};
// Registration makes Play reachable by a message. The tests set only TargetGO on finMsg and
// clickMessage, so renaming Play here would leave their counters at 0.
REGISTER_COMPONENT(PlayCounter, METHOD(Play))

// A reaction that records its calls and hands the item back at once, after 0.5 s, or never.
class RecordingReaction : public DragItemAnimLauncher {
  COMPONENT(RecordingReaction, DragItemAnimLauncher)
 public:
  // The hand-back test prints the numeric value as its trace, so a failure marked 1 belongs to
  // Later.
  enum class HandBack { AtOnce, Later, Never };
  HandBack handBack = HandBack::AtOnce;
  // Borrowed from the test and may be null, in which case nothing is recorded. The vector must
  // outlive every AnimPlay call, so the test that sets it destroys the reaction before its local
  // vector goes out of scope.
  std::vector<std::string>* calls = nullptr;
  int guides = 0;

  void ShowGuide() override { ++guides; }

  // Records the call, starts the action and only then hands the item back. The order matters for
  // AtOnce: ContinueCtrl() ends the action, so starting it afterwards would leave the item frozen.
  // Never simply omits the hand-back.
  void AnimPlay(platform::GameObject* targetGO) override {
    if (calls) calls->push_back(gameObject()->name() + " got " + targetGO->name());
    DragItemActionStart(targetGO);
    platform::Ref<DragItem> item = targetGO->GetComponent<DragItem>();
    if (handBack == HandBack::AtOnce) item->ContinueCtrl();
    if (handBack == HandBack::Later)
      MySuperInvoke::Run(0.5f, {this, [item] {
                                  // The reference is captured by value and tested again when the
                                  // delay is over, because the item may have been destroyed during
                                  // the half second.
                                  if (item) item->ContinueCtrl();
                                }});
  }
};
REGISTER_COMPONENT(RecordingReaction)

// A continuous reaction that counts the detector's calls.
class RubCounter : public DragItemContinuousAnim {
  COMPONENT(RubCounter, DragItemContinuousAnim)
 public:
  int calls = 0;
  // Counts first and then passes on the base result, so the real filling of the target still
  // happens and a test can check both the number of calls and the value.
  bool Action1Time(DragItem* dragItem) override {
    ++calls;
    return DragItemContinuousAnim::Action1Time(dragItem);
  }
};
REGISTER_COMPONENT(RubCounter)

namespace {

using namespace platform;
namespace ui = test_support::ui;
using test_support::AlphaOf;
using test_support::ExpectNear;
using test_support::SoundCount;

using test_support::kFrame64;  // binary-exact frames: 1 s is 64 of them
// Canvas points measured from the centre. From kHome, A is about 906 units away (900 across, 100
// up) and B about 949 (900 across, 300 down), so A is the nearer target whenever the item rests at
// home.
constexpr Vector2 kHome{-600, 100}, kA{300, 200}, kB{300, -200};

// Moves the origin from the canvas centre to the screen corner: kHome (-600, 100) becomes (360,
// 640).
Vector2 Screen(Vector2 canvasPoint) { return canvasPoint + Vector2{960, 540}; }
// One world unit is 100 canvas units, so kA (300, 200) becomes (3, 2, 0). Reaches and distances in
// these tests are in world units, while pointer moves are in canvas units.
Vector3 World(Vector2 canvasPoint) { return Vector3(canvasPoint * 0.01f); }

// Scene shared by the fixtures below: one armed item in its home, two targets without reactions
// and a guide. The item's and detector's events are collected in counters and name lists, which a
// test resets itself when it runs several rounds.
class DragItemTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    Build([&] {
      canvas = ui::ScreenCanvas();
      home = ui::Rect("Home", canvas, kHome, {300, 300});
      // "Before" and "After" make the item the middle child, with sibling index 1. A return that
      // merely appended the item to its parent would give index 2 and be noticed.
      ui::Rect("Before", home);
      Image* icon = ui::Image("Item", home, {0, 0}, {120, 120});
      ui::Rect("After", home);
      item = icon->gameObject()->AddComponent<DragItem>();
      item->AutoPlay = true;
      detector = item->AddActionTrigger();
      a = Target("A", kA);
      b = Target("B", kB);
      detector->targetTrans = {a, b};
      detector->triggerEvent.AddListener(
          [this](GameObject* go) { fired.push_back(go ? go->name() : "none"); });
      item->finEvent.AddListener([this] { ++finished; });
      item->ChildActionStartEvent.AddListener([this] { ++starts; });
      item->ChildActionStopEvent.AddListener([this] { ++stops; });
      guide = MakeGuide();
      // Build passes on what the lambda returns, so a lambda with nothing to hand back returns a
      // dummy 0.
      return 0;
    });
    Frames(1);  // the set-ups
  }
  Transform* Target(const std::string& name, Vector2 at) {
    Image* image = ui::Image(name, canvas, at, {100, 100});
    // Targets are found by distance, not by the pointer. Leaving them out of the hit test keeps
    // them from taking presses meant for an item lying over them.
    image->raycastTarget = false;
    return image->transform();
  }
  Guide* MakeGuide() { return test_support::FullGuide(canvas); }
  template <class T = DragItemAnimLauncher>
  T* React(Transform* target) {
    // Adds a reaction to the target. Without one a hit still fires the detector's event, but
    // nothing plays on the target; several detector tests depend on that.
    return target->gameObject()->AddComponent<T>();
  }
  void Frames(int n) { StepFrames(n, kFrame64); }
  void Run(double seconds) { Advance(seconds, kFrame64); }
  // Inverse of World(). It starts from the world position, so the result stays comparable while
  // the item is lifted out of its home and put back.
  Vector2 ItemCanvas() const { return item->transform()->position().xy() * 100; }
  bool ArrowShown() const { return guide->arrow->gameObject()->activeSelf(); }
  bool Blocks() const { return item->GetComponent<CanvasGroup>()->blocksRaycasts; }

  Canvas* canvas = nullptr;
  RectTransform* home = nullptr;
  DragItem* item = nullptr;
  ItemActionTrigger* detector = nullptr;
  Transform* a = nullptr;
  Transform* b = nullptr;
  Guide* guide = nullptr;
  // Touch pointer 0, stepping the world by the same binary-exact frame as Frames(). The second
  // argument of MoveTo is the number of frames the move is spread over.
  test_support::Pointer finger{test_support::Pointer::Mode::Touch, 0, kFrame64};
  std::vector<std::string> fired;
  int finished = 0, starts = 0, stops = 0;
};

// --- the whole drop, two targets with the default reaction

TEST_F(DragItemTest, TwoDropsWithTheDefaultReactionFinishTheItemAndShowItsMark) {
  React(a);
  React(b);
  item->MarkWhenFinish = true;
  Transform* mark = Build([&] { return ui::Rect("Mark", item); });
  item->mark = mark;
  // The mark starts transparent, so full alpha at the end can only come from the finished item
  // fading it in.
  MyUGUI::FadeImmediate(mark, 0);

  finger.Press(Screen(kHome));
  EXPECT_EQ(SoundCount(log, DragItem::kPickUpSound), 1);
  EXPECT_TRUE(item->isPickUp);
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(detector->isActive);
  EXPECT_EQ(item->transform()->parent(), canvas->transform());  // lifted to the root, last
  EXPECT_EQ(item->transform()->GetSiblingIndex(), canvas->transform()->childCount() - 1);
  EXPECT_TRUE(item->GetComponent<Canvas>()->overrideSorting());
  EXPECT_EQ(item->GetComponent<Canvas>()->sortingOrder(), 88);
  EXPECT_FALSE(Blocks());
  ASSERT_TRUE(ArrowShown());  // at A, the nearer target
  ExpectNear(guide->arrow->position(), World(kA));

  // At (0, 150) the item is still about 3.04 world units from A, far outside the one-shot reach of
  // 0.75.
  finger.MoveTo(Screen({0, 150}), 8);  // follows; A not reached yet
  ExpectNear(ItemCanvas(), {0, 150}, 0.01f);
  EXPECT_TRUE(fired.empty());
  finger.MoveTo(Screen(kA), 4);
  EXPECT_EQ(fired, (std::vector<std::string>{"A"}));  // while held: a drop is not a release
  EXPECT_TRUE(item->isInAction);
  EXPECT_FALSE(detector->isActive);
  EXPECT_FALSE(ArrowShown());  // the guide ended
  EXPECT_FALSE(Blocks());
  // A one-shot target leaves the list on its own hit, before its reaction has handed the item
  // back. Only B remains.
  EXPECT_EQ(detector->targetTrans.size(), 1u);
  // Read from the item instead of assuming kA, since a hit may come anywhere within reach of the
  // target.
  const Vector2 frozen = ItemCanvas();
  finger.MoveTo(Screen({0, 0}), 8);  // frozen: it does not follow
  ExpectNear(ItemCanvas(), frozen, 0.01f);

  Run(1);  // handed back: armed again, the guide at B
  EXPECT_FALSE(item->isInAction);
  EXPECT_TRUE(detector->isActive);
  // The finger has been down all along, yet the hand-back makes the item block raycasts again. The
  // same press then carries it on to B.
  EXPECT_TRUE(Blocks());
  ASSERT_TRUE(ArrowShown());
  ExpectNear(guide->arrow->position(), World(kB));
  EXPECT_EQ(finished, 0);

  finger.MoveTo(Screen(kB), 6);
  EXPECT_EQ(fired, (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(detector->targetTrans.empty());
  Run(1);  // the last hand-back sends it home and finishes it
  EXPECT_TRUE(log.Contains("count = 0"));
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(item->isFinish);
  EXPECT_FALSE(item->isActive);
  EXPECT_FALSE(item->isPickUp);
  EXPECT_GE(stops, 2);  // the drag end and the finish
  // Parent and sibling index are restored as soon as the item is sent home; only the position
  // still has to travel, hence the further wait before it is checked.
  EXPECT_EQ(item->transform()->parent(), home);
  EXPECT_EQ(item->transform()->GetSiblingIndex(), 1);
  Run(0.25);
  // The item was created at the centre of Home, so its resting local position is zero.
  ExpectNear(item->transform()->localPosition(), Vector3{}, 1e-4f);
  finger.Release();
  // Either an inactive object or a zero alpha counts as hidden; the mark must not show before the
  // stars are over.
  EXPECT_FALSE(mark->gameObject()->activeSelf() && AlphaOf(mark) > 0);
  Run(2.5);  // the stars, then the mark fades in
  EXPECT_TRUE(mark->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(AlphaOf(mark), 1);
  // Neither the late release nor the mark's fade may raise the finish a second time.
  EXPECT_EQ(finished, 1);
}

// Runs one drop on A for each kind of hand-back and looks at the detector right after the hit and
// again 0.6 s later, which is past the 0.5 s delay of Later.
TEST_F(DragItemTest, ReactionsHandTheItemBackAtOnceLaterOrNever) {
  using HandBack = RecordingReaction::HandBack;
  struct Case {
    HandBack handBack;
    bool armedAfterHit, armedLater;
  };
  for (const Case& c : {Case{HandBack::AtOnce, true, true}, Case{HandBack::Later, false, true},
                        Case{HandBack::Never, false, false}}) {
    SCOPED_TRACE(static_cast<int>(c.handBack));
    std::vector<std::string> calls;
    auto* reaction = React<RecordingReaction>(a);
    reaction->handBack = c.handBack;
    reaction->calls = &calls;
    // Refilled every round because the hit on A removes it. B stays listed so that the hand-back
    // re-arms the detector instead of finishing the item.
    detector->targetTrans = {a, b};
    finger.Press(Screen(kHome));
    finger.MoveTo(Screen(kA), 6);
    EXPECT_EQ(calls, (std::vector<std::string>{"A got Item"}));
    EXPECT_EQ(detector->isActive, c.armedAfterHit);
    EXPECT_EQ(item->isInAction, !c.armedAfterHit);
    Run(0.6);
    EXPECT_EQ(detector->isActive, c.armedLater);
    EXPECT_EQ(calls.size(), 1u);  // A was removed on its hit
    finger.Release();
    Run(0.5);
    // Never handed back: the item stays frozen and ignores the release.
    EXPECT_EQ(item->isPickUp, c.handBack == HandBack::Never);
    // Must happen before the round ends: the reaction points at this round's vector, and the next
    // round adds a new reaction to the same target.
    DestroyImmediate(reaction);
    // Only the Never round gets here with the item still held, as the release could not free it.
    if (item->isPickUp) item->BackHomeImmediate();
    Run(0.1);
  }
}

// --- the detector

class DetectorTest : public DragItemTest {
 protected:
  void SetUp() override {
    DragItemTest::SetUp();
    // With the guide off, arming only affects the measuring. The guide test turns it on again.
    detector->isShowGuide = false;
  }
  // Puts the check point (the item) at a world point and runs one armed frame.
  void StepAt(Vector3 world) {
    // Places the item directly, without a press or a drag: the detector needs only its armed flag
    // and a position.
    item->transform()->SetPosition(world);
    // Sets the flag instead of calling SetActive(), which would also prune destroyed targets and
    // hide the skipping that a later test checks. Setting it on each step also re-arms a detector
    // that a hit has disarmed.
    detector->isActive = true;
    Frames(1);
  }
};

TEST_F(DetectorTest, AOneShotTargetFiresWithinThreeQuartersOfAWorldUnit) {
  for (const auto& [offset, fires] :
       std::vector<std::pair<float, bool>>{{0.749f, true}, {0.751f, false}}) {
    fired.clear();
    detector->targetTrans = {a};
    // (0.6, 0.8) has length 1, so the offset in the plane is exactly the tested number: 0.749
    // gives (0.4494, 0.5992). The 5 in z would put the item more than 5 units away if depth
    // counted.
    StepAt(a->position() + Vector3{offset * 0.6f, offset * 0.8f, 5});  // plane distance only
    EXPECT_EQ(fired.size(), fires ? 1u : 0u) << offset;
  }
}

TEST_F(DetectorTest, TheHitCounterDecidesWhichReachedTargetsLeave) {
  struct Case {
    // Number of the hit from which a reached target is removed; 0 acts like 1, and -1 keeps the
    // targets for good. Hits are counted over all targets together, not for each one.
    int triggerTime;
    std::vector<std::string> firedAfter1, firedAfter3;
    std::size_t leftAfter1, leftAfter3;
    int finMsgs;
  };
  // Traced for 3: the first step hits A and B (hits 1 and 2) and removes nothing. The second hits
  // A (hit 3), removes it and leaves B unmeasured, as B has moved up. The third hits B (hit 4) and
  // removes it, which empties the list and sends the finish message. That makes A, B, A, B and one
  // message; with a count per target A would have fired three times.
  const std::vector<Case> cases = {
      {1, {"A"}, {"A", "B"}, 1, 0, 1},  // removed on its hit; B moved up, measured next frame
      {0, {"A"}, {"A", "B"}, 1, 0, 1},
      {3, {"A", "B"}, {"A", "B", "A", "B"}, 2, 0, 1},  // the third and later hits remove
      {-1, {"A", "B"}, {"A", "B", "A", "B", "A", "B"}, 2, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.triggerTime);
    fired.clear();
    // A new counter for each case, so that its count starts at 0.
    auto* counter = Build([&] { return Make("FinishTarget")->AddComponent<PlayCounter>(); });
    detector->finMsg.TargetGO = counter->gameObject();
    detector->triggerTime = c.triggerTime;
    b->SetPosition(a->position());  // both in reach, no reactions: they fire every frame
    detector->targetTrans = {a, b};
    StepAt(a->position());
    EXPECT_EQ(fired, c.firedAfter1);
    EXPECT_EQ(detector->targetTrans.size(), c.leftAfter1);
    StepAt(a->position());
    StepAt(a->position());
    EXPECT_EQ(fired, c.firedAfter3);
    EXPECT_EQ(detector->targetTrans.size(), c.leftAfter3);
    EXPECT_EQ(counter->count, c.finMsgs);
  }
}

// The item stands exactly on B, yet nothing fires while A heads the list. Removing A makes B the
// first entry, and the same position then fires.
TEST_F(DetectorTest, InOrderOnlyTheFirstTargetIsMeasured) {
  detector->IsTriggerInOrder = true;
  detector->targetTrans = {a, b};
  StepAt(b->position());
  EXPECT_TRUE(fired.empty());
  item->RemoveTarget(a);
  StepAt(b->position());
  EXPECT_EQ(fired, (std::vector<std::string>{"B"}));
}

TEST_F(DetectorTest, DestroyedTargetsAreSkippedAndInactiveOnesMeasuredUnlessTold) {
  for (bool checkDisabled : {true, false}) {
    SCOPED_TRACE(checkDisabled);
    fired.clear();
    detector->checkDisableGO = checkDisabled;
    // No target is removed by a hit, so the list changes here only through pruning.
    detector->triggerTime = -1;
    // "Gone" and "Off" stand at the same place as A. Each would fire if it were measured, so a
    // name missing from the list means the entry was skipped.
    Transform* gone = Build([&] { return Target("Gone", kA); });
    Transform* off = Build([&] { return Target("Off", kA); });
    off->gameObject()->SetActive(false);
    detector->targetTrans = {gone, off, a};
    Destroy(gone->gameObject());
    StepAt(a->position());
    EXPECT_EQ(fired, checkDisabled ? (std::vector<std::string>{"Off", "A"})
                                   : (std::vector<std::string>{"A"}));
    detector->SetActive();  // arming prunes the destroyed entry
    // Pruning takes only the destroyed entry. "Off" stays listed in both rounds, even when being
    // inactive keeps it from being measured.
    EXPECT_EQ(detector->targetTrans.size(), 2u);
  }
}

TEST_F(DetectorTest, TheGuideGoesToTheFirstOrNearestTargetAsAHandOrAnArrow) {
  detector->isShowGuide = true;
  detector->targetTrans = {b, a};  // A is nearer to the item (home at y 100)
  detector->SetActive();
  ExpectNear(guide->arrow->position(), World(kA));
  // Clears the first arrow so that the second arming starts without a guide on show.
  guide->End();
  detector->IsTriggerInOrder = true;
  detector->guideTypeIsHand = true;
  detector->SetActive();
  EXPECT_TRUE(guide->hand->gameObject()->activeSelf());
  // In order, the guide points at the head of the list, which is B, although A is nearer.
  ExpectNear(guide->hand->position(), World(kB));
}

// Differs from ContinueCtrl(), which on an empty list sends the item home and marks it finished.
// Here only the finish event is raised, and the drag goes on until the release.
TEST_F(DetectorTest, ContinueCtrl2OnAnEmptyListRaisesTheFinishAndLeavesTheItemHeld) {
  finger.Press(Screen(kHome));
  detector->targetTrans.clear();
  item->ContinueCtrl2();
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(log.Contains("count = 0"));
  EXPECT_TRUE(item->isPickUp);
  EXPECT_FALSE(item->isFinish);
  finger.Release();  // the release sends it home, and home with no target finishes it again
  EXPECT_EQ(finished, 2);
}

// --- presses

TEST_F(DragItemTest, APressOnAnUnarmedItemShakesItAndDoesNotLiftIt) {
  item->isActive = false;
  int disabled = 0;
  item->disableEvent.AddListener([&] { ++disabled; });
  finger.Tap(Screen(kHome));
  // The pick-up sound only shows that the press was heard, not that the item was lifted. The tests
  // below use its count to tell an unheard press from a refused one.
  EXPECT_EQ(SoundCount(log, DragItem::kPickUpSound), 1);
  EXPECT_EQ(SoundCount(log, "错误音"), 1);
  EXPECT_EQ(disabled, 1);
  EXPECT_FALSE(item->isPickUp);
  EXPECT_EQ(item->transform()->parent(), home);
  EXPECT_TRUE(Tweens::IsTweening(item->transform()));  // the shake
}

TEST_F(DragItemTest, OneDragAtATimeRefusesASecondFingerUntilThePointerWasUp) {
  DragItem* second = Build([&] {
    Image* icon = ui::Image("Second", canvas, {-600, -300}, {120, 120});
    auto* d = icon->gameObject()->AddComponent<DragItem>();
    d->AutoPlay = true;
    d->oneTimeOneDrag = true;
    return d;
  });
  Frames(1);
  // Needs its own touch id, so that both fingers can be down at once.
  test_support::Pointer other{test_support::Pointer::Mode::Touch, 1, kFrame64};
  finger.Press(Screen(kHome));
  other.Press(Screen({-600, -300}));
  EXPECT_FALSE(second->isPickUp);
  EXPECT_EQ(SoundCount(log, DragItem::kPickUpSound), 2);  // heard, refused
  other.Release();
  finger.Release();
  // Lets frames pass with no pointer down; only after that does the second item accept a press.
  Frames(2);
  other.Press(Screen({-600, -300}));
  EXPECT_TRUE(second->isPickUp);
}

TEST_F(DragItemTest, APressDuringTheReturnIsNotHeard) {
  // Slows the return so that the next press reliably falls in the middle of it.
  item->backHomeTime = 0.5f;
  finger.Press(Screen(kHome));
  finger.MoveTo(Screen({-300, 100}), 4);
  finger.Release();
  EXPECT_TRUE(item->isBackHomeAniming);
  // Aims at the item's present place, so an unheard press cannot be explained by having missed it.
  finger.Press(Screen(ItemCanvas()));
  EXPECT_EQ(SoundCount(log, DragItem::kPickUpSound), 1);
  EXPECT_FALSE(item->isPickUp);
  finger.Release();
  // Longer than the 0.5 s return; once it has ended, presses are heard again.
  Run(0.6);
  EXPECT_FALSE(item->isBackHomeAniming);
  finger.Tap(Screen(kHome));
  EXPECT_EQ(SoundCount(log, DragItem::kPickUpSound), 2);
}

// --- following

TEST_F(DragItemTest, APointerFartherThanTheFollowLimitLeavesTheItemWhereItIs) {
  // With a limit of 1 the jump of 1.5 world units is refused and the item stays at home. A limit
  // of 0 means no limit, so the same jump is followed.
  for (float limit : {1.0f, 0.0f}) {
    SCOPED_TRACE(limit);
    item->moveDistanceMax = limit;
    finger.Press(Screen(kHome));
    finger.MoveTo(Screen(kHome + Vector2{150, 0}), 1);  // a jump of 1.5 world units
    ExpectNear(ItemCanvas(), limit > 0 ? kHome : kHome + Vector2{150, 0}, 0.01f);
    // Now 0.5 world units from the item that stayed behind, which is within the limit. A refused
    // jump does not end the drag.
    finger.MoveTo(Screen(kHome + Vector2{50, 0}), 1);  // near again: it follows
    ExpectNear(ItemCanvas(), kHome + Vector2{50, 0}, 0.01f);
    // Puts the item back without a travel, so the second limit also starts from home.
    item->BackHomeImmediate();
    finger.Release();
    Run(0.1);
  }
}

TEST_F(DragItemTest, TheDragAreaClampsTheItem) {
  Build([&] {
    item->leftTopPos = ui::Rect("LeftTop", canvas, {-700, 300}, {1, 1});
    item->rightBottomPos = ui::Rect("RightBottom", canvas, {-200, -300}, {1, 1});
    return 0;
  });
  finger.Press(Screen(kHome));
  finger.MoveTo(Screen({300, 500}), 10);
  // Each axis is clamped on its own: x 300 stops at the right edge, -200, and y 500 stops at the
  // top edge, 300.
  ExpectNear(ItemCanvas(), {-200, 300}, 0.01f);
}

TEST_F(DragItemTest, WithoutCentringTheItemKeepsItsGrabOffset) {
  item->autoCloseMousePos = false;
  finger.Press(Screen(kHome + Vector2{30, -20}));
  finger.MoveTo(Screen(kHome + Vector2{230, 80}), 5);
  // The item keeps its place relative to the finger: pointer offset (230, 80) plus grab offset
  // (-30, 20) gives (200, 100).
  ExpectNear(ItemCanvas(), kHome + Vector2{200, 100}, 0.01f);
  // Item position minus press position, in canvas units: a press at (30, -20) from the centre
  // gives (-30, 20).
  ExpectNear(item->touchOffsetPos, Vector3{-30, 20, 0}, 0.01f);
}

// --- clicks

TEST_F(DragItemTest, LessThanAPixelOfFollowedTravelIsAClick) {
  item->isCanClick = true;
  auto* counter = Build([&] { return Make("ClickTarget")->AddComponent<PlayCounter>(); });
  item->clickMessage.TargetGO = counter->gameObject();
  int clicks = 0;
  item->clickEvent.AddListener([&] { ++clicks; });
  // The travel comes in two equal moves: 0.45 + 0.45 = 0.9 is still a click, while 0.5 + 0.5 = 1.0
  // is not. The limit itself no longer counts as a click.
  for (const auto& [travel, clicked] :
       std::vector<std::pair<float, bool>>{{0.9f, true}, {1.0f, false}}) {
    SCOPED_TRACE(travel);
    clicks = 0;
    // Puts up an arrow by hand, so that there is a guide for the click to end.
    guide->CreateArrowAt(a);
    finger.Press(Screen(kHome));
    finger.MoveTo(Screen(kHome + Vector2{travel / 2, 0}), 1);
    finger.MoveTo(Screen(kHome + Vector2{travel, 0}), 1);
    finger.Release();
    EXPECT_EQ(clicks, clicked ? 1 : 0);
    EXPECT_EQ(ArrowShown(), !clicked);  // a click ends the guide
    Run(0.3);
  }
  // Counted over both rounds: the message goes out with the click, not with every release.
  EXPECT_EQ(counter->count, 1);
}

TEST_F(DragItemTest, FramesTheItemDoesNotFollowAddNoTravel) {
  item->isCanClick = true;
  item->moveDistanceMax = 1;
  int clicks = 0;
  item->clickEvent.AddListener([&] { ++clicks; });
  finger.Press(Screen(kHome));
  // Three world units against a limit of 1. The finger travels 600 canvas units out and back, but
  // the item follows none of it, so the release still counts as a click.
  finger.MoveTo(Screen(kHome + Vector2{300, 0}), 1);  // too far: not followed
  finger.MoveTo(Screen(kHome), 1);                    // back at the press point
  finger.Release();
  EXPECT_EQ(clicks, 1);
  item->BackHomeImmediate();  // an item never dragged since: every return runs the click test
  EXPECT_EQ(clicks, 2);
}

// --- release

TEST_F(DragItemTest, ReleaseStaysWhereDroppedOrGoesHome) {
  item->AutoBackWhenCancel = false;
  finger.Press(Screen(kHome));
  finger.MoveTo(Screen({-200, -100}), 4);
  finger.Release();
  EXPECT_FALSE(item->isPickUp);
  // With the automatic return off, the item still goes back to its parent and its place among the
  // siblings; only its position on the canvas stays where it was dropped.
  EXPECT_EQ(item->transform()->parent(), home);
  EXPECT_EQ(item->transform()->GetSiblingIndex(), 1);
  EXPECT_TRUE(Blocks());
  ExpectNear(ItemCanvas(), {-200, -100}, 0.01f);
  // From the end of the drag alone, as nothing has finished.
  EXPECT_EQ(stops, 1);

  item->AutoBackWhenCancel = true;
  item->backHomeSound = "回家";
  finger.Press(Screen({-200, -100}));
  finger.MoveTo(Screen({0, 100}), 4);
  finger.Release();
  EXPECT_EQ(SoundCount(log, "回家"), 1);
  // The default return takes more than 0.1 s and is over within 0.25 s, so the two waits catch it
  // on its way and at rest.
  Run(0.1);
  EXPECT_GT(Vector2::Distance(ItemCanvas(), kHome), 10);  // on its way
  Run(0.15);
  ExpectNear(ItemCanvas(), kHome, 0.01f);
  EXPECT_EQ(finished, 0);  // targets are left: not finished
}

// --- the rest of the item

TEST_F(DragItemTest, AnUntouchedArmedItemShakesEveryThreeSeconds) {
  item->ShakeWhenNoTouch = true;
  item->Play();
  // Just past the first shake, due 3 s after Play(). The shake is over again by 5.1 s, before the
  // next one would be due at 6 s.
  Run(3.1);
  EXPECT_TRUE(Tweens::IsTweening(item->transform()));
  Run(2);
  EXPECT_FALSE(Tweens::IsTweening(item->transform()));
  // The press is nowhere near the item: any touch on the screen restarts the wait, not just one on
  // the item.
  finger.Press(Screen({500, -400}));  // held elsewhere from 5.1 s to 7.1 s: postponed
  Run(2);
  finger.Release();
  // Now 9.6 s in, 2.5 s after the release at 7.1 s, so the next shake at 10.1 s is still to come.
  Run(2.5);
  EXPECT_FALSE(Tweens::IsTweening(item->transform()));
  Run(0.7);  // 3 s after the release
  EXPECT_TRUE(Tweens::IsTweening(item->transform()));
}

// With playForever set, PlayNext() raises the stop event but neither finishes nor disarms the
// item, so it can be dragged again.
TEST_F(DragItemTest, PlayingForeverOnlyStopsTheDrag) {
  item->playForever = true;
  item->PlayNext();
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(stops, 1);
  EXPECT_TRUE(item->isActive);
  EXPECT_FALSE(item->isFinish);
}

TEST_F(DragItemTest, RemovingATwiceListedTargetRemovesBoth) {
  item->ChangeTarget({a, b, a});
  item->RemoveTarget(a);
  // One log entry for each removed entry, so a target listed twice is logged twice.
  EXPECT_EQ(log.Count("remove item"), 2);
  ASSERT_EQ(item->targetTrans().size(), 1u);
  EXPECT_EQ(item->targetTrans()[0].get(), b);
  item->AddTarget(std::vector<Transform*>{a, a});
  // Adding does not filter duplicates: B plus A twice makes three. The item's target list is the
  // detector's own, which is why it can be checked from either side.
  EXPECT_EQ(detector->targetTrans.size(), 3u);
}

TEST_F(DragItemTest, MoveToGoesToTheTargetOrAlignsTheCheckPointWithIt) {
  item->MoveTo(a, 0.5f, false);
  Run(0.55);
  // Without alignment the item's own position goes to the target, whatever the check point is.
  ExpectNear(item->transform()->position(), World(kA));
  detector->checkPoint = Build([&] { return ui::Rect("Check", item, {50, 0}, {1, 1}); });
  item->MoveTo(b, 0.5f, true);
  Run(0.55);
  ExpectNear(item->transform()->position(), World(kB) + Vector3{-1, 0, 0});  // twice the offset
  // A null target is reported in the log instead of being followed.
  item->MoveTo(nullptr, 0.5f, false);
  EXPECT_TRUE(log.Contains("MoveTo"));
}

TEST_F(DragItemTest, TheArrowButtonShowsWhileDraggedAndAFinishedSweepIsForgotten) {
  auto makeBtn = [&](const std::string& name) {
    return Build([&] {
      RectTransform* root = ui::Rect(name, canvas, {0, -300}, {200, 200});
      auto* btn = root->gameObject()->AddComponent<ArrowOrbitBtn>();
      btn->btnParent = ui::Rect("Btns", root);
      ui::Rect("Arrow1", btn->btnParent.get());
      ui::Rect("Arrow2", btn->btnParent.get());
      return btn;
    });
  };
  ArrowOrbitBtn* btn = makeBtn("Btn");
  auto* arrowItem = Build([&] {
    Image* icon = ui::Image("ArrowItem", canvas, {-600, -300}, {120, 120});
    auto* d = icon->gameObject()->AddComponent<DragItemWithArrowBtn>();
    d->AutoPlay = true;
    d->btn = btn;
    return d;
  });
  // Time for the set-ups of both the button and the item; after them the button is hidden until a
  // drag starts.
  Frames(2);
  EXPECT_FLOAT_EQ(AlphaOf(btn->transform()), 0);
  finger.Press(Screen({-600, -300}));
  Run(0.25);
  EXPECT_FLOAT_EQ(AlphaOf(btn->transform()), 1);
  finger.Release();
  Run(0.25);
  EXPECT_FLOAT_EQ(AlphaOf(btn->transform()), 0);

  // Disarmed first, so that handing over a new button must not fade it in.
  arrowItem->isActive = false;
  ArrowOrbitBtn* other = makeBtn("Other");
  // Starts the new button hidden; otherwise its alpha could not show whether the change had faded
  // it in.
  MyUGUI::FadeImmediate(other->transform(), 0);
  arrowItem->ChangeArrowBtn(other);
  Run(0.25);
  EXPECT_EQ(arrowItem->btn.get(), other);
  EXPECT_FLOAT_EQ(AlphaOf(other->transform()), 0);  // unarmed: not shown
  // Raises the event by hand in place of a real sweep. The item listens to the button it was given
  // last and drops its reference when that button finishes.
  other->finishEvent.Invoke();
  EXPECT_FALSE(arrowItem->btn);
}

TEST_F(DragItemTest, MissingPartnersAreReportedAndNothingElseRuns) {
  // A detector without a drag item: the item is named once, and the detector never arms nor
  // hands back.
  auto* lone = Build([&] {
    Transform* t = Target("Lone", {0, -400});
    auto* d = t->gameObject()->AddComponent<ItemActionTrigger>();
    d->targetTrans = {a};
    return d;
  });
  Frames(2);
  // An empty list is the state in which a hand-back would normally finish the item, so both calls
  // reach for the partner that does not exist.
  lone->targetTrans.clear();
  lone->ContinueCtrl();
  lone->ContinueCtrl2();
  // Still one report after two frames and two calls.
  EXPECT_EQ(log.Count("ItemActionTrigger on 'Lone': no DragItem on it or above it"), 1);
  EXPECT_FALSE(log.Contains("Exception in"));
  EXPECT_FALSE(lone->parentDragItem);
  // An aligned move of an item without a detector: reported, and the item stays.
  log.Clear();
  DestroyImmediate(detector);
  const Vector3 before = item->transform()->position();
  // Run as a delayed call so that the exception ends up in the world's log, where the next check
  // looks for it, instead of leaving the test body.
  world().delayedCalls().Run(0, [&] { item->MoveTo(b, 0.1f, true); });
  Run(0.2);
  EXPECT_TRUE(log.Contains("Exception in"));
  ExpectNear(item->transform()->position(), before);
}

// --- mends

TEST_F(DragItemTest, PlayDuringTheReturnKeepsOnePressListenerAndThePictures) {
  Build([&] {
    // The item swaps these two pictures: DragImage shows while it is held and UIIcon while it
    // rests. A return that ended late would swap them back under the finger.
    item->UIIcon = ui::Rect("Icon", item);
    item->DragImage = ui::Rect("DragPicture", item);
    return 0;
  });
  item->backHomeTime = 0.5f;
  finger.Press(Screen(kHome));
  finger.MoveTo(Screen({-300, 100}), 4);
  finger.Release();
  item->Play();  // re-armed during the return: presses are heard again
  finger.Press(Screen(ItemCanvas()));
  EXPECT_EQ(SoundCount(log, DragItem::kPickUpSound), 2);
  EXPECT_TRUE(item->isPickUp);
  Run(0.6);  // past the return's end: its pictures must not come back mid-drag
  EXPECT_TRUE(item->DragImage->gameObject()->activeSelf());
  EXPECT_FALSE(item->UIIcon->gameObject()->activeSelf());
  finger.Release();
  Run(0.6);
  // The item was grabbed again before it had settled, and it must still remember its original
  // place between its siblings.
  EXPECT_EQ(item->transform()->GetSiblingIndex(), 1);
  EXPECT_TRUE(item->UIIcon->gameObject()->activeSelf());
  finger.Tap(Screen(kHome));
  EXPECT_EQ(SoundCount(log, DragItem::kPickUpSound), 3);  // one listener, one sound
}

TEST_F(DragItemTest, AHeldItemDestroyedShowsTheViewItHid) {
  auto* view = Build([&] {
    RectTransform* layer = ui::Stretch("ControlLayer", canvas);
    // The view must be showing before the drag, or hiding it could not be observed.
    layer->gameObject()->AddComponent<ViewDisplay>()->HideAtStart = false;
    layer->gameObject()->AddComponent<UIView>()->isWithSound = false;
    return layer->gameObject()->GetComponent<ViewDisplay>();
  });
  Frames(2);
  item->HideUIWhenDrag = true;
  finger.Press(Screen(kHome));
  Run(1);
  EXPECT_FALSE(view->isShowing());
  // Destroyed with the finger still down, so no release can bring the view back; the item has to
  // do it as it goes.
  Destroy(item->gameObject());
  Run(1);
  EXPECT_TRUE(view->isShowing());
}

// --- continuous mode

class ContinuousTest : public DetectorTest {
 protected:
  void SetUp() override {
    DetectorTest::SetUp();
    // Switches the detector from firing once per target to feeding the reaction of a target it is
    // rubbed over, frame by frame.
    detector->is1Time1Target = false;
    rub = React<RubCounter>(a);
    detector->targetTrans = {a};
  }
  // Frames with the item moved by `step` (world units) each, to and fro around `centre`.
  void RubAt(Vector3 centre, float step, int frames) {
    // Even frames stand on the centre and odd ones a step beside it, so after the first frame the
    // item moves by exactly `step` each time.
    for (int i = 0; i < frames; ++i) StepAt(centre + Vector3{i % 2 ? step : 0.0f, 0, 0});
  }
  RubCounter* rub = nullptr;
};

TEST_F(ContinuousTest, OnlyAMovingItemOverTheTargetFeedsItsReaction) {
  finger.Press(Screen(kHome));
  finger.MoveTo(Screen(kA), 8);
  // The approach may already have fed the reaction, so the later checks compare with this count
  // instead of 0.
  const int arrived = rub->calls;
  Frames(20);  // held still
  EXPECT_EQ(rub->calls, arrived);
  Vector2 p = Screen(kA);
  // Twenty such steps add up to 0.18 world units, which keeps the item over the target. Movement
  // is judged frame by frame, so many small steps do not add up to a rub.
  for (int i = 0; i < 20; ++i) finger.MoveTo(p += Vector2{0.9f, 0}, 1);  // 0.009 a frame
  EXPECT_EQ(rub->calls, arrived);
  const float before = rub->value;
  // Two canvas units are 0.02 world units, enough to count. Going to and fro keeps the item in
  // reach, so all 20 frames feed the reaction.
  for (int i = 0; i < 20; ++i) finger.MoveTo(p += Vector2{i % 2 ? 2.0f : -2.0f, 0}, 1);
  EXPECT_EQ(rub->calls, arrived + 20);
  EXPECT_GT(rub->value, before);
  EXPECT_TRUE(item->isPickUp);  // a continuous reaction does not freeze the item
}

TEST_F(ContinuousTest, TheReachIsHalfAWorldUnitWithoutTheOneShotFactor) {
  // 0.55 and 0.57 lie inside the one-shot reach of 0.75 but outside the 0.5 that applies here, so
  // nothing is fed. Below, 0.45 and 0.47 are inside, and all four frames count, the arriving one
  // included.
  RubAt(a->position() + Vector3{0.55f, 0, 0}, 0.02f, 4);
  EXPECT_EQ(rub->calls, 0);
  RubAt(a->position() + Vector3{0.45f, 0, 0}, 0.02f, 4);
  EXPECT_EQ(rub->calls, 4);
}

TEST_F(ContinuousTest, ATargetWithoutAContinuousReactionIsLoggedAndKept) {
  detector->targetTrans = {b};
  RubAt(b->position(), 0.02f, 2);
  // Logged on each frame that reaches the target, not just once.
  EXPECT_EQ(log.Count("不存在 DragItemContinuousAnim"), 2);
  EXPECT_EQ(detector->targetTrans.size(), 1u);
}

TEST_F(ContinuousTest, TheLastFullTargetFinishesTheItemOrLeavesItHeld) {
  for (bool backHome : {true, false}) {
    SCOPED_TRACE(backHome);
    finished = 0;
    // The previous round left the target full, and a full one would be dropped at its first call.
    rub->value = 0;
    rub->durationTime = 0.25f;  // three increments
    auto* counter = Build([&] { return Make("FinishTarget")->AddComponent<PlayCounter>(); });
    detector->finMsg.TargetGO = counter->gameObject();
    detector->isBackHomeWhenFinish = backHome;
    detector->targetTrans = {a};
    finger.Press(Screen(kHome));
    finger.MoveTo(Screen(kA), 4);
    Vector2 p = Screen(kA);
    // More frames than the three increments need; once the target has left the list, the remaining
    // moves feed nothing.
    for (int i = 0; i < 40; ++i) finger.MoveTo(p += Vector2{i % 2 ? 3.0f : -3.0f, 0}, 1);
    EXPECT_TRUE(detector->targetTrans.empty());
    EXPECT_EQ(counter->count, 1);
    // The finish message is sent in both rounds, but the item's own finish event is raised only
    // when it is sent home.
    EXPECT_EQ(finished, backHome ? 1 : 0);
    EXPECT_EQ(item->isPickUp, !backHome);
    // In the second round the item is still held, and this release is what lets it go.
    finger.Release();
    Run(0.3);
    // Re-arms the item, which the first round has finished and disarmed.
    item->Play();
  }
}

TEST_F(ContinuousTest, AFullTargetPutBackIsDroppedAtItsNextCall) {
  rub->value = 1;
  RubAt(a->position(), 0.02f, 2);
  EXPECT_TRUE(detector->targetTrans.empty());
  // The first frame calls the reaction, finds it full and drops the target, so the second frame
  // has nothing left to call.
  EXPECT_EQ(rub->calls, 1);
}

// --- the other detectors

class OtherDetectorTest : public DragItemTest {
 protected:
  // A second armed item at `kOther` with a detector of type T and no guide.
  template <class T>
  T* ItemWith() {
    T* found = Build([&] {
      Image* icon = ui::Image("Other", canvas, kOther, {120, 120});
      other = icon->gameObject()->AddComponent<DragItem>();
      other->finEvent.AddListener([this] { ++otherFinished; });
      // Added directly, because AddActionTrigger() makes an ItemActionTrigger and these tests need
      // the other kinds. The fixture's first item stays at home, out of reach, with its own
      // detector.
      auto* d = icon->gameObject()->AddComponent<T>();
      d->isShowGuide = false;
      d->triggerEvent.AddListener(
          [this](GameObject* go) { otherFired.push_back(go ? go->name() : "none"); });
      return d;
    });
    Frames(1);
    return found;
  }
  void StepAt(Vector3 world) {
    // Unlike the step in DetectorTest, this does not arm the detector. Tests call SetActive() once
    // and can then see whether a hit disarms it.
    other->transform()->SetPosition(world);
    Frames(1);
  }
  // The numbers after `prefix` in the log, in order.
  std::vector<float> Logged(const std::string& prefix) const {
    std::vector<float> out;
    // Matches the prefix only at the start of a record, so lines beginning with "移动距离" are not
    // counted under "距离". What follows must begin with a number, or std::stof throws.
    for (const LogRecord& r : log.Records())
      if (r.text.rfind(prefix, 0) == 0) out.push_back(std::stof(r.text.substr(prefix.size())));
    return out;
  }
  // A trigger target (a box and a `TriggerActivation`) at canvas point `at`.
  Transform* TriggerTarget(const std::string& name, Vector2 at, bool activation = true) {
    return Build([&] {
      Transform* t = Target(name, at);
      t->gameObject()->AddComponent<BoxCollider2D>();
      // Without the activation, the target still has a box to be hit but nothing that marks it as
      // a trigger.
      if (activation) t->gameObject()->AddComponent<TriggerActivation>();
      return t;
    });
  }

  static constexpr Vector2 kOther{-600, -300};
  DragItem* other = nullptr;
  std::vector<std::string> otherFired;
  int otherFinished = 0;
};

TEST_F(OtherDetectorTest, TheSimpleDetectorFiresOneTargetAFrameAndKeepsThemAll) {
  auto* d = ItemWith<ItemActionTrigger2>();
  auto* ra = React<RecordingReaction>(a);
  auto* rb = React<RecordingReaction>(b);
  d->isShowGuide = true;
  d->targetTrans = {a, b};
  d->SetActive();  // "ShowGuide" to every target
  EXPECT_EQ(ra->guides, 1);
  EXPECT_EQ(rb->guides, 1);
  // These reactions would freeze the item on the first hit, and the second frame could not fire.
  DestroyImmediate(ra);
  DestroyImmediate(rb);

  b->SetPosition(a->position());  // both in reach, no reactions: nothing disarms it
  // (0.24, 0.32) has length 0.4, inside this detector's reach of 0.5.
  StepAt(a->position() + Vector3{0.24f, 0.32f, 0});
  StepAt(a->position() + Vector3{0.24f, 0.32f, 0});
  EXPECT_EQ(otherFired, (std::vector<std::string>{"A", "A"}));  // the first in list order
  EXPECT_EQ(d->targetTrans.size(), 2u);
  const std::vector<float> distances = Logged("distance:");
  // One distance for each frame: the walk stops at the first hit, so B is not measured although it
  // is just as near.
  ASSERT_EQ(distances.size(), 2u);
  EXPECT_NEAR(distances[0], 0.4f, 1e-5f);
  StepAt(a->position() + Vector3{0.51f, 0, 0});  // out of reach
  EXPECT_EQ(otherFired.size(), 2u);
}

TEST_F(OtherDetectorTest, TheSimpleDetectorsReactionThatFreezesTheItemFiresOnce) {
  auto* d = ItemWith<ItemActionTrigger2>();
  React<RecordingReaction>(a)->handBack = RecordingReaction::HandBack::Never;
  d->targetTrans = {a};
  d->SetActive();
  StepAt(a->position());
  StepAt(a->position());
  EXPECT_EQ(otherFired.size(), 1u);
  EXPECT_FALSE(d->isActive);
  // The simple detector leaves its list alone; being disarmed is what stops the second frame from
  // firing.
  EXPECT_EQ(d->targetTrans.size(), 1u);
}

TEST_F(OtherDetectorTest, ThePointCastDetectorRaisesInPerMatchingHitAndOutOtherwise) {
  auto* d = ItemWith<ItemActionTrigger3>();
  Transform* t1 = TriggerTarget("T1", kA);
  Transform* bare = TriggerTarget("Bare", kB, false);
  std::vector<std::string> events;
  d->InTriggerEvent.AddListener(
      [&](Vector3, GameObject* go) { events.push_back("in " + (go ? go->name() : "none")); });
  d->OutTriggerEvent.AddListener([&] { events.push_back("out"); });
  d->SetActive();
  struct Case {
    std::vector<Transform*> targets;
    int mask;
    Vector2 at;
    std::vector<std::string> expected;
  };
  // A mask of 0 filters nothing, as the first row shows. A target listed twice raises the in event
  // twice for one box, and a frame without a matching hit raises a single out event.
  const std::vector<Case> cases = {
      {{}, 0, kA, {"in T1"}},
      {{}, 1 << 3, kA, {"out"}},      // no targets: the mask filters
      {{t1}, 1 << 3, kA, {"in T1"}},  // targets: the mask is ignored
      {{t1, t1}, 0, kA, {"in T1", "in T1"}},
      {{bare}, 0, kB, {"out"}},  // listed, but no TriggerActivation
      {{t1}, 0, {0, 0}, {"out"}},
  };
  for (const Case& c : cases) {
    events.clear();
    // The detector's list holds references instead of raw pointers, so it is filled from the range
    // element by element.
    d->targetTrans.assign(c.targets.begin(), c.targets.end());
    d->castLayerMask = c.mask;
    StepAt(World(c.at));
    EXPECT_EQ(events, c.expected) << c.targets.size() << " targets, mask " << c.mask;
  }
  events.clear();
  StepAt(World({0, 0}));  // every armed frame over nothing raises the out event
  EXPECT_EQ(events, (std::vector<std::string>{"out"}));
  // This detector reports only through its in and out events; the trigger event used by the others
  // stays silent.
  EXPECT_TRUE(otherFired.empty());
}

TEST_F(OtherDetectorTest, TheStandAloneTwinRemovesItsOneShotTargetAndEndsTheWalk) {
  auto* d = ItemWith<ItemActionTrigger4>();
  b->SetPosition(a->position());
  d->targetTrans = {a, b};
  d->SetActive();
  // 0.6 is inside the one-shot reach of 0.75 but would be outside the continuous reach of 0.5.
  StepAt(a->position() + Vector3{0.6f, 0, 0});
  EXPECT_EQ(otherFired, (std::vector<std::string>{"A"}));
  ASSERT_EQ(d->targetTrans.size(), 1u);
  EXPECT_EQ(d->targetTrans[0].get(), b);
  EXPECT_FALSE(d->isActive);
  // No reaction is attached here, so it is the detector itself that disarms and puts the item in
  // action.
  EXPECT_TRUE(other->isInAction);
  const std::vector<float> distances = Logged("distance:");
  // A single distance shows that the walk ended at A; B stands at the same spot and would
  // otherwise have been logged too.
  ASSERT_EQ(distances.size(), 1u);
  EXPECT_NEAR(distances[0], 0.6f, 1e-5f);
  EXPECT_TRUE(log.Contains("targetName:A"));
}

TEST_F(OtherDetectorTest, TheStandAloneTwinFeedsContinuousReactionsAndLogsItsDistances) {
  auto* d = ItemWith<ItemActionTrigger4>();
  auto* r = React<RubCounter>(a);
  d->is1Time1Target = false;
  d->targetTrans = {a, b};
  d->SetActive();
  StepAt(a->position() + Vector3{0.3f, 0, 0});
  StepAt(a->position() + Vector3{0.32f, 0, 0});
  EXPECT_EQ(r->calls, 2);
  EXPECT_EQ(Logged("距离").size(), 4u);  // both targets, both frames
  const std::vector<float> moves = Logged("移动距离");
  ASSERT_EQ(moves.size(), 2u);
  // The first movement is the jump from the item's starting place; the second is 0.32 - 0.30 =
  // 0.02.
  EXPECT_NEAR(moves[1], 0.02f, 1e-5f);
  StepAt(a->position() + Vector3{0.32f, 0, 0});  // not moved: logged, not fed
  EXPECT_EQ(r->calls, 2);
  EXPECT_EQ(Logged("移动距离").size(), 3u);
}

TEST_F(OtherDetectorTest, TheItemDoesNotSeeTheStandAloneTwin) {
  auto* d = ItemWith<ItemActionTrigger4>();
  d->targetTrans.clear();
  EXPECT_EQ(other->GetItemActionTrigger(), nullptr);
  other->BackHome();
  // The item finds no detector, so it has no empty target list to act on: neither the return nor
  // the hand-back finishes it.
  other->ContinueCtrl();
  EXPECT_EQ(otherFinished, 0);
  EXPECT_FALSE(log.Contains("count = 0"));
  d->ContinueCtrl();  // its own hand-back does send the item home (and finishes nothing)
  EXPECT_TRUE(log.Contains("count = 0"));
  EXPECT_EQ(otherFinished, 0);
}

}  // namespace

}  // namespace game
