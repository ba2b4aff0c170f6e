// The two scroll lists on a 400 x 700 list whose content is 2000 long, with a linked scrollbar:
// their cells, glides, heights, showing and hiding, and the scroll rect switched back on at a
// release.
#include "presentation/lists/sample_scroll_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/services/dress_up_seam.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/controls/scrollbar.h"
#include "platform/ui/graphics/image.h"
#include "presentation/views/view_item_display.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace game {
namespace {

using namespace platform;
namespace ui = test_support::ui;

// Builds a canvas on which each test puts its own lists. The content is longer than the 700 of the
// viewport, so there is something to scroll; value 0 is the bottom and 1 the top.
class ScrollListTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    canvas = Build([] { return ui::ScreenCanvas(); });
  }
  // A list object: scroll rect, viewport, content and a scrollbar on the list's axis.
  GameObject* List(bool horizontal = false) {
    Image* back = ui::Image("List", canvas, {0, 0}, {400, 700}, {0.2f, 0.2f, 0.2f, 1});
    auto* list = back->gameObject()->AddComponent<ScrollRect>();
    list->horizontal = horizontal;
    list->vertical = !horizontal;
    RectTransform* view = ui::Stretch("Viewport", back);
    list->viewport = view;
    // content and bar point to the list made last, so a second call of List in one test replaces
    // both.
    list->content = content =
        ui::Rect("Content", view, {0, 0}, horizontal ? Vector2{2000, 700} : Vector2{400, 2000});
    Image* track = ui::Image("Bar", back, {250, 0}, {20, 700});
    bar = track->gameObject()->AddComponent<Scrollbar>();
    if (horizontal) {
      bar->direction = Scrollbar::Direction::LeftToRight;
      list->horizontalScrollbar = bar;
    } else {
      list->verticalScrollbar = bar;
    }
    return back->gameObject();
  }
  // Goes into the current content, so List has to run first. The marker component is what
  // UpdateItemHeight looks for when it picks the cells to resize.
  RectTransform* Cell(const std::string& name, float height, bool marked = false) {
    RectTransform* cell = ui::Rect(name, content, {0, 0}, {400, height});
    if (marked) cell->gameObject()->AddComponent<DressUpItemMarker>();
    return cell;
  }
  static std::vector<std::string> Names(Transform* parent) {
    std::vector<std::string> out;
    // Cells that were destroyed can still hang under the parent for a while, so those no longer
    // alive are skipped.
    for (Transform* t : parent->children())
      if (t->gameObject()->alive()) out.push_back(t->gameObject()->name());
    return out;
  }

  Canvas* canvas = nullptr;
  RectTransform* content = nullptr;
  Scrollbar* bar = nullptr;
};

// Old cells in the content are thrown away and one "ButtonPack" is made for each child of
// dataParent, with a copy of that child inside. The list stays at alpha 0 during the frame that
// builds the cells and appears on a later one.
TEST_F(ScrollListTest, CellsCopyTheDataAndTheListShowsAtTheBottomAfterItsFirstFrame) {
  GameObject* items = nullptr;
  auto* list = Build([&] {
    GameObject* go = List();
    Cell("Old1", 50);
    Cell("Old2", 50);
    items = Make("Items");
    for (const char* n : {"A", "B", "C"}) ui::Rect(n, items->transform());
    auto* l = go->AddComponent<SampleScrollView>();
    l->dataParent = items->transform();
    return l;
  });
  // Moved off the bottom on purpose, so that the 0 at the end shows the list itself went there.
  bar->SetValue(0.7f);
  const auto* group = list->GetComponent<CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->alpha(), 0);
  StepFrames(1);  // the first frame: the cells, the list still hidden
  EXPECT_EQ(Names(content), (std::vector<std::string>{"ButtonPack", "ButtonPack", "ButtonPack"}));
  for (Transform* cell : content->children()) {
    EXPECT_EQ(RectOf(cell->gameObject())->rect().size(), (Vector2{0, 70}));
    ASSERT_EQ(cell->childCount(), 1);
    // The cell's place among its siblings picks the expected letter, which checks the order too.
    // Only the start of the name is compared, so a copy may carry a suffix.
    EXPECT_TRUE(cell->GetChild(0)->gameObject()->name().starts_with(
        std::string(1, "ABC"[cell->GetSiblingIndex()])));
  }
  EXPECT_EQ(items->transform()->childCount(), 3);  // copies, not moves
  EXPECT_EQ(group->alpha(), 0);
  Advance(0.02);
  EXPECT_EQ(group->alpha(), 1);
  EXPECT_NEAR(bar->value(), 0, 1e-5f);
}

