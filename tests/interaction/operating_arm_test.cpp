// The puzzle's operating arm: the pick-up, the copy following the finger, the release on nothing
// or on something, the turn and scale controls, the hint, the move to the centre, the trash can
// in both update orders and two operations in a row. Presses go through the real hit test.
#include "interaction/puzzle/operating_arm.h"

#include <gtest/gtest.h>

#include <string>

#include "interaction/controls/turning_controls.h"
#include "interaction/primary_pointer.h"
#include "interaction/puzzle/puzzle.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/screen/screen_space.h"
#include "presentation/views/view_item_display.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace game {
namespace {

using namespace platform;
namespace ui = test_support::ui;
using test_support::ExpectNear;
using test_support::GroupAlphaOf;
using test_support::Pointer;
using test_support::TapOn;

// Screen pixels are canvas units here, (960, 540) the canvas's centre.
Vector2 Screen(Vector2 canvasPoint) { return canvasPoint + Vector2{960, 540}; }

// Each test works on a full canvas scene driven by one mouse pointer, so hits, drags and releases
// take the path a player's would. Open must run before Place or PullAt, because both use the work
// area and controller it stores. The pointers are borrowed from the scene, so a test that loops
// destroys the canvas and opens a new one before it uses them again.
class ArmTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    world().resources().RegisterTemplate("Lv3/Block", [] {
      Image* image = ui::Image("Block", nullptr, {0, 0}, {100, 100});
      GameObject* go = image->gameObject();
      auto* shape = go->AddComponent<PolygonCollider2D>();
      // At scale 1 the outline reaches 50 units from the block's centre; the touch distances in
      // the tests below build on that half side.
      shape->SetPoints({{-50, -50}, {50, -50}, {50, 50}, {-50, 50}});
      shape->isTrigger = true;
      go->AddComponent<CanvasGroup>();
      go->AddComponent<PuzzleItem>()->key = "Block";
      return go;
    });
  }

  // The puzzle (start area along the bottom, the work area) and the arm with every control;
  // with `canFirst` the trash can is made (and so updated) before the arm, else after it.
  void Open(bool canFirst = true) {
    Build([&] {
      canvas = ui::ScreenCanvas();
      RectTransform* root = ui::Rect("Puzzle", canvas, {0, 0}, {1920, 1080});
      // The root stays inactive until the controller has its arm and work area, so the puzzle's
      // parts do not become active with those links still empty.
      root->gameObject()->SetActive(false);
      // Covers x from -800 to 800 and y from -480 to -420. A block centred at y -400 reaches down
      // past -420 and touches it; one at y 0 does not.
      RectTransform* start = ui::Rect("Start", root, {0, -450}, {1600, 60});
      start->gameObject()->AddComponent<BoxCollider2D>()->SetSize({1600, 60});
      start->gameObject()->AddComponent<PuzzleStartArea>();
      work = ui::Rect("Work", root, {0, 0}, {1920, 1080});
      if (canFirst) MakeCan(root);
      MakeArm();
      if (!canFirst) MakeCan(root);
      ctrl = root->gameObject()->AddComponent<PuzzleCtrl>();
      ctrl->operatingArmCtrl = arm;
      ctrl->factoryArea = work;
      root->gameObject()->SetActive(true);
      return ctrl;
    });
    StepFrames(2);  // the listeners are wired before the first frame
  }
  void MakeCan(Component* parent) {
    // Covers x from 700 to 900 and y from -100 to 100, so a block at (300, 0) starts clear of it
    // and one dragged to (800, 0) lies on it.
    RectTransform* rect = ui::Rect("Can", parent, {800, 0}, {200, 200});
    rect->gameObject()->AddComponent<BoxCollider2D>()->SetSize({200, 200});
    can = rect->gameObject()->AddComponent<TrashCan>();
  }
  void MakeArm() {
    RectTransform* root = ui::Rect("Arm", canvas, {0, 0}, {1920, 1080});
    root->gameObject()->AddComponent<CanvasGroup>();
    root->gameObject()->AddComponent<ViewItemDisplay>()->displayAnimType =
        DisplayAnimType::FadeFast;
    arm = root->gameObject()->AddComponent<OperatingArmCtrl>();
    // Made before the hand and the controls, so these later siblings lie over it. A press at
    // (-700, 200) misses them all and lands here, which is how the tests end an operation.
    arm->bg = ui::Image("Bg", root, {0, 0}, {1920, 1080})->transform();
    arm->centerPos = ui::Rect("Centre", root, {100, 50}, {10, 10});
    arm->hand = ui::Image("Hand", root, {0, 0}, {300, 300})->transform();
    // A child of the hand, so the copy under it follows each move of the hand. The turn controls
    // turn this object and not the copy, which keeps the piece's own angle separate from the turn
    // added by the arm.
    arm->content = ui::Rect("Content", arm->hand.get(), {0, 0}, {0, 0});
    Image* track = ui::Image("Slider", root, {-400, 400}, {300, 40});
    slider = track->gameObject()->AddComponent<Slider>();
    slider->fillRect = ui::Stretch("Fill", track);
    arm->scaleSlider = slider;
    arm->scaleReduceBtn = ui::Button("Minus", root, {-650, 400}, {80, 80});
    arm->scaleAddBtn = ui::Button("Plus", root, {-150, 400}, {80, 80});
    arm->rotateLeftBtn = ui::Button("Left", root, {200, 400}, {80, 80});
    arm->rotateRightBtn = ui::Button("Right", root, {600, 400}, {80, 80});
    // The knob is made 80 units straight below this centre, the position that stands for angle 0;
    // a spot to the right of the centre stands for 90.
    RectTransform* circle = ui::Rect("Circle", root, {400, 400}, {10, 10});
    knob = ui::Image("Knob", root, {400, 320}, {50, 50})->gameObject()->AddComponent<RotateBtn>();
    knob->Center = circle;
    arm->rotateBtn = knob;
  }

  // A block in the work area at the canvas point `at`.
  PuzzleItem* Place(Vector2 at) {
    return Build([&] {
      GameObject* go = Instantiate(*world().resources().LoadTemplate("Lv3/Block"), work);
      go->SetActive(true);
      go->GetComponent<RectTransform>()->SetAnchoredPosition(at);
      return go->GetComponent<PuzzleItem>();
    });
  }
  // A block placed at the canvas point `at` and pressed: the arm takes it.
  PuzzleItem* PullAt(Vector2 at) {
    PuzzleItem* piece = Place(at);
    // The finger is still down on return, so the caller chooses the drag and the release. Nothing
    // else may cover `at`, or the press reaches that instead of the piece and the check below
    // fails.
    finger.Press(Screen(at));
    EXPECT_EQ(ctrl->pickUpGO.get(), piece->gameObject());
    return piece;
  }

  // Content has a child only once a pick-up has made a copy, so call this after PullAt or a tap on
  // a piece.
  Transform* Copy() const { return arm->content->GetChild(0); }
  // The angle is read within 0 to 360, so a turn of -30 reads as 330.
  float Turn() const { return arm->content->localEulerAngles().z; }

  Canvas* canvas = nullptr;
  PuzzleCtrl* ctrl = nullptr;
  OperatingArmCtrl* arm = nullptr;
  TrashCan* can = nullptr;
  Transform* work = nullptr;
  Slider* slider = nullptr;
  RotateBtn* knob = nullptr;
  Pointer finger = Pointer::Mouse();
};

