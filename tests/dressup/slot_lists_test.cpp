// Item lists, the linked menu and the brush game: choices served to the target slots in turn and
// late, the finish once per Play, new targets, the arrows and the glides (with a zero duration),
// the scroll view switched while playing, the menu's looks and lists, and brushes reaching every
// canvas.
#include "dressup/slot_lists.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dressup/slot_pickers.h"
#include "foundation/data/display_savers.h"
#include "foundation/scene_components/pointer_down.h"
#include "interaction/canvas/colouring_canvas.h"
#include "interaction/drag/drag_item.h"
#include "interaction/drag/item_action_trigger.h"
#include "interaction/lists/list_drag_out.h"
#include "platform/core/clock.h"
#include "platform/core/world.h"
#include "platform/image/sprite.h"
#include "platform/image/texture.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/controls/scrollbar.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/mask.h"
#include "presentation/buttons/button_package.h"
#include "presentation/lists/sample_scroll_view2.h"
#include "presentation/views/view_item_display.h"
#include "tests/support/platform/media_fakes.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace slot_lists_test {

// The receiver of a list's finish message.
class DoneProbe : public platform::Behaviour {
  COMPONENT(DoneProbe, platform::Behaviour)
 public:
  // Counts deliveries rather than noting a single one, so a finish message sent twice for the same
  // Play would show up as 2.
  int done = 0;
  void Done() { ++done; }
};
// The finish message carries its method as the string "Done", so the method has to be registered
// under that name for the message to reach it.
REGISTER_COMPONENT(DoneProbe, METHOD(Done))

}  // namespace slot_lists_test

