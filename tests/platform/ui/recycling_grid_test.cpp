// The recycling scroll grid: cells only for the lines in view plus one, re-bound as the content
// moves; jumps, smooth scrolls and their interrupt rule; data changes told through GridData.
#include "platform/ui/controls/recycling_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/layout_element.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/graphics/image.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace {
using namespace platform;
namespace ui = test_support::ui;

// An adapter over a list of numbers: each bind names the cell after its item's value.
class NumberGrid : public RecyclingGrid {
  COMPONENT(NumberGrid, RecyclingGrid)
 public:
  GridData<int> numbers{this};
  int binds = 0;
  int holdersMade = 0;

 protected:
  std::unique_ptr<ViewsHolder> CreateViewsHolder(GameObject* cell) override {
    ++holdersMade;
    return RecyclingGrid::CreateViewsHolder(cell);
  }
  void UpdateViewsHolder(ViewsHolder& h) override {
    ++binds;
    h.root->gameObject()->SetName(std::to_string(numbers[h.itemIndex]));
  }
};
REGISTER_COMPONENT(NumberGrid)

// A view 200 wide and 600 high over cells 200 x 100 (the template's layout element wins over its
// rect); 1000 items numbered 0, 1, 2 ...
class RecyclingGridTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    canvas = ui::ScreenCanvas();
    Image* frame = ui::Image("View", canvas, {0, 0}, {200, 600});
    scroll = frame->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->content = ui::Rect("Content", frame);
    RectTransform* cell = ui::Rect("Cell", canvas, {0, 0}, {50, 50});
    auto* size = cell->gameObject()->AddComponent<LayoutElement>();
    size->preferredWidth = 200;
    size->preferredHeight = 100;
    cell->gameObject()->SetActive(false);
    grid = frame->gameObject()->AddComponent<NumberGrid>();
    grid->cellTemplate = cell;
    std::vector<int> items(1000);
    for (int i = 0; i < 1000; ++i) items[static_cast<std::size_t>(i)] = i;
    grid->numbers.ResetItems(items);
  }
  std::vector<int> Shown() const {
    std::vector<int> out;
    for (auto* h : grid->VisibleHolders()) {
      EXPECT_EQ(h->root->gameObject()->name(), std::to_string(grid->numbers[h->itemIndex]));
      out.push_back(h->itemIndex);
    }
    return out;
  }
  static std::vector<int> Range(int from, int to) {
    std::vector<int> out;
    for (int i = from; i <= to; ++i) out.push_back(i);
    return out;
  }
  RectTransform* Content() const { return scroll->content.get(); }

  Canvas* canvas = nullptr;
  ScrollRect* scroll = nullptr;
  NumberGrid* grid = nullptr;
};

TEST_F(RecyclingGridTest, OnlyTheLinesInViewPlusOneHaveCells) {
  EXPECT_EQ(grid->GetItemsCount(), 1000);
  EXPECT_EQ(Shown(), Range(0, 6));
  // The content holds every item; a cell sits at its item's place from the top (its pivot, the
  // centre, kept).
  EXPECT_FLOAT_EQ(Content()->rect().height, 100000);
  EXPECT_EQ(grid->GetItemViewsHolderIfVisible(3)->root->anchoredPosition(), Vector2(100, -350));
  EXPECT_EQ(grid->GetItemViewsHolderIfVisible(3)->root->rect().size(), Vector2(200, 100));

  grid->ScrollTo(500);
  EXPECT_FLOAT_EQ(grid->ScrollOffset(), 50000);
  EXPECT_EQ(Shown(), Range(500, 506));
  EXPECT_EQ(grid->GetItemViewsHolderIfVisible(499), nullptr);
  EXPECT_EQ(grid->FirstVisibleIndex(), 500);

  // Half a cell further the view touches seven lines: eight cells, and never more.
  Content()->SetAnchoredPositionY(50050);
  StepFrames(1);
  EXPECT_EQ(Shown(), Range(500, 507));
  for (int i = 0; i < 300; ++i) {
    Content()->SetAnchoredPositionY(Content()->anchoredPosition().y + 37);
    StepFrames(1);
    EXPECT_LE(grid->CellCount(), 8);
  }
  EXPECT_EQ(grid->holdersMade, grid->CellCount());

  // The last items rest at the view's end, with one line more before them.
  grid->ScrollTo(999);
  EXPECT_FLOAT_EQ(grid->ScrollOffset(), 100000 - 600);
  EXPECT_EQ(Shown(), Range(993, 999));
}

TEST_F(RecyclingGridTest, ACellStayingInViewIsNotBoundAgain) {
  const int before = grid->binds;
  Content()->SetAnchoredPositionY(100);  // one line: item 0 leaves, item 7 comes
  StepFrames(1);
  EXPECT_EQ(Shown(), Range(1, 7));
  EXPECT_EQ(grid->binds, before + 1);
  StepFrames(3);  // idle frames bind nothing
  EXPECT_EQ(grid->binds, before + 1);
  grid->Refresh();
  EXPECT_EQ(grid->binds, before + 8);
}