// ------------------------------------------------------------------------------ pick-up, drag

TEST_F(ArmTest, APulledPieceIsHeldAsACopyThatFollowsTheFinger) {
  Open();
  // Moved off its zero position first, so the later position check proves that the pick-up itself
  // puts the knob back.
  knob->transform()->SetPosition(knob->Center->position() + Vector3{40, 0, 0});  // turned away
  PuzzleItem* piece = PullAt({-300, 0});
  EXPECT_FALSE(piece->gameObject()->activeSelf()) << "the piece hides while its copy is held";
  ASSERT_EQ(arm->content->childCount(), 1);
  ASSERT_TRUE(arm->dragItem);
  EXPECT_EQ(arm->dragItem->transform(), Copy());
  EXPECT_TRUE(arm->dragItem->isActive);
  ExpectNear(Copy()->position(), piece->transform()->position());
  ExpectNear(arm->hand->position(), piece->transform()->position());
  EXPECT_TRUE(arm->isActive);
  EXPECT_TRUE(arm->isDraging);
  EXPECT_EQ(GroupAlphaOf(slider), 0) << "the controls vanish at once";
  EXPECT_EQ(GroupAlphaOf(knob), 0);
  ExpectNear(knob->transform()->position(),
             knob->Center->position() - Vector3{0, knob->distance, 0});
  EXPECT_EQ(slider->value(), arm->dragItem->scaleValue);

  // Both starting points are read once and each step is measured from them, so an error that
  // builds up from move to move would show. The first step, from (-300, 0) to (-250, -20), must
  // shift the hand by the world equivalent of 50 pixels right and 20 down.
  const Vector3 handAt = arm->hand->position();
  const Vector3 pressedAt = ScreenToWorld(Screen({-300, 0}));
  for (Vector2 to : {Vector2{-250, -20}, Vector2{-100, -100}, Vector2{50, -180}}) {
    finger.MoveTo(Screen(to));
    ExpectNear(arm->hand->position(), handAt + (ScreenToWorld(Screen(to)) - pressedAt));
    ExpectNear(arm->lastMousePos, ScreenToWorld(Screen(to)));
  }
}

