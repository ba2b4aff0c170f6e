// The direction check of list cells and the copies pulled out of lists, driven by real pointer
// input on a 1920 x 1080 screen canvas (100 pixels a world unit).
#include "interaction/lists/list_drag_out.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/data/display_savers.h"
#include "foundation/utilities/transform_tools.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "presentation/buttons/button_package.h"
#include "presentation/buttons/item_select_effect.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace game {

// Records the copies the drag messages carry.
class CopyReceiver : public platform::Behaviour {
  COMPONENT(CopyReceiver, platform::Behaviour)
 public:
  // Held as Ref because a Ref tests false once its object is destroyed, so a test can ask later
  // whether a reported copy still exists.
  std::vector<platform::Ref<platform::GameObject>> started, ended;
  void Started(platform::GameObject* copy) { started.push_back(copy); }
  void Ended(platform::GameObject* copy) { ended.push_back(copy); }
};
REGISTER_COMPONENT(CopyReceiver, METHOD(Started), METHOD(Ended))

namespace {

using namespace platform;
namespace ui = test_support::ui;
using J = DragDirectionCheckBtn::Judgement;
using test_support::ExpectNear;

constexpr Vector2 kCentre{960, 540};  // the screen point of canvas (0, 0)

// Pins the judgement without any pointer input. The rows bracket the reach: a move of about 24
// pixels is too short, 30 and 90 are judged, and 101 is too far.
TEST(DragDirectionJudge, DecidesByTheMoveFromThePress) {
  struct Row {
    Vector2 d;
    bool firstHorizontal;
    J want;
  };
  // The flag does more than set the order of two equal tests. Drifting off the axis gives Neither
  // when it is true, as (25, 25) shows, but Horizontal when it is false, as (-25, 25) shows. With
  // it false, (5, -80) is Vertical while (10, -80) is already Horizontal.
  const Row rows[] = {
      {{24, -3}, true, J::Undecided},   {{30, -3}, true, J::Horizontal},
      {{60, -10}, true, J::Neither},    {{0, 40}, true, J::Vertical},
      {{-30, 0}, true, J::Horizontal},  {{10, -80}, false, J::Horizontal},
      {{5, -80}, false, J::Vertical},   {{120, 0}, true, J::Undecided},
      {{0, -101}, false, J::Undecided}, {{90, 0}, true, J::Horizontal},
      {{25, 25}, true, J::Neither},     {{-25, 25}, false, J::Horizontal},
  };
  for (const Row& r : rows)
    EXPECT_EQ(DragDirectionCheckBtn::Judge(r.d, r.firstHorizontal), r.want)
        << r.d.x << ", " << r.d.y << " firstHorizontal " << r.firstHorizontal;
}

class ListDragTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    canvas = Build([] { return ui::ScreenCanvas(); });
  }

  // A 600 x 600 list at the canvas centre scrolling on the given axes; its content is 1800 long
  // on each scrolling axis and holds the cells.
  ScrollRect* List(bool vertical, bool horizontal) {
    Image* back = ui::Image("List", canvas, {0, 0}, {600, 600}, {0.2f, 0.2f, 0.2f, 1});
    auto* list = back->gameObject()->AddComponent<ScrollRect>();
    list->vertical = vertical;
    list->horizontal = horizontal;
    RectTransform* view = ui::Stretch("Viewport", back);
    list->viewport = view;
    // On a scrolling axis the content is 1200 longer than the view, so there is room to scroll and
    // a list that moved by mistake would really move.
    list->content = ui::Rect("Content", view, {0, 0},
                             {horizontal ? 1800.0f : 600.0f, vertical ? 1800.0f : 600.0f});
    return list;
  }
  // A 150 x 150 cell at `pos` in `parent` with a 100 x 100 picture as its first child.
  GameObject* Cell(Component* parent, Vector2 pos = {0, 0}) {
    Image* cell = ui::Image("Cell", parent, pos, {150, 150}, {0.8f, 0.8f, 0.8f, 1});
    // The picture covers the middle of the cell, where the tests press. Taken out of raycasts, it
    // leaves the press to the cell, which carries the direction check.
    ui::Image("Picture", cell, {0, 0}, {100, 100}, {1, 0, 0, 1})->raycastTarget = false;
    return cell->gameObject();
  }
  template <class T>
  T* Creator(GameObject* cell, bool vertical, bool horizontal) {
    // The flags are set inside the build and before the first stepped frame, because the creator
    // picks its listeners by them when it starts.
    auto* creator = cell->AddComponent<T>();
    creator->isVerticalListener = vertical;
    creator->isHorizontalListener = horizontal;
    return creator;
  }
  // A 200 x 200 trigger target at `pos`.
  GameObject* Basket(Vector2 pos) {
    Image* basket = ui::Image("Basket", canvas, pos, {200, 200}, {0, 0, 1, 1});
    // The pointer is dragged over the basket, but the copy has to find it as a trigger target and
    // not through a raycast.
    basket->raycastTarget = false;
    basket->gameObject()->AddComponent<TriggerActivation>();
    return basket->gameObject();
  }
  // Copies made under the canvas.
  int Copies() const {
    int n = 0;
    // Looks only at direct children of the canvas, where pulled copies are put. The alive test
    // leaves out copies that are destroyed but still attached.
    for (Transform* t : canvas->transform()->children())
      if (t->gameObject()->name().ends_with("(Clone)") && t->gameObject()->alive()) ++n;
    return n;
  }

  Canvas* canvas = nullptr;
  test_support::Pointer mouse = test_support::Pointer::Mouse();
};

