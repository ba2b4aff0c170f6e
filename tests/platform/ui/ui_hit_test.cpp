// Draw order and hit testing of canvas graphics.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/scene2d/cutout_mask.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/draw_order.h"
#include "platform/ui/graphics/graphic.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/mask.h"
#include "platform/ui/graphics/raycast.h"
#include "platform/ui/screen/screen_space.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/stub_sprite.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace {
using namespace platform;
namespace ui = test_support::ui;
using test_support::HitAt;

// A 1920 x 1080 screen with a canvas at the reference size: a canvas unit is a pixel, and the
// canvas origin is the screen centre.
Vector2 Px(float x, float y) { return {960 + x, 540 + y}; }

class UiHitTest : public test_support::WorldTest {
 protected:
  UiHitTest() { canvas = ui::ScreenCanvas(); }

  std::vector<std::string> DrawnNames() {
    std::vector<std::string> names;
    for (const DrawItem& i : CollectDrawList().items) names.push_back(i.graphic->objectName());
    return names;
  }
  std::string HitName(Vector2 p) {
    GameObject* go = HitAt(p);
    return go ? go->name() : "<none>";
  }

  Canvas* canvas;
};

TEST_F(UiHitTest, DrawOrderFollowsCanvasOrderThenHierarchy) {
  ui::Image("Back", canvas);
  Image* parent = ui::Image("Parent", canvas);
  ui::Image("Child", parent);
  Canvas* nested = ui::SubCanvas("Nested", parent, 99, /*overrideSorting=*/false);
  ui::Image("InNested", nested);  // draws in its parent's order despite 99
  Canvas* over = ui::SubCanvas("Over", canvas, 5);
  ui::Image("Overlay", over);
  Canvas* under = ui::SubCanvas("Under", canvas, -1);
  ui::Image("Underlay", under);
  ui::Image("Front", canvas);
  Canvas* tie = ui::SubCanvas("Tie", canvas, 5);  // equal orders keep hierarchy order
  ui::Image("TieImage", tie);

  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Underlay", "Back", "Parent", "Child",
                                                    "InNested", "Front", "Overlay", "TieImage"}));

  over->SetSortingOrder(-5);
  under->SetEnabled(false);  // a switched-off canvas hides its subtree
  parent->gameObject()->SetActive(false);
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Overlay", "Back", "Front", "TieImage"}));
}

TEST_F(UiHitTest, TopmostGraphicWinsAcrossOverlappingCanvases) {
  Canvas* high = ui::ScreenCanvas("High");  // a second root canvas, earlier in order of creation
  ui::Image("HighImage", high);
  high->SetSortingOrder(10);
  ui::Image("LowImage", canvas, {}, {400, 400});
  Canvas* popup = ui::SubCanvas("Popup", canvas, 5);
  ui::Image("PopupImage", popup, {150, 0}, {100, 100});

  EXPECT_EQ(HitName(Px(0, 0)), "HighImage");
  EXPECT_EQ(HitName(Px(150, 0)), "PopupImage");  // outside the high image's 100 x 100
  EXPECT_EQ(HitName(Px(-150, 0)), "LowImage");
  EXPECT_EQ(HitName(Px(300, 0)), "<none>");

  canvas->SetSortingOrder(20);  // the popup keeps its own order, 5, now under its parent's
  EXPECT_EQ(HitName(Px(0, 0)), "LowImage");
  EXPECT_EQ(HitName(Px(150, 0)), "LowImage");

  auto all = RaycastAll(Px(150, 0));
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].gameObject->name(), "LowImage");  // order 20 is above the popup's 5 now
  EXPECT_EQ(all[1].gameObject->name(), "PopupImage");
}

TEST_F(UiHitTest, OnlyCanvasesWithARaycasterTakeHits) {
  ui::Image("Below", canvas);
  Canvas* deaf = ui::SubCanvas("Deaf", canvas, 3, true, /*raycaster=*/false);
  ui::Image("Unhittable", deaf);
  EXPECT_EQ(HitName(Px(0, 0)), "Below");
  EXPECT_EQ(DrawnNames().back(), "Unhittable");  // drawn all the same

  deaf->gameObject()->AddComponent<GraphicRaycaster>();
  EXPECT_EQ(HitName(Px(0, 0)), "Unhittable");
}