TEST_F(ArmTest, AReleaseOnNothingThrowsTheCopyAwayWithoutShowingTheControls) {
  Open();
  PuzzleItem* piece = PullAt({-300, 0});
  // At (-200, 100) the copy is far above the start area, whose top is at y -420, and far left of
  // the can, so it touches nothing on release.
  finger.MoveTo(Screen({-200, 100}), 3);
  // A Ref turns false once its object is destroyed, whereas the raw pointer could no longer be
  // read after the piece goes.
  const Ref<PuzzleItem> ref(piece);
  finger.Release();
  EXPECT_FALSE(arm->isActive);
  EXPECT_FALSE(arm->isDraging);
  EXPECT_FALSE(ctrl->pickUpGO);
  EXPECT_TRUE(piece->thrownAway);
  // Checked frame by frame, because controls that flashed up for a single frame would be missed by
  // one check at the end.
  for (int i = 0; i < 20; ++i) {
    StepFrames(1);
    EXPECT_EQ(CanvasGroup::GroupAlpha(slider->gameObject()), 0) << "frame " << i;
  }
  Advance(1.1);
  EXPECT_FALSE(ref);
}

TEST_F(ArmTest, AReleaseOnSomethingKeepsTheCopyUntilTheBackgroundIsPressed) {
  Open();
  PuzzleItem* piece = PullAt({-300, 0});
  // Set on the copy alone, so finding 0.8 on the piece at the end shows that the value was carried
  // over.
  arm->dragItem->ScaleChange(0.8f);
  finger.MoveTo(Screen({-300, -400}), 4);  // the copy now touches the start area
  finger.Release();
  EXPECT_TRUE(arm->isActive) << "held with the controls back";
  EXPECT_FALSE(arm->isDraging);
  // The tolerance leaves room for the start of the fade-in. The waits that follow look at it
  // halfway, at 0.1 s, and complete, at 0.25 s.
  EXPECT_NEAR(GroupAlphaOf(slider), 0, 0.2f);
  Advance(0.1);
  EXPECT_GT(GroupAlphaOf(slider), 0.2f);
  EXPECT_LT(GroupAlphaOf(slider), 1);
  Advance(0.15);
  EXPECT_EQ(GroupAlphaOf(slider), 1);
  EXPECT_EQ(GroupAlphaOf(knob), 1);

  // A press on the hand (beside the copy) drags again and hides the controls.
  const Vector3 handAt = arm->hand->position();
  // At value 0.8 the copy's scale is 0.3 + 1.7 * 0.8 = 1.66, so its half side is 83 units. The
  // hand reaches 150 units from the same centre, so 120 to the right is on the hand but off the
  // copy.
  const Vector2 grip = test_support::ScreenPointOf(arm->hand.get()) + Vector2{120, 0};
  finger.Press(grip);
  EXPECT_TRUE(arm->isDraging);
  // The move is sideways only, so the copy still overlaps the start area and the next release
  // holds it again.
  finger.MoveTo(grip + Vector2{40, 0}, 2);
  ExpectNear(arm->hand->position(),
             handAt + (ScreenToWorld(grip + Vector2{40, 0}) - ScreenToWorld(grip)));
  Advance(0.25);
  EXPECT_EQ(GroupAlphaOf(slider), 0);
  finger.Release();
  EXPECT_TRUE(arm->isActive) << "still touching: still held";

  arm->RotateChange(45);
  // Read after the turn and before the tap, as the place the hidden piece has to take over when
  // the operation ends.
  const Vector3 copyAt = Copy()->position();
  finger.Tap(Screen({-700, 200}));  // the background
  EXPECT_FALSE(arm->isActive);
  EXPECT_FALSE(ctrl->pickUpGO);
  EXPECT_TRUE(piece->gameObject()->activeSelf());
  ExpectNear(piece->transform()->position(), copyAt);
  EXPECT_NEAR(piece->transform()->eulerAngles().z, 45, 1e-3);
  EXPECT_EQ(piece->scaleValue, 0.8f);
  EXPECT_EQ(piece->transform()->localScale(), Copy()->localScale());
  EXPECT_TRUE(piece->isFirm);
  EXPECT_FALSE(piece->thrownAway);
}