// Unlike the copies made from dataParent, items passed in directly are themselves put under the
// cells. The second call must not add three more cells or move the items again.
TEST_F(ScrollListTest, InitWithDataTwiceMovesTheItemsOnce) {
  std::vector<Transform*> items;
  auto* list = Build([&] {
    GameObject* go = List();
    GameObject* loose = Make("Loose");
    for (const char* n : {"A", "B", "C"}) items.push_back(ui::Rect(n, loose->transform()));
    return go->AddComponent<SampleScrollView>();
  });
  list->InitWithData(items);
  list->InitWithData(items);
  ASSERT_EQ(content->childCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(items[i]->parent(), content->GetChild(i));
}

// ToTop first jumps to 0, whatever the value was, and then rises at an even pace: about 0.5 after
// 0.25 s. The end is only required to be above 0.95, and what matters then is that the value stays
// where it stopped.
TEST_F(ScrollListTest, TheFirstListGlidesToTheTopLinearly) {
  auto* list = Build([&] { return List()->AddComponent<SampleScrollView>(); });
  StepFrames(1);
  bar->SetValue(0.6f);
  list->ToTop();
  EXPECT_EQ(bar->value(), 0);
  Advance(0.25);
  EXPECT_NEAR(bar->value(), 0.5f, 0.04f);
  Advance(0.3);
  const float end = bar->value();
  EXPECT_GT(end, 0.95f);
  Advance(0.2);
  EXPECT_EQ(bar->value(), end);  // the glide is over
}

class ScrollList2Test : public ScrollListTest {
 protected:
  SampleScrollView2* List2(bool horizontal = false, bool buttons = false) {
    return Build([&] {
      GameObject* go = List(horizontal);
      auto* l = go->AddComponent<SampleScrollView2>();
      // The buttons are optional and have to be set inside Build, before the list starts up and
      // binds them.
      if (buttons) {
        l->moveTopBtn = ui::Button("Top", canvas, {400, 300}, {80, 80});
        l->moveBottomBtn = ui::Button("Bottom", canvas, {400, -300}, {80, 80});
      }
      return l;
    });
  }
  // Runs frames until `done` holds or `limit` seconds pass; the time it took.
  template <class F>
  double Until(F done, double limit = 1) {
    double t = 0;
    // The condition is tested before each frame, so the result is 0 if it already holds. When the
    // limit is reached the time is returned as well, and the caller's check of that time then
    // fails.
    while (!done() && t < limit) {
      StepFrames(1);
      t += test_support::kFrame;
    }
    return t;
  }
};

// The times fit a steady glide from 0.4 to 1.05 in 0.5 s, or 1.3 a second: 0.95, where the top
// button goes, comes after 0.55 / 1.3 = 0.42 s, and 1 after 0.6 / 1.3 = 0.46 s. Aiming past the
// end makes the value reach it exactly.
TEST_F(ScrollList2Test, GlidesRunPastTheEndsAndTheButtonsFollowTheValue) {
  SampleScrollView2* list = List2(false, true);
  StepFrames(1);
  list->ToCenter(0.4f);
  EXPECT_EQ(bar->value(), 0.4f);
  // ToCenter sets the value at once, but the buttons are read only after a frame has run.
  StepFrames(1);
  EXPECT_TRUE(list->moveTopBtn->gameObject()->activeSelf());
  EXPECT_TRUE(list->moveBottomBtn->gameObject()->activeSelf());
  list->moveTopBtn->onClick.Invoke();  // bound to MoveToTop
  const double hidden = Until([&] { return !list->moveTopBtn->gameObject()->activeSelf(); });
  EXPECT_NEAR(hidden, 0.42, 0.03);
  EXPECT_GE(bar->value(), 0.95f);
  const double top = hidden + Until([&] { return bar->value() >= 1; });
  EXPECT_NEAR(top, 0.46, 0.03);
  EXPECT_TRUE(list->moveBottomBtn->gameObject()->activeSelf());

  list->ToCenter(0.6f);
  list->MoveToBottom();
  Advance(0.55);
  EXPECT_EQ(bar->value(), 0);
  EXPECT_FALSE(list->moveBottomBtn->gameObject()->activeSelf());
  EXPECT_TRUE(list->moveTopBtn->gameObject()->activeSelf());

  list->ToCenter(0.7f);
  // MoveToTop glides from the current value, while ToTop drops to 0 first, so after one frame the
  // value is still below 0.1 and not near 0.7.
  list->ToTop();
  EXPECT_EQ(bar->value(), 0);
  StepFrames(1);
  EXPECT_LT(bar->value(), 0.1f);
}

TEST_F(ScrollList2Test, AHorizontalListGlidesItsHorizontalBar) {
  SampleScrollView2* list = List2(true);
  StepFrames(1);
  EXPECT_EQ(list->scrollbar(), bar);
  list->MoveToTop();
  Advance(0.55);
  EXPECT_EQ(bar->value(), 1);
}

TEST_F(ScrollList2Test, WithoutABarTheScrollRectPositionIsUsed) {
  SampleScrollView2* list = List2();
  auto* rect = list->GetComponent<ScrollRect>();
  // Taken away before the first frame, so the list starts up without a bar; value and ToCenter
  // then work on the scroll rect's normalized position.
  rect->verticalScrollbar = nullptr;
  StepFrames(1);
  list->ToCenter(0.3f);
  EXPECT_NEAR(rect->verticalNormalizedPosition(), 0.3f, 1e-3f);
  EXPECT_NEAR(list->value(), 0.3f, 1e-3f);
}

// The padding is added first and the least height applied after it: 50 + 10 = 60 is raised to 70,
// while 100 + 10 = 110 stays.
TEST_F(ScrollList2Test, PaddingGrowsEveryCellToAtLeastTheLeastHeight) {
  RectTransform *a = nullptr, *b = nullptr;
  SampleScrollView2* list = Build([&] {
    GameObject* go = List();
    a = Cell("A", 50);
    b = Cell("B", 100);
    auto* l = go->AddComponent<SampleScrollView2>();
    l->padding = 10;
    return l;
  });
  StepFrames(1);
  EXPECT_EQ(a->height(), 70);
  EXPECT_EQ(b->height(), 110);
  EXPECT_EQ(list->btnHeightMin, 70);
}

// The 700 of the list is divided by the number of marked cells: 5 give 140 each and the result is
// true. For 20 the share would be 35, so the cells stay at 100 and the result is false. Plain
// cells are neither counted nor resized. With autoHeight each marked cell takes the full 700, and
// the result is false.
TEST_F(ScrollList2Test, UpdateItemHeightSharesTheListAmongMarkedCells) {
  struct Row {
    int marked, plain;
    bool autoHeight;
    float want;
    bool result;
  };
  const Row rows[] = {
      {5, 0, false, 140, true}, {20, 0, false, 100, false}, {5, 3, false, 140, true},
      {5, 0, true, 700, false}, {0, 3, false, 100, false},
  };
  for (const Row& r : rows) {
    std::vector<RectTransform*> marked, plain;
    SampleScrollView2* list = Build([&] {
      GameObject* go = List();
      for (int i = 0; i < r.marked; ++i) marked.push_back(Cell("M", 100, true));
      for (int i = 0; i < r.plain; ++i) plain.push_back(Cell("P", 100));
      auto* l = go->AddComponent<SampleScrollView2>();
      l->autoHeight = r.autoHeight;
      return l;
    });
    const std::string row = std::to_string(r.marked) + " marked, " + std::to_string(r.plain) +
                            " plain, auto " + std::to_string(r.autoHeight);
    EXPECT_EQ(list->UpdateItemHeight(), r.result) << row;
    for (RectTransform* cell : marked) EXPECT_EQ(cell->height(), r.want) << row;
    for (RectTransform* cell : plain) EXPECT_EQ(cell->height(), 100) << row;
    Destroy(list->gameObject());
    // Lets the destroyed list go before the next row builds its own.
    StepFrames(1);
  }
}

// The ViewItemDisplay is added by the first Show, so a Hide before it has nothing to act on. Its
// finishDelegate is raised at the end of showing and of hiding, and the doubled calls must not
// raise it twice: 1 after showing, 2 after hiding.
TEST_F(ScrollList2Test, ShowAndHideGoThroughTheDisplayOnce) {
  SampleScrollView2* list = List2();
  StepFrames(1);
  list->Hide();  // no display yet: nothing
  EXPECT_EQ(list->GetComponent<ViewItemDisplay>(), nullptr);
  list->Show();
  list->Show();
  auto* view = list->GetComponent<ViewItemDisplay>();
  ASSERT_NE(view, nullptr);
  int finished = 0;
  view->finishDelegate.AddListener([&] { ++finished; });
  Advance(2);
  EXPECT_TRUE(view->isShowing());
  EXPECT_EQ(finished, 1);
  list->Hide();
  list->Hide();
  Advance(2);
  EXPECT_FALSE(view->isShowing());
  EXPECT_EQ(finished, 2);
}

// The press comes before the scroll rects are switched off, as in a real drag. Moving the finger
// does not bring them back; the release does, for both kinds of list at once.
TEST_F(ScrollListTest, AReleaseAnywhereSwitchesTheScrollRectBackOn) {
  GameObject* one = nullptr;
  GameObject* two = nullptr;
  Build([&] {
    one = List();
    one->AddComponent<SampleScrollView>();
    two = List();
    two->AddComponent<SampleScrollView2>();
    return 0;
  });
  StepFrames(1);
  test_support::Pointer finger;
  finger.Press({100, 100});
  one->GetComponent<ScrollRect>()->SetEnabled(false);  // a drag-out switched them off
  two->GetComponent<ScrollRect>()->SetEnabled(false);
  finger.MoveTo({150, 120});
  EXPECT_FALSE(one->GetComponent<ScrollRect>()->enabled());
  finger.Release();
  EXPECT_TRUE(one->GetComponent<ScrollRect>()->enabled());
  EXPECT_TRUE(two->GetComponent<ScrollRect>()->enabled());
}

}  // namespace
}  // namespace game