TEST_F(UiHitTest, AGroupThatStopsRaycastsLetsHitsThroughToWhatLiesUnder) {
  ui::Image("Under", canvas, {}, {600, 600});
  CanvasGroup* view = ui::Group("View", canvas);
  RectTransform* inner = ui::Rect("Inner", view);
  ui::Image("Item", inner);
  EXPECT_EQ(HitName(Px(0, 0)), "Item");

  view->blocksRaycasts = false;
  EXPECT_EQ(HitName(Px(0, 0)), "Under");
  view->SetAlpha(0);
  view->blocksRaycasts = true;  // alpha does not matter for hits
  EXPECT_EQ(HitName(Px(0, 0)), "Item");

  CanvasGroup* own = inner->gameObject()->AddComponent<CanvasGroup>();
  view->blocksRaycasts = false;
  own->ignoreParentGroups = true;  // groups above no longer count
  EXPECT_EQ(HitName(Px(0, 0)), "Item");
}

TEST_F(UiHitTest, InvisibleGraphicsStillTakePressesButTargetsAndEnabledCount) {
  ui::Image("Under", canvas, {}, {600, 600});
  Image* clear = ui::Image("Clear", canvas, {}, {100, 100}, Color::clear());
  EXPECT_EQ(HitName(Px(0, 0)), "Clear");
  clear->raycastTarget = false;
  EXPECT_EQ(HitName(Px(0, 0)), "Under");
  clear->raycastTarget = true;
  clear->SetEnabled(false);
  EXPECT_EQ(HitName(Px(0, 0)), "Under");
  clear->SetEnabled(true);
  Destroy(clear->gameObject());
  EXPECT_EQ(HitName(Px(0, 0)), "Under");  // gone from hits at once
}

TEST_F(UiHitTest, AlphaThresholdLetsTouchesThroughTransparentPixels) {
  test_support::StubSprites sprites;
  ui::Image("Under", canvas, {}, {600, 600});
  Image* round = ui::Image("Round", canvas, {}, {200, 100});
  // Opaque right half, transparent left half.
  round->SetSprite(sprites.Make({64, 32}, [](Vector2 uv) { return uv.x >= 0.5f ? 1.0f : 0.0f; }));
  EXPECT_EQ(HitName(Px(-50, 0)), "Round");  // no threshold: the whole rect

  round->alphaHitTestMinimumThreshold = 0.1f;
  EXPECT_EQ(HitName(Px(-50, 0)), "Under");
  EXPECT_EQ(HitName(Px(50, 0)), "Round");

  round->SetSprite(sprites.Make({64, 32}));  // unreadable pixels count as opaque
  EXPECT_EQ(HitName(Px(-50, 0)), "Round");
}

TEST_F(UiHitTest, AMaskedViewportClipsHitsOnItsContent) {
  ui::Image("Behind", canvas, {}, {1000, 1000});
  Image* viewport = ui::Image("Viewport", canvas, {}, {200, 200});
  viewport->gameObject()->AddComponent<RectMask2D>();
  RectTransform* content = ui::Rect("Content", viewport, {}, {200, 800});
  ui::Image("Visible", content, {0, 0}, {180, 100});
  ui::Image("ScrolledAway", content, {0, 300}, {180, 100});

  EXPECT_EQ(HitName(Px(0, 0)), "Visible");
  EXPECT_EQ(HitName(Px(0, 300)), "Behind");  // inside the item, outside the mask
  EXPECT_EQ(HitName(Px(0, 95)), "Viewport");

  content->SetAnchoredPosition({0, -300});  // scroll the item into view
  EXPECT_EQ(HitName(Px(0, 0)), "ScrolledAway");
  DrawList list = CollectDrawList();
  const DrawItem& last = list.items.back();
  ASSERT_EQ(list.ClipsOf(last).size(), 1u);
  EXPECT_EQ(list.ClipsOf(last)[0], RectOf(viewport));
}

