// Input polling and UI pointer events, driven through the scripted pointer helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/input/event_system.h"
#include "platform/ui/input/input.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace {
using namespace platform;
namespace ui = test_support::ui;
using test_support::Pointer;
using Trace = std::vector<std::string>;

// These tests feed scripted touches, mouse moves and keys into the input queue, step frames, and
// check what polling and UI events report. Recorder components on the elements append strings such
// as "A:Down" to one trace, which the tests compare in order. The fixture points gTrace at its own
// trace for the length of a test, and the recorders write nothing while it is null. Px turns an
// offset from the screen centre, where the canvas origin lies, into screen pixels: Px(200, 0) is
// (1160, 540).
Vector2 Px(float x, float y) { return {960 + x, 540 + y}; }

// Points into the running fixture and owns nothing. AddComponent passes no arguments here, so the
// components reach the trace through this global.
Trace* gTrace = nullptr;

// Notes every pointer event it gets as "Object:Event".
class PointerRecorder : public Behaviour,
                        public IPointerEnterHandler,
                        public IPointerExitHandler,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler {
  COMPONENT(PointerRecorder, Behaviour)
 public:
  void OnPointerEnter(PointerEventData&) override { Note("Enter"); }
  void OnPointerExit(PointerEventData&) override { Note("Exit"); }
  void OnPointerDown(PointerEventData&) override { Note("Down"); }
  void OnPointerUp(PointerEventData&) override { Note("Up"); }
  void OnPointerClick(PointerEventData&) override { Note("Click"); }
  void Note(const std::string& what) {
    if (gTrace) gTrace->push_back(objectName() + ":" + what);
  }
};
REGISTER_COMPONENT(PointerRecorder)

class DragRecorder : public Behaviour,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler {
  COMPONENT(DragRecorder, Behaviour)
 public:
  // Sums the deltas of all drags and is not reset between them, so a path that returns to its
  // start adds up to zero.
  Vector2 travelled;
  void OnBeginDrag(PointerEventData&) override { Note("BeginDrag"); }
  void OnDrag(PointerEventData& e) override {
    travelled += e.delta;
    Note("Drag");
  }
  void OnEndDrag(PointerEventData&) override { Note("EndDrag"); }
  void OnDrop(PointerEventData&) override { Note("Drop"); }
  void Note(const std::string& what) {
    // Only the last entry is compared, so a Drag after some other event is noted again. The empty
    // check has to come before back().
    if (gTrace && (gTrace->empty() || gTrace->back() != objectName() + ":" + what))
      gTrace->push_back(objectName() + ":" + what);  // repeated drags noted once
  }
};
REGISTER_COMPONENT(DragRecorder)

class DestroyOnDown : public Behaviour, public IPointerDownHandler {
  COMPONENT(DestroyOnDown, Behaviour)
 public:
  // Removes the object while its own press is still being handled.
  void OnPointerDown(PointerEventData&) override { Destroy(gameObject()); }
};
REGISTER_COMPONENT(DestroyOnDown)

class ThrowOnDown : public Behaviour, public IPointerDownHandler {
  COMPONENT(ThrowOnDown, Behaviour)
 public:
  void OnPointerDown(PointerEventData&) override { throw std::runtime_error("down failed"); }
};
REGISTER_COMPONENT(ThrowOnDown)

// Counts calls by name, and notes each Update.
class HitCounter : public Behaviour {
  COMPONENT(HitCounter, Behaviour)
 public:
  int hits = 0;
  // The frame number in the entry shows both the order of calls and the frame they fell in.
  void Hit() {
    ++hits;
    if (gTrace) gTrace->push_back("hit@" + std::to_string(Time::frameCount()));
  }

 protected:
  void Update() override {
    if (gTrace) gTrace->push_back("update@" + std::to_string(Time::frameCount()));
  }
};
// METHOD(Hit) is what lets a listener find the method by the string "Hit", so the two names must
// change together.
REGISTER_COMPONENT(HitCounter, METHOD(Hit))

