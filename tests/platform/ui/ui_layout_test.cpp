// Layout groups, layout elements, content-size fitting, texts and images.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/screen.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/content_size_fitter.h"
#include "platform/ui/canvas/layout_element.h"
#include "platform/ui/canvas/layout_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/graphics/text_measurer.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/stub_sprite.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace {
using test_support::ExpectNear;
using namespace platform;
namespace ui = test_support::ui;

// These tests check how layout groups, fitters, texts and images compute sizes and positions. Each
// one builds a small tree under a screen canvas, lets layout run through StepFrames or
// LayoutUtility::RebuildNow, and compares rects or the y-down positions from TopLeftIn. The second
// half settles one list of three rows and counts layout passes through a registered controller. It
// uses that list to show that idle frames do no layout, and that a single change from a parameter
// table shows up one frame later.
class UiLayoutTest : public test_support::WorldTest {
 protected:
  UiLayoutTest() { canvas = ui::ScreenCanvas(); }
  // The top-left corner of a child relative to its parent's top-left, y down.
  static Vector2 TopLeftIn(const RectTransform* child) {
    // The cast is unchecked, so the child must have a RectTransform as its parent.
    auto* parent = static_cast<RectTransform*>(child->parent());
    Rect pr = parent->rect();
    // Corner 1 is the upper left. Taking it through world space into the parent's space makes the
    // result independent of either pivot. With a parent rect starting at x -150 and topped at y
    // 500, a local corner of (-140, 480) gives (10, 20).
    Vector3 corner = child->GetWorldCorners()[1];
    Vector3 local = parent->InverseTransformPoint(corner);
    return {local.x - pr.xMin(), pr.yMax() - local.y};
  }
  // All rows start at the same place with the same size, so any difference in their positions
  // afterwards comes from the layout. The order of the result is the sibling order.
  std::vector<RectTransform*> Rows(Component* parent, int n, Vector2 size) {
    std::vector<RectTransform*> out;
    for (int i = 0; i < n; ++i)
      out.push_back(ui::Rect("Row" + std::to_string(i), parent, {}, size));
    return out;
  }
  Canvas* canvas;
};

TEST_F(UiLayoutTest, VerticalGroupStacksChildrenAndLeavesThemWhenOff) {
  RectTransform* list = ui::Rect("List", canvas, {}, {300, 1000});
  auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
  // The first pair is horizontal and the second vertical, which is why the first row lands at (10,
  // 20).
  group->padding = {10, 10, 20, 20};
  group->spacing = 5;
  group->childForceExpandHeight = false;
  std::vector<RectTransform*> rows = Rows(list, 3, {100, 50});
  StepFrames(1);
  ExpectNear(TopLeftIn(rows[0]), {10, 20});
  // Each row starts one height plus one gap below the last: 20 + 50 + 5 = 75, then 75 + 55 = 130.
  ExpectNear(TopLeftIn(rows[1]), {10, 75});
  ExpectNear(TopLeftIn(rows[2]), {10, 130});
  // Axis 1 is the vertical one. The sum is top padding, three rows of 50, two gaps of 5 and bottom
  // padding.
  EXPECT_FLOAT_EQ(group->preferredSize(1), 20 + 150 + 10 + 20);

  group->childAlignment = TextAnchor::UpperCenter;
  rows[1]->gameObject()->SetActive(false);  // inactive children leave no gap
  LayoutUtility::RebuildNow();
  // Centred between the paddings, x is 10 + (280 - 100) / 2 = 100. Row 2 takes the slot that row 1
  // left at 75.
  ExpectNear(TopLeftIn(rows[2]), {100, 75});

  group->SetEnabled(false);
  // With the group still running, this spacing would put row 2 at 20 + 50 + 50 = 120.
  group->spacing = 50;
  StepFrames(1);
  ExpectNear(TopLeftIn(rows[2]), {100, 75});  // switched off: children stay
}