// ------------------------------------------------------------------------------ controls

TEST_F(ArmTest, TurnButtonsStepThirtyDegreesAndTheKnobSetsTheAngle) {
  Open();
  PullAt({-300, -400});
  finger.Release();
  ASSERT_TRUE(arm->isActive);
  Advance(0.3);
  log.Clear();
  TapOn(arm->rotateRightBtn.get(), finger);
  EXPECT_NE(arm->rotateRightBtn->transform()->localScale(), Vector3::one()) << "it springs";
  TapOn(arm->rotateRightBtn.get(), finger);
  // Two steps of -30 from 0 give -60, read as 300; the step to the left then gives 330.
  EXPECT_NEAR(Turn(), 300, 1e-3);
  TapOn(arm->rotateLeftBtn.get(), finger);
  EXPECT_NEAR(Turn(), 330, 1e-3);
  EXPECT_EQ(log.Count("play sound:doudou"), 3);
  // Were the 45 added to the present 330, the reading would be 15.
  arm->RotateChange(45);
  EXPECT_NEAR(Turn(), 45, 1e-3) << "the knob's value is absolute";
  Advance(0.6);
  ExpectNear(arm->rotateLeftBtn->transform()->localScale(), Vector3::one());

  // The knob dragged a quarter round to the right of its centre reports 90.
  const Vector2 centre = test_support::ScreenPointOf(knob->Center.get());
  finger.Press(test_support::ScreenPointOf(knob));
  // The drag goes round the circle in two moves: (60, -60) from the centre is 45 degrees and (80,
  // 0) is 90.
  finger.MoveTo(centre + Vector2{60, -60}, 2);
  finger.MoveTo(centre + Vector2{80, 0}, 2);
  EXPECT_NEAR(Turn(), 90, 1e-2);
  finger.Release();
}

TEST_F(ArmTest, ScaleStepsGoThroughTheSliderWhichClampsToItsRange) {
  struct Row {
    const char* what;
    float from;
    bool up;
    float value;
  };
  // A press changes the value by 0.1. From 0.95 it would reach 1.05 and stops at 1; from 0.05 it
  // would reach -0.05 and stops at 0.
  for (const Row& row :
       {Row{"plus", 0.5f, true, 0.6f}, Row{"plus at the top", 0.95f, true, 1},
        Row{"minus", 0.5f, false, 0.4f}, Row{"minus at the bottom", 0.05f, false, 0}}) {
    SCOPED_TRACE(row.what);
    Open();
    PullAt({-300, -400});
    finger.Release();
    // Setting the slider also sets the held copy's value, which the assertion confirms before the
    // button is pressed.
    slider->SetValue(row.from);
    PuzzleItem* copy = arm->dragItem.get();
    ASSERT_EQ(copy->scaleValue, row.from);
    log.Clear();
    TapOn(row.up ? arm->scaleAddBtn.get() : arm->scaleReduceBtn.get(), finger);
    EXPECT_NEAR(slider->value(), row.value, 1e-5);
    EXPECT_NEAR(copy->scaleValue, row.value, 1e-5);
    // The ends must meet the piece's own limits and the values between lie on a straight line:
    // with limits 0.3 and 2, a value of 0.6 gives 0.3 + 1.7 * 0.6 = 1.32.
    const float scale = row.value == 1 ? copy->scaleMax
                        : row.value == 0
                            ? copy->scaleMin
                            : copy->scaleMin + (copy->scaleMax - copy->scaleMin) * row.value;
    EXPECT_NEAR(Copy()->localScale().x, scale, 1e-4);
    EXPECT_EQ(log.Count("play sound:doudou"), 1);
    // The next row opens a whole new scene, so this one must be gone first, or two arms and two
    // sets of controls would share the same spots.
    Destroy(canvas->gameObject());
    StepFrames(1);
  }
}