class UiPointerTest : public test_support::WorldTest {
 protected:
  UiPointerTest() {
    // Must be set before a test adds recorders, or their events would be dropped.
    gTrace = &trace;
    canvas = ui::ScreenCanvas();
  }
  // The trace member is destroyed before the base fixture is, so the pointer is cleared first and
  // anything that runs during the base teardown finds null.
  ~UiPointerTest() override { gTrace = nullptr; }

  // An image at (x, 0) with a recorder on it.
  PointerRecorder* Element(const std::string& name, float x, Component* parent = nullptr) {
    // With a parent given, x is relative to that parent. The element reaches 50 pixels to each
    // side of its centre.
    Image* img = ui::Image(name, parent ? parent : canvas, {x, 0}, {100, 100});
    return img->gameObject()->AddComponent<PointerRecorder>();
  }
  Canvas* canvas;
  Trace trace;
};

// ----------------------------------------------------------------------------------- polling

TEST_F(UiPointerTest, ATouchDrivesMouseButtonZeroAndThePosition) {
  // The finger id is 3, but GetTouch takes an index, so this touch is read as touch 0.
  InputFeed::TouchBegin(3, {100, 200});
  StepFrames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(100, 200, 0));
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);

  InputFeed::TouchMove(3, {110, 220});
  StepFrames(1);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // The delta is measured from the last frame: (110, 220) less (100, 200).
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, 20));
  // With nothing queued, a held touch turns Stationary.
  StepFrames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

  InputFeed::TouchEnd(3, {110, 220});
  StepFrames(1);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  // An ended touch stays listed for the frame in which it ends and is gone in the next one. The
  // mouse position keeps its last value.
  StepFrames(1);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(110, 220, 0));

  // Called only for its effect on the log: an index out of range reports an error and does not end
  // the test.
  Input::GetTouch(0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no touch 0 of 0"));
}

TEST_F(UiPointerTest, APressAndReleaseQueuedTogetherTakeTwoFrames) {
  InputFeed::MouseMove({5, 5});
  InputFeed::MouseButton(0, true);
  InputFeed::MouseButton(0, false);
  InputFeed::Key(KeyCode::W, true);
  StepFrames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));  // queued after the release: waits with it
  // Of the four queued events, the move and the press were taken. The release must wait, or the
  // button would go down and up within one frame and a poll could miss it. The key waits behind
  // it, which keeps the order of input.
  EXPECT_EQ(InputFeed::pending(), 2);
  StepFrames(1);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
  EXPECT_TRUE(Input::anyKeyDown());
  StepFrames(1);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
  // GetKeyDown holds for one frame, while GetKey stays true because the key is not released here.
  EXPECT_TRUE(Input::GetKey(KeyCode::W));
}