// ------------------------------------------------------------------------------ direction check

class DirectionCheckTest : public ListDragTest {
 protected:
  // Puts the check on a new cell in `parent` and counts its two events. The frame at the end lets
  // it start and look for a list around it.
  DragDirectionCheckBtn* Check(Component* parent) {
    auto* check = Build([&] { return Cell(parent)->AddComponent<DragDirectionCheckBtn>(); });
    check->HorizontalEvent.AddListener([this] { ++horizontal; });
    check->VerticalEvent.AddListener([this] { ++vertical; });
    StepFrames(1);
    return check;
  }
  int horizontal = 0, vertical = 0;
};

// The first move jumps straight past the reach, so nothing is decided at 120 pixels. Coming back
// to 90 is judged as sideways.
TEST_F(DirectionCheckTest, AFlickIsJudgedOnlyBackWithinReach) {
  Check(canvas);  // outside a list the events come all the same
  mouse.Press(kCentre);
  mouse.MoveTo(kCentre + Vector2{120, 0});
  EXPECT_EQ(horizontal, 0);
  mouse.MoveTo(kCentre + Vector2{90, 0});
  EXPECT_EQ(horizontal, 1);
  // This would be a vertical move on a new press. The count staying at zero shows that the first
  // verdict holds until the release.
  mouse.MoveTo(kCentre + Vector2{0, 60});  // decided once per press
  mouse.Release();
  EXPECT_EQ(vertical, 0);
  EXPECT_TRUE(log.Contains("左右"));

  mouse.Press(kCentre);  // a new press reopens the check; never back within reach: undecided
  // Both moves lie beyond the reach and the pointer never passes through it, so this press ends
  // without an event.
  mouse.MoveTo(kCentre + Vector2{0, 150});
  mouse.MoveTo(kCentre + Vector2{0, 200});
  mouse.Release();
  mouse.Press(kCentre);
  mouse.MoveTo(kCentre + Vector2{10, 40});
  mouse.Release();
  EXPECT_EQ(horizontal, 1);
  EXPECT_EQ(vertical, 1);
}