TEST_F(UiLayoutTest, HorizontalGroupSharesRoomByFlexibleSize) {
  RectTransform* bar = ui::Rect("Bar", canvas, {}, {400, 60});
  auto* group = bar->gameObject()->AddComponent<HorizontalLayoutGroup>();
  group->childControlWidth = true;
  group->childControlHeight = true;
  group->childForceExpandWidth = false;
  std::vector<RectTransform*> cells = Rows(bar, 3, {10, 10});
  auto prefer = [](RectTransform* r, float pref, float flex) {
    auto* e = r->gameObject()->AddComponent<LayoutElement>();
    e->preferredWidth = pref;
    e->flexibleWidth = flex;
  };
  prefer(cells[0], 100, 1);
  prefer(cells[1], 50, 0);
  prefer(cells[2], 50, 3);
  // Leaving this cell out changes the shares. Counted in, preferred widths would total 200 and the
  // spare 200 would split 1 to 3, giving cell 0 only 150. Without it, the spare 250 goes to cell
  // 0, since cell 1 has flexible width 0.
  cells[2]->gameObject()->GetComponent<LayoutElement>()->ignoreLayout = true;
  LayoutUtility::RebuildNow();
  EXPECT_FLOAT_EQ(cells[0]->rect().width, 350);  // 400 - 50, all the spare room
  EXPECT_FLOAT_EQ(cells[1]->rect().width, 50);
  EXPECT_FLOAT_EQ(cells[0]->rect().height, 60);  // controlled height: stretched over the bar
  ExpectNear(TopLeftIn(cells[1]), {350, 0});
  EXPECT_EQ(cells[2]->sizeDelta(), Vector2(10, 10));  // ignored: untouched
}

TEST_F(UiLayoutTest, GridPlacesTwoColumnsAndAFitterSizesItsContent) {
  RectTransform* content = ui::Rect("Shop", canvas, {}, {610, 100});
  // With the pivot on the top edge, a new height moves only the bottom edge.
  content->SetPivot({0.5f, 1});
  auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
  grid->cellSize = {300, 210};
  grid->spacing = {10, 10};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 2;
  auto* fitter = content->gameObject()->AddComponent<ContentSizeFitter>();
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  // The items start at 1 by 1, so the 300 by 210 checked below can only come from cellSize.
  std::vector<RectTransform*> items = Rows(content, 5, {1, 1});
  StepFrames(1);
  // Five items in two columns need three rows, so the fitter grows the content from 100 to 650.
  EXPECT_FLOAT_EQ(content->rect().height, 3 * 210 + 2 * 10);
  ExpectNear(TopLeftIn(items[0]), {0, 0});
  ExpectNear(TopLeftIn(items[1]), {310, 0});
  // Item 4 is in column 0 of row 2, so its top is 2 * (210 + 10) = 440.
  ExpectNear(TopLeftIn(items[4]), {0, 440});
  EXPECT_EQ(items[3]->rect().size(), Vector2(300, 210));

  // Filling from the right swaps the columns, so item 0 moves to where item 1 was.
  grid->startCorner = GridLayoutGroup::Corner::UpperRight;
  LayoutUtility::RebuildNow();
  ExpectNear(TopLeftIn(items[0]), {310, 0});
}

TEST_F(UiLayoutTest, TextPreferredHeightIsDeterministicAndAFitterFollowsIt) {
  Text* text = ui::Rect("Policy", canvas, {}, {200, 10})->gameObject()->AddComponent<Text>();
  text->SetFontSize(20);
  struct Case {
    const char* text;
    float height;
  };
  // ASCII advances 10 (half the size), CJK 20, lines are 24 high; wrapped at 200.
  const Case cases[] = {{"", 0},
                        {"abcdefghijklmnopqrst", 24},
                        {"abcdefghijklmnopqrstu", 48},
                        {"你好你好你好你好你好你好", 48},
                        {"one\ntwo\n\nfour", 96}};
  // Twenty letters fill the 200 width exactly and stay on one line, while the twenty-first wraps.
  // Twelve CJK characters need 240, so they take two lines. The empty line in the last text counts
  // as a full line, giving 4 * 24 = 96.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    text->SetText(c.text);
    EXPECT_FLOAT_EQ(text->preferredHeight(), c.height);
  }
  text->SetText("abcdefghijklmnopqrstuvwxyzabcdefghijklmn");  // 40 characters: 2 lines
  // The preferred width ignores wrapping: 40 * 10 = 400, although the rect is 200 wide. The fitter
  // below changes only the height, so the text still wraps at 200.
  EXPECT_FLOAT_EQ(text->preferredWidth(), 400);
  auto* fitter = text->gameObject()->AddComponent<ContentSizeFitter>();
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  StepFrames(1);
  EXPECT_FLOAT_EQ(RectOf(text)->rect().height, 48);
}

TEST_F(UiLayoutTest, BestFitPicksTheLargestSizeThatFits) {
  Text* text = ui::Rect("Label", canvas, {}, {100, 30})->gameObject()->AddComponent<Text>();
  text->SetText("abcdefghij");
  text->SetFontSize(14);
  EXPECT_EQ(text->drawnFontSize(), 14);
  text->resizeTextForBestFit = true;
  text->resizeTextMaxSize = 40;
  // Size 21 would need 105 units and wrap, and two such lines are too high for 30. The limit of 40
  // is not what decides here.
  EXPECT_EQ(text->drawnFontSize(), 20);  // 10 characters of 10 fill the 100 width in one line
  RectOf(text)->SetHeight(5);
  EXPECT_EQ(text->drawnFontSize(), text->resizeTextMinSize);
}