TEST_F(UiPointerTest, KeysArePressedForOneFrame) {
  std::vector<int> downFrames;
  // The hook samples once in each frame, so a key reported as down for two frames would leave two
  // entries. It asks for kBackKey, which Escape must trigger.
  world().AddFrameHook(FrameStep::Pointer, [&] {
    if (Input::GetKeyDown(kBackKey)) downFrames.push_back(Time::frameCount());
  });
  test_support::TapKey(KeyCode::Escape);
  test_support::Frames(2);
  EXPECT_EQ(downFrames, std::vector<int>{1});
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

// ------------------------------------------------------------------------------------ events

TEST_F(UiPointerTest, ATapGoesEnterDownUpClickExit) {
  Element("A", 0);
  Pointer finger;
  finger.Tap(Px(0, 0));
  // Exit comes last because a lifted finger no longer points at anything.
  EXPECT_EQ(trace, (Trace{"A:Enter", "A:Down", "A:Up", "A:Click", "A:Exit"}));
}

TEST_F(UiPointerTest, ACancelledTouchReleasesWithoutAClick) {
  Element("A", 0);
  InputFeed::TouchBegin(0, Px(0, 0));
  StepFrames(1);
  InputFeed::TouchCancel(0);
  StepFrames(1);
  // Up still arrives, so a pressed element can return to its normal state, but Click does not.
  EXPECT_EQ(trace, (Trace{"A:Enter", "A:Down", "A:Up", "A:Exit"}));
}

TEST_F(UiPointerTest, ReleasingElsewhereGivesUpToThePressedElementAndNoClick) {
  Element("A", 0);
  Element("B", 200);
  Pointer finger;
  finger.Press(Px(0, 0));
  finger.MoveTo(Px(200, 0), 4);
  finger.Release();
  // Up goes to the element that took the press, not to the one under the finger. B therefore sees
  // only Enter and Exit.
  EXPECT_EQ(trace, (Trace{"A:Enter", "A:Down", "A:Exit", "B:Enter", "A:Up", "B:Exit"}));
}

TEST_F(UiPointerTest, EnterAndExitFollowAHeldPointerAcrossElements) {
  Element("A", -200);
  Element("B", 0);
  Element("C", 200);
  Pointer finger;
  finger.Sweep(Px(-200, 0), Px(200, 0), 8);
  EXPECT_EQ(trace, (Trace{"A:Enter", "A:Down", "A:Exit", "B:Enter", "B:Exit", "C:Enter", "A:Up",
                          "C:Exit"}));

  trace.clear();
  Pointer mouse = Pointer::Mouse();
  mouse.MoveTo(Px(-200, 0));
  mouse.MoveTo(Px(0, 0));
  // This move jumps in one step to a point beyond C, which ends at 250, so C is not entered. No
  // button is held, so there is no Down or Up.
  mouse.MoveTo(Px(500, 0));
  EXPECT_EQ(trace, (Trace{"A:Enter", "A:Exit", "B:Enter", "B:Exit"}));  // the mouse hovers
}

TEST_F(UiPointerTest, EventsBubbleToTheNearestHandlerAndEnterReachesAncestors) {
  PointerRecorder* parent = Element("Parent", 0);
  // The child has an image but no handler, so it takes the hit and the events pass up to the
  // parent.
  ui::Image("Child", parent, {}, {50, 50});
  Pointer finger;
  finger.Tap(Px(0, 0));
  EXPECT_EQ(trace,
            (Trace{"Parent:Enter", "Parent:Down", "Parent:Up", "Parent:Click", "Parent:Exit"}));

  trace.clear();
  // The child reaches 25 pixels from the centre and the parent 50, so 40 hits the parent alone.
  finger.Press(Px(40, 0));  // on the parent only
  finger.MoveTo(Px(0, 0));  // onto the child: the parent stays entered
  // The release is over the child, but press and release both resolve to the parent's handler, so
  // it still counts as a click.
  finger.Release();
  EXPECT_EQ(trace,
            (Trace{"Parent:Enter", "Parent:Down", "Parent:Up", "Parent:Click", "Parent:Exit"}));
}

TEST_F(UiPointerTest, OnlyEnabledHandlersOnActiveObjectsGetEvents) {
  PointerRecorder* parent = Element("Parent", 0);
  PointerRecorder* child = Element("Child", 0, parent);
  child->SetEnabled(false);
  Pointer finger;
  finger.Tap(Px(0, 0));
  EXPECT_EQ(trace[1], "Parent:Down");  // the switched-off child is skipped

  trace.clear();
  child->SetEnabled(true);
  // The child is enabled again, but an inactive parent takes its whole subtree out of reach.
  parent->gameObject()->SetActive(false);
  finger.Tap(Px(0, 0));
  EXPECT_TRUE(trace.empty());
}

TEST_F(UiPointerTest, AClickNeedsNoDragToHaveBegun) {
  Image* piece = ui::Image("Piece", canvas, {}, {300, 300});
  piece->gameObject()->AddComponent<PointerRecorder>();
  piece->gameObject()->AddComponent<DragRecorder>();
  Pointer finger;

  finger.Press(Px(0, 0));
  finger.MoveTo(Px(6, 0), 3);  // under the 10 px threshold
  finger.Release();
  EXPECT_EQ(trace, (Trace{"Piece:Enter", "Piece:Down", "Piece:Up", "Piece:Click", "Piece:Exit"}));

  trace.clear();
  finger.Press(Px(0, 0));
  // The first step of 20 pixels passes the threshold of 10 and starts the drag. Coming back does
  // not undo that.
  finger.MoveTo(Px(60, 0), 3);
  finger.MoveTo(Px(0, 0), 3);  // back onto the press point: still no click
  finger.Release();
  // The piece is also what lies under the pointer at release, so it receives its own Drop, between
  // Up and EndDrag.
  EXPECT_EQ(trace, (Trace{"Piece:Enter", "Piece:Down", "Piece:BeginDrag", "Piece:Drag", "Piece:Up",
                          "Piece:Drop", "Piece:EndDrag", "Piece:Exit"}));
  // 60 out and 60 back cancel only if the move that started the drag is itself reported as a Drag.
  EXPECT_EQ(piece->GetComponent<DragRecorder>()->travelled, Vector2(0, 0));

  trace.clear();
  // With a threshold of 100, the 60 pixel sweep is no drag, so the click follows Enter, Down and
  // Up at index 3.
  EventSystem::current().pixelDragThreshold = 100;
  finger.Sweep(Px(0, 0), Px(60, 0), 3);
  EXPECT_EQ(trace[3], "Piece:Click");
}

TEST_F(UiPointerTest, AButtonClicksOnlyWhileInteractable) {
  Button* button = ui::Button("Ok", canvas);
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  Pointer finger;
  finger.Tap(test_support::ScreenPointOf(button));
  EXPECT_EQ(clicks, 1);

  button->SetInteractable(false);
  finger.Tap(test_support::ScreenPointOf(button));
  // The button's own flag is restored first, so that only the group's flag can block the next tap.
  button->SetInteractable(true);
  CanvasGroup* group = canvas->gameObject()->AddComponent<CanvasGroup>();
  group->interactable = false;
  finger.Tap(test_support::ScreenPointOf(button));
  // Still one: neither blocked tap reached the listener.
  EXPECT_EQ(clicks, 1);

  group->interactable = true;
  Pointer::Mouse().Tap(test_support::ScreenPointOf(button));
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiPointerTest, ADownHandlerMayDestroyItsObject) {
  Button* button = ui::Button("Once", canvas);
  bool clicked = false;
  button->onClick.AddListener([&] { clicked = true; });
  button->gameObject()->AddComponent<PointerRecorder>();
  button->gameObject()->AddComponent<DestroyOnDown>();
  Pointer finger;
  finger.Tap(test_support::ScreenPointOf(button));
  EXPECT_FALSE(clicked);
  // Once the object is gone, it gets no Up, Click or Exit, and the button's own listener does not
  // run either.
  EXPECT_EQ(trace, (Trace{"Once:Enter", "Once:Down"}));
  finger.Tap(Px(0, 0));  // nothing there any more
  EXPECT_EQ(trace.size(), 2u);
}

TEST_F(UiPointerTest, SeveralFingersPressSeveralButtons) {
  Button* left = ui::Button("Left", canvas, {-300, 0});
  Button* right = ui::Button("Right", canvas, {300, 0});
  int l = 0, r = 0;
  left->onClick.AddListener([&] { ++l; });
  right->onClick.AddListener([&] { ++r; });
  // Both touches are queued before the step, so they begin in the same frame and each pointer id
  // must keep its own press.
  InputFeed::TouchBegin(0, Px(-300, 0));
  InputFeed::TouchBegin(1, Px(300, 0));
  StepFrames(1);
  EXPECT_EQ(Input::touchCount(), 2);
  EXPECT_TRUE(EventSystem::current().IsPointerOverGameObject(1));
  EXPECT_TRUE(EventSystem::current().IsPointerOver(right->gameObject(), 1));
  // The answer depends on the pointer asked about: finger 0 is over the left button only.
  EXPECT_FALSE(EventSystem::current().IsPointerOver(right->gameObject(), 0));
  InputFeed::TouchEnd(0, Px(-300, 0));
  InputFeed::TouchEnd(1, Px(300, 0));
  StepFrames(1);
  EXPECT_EQ(l, 1);
  EXPECT_EQ(r, 1);
  EXPECT_FALSE(EventSystem::current().IsPointerOverGameObject(1));
}

TEST_F(UiPointerTest, PointerOverElementFollowsTheMouse) {
  Image* panel = ui::Image("Panel", canvas, {}, {400, 400});
  Image* inner = ui::Image("Inner", panel, {}, {100, 100});
  Pointer mouse = Pointer::Mouse();
  mouse.MoveTo(Px(0, 0));
  EXPECT_TRUE(EventSystem::current().IsPointerOverGameObject());
  // The pointer is over Inner here, yet the panel counts as well, because an element includes its
  // descendants.
  EXPECT_TRUE(EventSystem::current().IsPointerOver(panel->gameObject()));
  EXPECT_TRUE(EventSystem::current().IsPointerOver(inner->gameObject()));
  // The panel reaches 200 from the centre and Inner only 50, so this point is on the panel alone.
  mouse.MoveTo(Px(150, 0));
  EXPECT_FALSE(EventSystem::current().IsPointerOver(inner->gameObject()));
  mouse.MoveTo(Px(900, 0));
  EXPECT_FALSE(EventSystem::current().IsPointerOverGameObject());
}

// Pointer events come at their own step of the frame, before Update.
TEST_F(UiPointerTest, AClickRunsBeforeTheUpdatesOfItsFrame) {
  Button* button = ui::Button("Ok", canvas);
  auto* counter = button->gameObject()->AddComponent<HitCounter>();
  button->onClick.AddSceneListener(counter, "Hit");
  // Uses up frame 1 and drops its entry, so the tap starts in frame 2.
  StepFrames(1);
  trace.clear();
  Pointer finger;
  finger.Tap(test_support::ScreenPointOf(button));
  // The press falls in frame 2 and the release in frame 3, where the click handler runs before
  // that frame's Update.
  EXPECT_EQ(trace, (Trace{"update@2", "hit@3", "update@3"}));
}

// A cloned button calls the copy of what its scene-set listener targets.
TEST_F(UiPointerTest, AClonedButtonCallsTheCopyOfItsTarget) {
  Image* panel = ui::Image("Panel", canvas, {}, {400, 400});
  auto* counter = panel->gameObject()->AddComponent<HitCounter>();
  Button* button = ui::Button("Ok", panel);
  button->onClick.AddSceneListener(counter, "Hit");
  button->onClick.AddListener([] { ADD_FAILURE() << "code-added listeners are not cloned"; });
  // The counter sits on the panel, the root of what is copied, so the copied listener has a
  // matching counter in the new tree to point to.
  GameObject* copy = Instantiate(*panel->gameObject(), canvas->transform());
  button->onClick.RemoveAllListeners();
  Pointer finger;
  finger.Tap(Px(0, 0));  // the copy is the later sibling, so on top
  EXPECT_EQ(copy->GetComponent<HitCounter>()->hits, 1);
  // A listener that still pointed at the old target would raise this count instead.
  EXPECT_EQ(counter->hits, 0);
}

TEST_F(UiPointerTest, AThrowingHandlerDoesNotStopTheOthers) {
  Image* img = ui::Image("A", canvas);
  // The throwing handler is added before the recorder on the same object. The full trace shows
  // that the recorder still gets that Down and that the rest of the tap goes on.
  img->gameObject()->AddComponent<ThrowOnDown>();
  img->gameObject()->AddComponent<PointerRecorder>();
  Pointer finger;
  finger.Tap(Px(0, 0));
  EXPECT_EQ(trace, (Trace{"A:Enter", "A:Down", "A:Up", "A:Click", "A:Exit"}));
  // The exception is not lost: its message ends up in the error log.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "down failed"));
}

}  // namespace