// The list scrolls vertically only. A sideways pull must stop that scrolling, or the list would
// move along with the pull, and the release must bring back just the axis it had.
TEST_F(DirectionCheckTest, TheOtherAxisIsOffUntilReleaseAndOnlyAxesTheListHasComeBack) {
  ScrollRect* list = Build([&] { return List(true, false); });
  DragDirectionCheckBtn* check = Check(list->content.get());
  EXPECT_EQ(check->scrollRect.get(), list);
  EXPECT_TRUE(check->checkVertical);
  EXPECT_FALSE(check->checkHorizontal);
  mouse.Press(kCentre);
  mouse.MoveTo(kCentre + Vector2{40, 2});
  EXPECT_EQ(horizontal, 1);
  EXPECT_FALSE(list->vertical);
  // Goes far up in several steps, any of which could have switched the scrolling on again while
  // the button is still down.
  mouse.MoveTo(kCentre + Vector2{40, 300}, 5);  // the list does not scroll meanwhile
  EXPECT_FALSE(list->vertical);
  mouse.Release();
  // The axis is checked one frame after the release.
  StepFrames(1);
  EXPECT_TRUE(list->vertical);
  EXPECT_FALSE(list->horizontal);  // not an axis of this list

  check->ScrollRectHorizontalEnable(true);  // refused likewise
  EXPECT_FALSE(list->horizontal);
}

TEST_F(DirectionCheckTest, CheckEndClosesTheOpenPress) {
  DragDirectionCheckBtn* check = Check(canvas);
  mouse.Press(kCentre);
  check->CheckEnd();
  // A straight move of 50 pixels lies within reach and would count as vertical, so only the
  // CheckEnd before it explains the missing event.
  mouse.MoveTo(kCentre + Vector2{0, 50});
  mouse.Release();
  EXPECT_EQ(vertical, 0);
}

// ---------------------------------------------------------------------------- listener choice

TEST_F(ListDragTest, CreatorsListenAsTheirFlagsAndTheListAsk) {
  // The two creators read the same flags differently, so each combination is listed with the axes
  // it has to listen on.
  enum class Kind { DragBtn, Item };
  enum class Around { Vertical, Horizontal, None };
  struct Row {
    Kind kind;
    bool vertical, horizontal;  // the flags as set
    Around around;
    bool listensVertical, listensHorizontal;
  };
  // For DragBtnCreater a single set flag wins even inside a list. With equal flags the list
  // decides, and the creator takes the axis the list does not scroll. For the Item creator any
  // list wins over the flags: true, false in a vertical list gives horizontal here but vertical
  // above. Without a list it follows its flags as they are.
  const Row rows[] = {
      {Kind::DragBtn, true, false, Around::Vertical, true, false},
      {Kind::DragBtn, false, false, Around::Vertical, false, true},
      {Kind::DragBtn, false, false, Around::Horizontal, true, false},
      {Kind::DragBtn, false, false, Around::None, true, true},
      {Kind::DragBtn, true, true, Around::None, false, false},
      {Kind::DragBtn, true, false, Around::None, true, false},
      {Kind::Item, true, false, Around::Vertical, false, true},
      {Kind::Item, true, true, Around::Horizontal, true, false},
      {Kind::Item, false, false, Around::None, false, false},
      {Kind::Item, true, true, Around::None, true, true},
      {Kind::Item, true, false, Around::None, true, false},
  };
  for (const Row& r : rows) {
    // The outermost object of the row, which is the list or else the lone cell. Destroying it at
    // the end keeps the rows from piling up on the same spot.
    GameObject* made = nullptr;
    GameObject* cell = Build([&] {
      Component* parent = canvas;
      if (r.around != Around::None) {
        ScrollRect* list = List(r.around == Around::Vertical, r.around == Around::Horizontal);
        made = list->gameObject();
        parent = list->content.get();
      }
      GameObject* c = Cell(parent);
      if (!made) made = c;
      if (r.kind == Kind::DragBtn)
        Creator<DragBtnCreater>(c, r.vertical, r.horizontal);
      else
        Creator<ScrollViewDragItemCreater>(c, r.vertical, r.horizontal);
      return c;
    });
    StepFrames(1);
    auto* check = cell->GetComponent<DragDirectionCheckBtn>();
    ASSERT_NE(check, nullptr);
    const std::string row = std::string(r.kind == Kind::DragBtn ? "DragBtnCreater" : "Item") +
                            " flags " + std::to_string(r.vertical) + std::to_string(r.horizontal) +
                            " list " + std::to_string(static_cast<int>(r.around));
    // Listener counts show the choice directly, with no pointer input for each row.
    EXPECT_EQ(check->VerticalEvent.listenerCount(), r.listensVertical ? 1 : 0) << row;
    EXPECT_EQ(check->HorizontalEvent.listenerCount(), r.listensHorizontal ? 1 : 0) << row;
    // The first child is the template that copies are made from. The creator hides it when it
    // starts, so only the copies are seen.
    EXPECT_FALSE(cell->transform()->GetChild(0)->gameObject()->activeSelf()) << row;
    Destroy(made);
  }
}