TEST_F(UiLayoutTest, ContentOfAListGrowsWithItsRows) {
  RectTransform* content = ui::Rect("Content", canvas, {}, {300, 0});
  auto* group = content->gameObject()->AddComponent<VerticalLayoutGroup>();
  group->spacing = 10;
  // The rows are created with height 0, so the group must give each one its text's preferred
  // height.
  group->childControlHeight = true;
  group->childForceExpandHeight = false;
  auto* fitter = content->gameObject()->AddComponent<ContentSizeFitter>();
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  for (int i = 0; i < 4; ++i) {
    Text* row = ui::Rect("Row", content, {}, {300, 0})->gameObject()->AddComponent<Text>();
    row->SetFontSize(20);
    row->SetText(i == 2 ? std::string(65, 'x') : "short");  // one row wraps to three lines
  }
  StepFrames(1);
  // A 300 wide row holds 30 letters, so 65 take three lines, or 72. Three short rows of 24 and
  // three gaps of 10 bring the total to 174.
  EXPECT_FLOAT_EQ(content->rect().height, 24 * 3 + 72 + 3 * 10);
}

TEST_F(UiLayoutTest, ImageFillAndNativeSize) {
  test_support::StubSprites sprites;
  Image* img = ui::Image("Bar", canvas, {}, {200, 100});
  img->imageType = Image::Type::Filled;
  // Amounts above 1 are clamped when set.
  img->SetFillAmount(1.5f);
  EXPECT_EQ(img->fillAmount(), 1.0f);
  img->SetFillAmount(0.25f);
  // A quarter of the 200 width is 50, measured from the left edge at -100. Origin 1 measures from
  // the right edge instead, so that strip starts at 100 - 50 = 50.
  EXPECT_EQ(img->FilledRect(), Rect(-100, -50, 50, 100));
  img->fillOrigin = 1;
  EXPECT_EQ(img->FilledRect(), Rect(50, -50, 50, 100));
  img->fillMethod = Image::FillMethod::Vertical;  // origin 1: the top, as an eyelid closes
  EXPECT_EQ(img->FilledRect(), Rect(-100, 25, 200, 25));

  img->SetSprite(sprites.Make({64, 32}));
  img->SetNativeSize();
  EXPECT_EQ(RectOf(img)->rect().size(), Vector2(64, 32));
  EXPECT_EQ(img->spritePixelSize(), Vector2(64, 32));
  img->SetSprite(nullptr);
  EXPECT_EQ(img->spritePixelSize(), Vector2(0, 0));
}

// Counts the layout passes that reach it (registered like a layout group).
class PassCounter : public Behaviour, public ILayoutController {
  COMPONENT(PassCounter, Behaviour)
 public:
  int sizes = 0;
  // Only the size step is counted, so one layout pass adds one.
  void LayoutSizes() override { ++sizes; }
  void LayoutPlacement() override {}
  void AppendLayoutSettings(std::vector<std::uint32_t>&) const override {}

 protected:
  // The system is handed a raw pointer to this component, so adding on enable must stay paired
  // with removing on disable.
  void OnEnable() override { UiSystem::Get().AddLayout(this); }
  void OnDisable() override { UiSystem::Get().RemoveLayout(this); }
};
REGISTER_COMPONENT(PassCounter)

// Measures every text as one 30-unit line.
class TallMeasurer : public TextMeasurer {
 public:
  Vector2 Measure(std::string_view, int, float, float) const override { return {10, 30}; }
};

class LayoutSkipScene : public UiLayoutTest {
 public:
  // The three rows get their heights from different sources: a layout element (50), a text (24)
  // and a sprite (40). Their tops are therefore 0, 50 and 74, the baseline for every case below.
  LayoutSkipScene() {
    list = ui::Rect("List", canvas, {}, {300, 1000});
    group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->childForceExpandHeight = false;
    group->childControlHeight = true;
    rows = Rows(list, 3, {100, 50});
    element = rows[0]->gameObject()->AddComponent<LayoutElement>();
    element->preferredHeight = 50;
    label = rows[1]->gameObject()->AddComponent<Text>();
    label->SetFontSize(20);
    label->SetText("one");  // one line: 24 high
    image = rows[2]->gameObject()->AddComponent<Image>();
    image->SetSprite(sprites.Make({10, 40}));
    counter = list->gameObject()->AddComponent<PassCounter>();
    // Layout has to settle here, or the first passes would be counted as work done by an idle
    // frame.
    StepFrames(2);
  }
  float TopOf(int row) const { return TopLeftIn(rows[std::size_t(row)]).y; }