namespace {

using namespace platform;
using game::ChangeDisplayManager;
using game::LinkMenuCtrl;
using game::ScrollViewWithDressUpBtn;
using game::ShuaZiGame;
using game::ViewItemDisplay;
using test_support::ExactSoundCount;
namespace ui = test_support::ui;

// Slack for bar values read during or just after a glide. Tests that demand an exact landing
// compare with EXPECT_EQ and leave this out.
constexpr float kTolerance = 0.02f;

// Builds a horizontal item list: a 600 wide view over a 1500 wide content of cells, its bar, its
// `SampleScrollView2`, a fading view and the list component; cells carry a button with event
// (to the list, value the cell) and a drag-button creator whose template names the variant.
struct ListBuild {
  // The pointers only borrow objects that live in the test world. cells and creators are filled in
  // step, so the same index in both means the same item.
  ScrollViewWithDressUpBtn* list = nullptr;
  ScrollRect* view = nullptr;
  Scrollbar* bar = nullptr;
  std::vector<GameObject*> cells;
  std::vector<game::DragBtnCreater*> creators;
};

// Callers run this inside a Build block and step one frame afterwards. The list does its own
// wiring by that first frame, so fields such as targets, finish button or arrows are set on the
// returned list before the frame is stepped.
ListBuild MakeList(Component* parent, const std::string& name, Vector2 at,
                   const std::vector<std::string>& variants) {
  ListBuild b;
  Image* back = ui::Image(name, parent, at, {600, 160}, {0.2f, 0.2f, 0.2f, 1});
  GameObject* go = back->gameObject();
  b.view = go->AddComponent<ScrollRect>();
  b.view->vertical = false;
  RectTransform* viewport = ui::Stretch("Viewport", back);
  viewport->gameObject()->AddComponent<RectMask2D>();
  b.view->viewport = viewport;
  // The content is 900 units wider than the 600 wide view. Without that surplus there would be
  // nothing to scroll and the glide tests would have no range to move the bar through.
  RectTransform* content = ui::Rect("Content", viewport, {0, 0}, {1500, 160});
  b.view->content = content;
  Image* track = ui::Image("Bar", back, {0, -100}, {600, 20});
  b.bar = track->gameObject()->AddComponent<Scrollbar>();
  b.bar->direction = Scrollbar::Direction::LeftToRight;
  b.view->horizontalScrollbar = b.bar;
  go->AddComponent<game::SampleScrollView2>();
  go->AddComponent<CanvasGroup>();
  go->AddComponent<ViewItemDisplay>()->displayAnimType = game::DisplayAnimType::Fade;
  b.list = go->AddComponent<ScrollViewWithDressUpBtn>();
  for (std::size_t i = 0; i < variants.size(); ++i) {
    // The cells sit at x = -200, 0 and 200 and are 150 wide, which leaves gaps of 50. A tap on the
    // centre of one cell therefore cannot touch its neighbour.
    Image* cell = ui::Image(variants[i], content, {-200 + 200.0f * i, 0}, {150, 150});
    auto* button = cell->gameObject()->AddComponent<game::ButtonWithEvent>();
    // A tap sends the cell object itself, not a string, so this path goes through the form of
    // ChangeDisplay that takes an item and has to work out the variant from it.
    button->clickMsg =
        game::MyMessage(go, "ChangeDisplay", "ScrollViewWithDressUpBtn", cell->gameObject());
    // The cell and the picture inside it both carry the same variant name. A tap reports the cell
    // and a drop reports the picture, and the two have to choose the same variant.
    cell->gameObject()->AddComponent<game::GameObjectInfo>()->valueName = variants[i];
    Image* picture = ui::Image("prefab", cell, {0, 0}, {120, 120});
    // The picture lies over the middle of the cell. As a raycast target it would be hit in place
    // of the cell's button, and taps on the centre would miss the button.
    picture->raycastTarget = false;
    picture->gameObject()->AddComponent<game::DragBtn>();
    picture->gameObject()->AddComponent<game::GameObjectInfo>()->valueName = variants[i];
    auto* creator = cell->gameObject()->AddComponent<game::DragBtnCreater>();
    // The template is a live child of the cell rather than a separate asset, so the tests can read
    // the wiring the list gave it straight from this pointer.
    creator->prafeb = picture->gameObject();
    b.cells.push_back(cell->gameObject());
    b.creators.push_back(creator);
  }
  return b;
}

class ListTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    Build([&] {
      canvas = ui::ScreenCanvas();
      b = MakeList(canvas, "List", {0, -300}, {"x", "y", "z"});
      for (const char* name : {"T1", "T2", "T3"}) {
        RectTransform* root = ui::Rect(name, canvas, {0, 200}, {100, 100});
        // The children bear the same names as the cells' variants. That match is the whole link
        // between a choice in the list and what a slot shows.
        for (const char* v : {"x", "y", "z"}) ui::Rect(v, root);
        slots.push_back(root->gameObject()->AddComponent<ChangeDisplayManager>());
      }
      finish = ui::Image("Finish", canvas, {500, -300}, {120, 120});
      finish->gameObject()->AddComponent<CanvasGroup>();
      finish->gameObject()->AddComponent<ViewItemDisplay>()->displayAnimType =
          game::DisplayAnimType::Fade;
      b.list->finishBtn = finish->transform();
      // T3 is left out on purpose. It is a spare slot that the retargeting tests can bring in, and
      // an arrival at it would prove that the new targets are in use.
      b.list->triggerGameObjects = {slots[0]->gameObject(), slots[1]->gameObject()};
      b.list->delayTime = 0.3f;
      return 0;
    });
    // The list must have had its first frame before a test starts using it. The listeners are
    // added after that, so arrivals holds only what happens from here on.
    StepFrames(1);
    for (ChangeDisplayManager* s : slots)
      s->changeDisplayEvent.AddListener([this, s] {
        // The time is rounded to the nearest tenth, since a delay ends on whichever frame comes
        // next. An arrival at 1.32 s gives 13.2 + 0.5 = 13.7, cut to 13, so it reads "T1@13".
        arrivals.push_back(s->gameObject()->name() + "@" +
                           std::to_string(static_cast<int>(Time::time() * 10 + 0.5)));
      });
  }

  ScrollViewWithDressUpBtn* list() { return b.list; }
  ViewItemDisplay* FinishView() { return finish->GetComponent<ViewItemDisplay>(); }
  // Tenths of a second now.
  static int Tenths() { return static_cast<int>(Time::time() * 10 + 0.5); }

  test_support::MediaFakes fakes;
  Canvas* canvas = nullptr;
  ListBuild b;
  std::vector<ChangeDisplayManager*> slots;
  Image* finish = nullptr;
  std::vector<std::string> arrivals;  // "slot@tenths of a second"
};

// --- choices