TEST_F(UiHitTest, ACutoutMaskLetsPressesThroughItsLitHolesOnly) {
  test_support::StubSprites sprites;
  ui::Image("Under", canvas, {}, {1920, 1080});
  Image* dark = ui::Image("Dark", canvas, {}, {1920, 1080});
  auto* mask = dark->gameObject()->AddComponent<CutoutMask>();
  // A hole whose left half is transparent: only its right half is lit.
  Image* hole = ui::Image("Hole", dark, {300, 0}, {200, 200});
  hole->SetSprite(sprites.Make({64, 64}, [](Vector2 uv) { return uv.x >= 0.5f ? 1.0f : 0.0f; }));
  Image* square = ui::Image("Square", dark, {-300, 0}, {100, 100});  // no sprite: all lit
  mask->holes = {hole->transform(), square->transform()};

  struct Case {
    Vector2 at;
    const char* hit;
  } cases[] = {
      {Px(350, 0), "Under"},    // the lit half of the shaped hole
      {Px(250, 0), "Dark"},     // its transparent half stays dark, and the hole takes nothing
      {Px(-300, 40), "Under"},  // a plain rect hole
      {Px(0, 0), "Dark"},       // outside every hole
  };
  for (const Case& c : cases) EXPECT_EQ(HitName(c.at), c.hit) << c.at.x - 960;

  // Holes follow their elements; an inactive one lights nothing.
  square->rectTransform()->SetAnchoredPosition({0, 0});
  EXPECT_EQ(HitName(Px(0, 0)), "Under");
  EXPECT_EQ(HitName(Px(-300, 0)), "Dark");
  square->gameObject()->SetActive(false);
  EXPECT_EQ(HitName(Px(0, 0)), "Dark");

  // A hole element that is no hole of a mask takes presses as any image does.
  mask->holes = {square->transform()};
  EXPECT_EQ(HitName(Px(250, 0)), "Hole");

  // The rest of the layer blocks as its group says.
  dark->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  EXPECT_EQ(HitName(Px(0, 0)), "Under");
}

TEST_F(UiHitTest, HitsFindFlattenedAndRotatedRectsWithoutInvertingTheirMatrix) {
  Image* start = ui::Image("Start", canvas, {200, 0}, {200, 100});
  start->rectTransform()->SetLocalScale({0.9f, 0.9f, 0});
  EXPECT_EQ(HitName(Px(200 + 89, 0)), "Start");
  EXPECT_EQ(HitName(Px(200 + 91, 0)), "<none>");
  auto hit = Raycast(Px(200 + 45, 0));
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->localPosition.x, 50, 0.01f);

  Image* turned = ui::Image("Turned", canvas, {-300, 0}, {200, 20});
  turned->rectTransform()->SetLocalEulerAngles({0, 0, 90});  // now 20 wide, 200 high
  EXPECT_EQ(HitName(Px(-300, 90)), "Turned");
  EXPECT_EQ(HitName(Px(-300 + 50, 0)), "<none>");
}