// The bare cell has no child that could serve as template. The creator reports that when it
// starts, and a direct call of Pull has to cope with it as well.
TEST_F(ListDragTest, ACreatorWithoutATemplateSaysSoAndItsPullsMakeNothing) {
  GameObject* cell = Build([&] {
    Image* bare = ui::Image("Bare", List(true, false)->content.get(), {0, 0}, {150, 150});
    Creator<DragBtnCreater>(bare->gameObject(), false, false);
    return bare->gameObject();
  });
  StepFrames(1);
  EXPECT_TRUE(log.Contains("no template"));
  cell->GetComponent<DragBtnCreater>()->Pull();
  EXPECT_EQ(Copies(), 0);
}

// ----------------------------------------------------------------------------------- pull-outs

class PullTest : public ListDragTest {
 protected:
  // Builds one vertical list with one cell. As both flags are false, the creator listens for
  // sideways pulls, which leaves vertical moves to the list.
  void SetUp() override {
    ListDragTest::SetUp();
    Build([&] {
      list = List(true, false);
      cell = Cell(list->content.get());
      creator = Creator<DragBtnCreater>(cell, false, false);
      // Parked far left of the list, so finding it inside the list's content later proves that the
      // pull moved it.
      highlight = ui::Image("Highlight", canvas, {-800, 0}, {160, 160})
                      ->gameObject()
                      ->AddComponent<ItemSelectEffectBG>();
      basket = Basket({600, 0});
      template_ = cell->transform()->GetChild(0)->gameObject();
      // The target is set on the template, so each copy made from it already knows the basket.
      template_->AddComponent<DragBtn>()->myTriggerCheck.targetTriggers = {basket};
      return 0;
    });
    // Keeps the object that set off the basket, so a test can tell that it was the copy and not
    // the template or the cell.
    basket->GetComponent<TriggerActivation>()->OnTrigger.AddListener(
        [this](Vector3, GameObject* by) { activators.push_back(by); });
    StepFrames(1);
  }
  // Presses on the cell and pulls sideways: the copy is made on the second move.
  DragBtn* PullOut() {
    mouse.Press(kCentre);
    // Forty pixels sideways is enough for the verdict that starts the pull. This point also
    // becomes the copy's defPos.
    mouse.MoveTo(kCentre + Vector2{40, 2});
    EXPECT_EQ(DragBtn::ActiveDragBtns().size(), 0u);  // listed from its first frame
    mouse.MoveTo(kCentre + Vector2{50, 2});
    // Null when nothing was pulled out, so callers assert on the result before they use it.
    return DragBtn::ActiveDragBtns().empty() ? nullptr : DragBtn::ActiveDragBtns().back().get();
  }

  ScrollRect* list = nullptr;
  GameObject *cell = nullptr, *basket = nullptr, *template_ = nullptr;
  DragBtnCreater* creator = nullptr;
  ItemSelectEffectBG* highlight = nullptr;
  std::vector<Ref<GameObject>> activators;
};

