// The drag switch step: the gesture its list gives it (a press outside lists, a sideways pull in
// a vertical list, an up or down pull in a horizontal one), the start of its sequence, the
// button hidden while that runs, the hint every 5 s of quiet, and its switch-off. Real pointer
// input on a 1920 x 1080 screen canvas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interaction/lists/scroll_list_drags.h"
#include "platform/core/world.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/graphics/image.h"
#include "presentation/views/shared_views.h"
#include "presentation/views/view_display.h"
#include "tests/interaction/step_probes.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace game {
namespace {

using namespace platform;
namespace ui = test_support::ui;

// Half of the 1920 x 1080 screen. The button sits at canvas (0, 0), so a press here lands on it.
constexpr Vector2 kCentre{960, 540};  // the screen point of canvas (0, 0)

// SetUp makes the canvas once per test, and Setup adds a fresh scene for one kind of list, so a
// test may call Setup several times if it removes the old scene first.
class DragSwitchTest : public test_support::WorldTest {
 protected:
  enum class List { None, Vertical, Horizontal };

  void SetUp() override {
    canvas = Build([] { return ui::ScreenCanvas(); });
  }

  // The started sequence (two probe steps, off until started), and the sequence holding the
  // switch (step 0, a probe after it) on a 150 x 150 button at the canvas centre, inside a
  // 600 x 600 list of that kind.
  DragBtnSwitch* Setup(List kind, bool withImage = true) {
    return Build([&] {
      Image* tools = ui::Image("Tools", canvas, {700, 300}, {100, 100});
      started = tools->gameObject()->AddComponent<UIInteractiveManager>();
      // Keeps the sequence off until the switch starts it; otherwise isPlaying would say nothing
      // about the gesture.
      started->AutoPlayFirst = false;
      for (const char* name : {"Take", "Use"}) {
        auto* p = GameObject::Create(name, tools->transform())->AddComponent<ProbeStep>();
        p->events = &events;
      }
      Component* parent = canvas;
      if (kind != List::None) {
        Image* back = ui::Image("List", canvas, {0, 0}, {600, 600}, {0.2f, 0.2f, 0.2f, 1});
        list = back->gameObject()->AddComponent<ScrollRect>();
        // The list scrolls along one axis only. Its content is 1800 long on that axis in a 600
        // viewport, which leaves 1200 to scroll.
        list->vertical = kind == List::Vertical;
        list->horizontal = kind == List::Horizontal;
        list->viewport = ui::Stretch("Viewport", back);
        list->content =
            ui::Rect("Content", list->viewport.get(), {0, 0},
                     {list->horizontal ? 1800.0f : 600.0f, list->vertical ? 1800.0f : 600.0f});
        // Puts the switch inside the list's content, so that it can find the list among its
        // parents.
        parent = list->content.get();
      }
      RectTransform* seqRect = ui::Rect("Seq", parent, {0, 0}, {150, 150});
      outer = seqRect->gameObject()->AddComponent<UIInteractiveManager>();
      GameObject* button = withImage
                               ? ui::Image("Sponge", seqRect, {0, 0}, {150, 150})->gameObject()
                               : ui::Rect("Sponge", seqRect, {0, 0}, {150, 150})->gameObject();
      button->AddComponent<CanvasGroup>();
      auto* sw = button->AddComponent<DragBtnSwitch>();
      sw->InteractiveItem = button;
      sw->manager = started;
      GameObject::Create("After", seqRect->transform())->AddComponent<ProbeStep>();  // step 1
      // The switch sends its message to this counter when it starts, so the number of pokes is the
      // number of starts.
      counter = GameObject::Create("Counter")->AddComponent<MessageCounter>();
      sw->ClickMsg.TargetGO = counter->gameObject();
      sw->ClickMsg.MessageName = "Poke";
      return sw;
    });
  }
  int Starts() const { return counter ? counter->pokes : 0; }
  void Pull(Vector2 by) {
    // Presses the button's centre, moves by `by` in 4 steps and lets go. An offset of {0, 0} makes
    // a plain press.
    mouse.Press(kCentre);
    mouse.MoveTo(kCentre + by, 4);
    mouse.Release();
    StepFrames(1);
  }