// The kept bounds only rule items out: just inside and just outside every edge of a rect, moved,
// scaled, turned or under a turned parent, the hit test says what the exact test of its rect says.
TEST_F(UiHitTest, AcrossEveryEdgeAHitIsWhatTheExactTestSays) {
  struct Case {
    const char* what;
    Vector2 pos, size;
    float scale, turn, parentTurn;
  };
  const Case cases[] = {
      {"plain", {100.25f, -40.5f}, {120, 60}, 1, 0, 0},
      {"far and scaled", {-870.3f, 470.7f}, {33.3f, 17.1f}, 1.37f, 0, 0},
      {"turned", {300, 200}, {200, 40}, 1, 30, 0},
      {"turned a quarter", {-300, -200}, {80, 10}, 0.5f, 90, 0},
      {"under a turned parent", {40, 0}, {50, 50}, 1, 0, 45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RectTransform* parent = ui::Rect("Parent", canvas, {0, 0}, {10, 10});
    parent->SetLocalEulerAngles({0, 0, c.parentTurn});
    Image* image = ui::Image("Target", parent, c.pos, c.size);
    RectTransform* rt = image->rectTransform();
    rt->SetLocalScale({c.scale, c.scale, 1});
    rt->SetLocalEulerAngles({0, 0, c.turn});
    const auto corners = rt->GetWorldCorners();
    const Vector2 screen[4] = {WorldToScreen(corners[0]), WorldToScreen(corners[1]),
                               WorldToScreen(corners[2]), WorldToScreen(corners[3])};
    int hits = 0;
    for (int e = 0; e < 4; ++e) {
      const Vector2 a = screen[e], b = screen[(e + 1) % 4];
      const Vector2 out = Vector2{b.y - a.y, a.x - b.x}.Normalized();  // either side
      for (float t : {0.01f, 0.3f, 0.5f, 0.99f})                       // a corner lies on two edges
        for (float across : {-0.05f, 0.05f}) {
          const Vector2 p = a + (b - a) * t + out * across;
          const bool inside = RectContainsScreenPoint(*rt, p);
          hits += inside;
          EXPECT_EQ(HitName(p) == "Target", inside)
              << "edge " << e << " at " << t << ", " << across;
        }
    }
    EXPECT_GT(hits, 0);
    Destroy(parent->gameObject());
    StepFrames(1);
  }
}

TEST_F(UiHitTest, CanvasLookupsAndGroupAlpha) {
  Canvas* nested = ui::SubCanvas("Nested", canvas, 2, /*overrideSorting=*/false);
  Canvas* deep = ui::SubCanvas("Deep", nested, 7, /*overrideSorting=*/true);
  Image* img = ui::Image("Img", deep);
  deep->gameObject()->SetActive(false);
  EXPECT_EQ(canvas->OverridingDescendants(), std::vector<Canvas*>{deep});
  EXPECT_TRUE(canvas->OverridingDescendants(false).empty());
  deep->gameObject()->SetActive(true);
  EXPECT_EQ(img->canvas(), deep);
  EXPECT_EQ(deep->rootCanvas(), canvas);
  EXPECT_EQ(nested->sortingCanvas(), canvas);
  EXPECT_EQ(deep->renderOrder(), 7);
  EXPECT_TRUE(canvas->isRootCanvas());
  EXPECT_FALSE(nested->isRootCanvas());

  CanvasGroup* outer = nested->gameObject()->AddComponent<CanvasGroup>();
  CanvasGroup* inner = deep->gameObject()->AddComponent<CanvasGroup>();
  outer->SetAlpha(1.25f);  // clamped on set
  EXPECT_EQ(outer->alpha(), 1.0f);
  outer->SetAlpha(0.5f);
  inner->SetAlpha(-0.2f);
  EXPECT_EQ(inner->alpha(), 0.0f);
  inner->SetAlpha(0.5f);
  EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(img->gameObject()), 0.25f);
  img->SetAlpha(0.5f);
  EXPECT_FLOAT_EQ(CollectDrawList().items.back().alpha, 0.125f);
}

}  // namespace

// ------------------------------------------------------------------------- the kept list

// The list is kept between frames and read by drawing and hit testing alike; what each object
// carries is looked up once. These cases change what the kept lookups hold after a first frame
// has listed everything.
class DrawListKeptTest : public UiHitTest {
 protected:
  void SetUp() override {
    UiHitTest::SetUp();
    under = ui::Image("Under", canvas, {}, {600, 600});
    StepFrames(1);
    ASSERT_EQ(HitName(Px(0, 0)), "Under");
  }
  Image* under = nullptr;
};

TEST_F(DrawListKeptTest, NothingChangedReadsTheSameList) {
  const auto first = CurrentDrawList();
  EXPECT_EQ(CurrentDrawList(), first);
  StepFrames(2);
  EXPECT_EQ(CurrentDrawList(), first) << "an idle frame builds nothing";

  under->rectTransform()->SetAnchoredPosition({700, 0});  // moved: built again
  const auto moved = CurrentDrawList();
  EXPECT_NE(moved, first);
  EXPECT_EQ(first->items.at(0).world.origin.x, 0) << "a list held stays as it was";
  EXPECT_EQ(HitName(Px(0, 0)), "<none>");
  EXPECT_EQ(HitName(Px(700, 0)), "Under");
}

// A list built again is compared with the one before: its version changes only when something
// in it did, so readers that keep what they derived from it (the renderer) keep it across a
// placement written again unchanged, held list or not, and see every real change.
TEST_F(DrawListKeptTest, TheVersionChangesWhenTheListDoesAndOnlyThen) {
  Image* top = ui::Image("Top", canvas, {50, 0}, {100, 100});
  std::uint64_t version = CurrentDrawList()->version;
  struct Change {
    const char* what;
    std::function<void()> make;
    bool changes;
  };
  const Change changes[] = {
      {"a position written again",
       [&] {
         top->rectTransform()->SetAnchoredPosition({50, 0});
       },
       false},
      {"a scale written again",
       [&] {
         top->transform()->SetLocalScale({1, 1, 1});
       },
       false},
      {"a move",
       [&] {
         top->rectTransform()->SetAnchoredPosition({60, 0});
       },
       true},
      {"a colour's alpha", [&] { top->SetAlpha(0.5f); }, true},
      {"a resize",
       [&] {
         top->rectTransform()->SetSizeDelta({90, 100});
       },
       true},
      {"a graphic gone", [&] { top->SetEnabled(false); }, true},
  };
  for (bool held : {false, true}) {
    for (const Change& change : changes) {
      SCOPED_TRACE(std::string(change.what) + (held ? ", the list held" : ""));
      const std::shared_ptr<const DrawList> keep = held ? CurrentDrawList() : nullptr;
      change.make();
      const std::uint64_t now = CurrentDrawList()->version;
      EXPECT_NE(now, 0u);
      EXPECT_EQ(now != version, change.changes);
      version = now;
    }
    top->SetEnabled(true);
    top->SetAlpha(1);
    top->rectTransform()->SetAnchoredPosition({50, 0});
    top->rectTransform()->SetSizeDelta({100, 100});
    version = CurrentDrawList()->version;
  }
}