TEST_F(ListTest, ChoicesGoToTheTargetsInTurnEachDelayTimeLateWithTheClickSound) {
  const int t0 = Tenths();
  // All three choices are made in the same frame, so each needs its own pending delivery. A single
  // shared timer or a single remembered choice would lose the first two.
  list()->ChangeDisplay(std::string("x"));
  list()->ChangeDisplay(std::string("y"));
  list()->ChangeDisplay(std::string("z"));
  EXPECT_EQ(ExactSoundCount(log, "点击1"), 3);
  EXPECT_TRUE(arrivals.empty());
  // The delay is 0.3 s. The extra 0.05 s leaves room for the frame on which it runs out.
  Advance(0.35);
  const std::string late = "@" + std::to_string(t0 + 3);
  // With two targets the index runs 0, 1 and back to 0, so T1 receives x and z while T2 receives
  // y. The order of arrival follows the order of choice, which is why T1 ends on z. The three
  // share one time because each delay counts from its own choice and does not queue behind the one
  // before.
  EXPECT_EQ(arrivals, (std::vector<std::string>{"T1" + late, "T2" + late, "T1" + late}));
  EXPECT_EQ(slots[0]->GetActiveName(), "z");
  EXPECT_EQ(slots[1]->GetActiveName(), "y");
  EXPECT_EQ(list()->GetActiveName(), "z");
}

TEST_F(ListTest, ATapOnACellSendsItsVariantAndReportsTheCell) {
  std::vector<GameObject*> chosen;
  list()->valueChangeEvent.AddListener([&](GameObject* go) { chosen.push_back(go); });
  list()->GetComponent<ViewItemDisplay>()->ShowImmediately();  // hidden lists take no taps
  test_support::Pointer finger;
  finger.Tap(test_support::ScreenPointOf(b.cells[1]->transform()));
  // The listener gets the cell object at the tap itself, while the slot changes only after the
  // delay below.
  EXPECT_EQ(chosen, std::vector<GameObject*>{b.cells[1]});
  Advance(0.35);
  EXPECT_EQ(slots[0]->GetActiveName(), "y");
}

TEST_F(ListTest, AnItemWithoutGameObjectInfoChoosesByItsName) {
  // Make gives a bare object with no GameObjectInfo, so its object name is the only thing left
  // that can name the variant.
  list()->ChangeDisplay(Make("z"));
  Advance(0.35);
  EXPECT_EQ(slots[0]->GetActiveName(), "z");
}

TEST_F(ListTest, WithoutTargetsAChoiceStillSoundsAndShowsTheFinishButton) {
  // With no targets there is nothing to take the index round, so the choice must skip the delivery
  // and still do the rest: the sound and the finish button.
  list()->triggerGameObjects.clear();
  list()->ChangeDisplay(std::string("x"));
  Advance(0.35);
  EXPECT_TRUE(arrivals.empty());
  EXPECT_EQ(ExactSoundCount(log, "点击1"), 1);
  EXPECT_TRUE(FinishView()->isShowing());
  EXPECT_EQ(list()->GetActiveName(), "");
}

TEST_F(ListTest, AChoiceDiesWithItsList) {
  list()->ChangeDisplay(std::string("x"));
  // The choice is still inside its 0.3 s delay when the list goes. The wait that follows is longer
  // than the delay, so a delivery that outlived its list would be caught.
  Destroy(list());
  Advance(0.5);
  EXPECT_TRUE(arrivals.empty());
}

// The index past a list that shrank: it wraps round to the live count instead of reading past.
TEST_F(ListTest, AnIndexPastAShrunkTargetListReachesTheTargetLeft) {
  list()->triggerGameObjects = {slots[0]->gameObject(), slots[1]->gameObject(),
                                slots[2]->gameObject()};
  // Index 2 is valid for three targets but lies past the single one set next. Wrapped into a list
  // of one, 2 becomes 0, which is T2. Moving on from there wraps again, so the index ends at 0.
  list()->currentTargetGOIndex = 2;
  list()->ChangeTriggerGameObject({slots[1]->gameObject()});
  EXPECT_EQ(list()->currentTargetGOIndex, 2);  // kept
  list()->ChangeDisplay(std::string("y"));
  Advance(0.35);
  ASSERT_EQ(arrivals.size(), 1u);
  // Only the slot part of "T2@..." is compared, as the time does not matter here.
  EXPECT_EQ(arrivals[0].substr(0, 3), "T2@");
  EXPECT_EQ(list()->currentTargetGOIndex, 0);
}