  Canvas* canvas = nullptr;
  ScrollRect* list = nullptr;
  UIInteractiveManager *started = nullptr, *outer = nullptr;
  MessageCounter* counter = nullptr;
  std::vector<std::string> events;
  test_support::Pointer mouse = test_support::Pointer::Mouse();
};

// The switch listens across the scroll direction of its list and leaves drags along it to the
// scrolling. Outside a list a press is enough.
TEST_F(DragSwitchTest, TheListAboveChoosesTheGestureThatStarts) {
  struct Row {
    const char* name;
    List list;
    Vector2 pull;  // pixels
    bool starts;
  };
  // Each pull in a list has 60 pixels on one axis and 2 on the other, so the gesture must be
  // judged by its main direction and not by an exact zero.
  const Row rows[] = {
      {"no list, a press", List::None, {0, 0}, true},
      {"vertical list, sideways", List::Vertical, {60, 2}, true},
      {"vertical list, up", List::Vertical, {2, 60}, false},
      {"horizontal list, up", List::Horizontal, {2, 60}, true},
      {"horizontal list, down", List::Horizontal, {2, -60}, true},
      {"horizontal list, sideways", List::Horizontal, {60, 2}, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    DragBtnSwitch* sw = Setup(r.list);
    StepFrames(2);
    EXPECT_EQ(sw->isPointCheck, r.list == List::None);
    EXPECT_EQ(sw->isHorizontalCheck, r.list == List::Vertical);
    EXPECT_EQ(sw->isVerticalCheck, r.list == List::Horizontal);
    Pull(r.pull);
    EXPECT_EQ(Starts(), r.starts ? 1 : 0);
    EXPECT_EQ(started->isPlaying(), r.starts);
    // The sequence hangs under the list, so destroying the list removes both. It has to go at
    // once: the next row's button takes the same place on the screen.
    DestroyImmediate(r.list == List::None ? outer->gameObject() : list->gameObject());
    DestroyImmediate(started->gameObject());
    DestroyImmediate(counter->gameObject());
    StepFrames(1);
    events.clear();
  }
}

TEST_F(DragSwitchTest, AVerticalDragScrollsTheVerticalList) {
  Setup(List::Vertical);
  StepFrames(2);
  // The starting offset is kept because the check is on how far the content moved: more than 100
  // for a pull of 200 pixels.
  const float y = list->content->anchoredPosition().y;
  mouse.Press(kCentre);
  mouse.MoveTo(kCentre + Vector2{0, 200}, 8);
  EXPECT_GT(list->content->anchoredPosition().y, y + 100);
  mouse.Release();
  EXPECT_EQ(Starts(), 0);
}

// Two things are hidden for different spans: the view while the finger is down, the button until
// the started sequence has finished.
TEST_F(DragSwitchTest, AStartPlaysTheSequenceHidesTheButtonAndTheViewUntilTheFingerLifts) {
  UIView* view = Build([&] {
    Image* panel = ui::Image("UIView", canvas, {-700, 400}, {200, 100});
    panel->gameObject()->AddComponent<ViewDisplay>();
    return panel->gameObject()->AddComponent<UIView>();
  });
  DragBtnSwitch* sw = Setup(List::None);
  sw->HideUIWhenDrag = true;
  StepFrames(2);
  auto* group = sw->GetComponent<CanvasGroup>();
  mouse.Press(kCentre);
  StepFrames(1);
  // The press alone has started the sequence, since the finger is still down here.
  EXPECT_EQ(started->currentIndex, 0);
  EXPECT_EQ(Starts(), 1);
  EXPECT_TRUE(sw->isClicked);
  EXPECT_EQ(group->alpha(), 0) << "hidden while the sequence runs";
  StepFrames(40);
  // The test gives the view no CanvasGroup of its own, so it first asserts that there is one.
  auto* viewGroup = view->GetComponent<CanvasGroup>();
  ASSERT_NE(viewGroup, nullptr);
  EXPECT_LT(viewGroup->alpha(), 0.01f) << "the view hidden while the finger is down";
  mouse.Release();
  StepFrames(40);
  EXPECT_FALSE(sw->isClicked);
  // The view is back although the sequence is still at its first step: the release brings it back,
  // not the end of the sequence.
  EXPECT_GT(viewGroup->alpha(), 0.99f);

  started->PlayNext();  // to the second step; a new start begins again from the first
  ASSERT_EQ(started->currentIndex, 1);
  // The button still has alpha 0 at this point and takes the press all the same.
  mouse.Press(kCentre);
  mouse.Release();
  EXPECT_EQ(started->currentIndex, 0);
  EXPECT_EQ(Starts(), 2);
  // Two calls step past both probes, Take and Use, which ends the sequence and shows the button
  // again.
  started->PlayNext();
  started->PlayNext();  // finished
  StepFrames(1);
  EXPECT_EQ(group->alpha(), 1);
}

TEST_F(DragSwitchTest, WithoutAManagerAStartEndsInTheGuard) {
  DragBtnSwitch* sw = Setup(List::None);
  // Cleared before the set-up frames. The start logs its error and stops before the message goes
  // out, so the counter stays at 0.
  sw->manager = nullptr;
  StepFrames(2);
  Pull({0, 0});
  EXPECT_TRUE(log.Contains(LogLevel::Error, "DragBtnSwitch"));
  EXPECT_EQ(Starts(), 0) << "the start ends at the missing sequence";
}

// The clock runs from the enable: quiet at 4.9 s, shaking at 5.1 s, still again at 6.7 s, shaking
// at 10 s.
TEST_F(DragSwitchTest, TheHintPlaysEveryFiveQuietSecondsHeldOffByTheFingerAndResetByAStart) {
  DragBtnSwitch* sw = Setup(List::None);
  Transform* shaken = Build([&] { return ui::Rect("Shaken", canvas, {-400, 0}, {50, 50}); });
  sw->guideInfo.guideType = GuideType::Shake;
  sw->guideInfo.shakeTran = shaken;
  StepFrames(1);
  auto shaking = [&] { return Tweens::IsTweening(shaken); };
  Advance(4.9);
  EXPECT_FALSE(shaking());
  Advance(0.2);
  EXPECT_TRUE(shaking());  // 5 s after the enable
  Advance(1.6);
  EXPECT_FALSE(shaking());
  Advance(3.3);
  EXPECT_TRUE(shaking());  // and again at 10 s
  // A start at 11 s held until 18 s: nothing until 5 s after the release.
  Advance(1);
  mouse.Press(kCentre);
  // The finger is down from 11 s to 18 s, longer than the 5 s interval. The wait is counted anew
  // from the release, so 22.8 s is still quiet and 23.1 s shakes.
  Advance(7);
  mouse.Release();
  started->PlayNext();
  started->PlayNext();  // the started sequence is done
  Advance(4.8);
  EXPECT_FALSE(shaking());
  Advance(0.3);
  EXPECT_TRUE(shaking());
}

TEST_F(DragSwitchTest, AnEmptyHintPlaysNothing) {
  DragBtnSwitch* sw = Setup(List::None);
  Transform* shaken = Build([&] { return ui::Rect("Shaken", canvas, {-400, 0}, {50, 50}); });
  sw->guideInfo.shakeTran = shaken;  // its kind left empty
  StepFrames(1);
  // Covers 6 s in half-second samples. A shake would begin at 5 s and last longer than one sample,
  // so it could not slip through between two checks.
  for (int i = 0; i < 12; ++i) {
    Advance(0.5);
    EXPECT_FALSE(Tweens::IsTweening(shaken));
  }
}

TEST_F(DragSwitchTest, SwitchedOffItIgnoresPullsStopsBlockingAndFadesBackOn) {
  DragBtnSwitch* sw = Setup(List::Vertical);
  StepFrames(2);
  auto* group = sw->GetComponent<CanvasGroup>();
  Pull({60, 2});
  ASSERT_EQ(Starts(), 1);
  EXPECT_EQ(group->alpha(), 0);
  // Hidden by its alpha alone: the button goes on catching the pointer while its sequence runs.
  EXPECT_TRUE(group->blocksRaycasts);

  // Blocking stops within this call, while the alpha fades back: part way after 0.1 s and full
  // after 0.25 s.
  outer->PlayNext();  // the switch's turn ends: step 1 runs
  EXPECT_FALSE(group->blocksRaycasts);
  Advance(0.1);
  EXPECT_GT(group->alpha(), 0.2f);
  EXPECT_LT(group->alpha(), 0.8f);
  Advance(0.15);
  EXPECT_EQ(group->alpha(), 1);
  // Without this the pull would miss the button, and the test could not tell an ignored pull from
  // one that did not arrive.
  group->blocksRaycasts = true;  // the press reaches it: still no start
  Pull({60, 2});
  EXPECT_EQ(Starts(), 1);

  // Replaying the outer sequence turns the switch on a second time. Exactly one more start shows
  // that its listening was not doubled.
  outer->Play();  // on again: one start per pull
  StepFrames(1);
  Pull({60, 2});
  EXPECT_EQ(Starts(), 2);
}

TEST_F(DragSwitchTest, InitAddsAnInvisibleImageOnlyToATargetWithoutOne) {
  DragBtnSwitch* bare = Setup(List::None, false);
  StepFrames(1);
  // The button was built as a bare rect, so this image comes from the switch. It is fully
  // transparent and gives the pointer something to hit.
  auto* area = bare->GetComponent<Image>();
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->color().a, 0);
  Pull({0, 0});
  EXPECT_EQ(Starts(), 1) << "it takes the press";

  // Clears the first button from the centre before a second one is built there.
  DestroyImmediate(outer->gameObject());
  DragBtnSwitch* drawn = Setup(List::None);
  StepFrames(1);
  EXPECT_EQ(drawn->GetComponent<Image>()->color().a, 1);
  // A button with its own picture keeps its colour and gets no second image.
  EXPECT_EQ(drawn->gameObject()->GetComponents<Image>().size(), 1u);
}

}  // namespace
}  // namespace game