TEST_F(PullTest, APullMakesOneCopyUnderTheCanvasAtThePointerWithTheHighlightAtTheCell) {
  DragBtn* copy = PullOut();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Copies(), 1);
  EXPECT_EQ(copy->transform()->parent(), canvas->transform());
  EXPECT_TRUE(copy->isActive);
  // The pull point is 40 and 2 pixels from the centre, or 0.4 and 0.02 world units. The copy
  // itself has already followed the pointer to 50 pixels.
  ExpectNear(copy->defPos, Vector3{0.4f, 0.02f, 0}, 1e-3f);  // the pull point
  ExpectNear(copy->transform()->position(), Vector3{0.5f, 0.02f, 0}, 1e-3f);
  EXPECT_FALSE(template_->activeSelf());
  // The template stays where it was; only the copy travels with the pointer.
  ExpectNear(template_->transform()->localPosition(), Vector3{}, 1e-4f);
  EXPECT_FALSE(list->vertical);
  EXPECT_EQ(highlight->transform()->parent(), list->content.get());
  // As first sibling the highlight is drawn before the cells and so lies behind them.
  EXPECT_EQ(highlight->transform()->GetSiblingIndex(), 0);
  mouse.Release();
  StepFrames(1);
  // The pull had switched the list's scrolling off, and it is back one frame after the release.
  EXPECT_TRUE(list->vertical);
}

TEST_F(PullTest, ACopyOverItsTargetActivatesItOnceAndGoesAtOnce) {
  DragBtn* copy = PullOut();
  ASSERT_NE(copy, nullptr);
  Ref<GameObject> copyObject = copy->gameObject();
  int events = 0;
  copy->triggerEvent.AddListener([&] { ++events; });
  // The basket covers 500 to 700 pixels right of the centre, so the path ends inside it with the
  // button still down.
  mouse.MoveTo(kCentre + Vector2{600, 0}, 10);
  ASSERT_EQ(activators.size(), 1u);
  EXPECT_EQ(activators[0], copyObject);
  EXPECT_EQ(events, 1);
  // The copy is destroyed during the drag, without waiting for the release.
  EXPECT_FALSE(copyObject);
  EXPECT_TRUE(log.Contains("todo: changeItem"));
  EXPECT_TRUE(DragBtn::ActiveDragBtns().empty());
  mouse.Release();
  // The release and a further 60 frames must not activate the basket a second time.
  StepFrames(60);
  EXPECT_EQ(activators.size(), 1u);
}

TEST_F(PullTest, ACopyReleasedOverNothingGlidesBackToThePullPointAndFades) {
  DragBtn* copy = PullOut();
  ASSERT_NE(copy, nullptr);
  Ref<GameObject> copyObject = copy->gameObject();
  // This point is well clear of the basket, so the release finds no target.
  mouse.MoveTo(kCentre + Vector2{100, 300}, 4);
  mouse.Release();  // the copy starts its way back in this frame
  EXPECT_FALSE(copy->isActive);
  // On its way back the copy no longer takes pointer input, so it cannot be grabbed again or cover
  // what lies below.
  EXPECT_FALSE(copyObject->GetComponent<CanvasGroup>()->blocksRaycasts);
  // Just over half a second: the copy has reached defPos but is not yet destroyed. The fade and
  // the removal fall into the 0.2 s after that.
  Advance(0.52);
  ASSERT_TRUE(copyObject);
  ExpectNear(copyObject->transform()->position(), copy->defPos, 1e-3f);
  Advance(0.2);
  EXPECT_FALSE(copyObject);
  EXPECT_TRUE(activators.empty());
  EXPECT_TRUE(DragBtn::ActiveDragBtns().empty());
  EXPECT_EQ(Copies(), 0);
}

TEST_F(PullTest, ChecksRunOnlyAfterTheCopyMovedFarEnough) {
  DragBtn* copy = PullOut();
  ASSERT_NE(copy, nullptr);
  // The last checked position is at 50 pixels, or 0.5 world units. A step to 0.6 leaves it alone
  // and one to 0.75 moves it, so the needed distance lies between 0.1 and 0.25.
  const Vector3 checked = copy->lastPos;
  mouse.MoveTo(kCentre + Vector2{60, 2});  // 0.1 world units on
  EXPECT_EQ(copy->lastPos, checked);
  mouse.MoveTo(kCentre + Vector2{75, 2});  // 0.25 units from the last check
  ExpectNear(copy->lastPos, Vector3{0.75f, 0.02f, 0}, 1e-3f);
  mouse.Release();
}