// --- set-up, retargeting and finish

TEST_F(ListTest, BeforeItsFirstFrameItHidesTheFinishButtonAndAimsEveryDragButton) {
  EXPECT_FALSE(FinishView()->isShowing());
  for (game::DragBtnCreater* creator : b.creators) {
    auto* button = creator->prafeb->GetComponent<game::DragBtn>();
    // Two is the number of targets the fixture gave the list. Each drag button must know all of
    // them, because a drop may land on any target and not just on the one whose turn it is.
    ASSERT_EQ(button->myTriggerCheck.targetTriggers.size(), 2u);
    EXPECT_EQ(button->myTriggerCheck.targetTriggers[1].get(), slots[1]->gameObject());
    EXPECT_EQ(button->triggerMessage.TargetGO.get(), list()->gameObject());
    EXPECT_EQ(button->triggerMessage.MessageName, "ChangeDisplay");
    EXPECT_EQ(button->triggerMessage.ComponentName, "ScrollViewWithDressUpBtn");
    // The value is the drag button's own object rather than the cell, so a drop finds its variant
    // through the GameObjectInfo placed on the picture.
    EXPECT_EQ(button->triggerMessage.value.get(), button->gameObject());
  }
}

TEST_F(ListTest, AnInactiveCellsDragButtonIsAimedToo) {
  ListBuild other = Build([&] {
    ListBuild made = MakeList(canvas, "Other", {0, 300}, {"x"});
    // The cell is switched off before the list's first frame. A search for creators that visits
    // active objects only would pass it by, and its drag button would have no targets once the
    // cell was shown.
    made.cells[0]->SetActive(false);
    made.list->triggerGameObjects = {slots[2]->gameObject()};
    return made;
  });
  StepFrames(1);
  auto* button = other.creators[0]->prafeb->GetComponent<game::DragBtn>();
  ASSERT_EQ(button->myTriggerCheck.targetTriggers.size(), 1u);
  EXPECT_EQ(button->myTriggerCheck.targetTriggers[0].get(), slots[2]->gameObject());
}

TEST_F(ListTest, NewTargetsKeepTheIndexRewireTheCellsAndHideTheFinishButton) {
  list()->ChangeDisplay(std::string("x"));
  // The finish button shows at the choice itself. The variant has not reached its slot yet, since
  // no time has passed.
  ASSERT_TRUE(FinishView()->isShowing());
  // Clearing the receivers first means the check further down can pass only if the call really
  // wires the cells again, not because the old wiring was still there.
  for (GameObject* cell : b.cells)
    cell->GetComponent<game::ButtonWithEvent>()->clickMsg.TargetGO = nullptr;
  list()->ChangeTriggerGameObject({slots[2]->gameObject(), slots[0]->gameObject()});
  // The choice of x moved the index from 0 to 1, and swapping the targets does not start the round
  // again. The next choice therefore goes to the second entry of the new list, T1.
  EXPECT_EQ(list()->currentTargetGOIndex, 1);
  EXPECT_FALSE(FinishView()->isShowing());
  for (GameObject* cell : b.cells)
    EXPECT_EQ(cell->GetComponent<game::ButtonWithEvent>()->clickMsg.TargetGO.get(),
              list()->gameObject());
  auto* button = b.creators[0]->prafeb->GetComponent<game::DragBtn>();
  ASSERT_EQ(button->myTriggerCheck.targetTriggers.size(), 2u);
  EXPECT_EQ(button->myTriggerCheck.targetTriggers[0].get(), slots[2]->gameObject());
  // The choice of x may still be on its way. Letting its delay run out and then clearing the
  // record keeps it from being counted with the arrival of y.
  Advance(0.35);
  arrivals.clear();
  list()->ChangeDisplay(std::string("y"));
  Advance(0.35);
  ASSERT_EQ(arrivals.size(), 1u);
  EXPECT_EQ(arrivals[0].substr(0, 3), "T1@");  // index 1 of the new list
}