TEST_F(ArmTest, TheSliderMovedByHandScalesTheCopy) {
  Open();
  PullAt({-300, -400});
  finger.Release();
  const Vector2 track = test_support::ScreenPointOf(slider);
  // The track is 300 wide and its centre is at 150, so the press falls at (150 + 75) / 300 = 0.75.
  finger.Press(track + Vector2{75, 0});  // three quarters along
  finger.Release();
  EXPECT_NEAR(slider->value(), 0.75f, 1e-2);
  EXPECT_NEAR(arm->dragItem->scaleValue, slider->value(), 1e-6);
  EXPECT_NEAR(Copy()->localScale().x, 0.3f + 1.7f * slider->value(), 1e-4);
}

TEST_F(ArmTest, ControlsUsedWithoutAHeldCopyChangeNothing) {
  Open();
  const Vector3 turn = arm->content->localEulerAngles();
  // The arm is hidden (no pointer reaches it): the calls come by name, as a scene's could.
  for (const char* method : {"RotateRight", "RotateLeft", "ScaleValueAdd", "ScaleValueReduce"})
    arm->gameObject()->SendMessage(method);
  arm->RotateChange(45);
  slider->SetValue(0.7f);
  EXPECT_EQ(arm->content->localEulerAngles(), turn);
  EXPECT_EQ(slider->value(), 0.7f) << "the slider itself moves";
  // The four calls by name, RotateChange and the slider's change each end in the guard, which
  // makes six.
  EXPECT_EQ(log.Count("no piece held; nothing changes"), 6);
  EXPECT_FALSE(log.Contains("play sound:doudou"));
}

// ------------------------------------------------------------------------------ hint, centre

TEST_F(ArmTest, TheHintFadesInAndOutUnlessAPickUpComesFirst) {
  Open();
  PuzzleItem* piece = Place({200, 100});
  Advance(0.1);
  arm->ShowBtn(piece->gameObject());
  ExpectNear(arm->hand->position(), piece->transform()->position());
  EXPECT_FALSE(arm->content->gameObject()->activeSelf());
  // The waits add up from the call: 0.27 s is past the fade-in, 0.47 s just before the fade-out,
  // 0.62 s within it and 0.77 s after its end.
  Advance(0.27);
  EXPECT_EQ(GroupAlphaOf(arm), 1) << "faded in by 0.25 s";
  Advance(0.2);
  EXPECT_EQ(GroupAlphaOf(arm), 1) << "still shown before 0.5 s";
  Advance(0.15);
  EXPECT_LT(GroupAlphaOf(arm), 1) << "fading from 0.5 s";
  Advance(0.15);
  EXPECT_EQ(GroupAlphaOf(arm), 0) << "gone by 0.75 s";

  arm->ShowBtn(piece->gameObject());
  // The pick-up comes 0.3 s into the hint, before its fade-out is due at 0.5 s. Left running, that
  // fade would have hidden the arm well before the 1 s wait ends.
  Advance(0.3);
  finger.Press(Screen({200, 100}));  // on the piece: the arm takes it
  EXPECT_TRUE(arm->content->gameObject()->activeSelf());
  Advance(1);
  EXPECT_EQ(GroupAlphaOf(arm), 1) << "the pick-up cancels the fade-out";
}

TEST_F(ArmTest, AHintWhileACopyIsHeldLeavesItAlone) {
  Open();
  PuzzleItem* glided = Place({200, 100});
  PullAt({-300, 0});
  const Vector3 handAt = arm->hand->position();
  // This piece stands at (200, 100), away from the copy at (-300, 0), so a hint that took over the
  // hand would visibly move it, and its fade-out would hide the arm during the wait.
  arm->ShowBtn(glided->gameObject());  // a glide ending during the pull
  EXPECT_TRUE(arm->content->gameObject()->activeSelf());
  ExpectNear(arm->hand->position(), handAt);
  Advance(1);
  EXPECT_EQ(GroupAlphaOf(arm), 1);
  EXPECT_TRUE(log.Contains("a piece is held; no hint"));
}