TEST_F(PullTest, ACopyFollowsTheFirstTouch) {
  test_support::Pointer finger, second = test_support::Pointer::Finger(1);
  finger.Press(kCentre);
  finger.MoveTo(kCentre + Vector2{40, 2});
  // The second touch lands far away while the copy is out. The copy must go on with the first
  // finger to (-2, 1) and not jump to the new touch.
  second.Press({200, 200});
  finger.MoveTo(kCentre + Vector2{-200, 100});
  ASSERT_EQ(DragBtn::ActiveDragBtns().size(), 1u);
  ExpectNear(DragBtn::ActiveDragBtns()[0]->transform()->position(), Vector3{-2, 1, 0}, 1e-3f);
  second.Release();
  finger.Release();
}

TEST_F(PullTest, AHitWithoutATriggerTargetSkipsOnlyTheActivation) {
  DragBtn* copy = PullOut();
  ASSERT_NE(copy, nullptr);
  Ref<GameObject> copyObject = copy->gameObject();
  int events = 0;
  copy->triggerEvent.AddListener([&] { ++events; });
  // Calls the hit directly with an object that has no TriggerActivation. The copy's own event
  // still fires and the copy still goes away.
  copy->InTrigger({}, Make("Plain"));
  EXPECT_EQ(events, 1);
  EXPECT_FALSE(copyObject);
  mouse.Release();
}

// ----------------------------------------------------------------------- reporting copies, lists

TEST_F(ListDragTest, ReportingCopiesSayWhenTheyStartAndEndAndStay) {
  CopyReceiver* receiver = nullptr;
  Build([&] {
    ScrollRect* list = List(true, false);
    receiver = Make("Receiver")->AddComponent<CopyReceiver>();
    auto* wiring = list->gameObject()->AddComponent<ScrollViewWithDragCreateBtn2>();
    // The messages are set on the list alone. The list has to pass them to the template, from
    // which the pulled copy then takes them.
    wiring->dragStartMsg = MyMessage(receiver->gameObject(), "Started", "", {});
    wiring->dragEndMsg = MyMessage(receiver->gameObject(), "Ended", "", {});
    GameObject* cell = Cell(list->content.get());
    // The vertical flag does not matter here: inside a vertical list this creator listens for
    // sideways pulls.
    Creator<ScrollViewDragItemCreater>(cell, true, false);
    GameObject* picture = cell->transform()->GetChild(0)->gameObject();
    picture->AddComponent<ScrollViewDragItem>();
    picture->SetActive(false);  // inactive templates are wired too
    return 0;
  });
  StepFrames(1);
  mouse.Press(kCentre);
  mouse.MoveTo(kCentre + Vector2{40, 2});
  // The start is reported in the same move that makes the copy, and the message carries the copy
  // as its argument.
  ASSERT_EQ(receiver->started.size(), 1u);
  GameObject* copy = receiver->started[0].get();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform()->parent(), canvas->transform());
  mouse.MoveTo(kCentre + Vector2{300, 200}, 3);
  mouse.Release();
  ASSERT_EQ(receiver->ended.size(), 1u);
  EXPECT_EQ(receiver->ended[0].get(), copy);
  // Long enough for a DragBtn copy to have glided back and vanished. This kind stays where it was
  // dropped and remains in the active list.
  StepFrames(60);
  ASSERT_TRUE(receiver->started[0]);
  ExpectNear(copy->transform()->position(), Vector3{3, 2, 0}, 1e-3f);
  EXPECT_EQ(ScrollViewDragItem::ActiveScrollViewDragItems().size(), 1u);
}