TEST_F(ListTest, TheFinishButtonFinishesOncePerPlay) {
  int finished = 0;
  list()->finEvent.AddListener([&] { ++finished; });
  auto* receiver = Make("Receiver")->AddComponent<slot_lists_test::DoneProbe>();
  list()->finMsg = game::MyMessage(receiver->gameObject(), "Done", "", {});
  list()->Play();
  list()->Play();  // wired once, not twice
  Advance(1);
  list()->ChangeDisplay(std::string("x"));
  Advance(0.5);
  // The test never puts a PointerDown on the finish button, so finding one shows that the list
  // added it. Its trigger is invoked directly, which leaves hit testing and the button's fade out
  // of this test.
  auto* press = finish->GetComponent<game::PointerDown>();
  ASSERT_NE(press, nullptr);
  press->trigger.Invoke();
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(receiver->done, 1);
  EXPECT_TRUE(list()->viewIsHide);
  EXPECT_FALSE(FinishView()->isShowing());
  EXPECT_FALSE(list()->GetComponent<ViewItemDisplay>()->isShowing());
  // The list has already finished for this Play, so a second press must change nothing. The Play
  // after it arms the finish again, and the next press brings the count to 2.
  press->trigger.Invoke();
  EXPECT_EQ(finished, 1);
  list()->Play();
  press->trigger.Invoke();
  EXPECT_EQ(finished, 2);
}

TEST_F(ListTest, PlayShowsTheListAtItsStartThenGlidesToItsEnd) {
  // Both the bar and the playing flag start from values that Play has to change. Left at their
  // initial state, the checks below could pass without Play doing anything.
  b.bar->SetValue(0.7f);
  list()->isPlaying = true;
  list()->Play();
  EXPECT_FALSE(list()->isPlaying);
  EXPECT_TRUE(list()->GetComponent<ViewItemDisplay>()->isShowing());
  EXPECT_NEAR(list()->ScrollValue(), 0, kTolerance);
  // The list rests at its start for a while before it moves. At 0.75 s the bar is still at 0, and
  // by 1.45 s it has reached the end.
  Advance(0.75);
  EXPECT_NEAR(list()->ScrollValue(), 0, kTolerance);
  Advance(0.7);
  EXPECT_NEAR(list()->ScrollValue(), 1, kTolerance);
}

// --- arrows and glides

class ArrowListTest : public ListTest {
 protected:
  void SetUp() override {
    ListTest::SetUp();
    Build([&] {
      arrows = MakeList(canvas, "Arrowed", {0, 300}, {"x", "y", "z"});
      // The arrows are set before the list's first frame, in time for its set-up. The fixture's
      // own list never gets any, so the tests on that list also cover one that has no arrows.
      arrows.list->leftBtn = ui::Button("Left", canvas, {-400, 300}, {80, 80});
      arrows.list->rightBtn = ui::Button("Right", canvas, {400, 300}, {80, 80});
      return 0;
    });
    StepFrames(1);
  }
  ListBuild arrows;
};