TEST_F(DrawListKeptTest, AGraphicAddedAfterTheFirstFrameDrawsAndIsHit) {
  GameObject* top = ui::Rect("Top", canvas, {}, {100, 100})->gameObject();
  EXPECT_EQ(HitName(Px(0, 0)), "Under") << "no graphic yet";
  top->AddComponent<Image>();
  EXPECT_EQ(HitName(Px(0, 0)), "Top");
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Under", "Top"}));
  StepFrames(1);
  EXPECT_EQ(HitName(Px(0, 0)), "Top");
}

TEST_F(DrawListKeptTest, ARemovedOrSwitchedOffGraphicIsNeitherDrawnNorHit) {
  Image* top = ui::Image("Top", canvas, {}, {100, 100});
  StepFrames(1);
  ASSERT_EQ(HitName(Px(0, 0)), "Top");

  top->SetEnabled(false);
  EXPECT_EQ(HitName(Px(0, 0)), "Under");
  top->SetEnabled(true);
  EXPECT_EQ(HitName(Px(0, 0)), "Top");
  top->gameObject()->SetActive(false);
  EXPECT_EQ(HitName(Px(0, 0)), "Under");
  top->gameObject()->SetActive(true);
  EXPECT_EQ(HitName(Px(0, 0)), "Top");

  DestroyImmediate(top);  // the component alone; its object stays
  EXPECT_EQ(HitName(Px(0, 0)), "Under");
  EXPECT_EQ(DrawnNames(), std::vector<std::string>{"Under"});
  StepFrames(1);
  EXPECT_EQ(DrawnNames(), std::vector<std::string>{"Under"});
}

TEST_F(DrawListKeptTest, AReparentedObjectSortsInItsNewCanvas) {
  Canvas* high = ui::SubCanvas("High", canvas, 5);
  Canvas* low = ui::SubCanvas("Low", canvas, -5);
  Image* moving = ui::Image("Moving", high, {}, {100, 100});
  StepFrames(1);
  ASSERT_EQ(HitName(Px(0, 0)), "Moving");

  moving->transform()->SetParent(low->transform(), false);
  EXPECT_EQ(HitName(Px(0, 0)), "Under") << "under the main canvas now";
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Moving", "Under"}));
  const auto list = CurrentDrawList();
  EXPECT_EQ(list->items.front().sortingCanvas, low);
  EXPECT_EQ(list->items.front().sortingOrder, -5);
}

TEST_F(DrawListKeptTest, SettingsWithoutChangeCountersAreSeenAtOnce) {
  Canvas* popup = ui::SubCanvas("Popup", canvas, 5);
  Image* item = ui::Image("Item", popup, {}, {100, 100});
  CanvasGroup* group = popup->gameObject()->AddComponent<CanvasGroup>();
  StepFrames(1);
  ASSERT_EQ(HitName(Px(0, 0)), "Item");

  popup->SetSortingOrder(-5);
  EXPECT_EQ(HitName(Px(0, 0)), "Under");
  popup->SetSortingOrder(5);
  group->blocksRaycasts = false;
  EXPECT_EQ(HitName(Px(0, 0)), "Under");
  group->blocksRaycasts = true;
  group->SetAlpha(0.5f);
  item->SetAlpha(0.5f);
  EXPECT_FLOAT_EQ(CollectDrawList().items.back().alpha, 0.25f);
  item->rectTransform()->SetLocalScale({0.1f, 0.1f, 1});  // 10 x 10 now
  EXPECT_EQ(HitName(Px(20, 0)), "Under");
  EXPECT_EQ(HitName(Px(0, 0)), "Item");
}