// Wiring needs no creator on the cell, only a ScrollViewDragItem on its first child. An item
// without one is logged and skipped, and the remaining items are still wired.
TEST_F(ListDragTest, TheSecondListWiresEveryItemThatHasAReportingCopy) {
  ScrollViewWithDragCreateBtn2* wiring = nullptr;
  ScrollViewDragItem* wired = nullptr;
  Build([&] {
    ScrollRect* list = List(true, false);
    wiring = list->gameObject()->AddComponent<ScrollViewWithDragCreateBtn2>();
    wiring->dragStartMsg = MyMessage(list->gameObject(), "Started", "", {});
    wired = Cell(list->content.get())
                ->transform()
                ->GetChild(0)
                ->gameObject()
                ->AddComponent<ScrollViewDragItem>();
    ui::Image("Bare", list->content.get(), {0, 300}, {150, 150});
    Make("NoList")->AddComponent<ScrollViewWithDragCreateBtn2>();  // no content: nothing
    return 0;
  });
  StepFrames(1);
  EXPECT_EQ(wired->dragStartMsg.TargetGO.get(), wiring->gameObject());
  EXPECT_EQ(wired->dragStartMsg.MessageName, "Started");
  // The bare item counts here too: items holds the entries of the content, whether or not they
  // could be wired.
  EXPECT_EQ(wiring->items.size(), 2u);
  EXPECT_TRUE(log.Contains("item 'Bare' has no ScrollViewDragItem; skipped"));
}

// Runs the same checks for both copy types. The list is passed as a function, so each look at it
// sees its current state and not an earlier copy.
template <class T>
void ClearGroupOverEveryKindOfEntry(ListDragTest& t, std::vector<Ref<T>>& (*list)()) {
  std::vector<Ref<T>> made;
  t.Build([&] {
    for (const char* group : {"a", "b", "", "a"})
      made.push_back(t.Make(std::string("Copy") + group)->template AddComponent<T>());
    // Gives entries 0 and 3 the same group and entries 1 and 2 a group of their own, in the order
    // in which they were made.
    for (int i = 0; i < 4; ++i) made[i]->groupId = i == 1 ? "b" : i == 2 ? "" : "a";
    return 0;
  });
  // Copies enter the active list from their first frame, so the list is filled only after this
  // step.
  t.StepFrames(1);
  ASSERT_EQ(list().size(), 4u);
  Destroy(made[3]->gameObject());  // a destroyed entry stays listed until the next clearing
  EXPECT_EQ(list().size(), 4u);
  // Destroys entry 0 and also drops the dead entry 3, so four entries become two. The survivors
  // keep their order.
  T::ClearGroup("a");
  EXPECT_FALSE(made[0]);
  ASSERT_EQ(list().size(), 2u);
  EXPECT_EQ(list()[0], made[1]);
  EXPECT_EQ(list()[1], made[2]);
  T::ClearGroup("");
  EXPECT_FALSE(made[2]);
  ASSERT_EQ(list().size(), 1u);
  EXPECT_TRUE(made[1]);
}

TEST_F(ListDragTest, ClearGroupDropsDestroyedEntriesAndDestroysItsGroup) {
  ClearGroupOverEveryKindOfEntry<DragBtn>(*this, &DragBtn::ActiveDragBtns);
  ClearGroupOverEveryKindOfEntry<ScrollViewDragItem>(
      *this, &ScrollViewDragItem::ActiveScrollViewDragItems);
}

// The lists are reached through static functions and could outlive a world. The clearing test
// above ends with an entry left in each, which must not show up in a new world.
TEST_F(ListDragTest, AFreshWorldStartsWithEmptyCopyLists) {
  EXPECT_TRUE(DragBtn::ActiveDragBtns().empty());
  EXPECT_TRUE(ScrollViewDragItem::ActiveScrollViewDragItems().empty());
}

// ------------------------------------------------------------------------------------ authoring