TEST_F(ArrowListTest, TheArrowsHideAtTheEndTheyLeadTo) {
  const struct {
    // The outer values lie close to the ends but not on them. An arrow must already be gone at
    // 0.04 or 0.96, so a test for exactly 0 or 1 would not do.
    float value;
    bool left, right;
  } cases[] = {{0.04f, false, true}, {0.5f, true, true}, {0.96f, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // No frame is stepped before the checks, so the arrows have to follow the change of the bar
    // itself and not a later update.
    arrows.bar->SetValue(c.value);
    EXPECT_EQ(arrows.list->leftBtn->gameObject()->activeSelf(), c.left);
    EXPECT_EQ(arrows.list->rightBtn->gameObject()->activeSelf(), c.right);
  }
}

TEST_F(ArrowListTest, ToRightGlidesFromTheBarToTheEndInHalfASecond) {
  arrows.bar->SetValue(0.2f);
  arrows.list->ToRight();
  EXPECT_TRUE(log.Contains("startValue:0.2"));
  Advance(0.25);
  // The glide is linear and starts from where the bar stands. Half of the 0.5 s covers half of the
  // remaining 0.8, so 0.2 + 0.4 = 0.6.
  EXPECT_NEAR(arrows.bar->value(), 0.6f, kTolerance);
  Advance(0.25);
  EXPECT_NEAR(arrows.bar->value(), 1, kTolerance);
}

TEST_F(ArrowListTest, TheArrowButtonsGlideAndTheQuickFormsTakeATenth) {
  arrows.bar->SetValue(0.5f);
  test_support::Pointer finger;
  finger.Tap(test_support::ScreenPointOf(arrows.list->leftBtn.get()));
  Advance(0.6);
  EXPECT_NEAR(arrows.bar->value(), 0, kTolerance);
  arrows.list->ToRightImmediate();
  Advance(0.12);
  EXPECT_NEAR(arrows.bar->value(), 1, kTolerance);
}

// Frames rarely land on a glide's end: whatever the frame times, the bar ends on the end value.
TEST_F(ArrowListTest, EveryGlideEndsExactlyOnItsEnd) {
  const struct {
    const char* name;
    // The glides are held as member pointers so that one loop can run all of them from different
    // starts, each with its own duration.
    void (ScrollViewWithDressUpBtn::*glide)();
    float from, to, seconds;
  } rows[] = {
      {"ToLeftImmediate", &ScrollViewWithDressUpBtn::ToLeftImmediate, 0.6f, 0, 0.1f},
      {"ToRightImmediate", &ScrollViewWithDressUpBtn::ToRightImmediate, 0.3f, 1, 0.1f},
      {"ToLeft", &ScrollViewWithDressUpBtn::ToLeft, 0.8f, 0, 0.5f},
      {"ToRight", &ScrollViewWithDressUpBtn::ToRight, 0.2f, 1, 0.5f},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    for (double phase : {0.0, 0.3, 0.7}) {  // the glide starting at different points of a frame
      // Stepping part of a frame shifts the point at which the glide begins. The small addition
      // keeps the step above zero when the phase is 0.
      StepFrames(1, test_support::kFrame * phase + 1e-4);
      arrows.bar->SetValue(row.from);
      std::invoke(row.glide, arrows.list);  // (a ->* call trips GCC 12's null check)
      Advance(row.seconds + 0.05);
      // The comparison is exact on purpose. A glide that only adds up frame steps would stop just
      // short of its end or run past it, and a tolerance would hide that.
      EXPECT_EQ(arrows.bar->value(), row.to) << "phase " << phase;
    }
  }
}

// A glide of no duration: the end at once, not a division by zero.
TEST_F(ArrowListTest, AZeroGlideDurationPutsTheBarAtTheEndThatFrame) {
  arrows.bar->SetValue(0.3f);
  arrows.list->ToRight();
  // The duration is set after the glide was asked for, so the running glide has to read it in its
  // own frame. With the usual half second, a single frame would leave the bar far from 1.
  arrows.list->Down2TopDuration = 0;
  StepFrames(1);
  EXPECT_EQ(arrows.bar->value(), 1);
}

TEST_F(ListTest, WhilePlayingTheScrollViewIsOnAgainAtAReleaseOrKeptOff) {
  list()->isPlaying = true;
  b.view->SetEnabled(false);
  StepFrames(2);
  EXPECT_FALSE(b.view->enabled());
  test_support::Pointer mouse = test_support::Pointer::Mouse();
  // The tap supplies the release that turns the view back on. The two frames before it show that
  // playing alone does not do so.
  mouse.Tap({100, 100});
  StepFrames(1);
  EXPECT_TRUE(b.view->enabled());

  // No release is needed for this direction. With the flag off, the next frame switches the view
  // off again even though the tap had just turned it on.
  list()->isUseScrollRect = false;
  StepFrames(1);
  EXPECT_FALSE(b.view->enabled());
}

// --- the linked menu

class MenuTest : public ListTest {
 protected:
  void SetUp() override {
    ListTest::SetUp();
    menu = Build([&] {
      RectTransform* root = ui::Rect("Menu", canvas, {0, 0}, {1920, 1080});
      root->gameObject()->AddComponent<CanvasGroup>();
      root->gameObject()->AddComponent<ViewItemDisplay>()->displayAnimType =
          game::DisplayAnimType::Fade;
      auto* m = root->gameObject()->AddComponent<LinkMenuCtrl>();
      for (int i = 0; i < 2; ++i) {
        Button* category =
            ui::Button("Class" + std::to_string(i), root, {-800.0f + 200 * i, 450}, {150, 100});
        m->class1Items.push_back(category);
        m->class1ItemSelecteds.push_back(ui::Rect("On", category)->gameObject());
        m->class1ItemUnSelecteds.push_back(ui::Rect("Off", category)->gameObject());
        // Both lists take the same place on the screen and overlap completely, so only their order
        // among the siblings decides which one is seen and touched.
        lists.push_back(MakeList(root, "Items" + std::to_string(i), {0, -300}, {"x", "y"}));
        // The index ties everything together: entry i of the buttons, of the two looks and of the
        // lists belongs to category i, so they have to be filled in step.
        m->class2Items.push_back(lists.back().list->GetComponent<ViewItemDisplay>());
      }
      return m;
    });
    StepFrames(1);
  }
  LinkMenuCtrl* menu = nullptr;
  std::vector<ListBuild> lists;
};

TEST_F(MenuTest, ACategoryShowsItsLookAndItsListOnTopThatGlidesRightLater) {
  menu->GetComponent<ViewItemDisplay>()->ShowImmediately();  // a hidden menu takes no taps
  menu->BtnClick(0);
  Advance(1.5);
  // The bar is moved off its start by hand, so that the quick glide back to 0 can be told from a
  // bar that was there all along.
  lists[1].bar->SetValue(0.6f);
  test_support::Pointer finger;
  finger.Tap(test_support::ScreenPointOf(menu->class1Items[1].get()));
  EXPECT_FALSE(menu->class1ItemSelecteds[0]->activeSelf());
  EXPECT_TRUE(menu->class1ItemSelecteds[1]->activeSelf());
  EXPECT_TRUE(menu->class1ItemUnSelecteds[0]->activeSelf());
  EXPECT_FALSE(menu->class1ItemUnSelecteds[1]->activeSelf());
  Transform* list1 = lists[1].list->transform();
  // The last sibling is drawn over the others, so the opened list has to move to the end of its
  // parent's children.
  EXPECT_EQ(list1->GetSiblingIndex(), list1->parent()->childCount() - 1);
  EXPECT_TRUE(menu->class2Items[1]->isShowing());
  EXPECT_TRUE(menu->isItemShowing);
  Advance(0.2);
  EXPECT_NEAR(lists[1].bar->value(), 0, kTolerance);  // the quick glide to its start
  EXPECT_FALSE(menu->class2Items[0]->isShowing());
  Advance(0.6);  // the glide to the end starts at 0.8 s
  EXPECT_NEAR(lists[1].bar->value(), 0, kTolerance);
  // This makes 1.35 s since the tap. The glide to the end starts at 0.8 s and takes 0.5 s, so it
  // is over at 1.3 s.
  Advance(0.55);
  EXPECT_NEAR(lists[1].bar->value(), 1, kTolerance);
}

// At 60 frames a second the quick glide to the start would stop a frame short (the bar at 0.1
// from 0.6) and the list short of its end.
TEST_F(MenuTest, TheOpenedListReachesItsStartAndThenItsEnd) {
  // The other category is opened first and given time to settle, so that opening list 0 below is a
  // real change and no older glide is still moving a bar.
  menu->BtnClick(1);
  Advance(1.5);
  lists[0].bar->SetValue(0.6f);
  menu->BtnClick(0);
  Advance(0.2);
  EXPECT_EQ(lists[0].bar->value(), 0);
  // By now 1.4 s have passed since the click, just beyond the 1.3 s the whole sequence needs.
  // Unlike the test above, both ends are compared exactly.
  Advance(1.2);
  EXPECT_EQ(lists[0].bar->value(), 1);
}

TEST_F(MenuTest, HideHidesTheListsNowAndTheMenuHalfASecondLater) {
  menu->Show();
  menu->BtnClick(0);
  Advance(1.5);
  auto* view = menu->GetComponent<ViewItemDisplay>();
  ASSERT_TRUE(view->isShowing());
  menu->Hide();
  // The lists and the menu are told apart here: the list view is already hidden while the menu's
  // own view still counts as showing, until the half second is over.
  EXPECT_FALSE(menu->class2Items[0]->isShowing());
  EXPECT_TRUE(view->isShowing());
  Advance(0.55);
  EXPECT_FALSE(view->isShowing());
}

TEST_F(MenuTest, ACategoryPastTheListsIsLoggedAndHidesThemAll) {
  menu->BtnClick(0);
  Advance(1.5);
  // There are just two categories, so 5 lies past the looks as well as the lists. Every category
  // falls back to its unselected look, including the one that was open.
  menu->BtnClick(5);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no item list 5"));
  EXPECT_FALSE(menu->class2Items[0]->isShowing());
  EXPECT_TRUE(menu->class1ItemUnSelecteds[0]->activeSelf());
  EXPECT_TRUE(menu->class1ItemUnSelecteds[1]->activeSelf());
}

TEST_F(MenuTest, FinishRaisesTheFinishEvent) {
  int finished = 0;
  menu->finEvent.AddListener([&] { ++finished; });
  menu->Play();
  EXPECT_EQ(finished, 0);
  menu->Finish();
  EXPECT_EQ(finished, 1);
}

// --- the brush game

constexpr int kCanvasSize = 32;

// The picture, its texture, the canvas and the brushes all have the same size, so one unit of the
// picture is one pixel of the texture. The brush names and sprites are matched by position and
// must stay in the same order.
game::ImageChange3* MakeCanvas(Component* parent, const std::string& name, Vector2 at) {
  Image* picture = ui::Image(name, parent, at, {kCanvasSize, kCanvasSize});
  // Each canvas gets a texture of its own. With a shared one, painting on one canvas would appear
  // on the other.
  auto texture = Texture2D::Create(kCanvasSize, kCanvasSize);
  picture->SetSprite(Sprite::Create(texture));
  auto* canvas = picture->gameObject()->AddComponent<game::ImageChange3>();
  canvas->width = canvas->height = kCanvasSize;
  canvas->imageCanvas = picture;
  canvas->brushNameArray = {"red", "blue"};
  canvas->brushSpriteArray = {ui::SolidSprite({255, 0, 0, 255}, kCanvasSize, kCanvasSize),
                              ui::SolidSprite({0, 0, 255, 255}, kCanvasSize, kCanvasSize)};
  return canvas;
}

TEST_F(ListTest, TheBrushGameStartsItsCanvasesAndTheChosenBrushReachesEveryOne) {
  ShuaZiGame* game = Build([&] {
    // The variants of this list are the brush names given to each canvas in MakeCanvas. A name
    // missing there would leave the choice without a brush.
    ListBuild brushes = MakeList(canvas, "Brushes", {0, 300}, {"red", "blue"});
    auto* g = Make("Game")->AddComponent<ShuaZiGame>();
    g->scrollViewWithDressUpBtn = brushes.list;
    g->imageChange3s = {MakeCanvas(canvas, "Face", {-300, 0}), MakeCanvas(canvas, "Arm", {300, 0})};
    Image* tip = ui::Image("Brush", canvas, {0, -100}, {40, 40});
    tip->gameObject()->AddComponent<game::DragItem>();
    tip->gameObject()->AddComponent<game::ItemActionTrigger3>();
    g->brushDragItem = tip->gameObject()->AddComponent<game::BrushDragItem>();
    return g;
  });
  StepFrames(1);
  game->Play();
  EXPECT_TRUE(game->scrollViewWithDressUpBtn->GetComponent<ViewItemDisplay>()->isShowing());
  // Play hands the game's canvases on twice: to the drag item, which paints on them, and to the
  // detector on the same object, which gets their transforms as targets in the same order.
  ASSERT_EQ(game->brushDragItem->imageChanges.size(), 2u);
  auto* detector = game->brushDragItem->GetComponent<game::ItemActionTrigger3>();
  ASSERT_EQ(detector->targetTrans.size(), 2u);
  EXPECT_EQ(detector->targetTrans[1].get(), game->imageChange3s[1]->transform());
  for (const auto& c : game->imageChange3s) EXPECT_NE(c->canvasMaskTexture2D, nullptr);

  // The brush changes within the call, with no time stepped before the check. It does not wait for
  // the delay that the list applies to its target slots, and this list has no targets at all.
  game->scrollViewWithDressUpBtn->ChangeDisplay(Make("blue"));
  for (const auto& c : game->imageChange3s) EXPECT_EQ(c->currentBrushName, "blue");

  int finished = 0;
  game->finEvent.AddListener([&] { ++finished; });
  game->Finish();
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

}  // namespace