TEST_F(RecyclingGridTest, ASmoothScrollEasesOverGameTimeAndRefusesAnotherUnlessInterrupting) {
  ASSERT_TRUE(grid->SmoothScrollTo(10, 1));
  EXPECT_TRUE(grid->IsSmoothScrolling());
  Advance(0.5);
  EXPECT_NEAR(grid->ScrollOffset(), 500, 40);  // halfway at half the time
  EXPECT_FALSE(grid->SmoothScrollTo(30, 1));   // refused: the first goes on
  Advance(0.55);
  EXPECT_FALSE(grid->IsSmoothScrolling());
  EXPECT_FLOAT_EQ(grid->ScrollOffset(), 1000);
  EXPECT_EQ(Shown(), Range(10, 16));

  ASSERT_TRUE(grid->SmoothScrollTo(0, 1));
  Advance(0.3);
  ASSERT_TRUE(grid->SmoothScrollTo(20, 0.5f, true));  // interrupting: from where it is
  Advance(0.55);
  EXPECT_FLOAT_EQ(grid->ScrollOffset(), 2000);

  // Game time: a time scale of 0.5 takes twice as long.
  SetTimeScale(0.5);
  ASSERT_TRUE(grid->SmoothScrollTo(0, 1));
  Advance(1.5);
  EXPECT_TRUE(grid->IsSmoothScrolling());
  Advance(0.55);
  EXPECT_FLOAT_EQ(grid->ScrollOffset(), 0);
}

TEST_F(RecyclingGridTest, AJumpOrAFingerStopsASmoothScroll) {
  ASSERT_TRUE(grid->SmoothScrollTo(100, 1));
  Advance(0.2);
  grid->ScrollTo(5);
  EXPECT_FALSE(grid->IsSmoothScrolling());
  Advance(1);
  EXPECT_FLOAT_EQ(grid->ScrollOffset(), 500);

  ASSERT_TRUE(grid->SmoothScrollTo(100, 1));
  test_support::Pointer finger;
  finger.Press({960, 540});
  finger.MoveTo({960, 640}, 5);
  EXPECT_FALSE(grid->IsSmoothScrolling());
  finger.Release();
}

TEST_F(RecyclingGridTest, InsertsRemovalsAndResetsReBindTheVisibleCells) {
  grid->numbers.InsertItems(0, {-1, -2});
  EXPECT_EQ(grid->GetItemsCount(), 1002);
  EXPECT_EQ(grid->GetItemViewsHolderIfVisible(0)->root->gameObject()->name(), "-1");
  EXPECT_EQ(grid->GetItemViewsHolderIfVisible(2)->root->gameObject()->name(), "0");
  Shown();  // every cell names its item

  grid->numbers.RemoveItems(1, 2);
  EXPECT_EQ(grid->GetItemViewsHolderIfVisible(1)->root->gameObject()->name(), "1");
  EXPECT_EQ(grid->GetItemsCount(), 1000);

  // Fewer items than the scroll position allows: the view moves back to the end.
  grid->ScrollTo(900);
  grid->numbers.ResetItems({7, 8, 9});
  EXPECT_FLOAT_EQ(grid->ScrollOffset(), 0);
  EXPECT_EQ(Shown(), Range(0, 2));

  grid->numbers.ResetItems({});
  EXPECT_TRUE(grid->VisibleHolders().empty());
  EXPECT_EQ(grid->FirstVisibleIndex(), -1);
  for (Transform* cell : Content()->children()) EXPECT_FALSE(cell->gameObject()->activeSelf());
}

TEST_F(RecyclingGridTest, IndicesOutsideTheItemsAreRefusedWithAWarning) {
  grid->ScrollTo(1000);
  EXPECT_FALSE(grid->SmoothScrollTo(-1, 1));
  grid->InsertItems(1001, 1);
  EXPECT_EQ(log.Count("outside the items"), 3);
  EXPECT_FLOAT_EQ(grid->ScrollOffset(), 0);
  EXPECT_EQ(grid->GetItemsCount(), 1000);
  EXPECT_THROW(grid->numbers.InsertItems(1001, {1}), std::out_of_range);
}

TEST_F(RecyclingGridTest, CellsShareALineAcrossTheViewAndAHorizontalGridScrollsSideways) {
  auto* size = grid->cellTemplate->GetComponent<LayoutElement>();
  size->preferredWidth = 60;
  grid->spacing = 10;
  grid->numbers.ResetItems({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});  // three a line, four lines
  EXPECT_FLOAT_EQ(Content()->rect().height, 4 * 100 + 3 * 10);
  EXPECT_EQ(grid->GetItemViewsHolderIfVisible(4)->root->anchoredPosition(), Vector2(100, -160));
  EXPECT_EQ(Shown(), Range(0, 9));

  scroll->vertical = false;
  scroll->horizontal = true;
  size->preferredWidth = 100;
  size->preferredHeight = 600;  // one a line: a row of columns
  grid->spacing = 0;
  grid->numbers.ResetItems(std::vector<int>(50, 3));
  grid->ScrollTo(20);
  EXPECT_FLOAT_EQ(Content()->anchoredPosition().x, -2000);
  EXPECT_EQ(grid->GetItemViewsHolderIfVisible(20)->root->anchoredPosition(), Vector2(2050, -300));
  EXPECT_EQ(grid->FirstVisibleIndex(), 20);
}

}  // namespace