class AuthoringTest : public ListDragTest {
 protected:
  // Prepares a plain list item named "Wheel" with a picture but without creator, template or
  // button, so whatever the checks find later was added by the authoring calls.
  void SetUp() override {
    ListDragTest::SetUp();
    sprite = ui::SolidSprite({10, 200, 10, 255});
    Build([&] {
      ScrollRect* list = List(true, false);
      listObject = list->gameObject();
      receiver = Make("Receiver");
      Image* image = ui::Image("Wheel", list->content.get(), {0, 0}, {150, 120});
      image->SetSprite(sprite);
      item = image->gameObject();
      return 0;
    });
  }
  // The template must be a child of the item with the item's picture and size. Its GameObjectInfo
  // carries the item's name, which tells what a copy stands for.
  void ExpectPicture(GameObject* prefab) {
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(prefab->name(), "prefab");
    EXPECT_EQ(prefab->transform()->parent(), item->transform());
    EXPECT_EQ(prefab->GetComponent<Image>()->sprite(), sprite);
    ExpectNear(RectOf(prefab)->rect().size(), Vector2{150, 120}, 1e-4f);
    EXPECT_EQ(prefab->GetComponent<GameObjectInfo>()->valueName, "Wheel");
  }
  // The list's click message is given without a value. Each item's button gets it with the item
  // itself filled in, so the receiver can tell which one was clicked.
  void ExpectClick() {
    auto* button = item->GetComponent<ButtonWithEvent>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->clickMsg.TargetGO.get(), receiver);
    EXPECT_EQ(button->clickMsg.MessageName, "Pick");
    EXPECT_EQ(button->clickMsg.value.get(), item);
    EXPECT_EQ(item->GetComponent<GameObjectInfo>()->valueName, "Wheel");
    EXPECT_NE(item->GetComponent<ItemSelectEffectBtn>(), nullptr);
  }
  std::shared_ptr<Sprite> sprite;
  GameObject *listObject = nullptr, *receiver = nullptr, *item = nullptr;
};

TEST_F(AuthoringTest, TheFirstListGivesCopiesThatTargetTheList) {
  auto* authoring = listObject->AddComponent<ScrollViewWithDragCreateBtn>();
  authoring->clickMsg = MyMessage(receiver, "Pick", "", {});
  authoring->InitItem(item);
  authoring->InitItem(item);  // a second run adds nothing twice
  auto* creator = item->GetComponent<DragBtnCreater>();
  ASSERT_NE(creator, nullptr);
  EXPECT_EQ(item->GetComponents<DragBtnCreater>().size(), 1u);
  EXPECT_EQ(item->transform()->childCount(), 1);
  ExpectPicture(creator->prafeb.get());
  const auto* btn = creator->prafeb->GetComponent<DragBtn>();
  ASSERT_NE(btn, nullptr);
  ASSERT_EQ(btn->myTriggerCheck.targetTriggers.size(), 1u);
  // Copies of this kind need a target to activate, and the first list enters its own object for
  // that.
  EXPECT_EQ(btn->myTriggerCheck.targetTriggers[0].get(), listObject);
  ExpectClick();
}

// Starts from an item set up the way the first list does it. The second list has to replace both
// the creator and the copy component and not add its own beside them.
TEST_F(AuthoringTest, TheSecondListSwapsToReportingCopies) {
  item->AddComponent<DragBtnCreater>();
  GameObject* old =
      MethodExtensionForTransform::AddChildRect(item->transform(), "prefab")->gameObject();
  old->AddComponent<DragBtn>();
  auto* authoring = listObject->AddComponent<ScrollViewWithDragCreateBtn2>();
  authoring->clickMsg = MyMessage(receiver, "Pick", "", {});
  authoring->InitItem(item);
  EXPECT_EQ(item->GetComponent<DragBtnCreater>(), nullptr);
  auto* creator = item->GetComponent<ScrollViewDragItemCreater>();
  ASSERT_NE(creator, nullptr);
  // The existing child is reused as template and not replaced, so other references to it stay
  // valid.
  EXPECT_EQ(creator->prafeb.get(), old);
  ExpectPicture(old);
  EXPECT_EQ(old->GetComponent<DragBtn>(), nullptr);
  EXPECT_NE(old->GetComponent<ScrollViewDragItem>(), nullptr);
  ExpectClick();
}

// Without any list's help the creator builds a template from the cell's own picture and size and
// keeps it in prafeb.
TEST_F(AuthoringTest, ACreatorsOwnAuthoringMakesItsTemplateFromTheCell) {
  auto* creator = item->AddComponent<DragBtnCreater>();
  creator->EditorInit();
  ExpectNear(RectOf(creator->prafeb.get())->rect().size(), Vector2{150, 120}, 1e-4f);
  EXPECT_EQ(creator->prafeb->GetComponent<Image>()->sprite(), sprite);
  EXPECT_EQ(creator->prafeb->name(), "prefab");
}

}  // namespace
}  // namespace game