  // The test steps frames; the changes below read and write these.
  test_support::StubSprites sprites;
  RectTransform* list;
  VerticalLayoutGroup* group;
  std::vector<RectTransform*> rows;
  LayoutElement* element;
  Text* label;
  Image* image;
  PassCounter* counter;
};

TEST_F(LayoutSkipScene, IdleFramesRunNoLayout) {
  ASSERT_FLOAT_EQ(TopOf(1), 50);
  ASSERT_FLOAT_EQ(TopOf(2), 74);
  // Building the scene has already run passes, so the test compares against this count and not
  // against zero.
  const int before = counter->sizes;
  StepFrames(5);
  EXPECT_EQ(counter->sizes, before);
  LayoutUtility::RebuildNow();  // nothing to do either
  EXPECT_EQ(counter->sizes, before);
}

// Any change, through a setter or to a plain settings field, is laid out in the next frame.
struct SkipCase {
  // Shown when a case fails. The test names use the case index, because names with spaces are not
  // valid in gtest.
  const char* what;
  // Runs outside the fixture class and gets the scene as an argument, so the members it touches
  // must be public.
  std::function<void(LayoutSkipScene&)> change;
  float top1, top2, height2;  // rows 1 and 2 afterwards
};
// gtest finds this by argument type and prints the label instead of the raw bytes of the struct.
void PrintTo(const SkipCase& c, std::ostream* os) { *os << c.what; }

class LayoutSkipTest : public LayoutSkipScene, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(LayoutSkipTest, TheChangeIsLaidOutInTheNextFrame) {
  GetParam().change(*this);
  StepFrames(1);
  EXPECT_NEAR(TopOf(1), GetParam().top1, 1e-3);
  EXPECT_NEAR(TopOf(2), GetParam().top2, 1e-3);
  // Only rows 1 and 2 are read, because one case destroys row 0 and leaves its pointer dangling.
  EXPECT_NEAR(rows[2]->rect().height, GetParam().height2, 1e-3);
}

using S = LayoutSkipScene;
// Expected values follow from the baseline of 50, 74 and 40. Spacing 10 gives 50 + 10 = 60 and 60
// + 24 + 10 = 94. Font size 10 halves the line to 12, so row 2 starts at 62. Switching the element
// off leaves row 0 with no preferred height, so row 1 moves up to 0.
INSTANTIATE_TEST_SUITE_P(
    Changes, LayoutSkipTest,
    ::testing::Values(
        SkipCase{"group spacing", [](S& s) { s.group->spacing = 10; }, 60, 94, 40},
        SkipCase{"group padding", [](S& s) { s.group->padding.top = 5; }, 55, 79, 40},
        SkipCase{"element height", [](S& s) { s.element->preferredHeight = 80; }, 80, 104, 40},
        SkipCase{"element off", [](S& s) { s.element->SetEnabled(false); }, 0, 24, 40},
        SkipCase{"text", [](S& s) { s.label->SetText("one\ntwo"); }, 50, 98, 40},
        SkipCase{"font size", [](S& s) { s.label->SetFontSize(10); }, 50, 62, 40},
        SkipCase{"line spacing", [](S& s) { s.label->SetLineSpacing(2); }, 50, 98, 40},
        SkipCase{"text measurer", [](S&) { SetTextMeasurer(std::make_shared<TallMeasurer>()); }, 50,
                 80, 40},
        SkipCase{"sprite",
                 [](S& s) {
                   // Only the last row shrinks, so both tops stay and the height drops from 40 to
                   // 10.
                   s.image->SetSprite(s.sprites.Make({10, 10}));
                 },
                 50, 74, 10},
        SkipCase{"row moved by hand",
                 [](S& s) {
                   // The group puts the row back, so the expected values equal the baseline.
                   s.rows[1]->SetAnchoredPosition({0, 0});
                 },
                 50, 74, 40},
        SkipCase{"row off", [](S& s) { s.rows[0]->gameObject()->SetActive(false); }, 0, 24, 40},
        SkipCase{"row moved last", [](S& s) { s.rows[0]->SetAsLastSibling(); }, 0, 24, 40},
        SkipCase{"row destroyed", [](S& s) { DestroyImmediate(s.rows[0]->gameObject()); }, 0, 24,
                 40}),
    [](const ::testing::TestParamInfo<SkipCase>& info) { return std::to_string(info.index); });

}  // namespace