TEST_F(ArmTest, MoveToCenterTakesTheHandThereAndEndsTheOperation) {
  Open();
  PuzzleItem* piece = PullAt({-300, -400});
  finger.Release();
  arm->MoveToCenter();
  // The hand is still on its way at 0.3 s and has arrived by 0.55 s. The operation ends on arrival
  // and not at the call, so the piece is placed where the hand stopped.
  Advance(0.3);
  EXPECT_TRUE(arm->isActive);
  Advance(0.25);
  ExpectNear(arm->hand->position(), arm->centerPos->position());
  ExpectNear(arm->lastMousePos, arm->centerPos->position());
  EXPECT_FALSE(arm->isActive);
  EXPECT_FALSE(arm->isDraging);
  EXPECT_FALSE(ctrl->pickUpGO);
  ExpectNear(piece->transform()->position(), arm->centerPos->position());
}

// ------------------------------------------------------------------------------ trash can

TEST_F(ArmTest, ACopyDroppedOnTheCanGoesWithThePieceInEitherUpdateOrder) {
  for (bool canFirst : {true, false}) {
    SCOPED_TRACE(canFirst ? "the can updates first" : "the arm updates first");
    Open(canFirst);
    PuzzleItem* piece = PullAt({300, 0});
    finger.MoveTo(Screen({800, 0}), 4);
    ASSERT_TRUE(can->isOpen);
    // Taken before the release because the two go at different times: the held piece at once, the
    // copy after popping for 1 s.
    const Ref<PuzzleItem> held(piece), copy(arm->dragItem.get());
    finger.Release();
    EXPECT_FALSE(held) << "the held piece goes";
    EXPECT_TRUE(copy->thrownAway);
    EXPECT_FALSE(arm->isActive);
    EXPECT_FALSE(arm->isDraging);
    EXPECT_FALSE(ctrl->pickUpGO);
    StepFrames(2);
    EXPECT_EQ(GroupAlphaOf(arm), 0) << "the arm is hidden";
    Advance(1.1);
    EXPECT_FALSE(copy);
    Destroy(canvas->gameObject());
    StepFrames(1);
  }
}

TEST_F(ArmTest, APieceDroppedWhileATrashedOneIsPoppingStays) {
  Open();
  PullAt({300, 0});
  finger.MoveTo(Screen({800, 0}), 4);
  finger.Release();                 // on the can: thrown away, popping until it goes after 1 s
  for (int frames : {2, 20, 20}) {  // releases at about 0.1 s, 0.5 s and 0.8 s
    SCOPED_TRACE(frames);
    StepFrames(frames);
    // The rounds leave their pieces on the same spot, so the press must take the newest, which
    // lies on top of the earlier ones.
    PuzzleItem* next = PullAt({-300, -400});  // on the start area
    const Ref<PuzzleItem> ref(next);
    finger.Release();
    EXPECT_TRUE(ref) << "the popping piece does not open the can again";
    EXPECT_TRUE(arm->isActive);
    EXPECT_FALSE(can->isOpen);
    finger.Tap(Screen({-700, 200}));  // the background: placed
  }
}

// ------------------------------------------------------------------------------ in a row

TEST_F(ArmTest, EachOperationStartsFromThePiecesOwnAngle) {
  Open();
  PuzzleItem* first = PullAt({-300, -400});
  finger.Release();
  TapOn(arm->rotateRightBtn.get(), finger);
  finger.Tap(Screen({-700, 200}));
  EXPECT_NEAR(first->transform()->eulerAngles().z, 330, 1e-3);

  PuzzleItem* second = Place({300, -400});
  second->transform()->SetEulerAngles({0, 0, 10});
  finger.Tap(Screen({300, -400}));
  // The first operation left the content turned by -30. Had that stayed, the second piece would
  // end at 10 - 30, read as 340, instead of its own 10.
  EXPECT_NEAR(Turn(), 0, 1e-3) << "the knob's 0";
  EXPECT_NEAR(Copy()->eulerAngles().z, 10, 1e-3);
  finger.Tap(Screen({-700, 200}));
  EXPECT_NEAR(second->transform()->eulerAngles().z, 10, 1e-3);
  EXPECT_NEAR(first->transform()->eulerAngles().z, 330, 1e-3);
}

}  // namespace
}  // namespace game
