// The two-way drag item over a scroll list, driven by real mouse input on a 1920 x 1080 screen
// canvas (100 pixels a world unit): the proxy scrolls the list along its axis and hands the drag
// to the real item across it, passes taps on, and stays still without a list.
#include "interaction/lists/scroll_list_drags.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/scene_components/pointer_down.h"
#include "interaction/drag/drag_item.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/graphics/image.h"
#include "presentation/lists/scroll_rect_table.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace game {
namespace {

using namespace platform;
namespace ui = test_support::ui;
using test_support::ExpectNear;

constexpr Vector2 kCentre{960, 540};  // the screen point of canvas (0, 0)
constexpr float kPixels = 100;        // a world unit

class TwoWayDragTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    // The proxy template: an 80 x 80 rect with an armed drag item and the proxy, taps passed on.
    world().resources().RegisterTemplate(DragItemWithScrollRectCreater::kTemplate, [] {
      Image* rect = ui::Image("Proxy", nullptr, {0, 0}, {80, 80}, {1, 1, 1, 1});
      rect->gameObject()->AddComponent<DragItem>()->AutoPlay = true;
      rect->gameObject()->AddComponent<DragItemWithScrollRect>()->isCanClick = true;
      return rect->gameObject();
    });
    canvas = Build([] { return ui::ScreenCanvas(); });
  }

  // A 600 x 600 list at the canvas centre, `vertical` or horizontal, its content 1800 long.
  template <class List = ScrollRect>
  List* MakeList(bool vertical) {
    Image* back = ui::Image("List", canvas, {0, 0}, {600, 600}, {0.2f, 0.2f, 0.2f, 1});
    auto* list = back->gameObject()->AddComponent<List>();
    list->vertical = vertical;
    list->horizontal = !vertical;
    list->viewport = ui::Stretch("Viewport", back);
    list->content = ui::Rect("Content", list->viewport.get(), {0, 0},
                             {vertical ? 600.0f : 1800.0f, vertical ? 1800.0f : 600.0f});
    return list;
  }
  // A 150 x 150 real item at the centre of `parent` with its creator; the proxy made at once.
  DragItemWithScrollRect* Item(Component* parent, bool verticalList, float bench = 1) {
    Image* item = ui::Image("Lipstick", parent, {0, 0}, {150, 150}, {1, 0, 0, 1});
    real = item->gameObject()->AddComponent<DragItem>();
    real->clickEvent.AddListener([this] { ++clicks; });
    creater = item->gameObject()->AddComponent<DragItemWithScrollRectCreater>();
    creater->isPlayWhenHorizontal = verticalList;
    creater->moveBenchmarkValue = bench;
    creater->dragStartEvent.AddListener([this] { ++pickUps; });
    return creater->Init();
  }
  // The list, the item and the proxy built and set up.
  DragItemWithScrollRect* Setup(bool verticalList, float bench = 1) {
    DragItemWithScrollRect* proxy = Build([&] {
      list = MakeList(verticalList);
      return Item(list->content.get(), verticalList, bench);
    });
    StepFrames(2);
    return proxy;
  }
  // The row's list, items and proxy gone (for tables run in one world).
  void Discard() {
    DestroyImmediate(list->gameObject());
    StepFrames(1);
    clicks = pickUps = 0;
    log.Clear();
  }
  // Press on the item and move by (x, y) world units in `frames` steps (still held).
  void PullBy(float x, float y, int frames = 6) {
    mouse.Press(kCentre);
    mouse.MoveTo(kCentre + Vector2{x * kPixels, y * kPixels}, frames);
  }

  Canvas* canvas = nullptr;
  ScrollRect* list = nullptr;
  DragItem* real = nullptr;
  DragItemWithScrollRectCreater* creater = nullptr;
  int clicks = 0, pickUps = 0;
  test_support::Pointer mouse = test_support::Pointer::Mouse();
};

TEST_F(TwoWayDragTest, InitPlacesAnInvisibleProxyOfTheItemsSizeOnItWithTheCreatorsSettings) {
  DragItemWithScrollRect* proxy = Setup(false, 0.5f);
  ASSERT_NE(proxy, nullptr);
  EXPECT_EQ(proxy->transform()->parent(), real->transform()->parent());
  ExpectNear(proxy->transform()->position(), real->transform()->position());
  EXPECT_EQ(proxy->activationDragItem.get(), real);
  EXPECT_FALSE(proxy->isPlayWhenHorizontal) << "the creator's false replaces the default";
  EXPECT_EQ(proxy->moveBenchmarkValue, 0.5f);
  EXPECT_EQ(proxy->content.get(), list->content.get());
  EXPECT_EQ(proxy->GetComponent<RectTransform>()->sizeDelta(), (Vector2{150, 150}));
  EXPECT_EQ(proxy->GetComponent<CanvasGroup>()->alpha(), 0);
  EXPECT_EQ(proxy->dragItem.get(), proxy->GetComponent<DragItem>());
}

// Drags from the pick-up in world units: across the list's axis and along it.
TEST_F(TwoWayDragTest, FarEnoughAcrossAndNotAlongHandsTheDragToTheRealItem) {
  struct Row {
    const char* name;
    bool verticalList;
    float bench, across, along;
    bool handOver;
  };
  const Row rows[] = {
      {"vertical, across", true, 1, 1.2f, -0.3f, true},
      {"vertical, along", true, 1, 0.3f, -1.2f, false},
      {"vertical, neither", true, 1, 0.8f, 0.8f, false},
      {"horizontal, across", false, 1, 1.2f, 0.3f, true},
      {"horizontal, along", false, 1, 0.3f, -1.2f, false},
      {"horizontal, neither", false, 1, 0.8f, -0.8f, false},
      {"bench 0.5, across", true, 0.5f, 0.7f, 0.3f, true},
      {"bench 0.5, along", true, 0.5f, 0.3f, 0.7f, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    DragItemWithScrollRect* proxy = Setup(r.verticalList, r.bench);
    const Vector3 home = proxy->transform()->localPosition();
    const Vector3 content = list->content->position();
    // Across and along in screen terms: a vertical list's axis is y.
    if (r.verticalList)
      PullBy(r.across, r.along);
    else
      PullBy(r.along, r.across);
    StepFrames(1);
    EXPECT_EQ(real->isPickUp, r.handOver);
    EXPECT_EQ(real->isActive, r.handOver);
    EXPECT_EQ(proxy->isPlaying, !r.handOver);
    if (r.handOver) {
      // The proxy home at once (in the content, which scrolled a little first); the real item
      // under the finger.
      EXPECT_EQ(proxy->transform()->parent(), list->content.get());
      ExpectNear(proxy->transform()->localPosition(), home);
      ExpectNear(real->transform()->position(),
                 {r.verticalList ? r.across : r.along, r.verticalList ? r.along : r.across, 0});
    } else {
      const Vector3 moved = list->content->position() - content;
      EXPECT_NEAR(r.verticalList ? moved.y : moved.x, r.along, 1e-3f) << "scrolled along";
      EXPECT_NEAR(r.verticalList ? moved.x : moved.y, 0, 1e-3f);
    }
    mouse.Release();
    StepFrames(1);
    Discard();
  }
}

TEST_F(TwoWayDragTest, OnceFarEnoughAlongTheDragStaysAScroll) {
  DragItemWithScrollRect* proxy = Setup(true);
  const float top = list->content->position().y;
  PullBy(0.3f, -1.2f);
  mouse.MoveTo(kCentre + Vector2{3 * kPixels, -1.2f * kPixels}, 6);  // then far across
  StepFrames(1);
  EXPECT_FALSE(real->isPickUp);
  EXPECT_TRUE(proxy->isPlaying);
  EXPECT_NEAR(list->content->position().y - top, -1.2f, 1e-3f);
  mouse.Release();
  StepFrames(1);
  EXPECT_FALSE(proxy->isPlaying);
  EXPECT_EQ(proxy->transform()->GetSiblingIndex(),
            static_cast<int>(proxy->transform()->parent()->childCount()) - 1)
      << "last among its siblings";
}

TEST_F(TwoWayDragTest, EveryPickUpOfTheProxyRaisesTheCreatorsEvent) {
  Setup(true);
  PullBy(1.2f, 0);  // a hand-over
  mouse.Release();
  StepFrames(15);
  EXPECT_EQ(pickUps, 1);
  PullBy(0, -1.2f);  // a scroll
  mouse.Release();
  EXPECT_EQ(pickUps, 2);
}

TEST_F(TwoWayDragTest, ShortNearTapsReachTheRealItem) {
  struct Row {
    const char* name;
    int heldFrames;  // of 1/60 s
    float travel;    // pixels
    bool pointdown;
    int clicks, presses;
    const char* logged;
  };
  const Row rows[] = {
      {"quick and near", 6, 10, false, 1, 0, "10"},
      {"too long", 18, 10, false, 0, 0, "10"},
      {"too far", 6, 60, false, 0, 0, "60"},
      {"as a press", 6, 10, true, 0, 1, "10"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    DragItemWithScrollRect* proxy = Setup(true);
    proxy->isPointdown = r.pointdown;
    int presses = 0;
    real->gameObject()->GetOrAddComponent<PointerDown>()->trigger.AddListener(
        [&presses] { ++presses; });
    mouse.Press(kCentre);
    mouse.MoveTo(kCentre + Vector2{0, r.travel}, r.heldFrames - 2);
    mouse.Release();
    EXPECT_EQ(clicks, r.clicks);
    EXPECT_EQ(presses, r.presses);
    bool logged = false;
    for (const LogRecord& rec : log.Records()) logged |= rec.text == r.logged;
    EXPECT_TRUE(logged) << "the distance alone";
    Discard();
  }
}

TEST_F(TwoWayDragTest, ACarouselPageTurnSendsTheProxyHomeAtOnce) {
  DragItemWithScrollRect* proxy = Build([&] {
    list = MakeList<ScrollRectTableItem>(false);
    return Item(list->content.get(), false);
  });
  StepFrames(2);
  const Vector3 home = proxy->transform()->localPosition();
  PullBy(-0.6f, 0);
  ASSERT_TRUE(proxy->isPlaying);
  static_cast<ScrollRectTableItem*>(list)->moveStartEvent.Invoke();
  EXPECT_FALSE(proxy->isPlaying);
  EXPECT_EQ(proxy->transform()->parent(), list->content.get());
  ExpectNear(proxy->transform()->localPosition(), home);
  mouse.Release();
}

// Without a list the proxy has nothing to scroll: one log line, it is not dragged, and the press
// reaches the real item below it.
TEST_F(TwoWayDragTest, AProxyWithoutAListStaysStillAndLetsTheRealItemBeDragged) {
  DragItemWithScrollRect* proxy = Build([&] { return Item(canvas, true); });
  StepFrames(2);
  EXPECT_EQ(log.Count(DragItemWithScrollRect::kNoListLog), 1);
  EXPECT_FALSE(proxy->dragItem->isActive);
  const Vector3 home = proxy->transform()->position();
  PullBy(1.5f, 0.2f);
  StepFrames(1);
  EXPECT_FALSE(proxy->isPlaying);
  EXPECT_FALSE(real->isPickUp) << "the real item is not armed";
  ExpectNear(proxy->transform()->position(), home);
  mouse.Release();
  StepFrames(15);

  real->Play();
  PullBy(1.5f, 0.2f);
  StepFrames(1);
  EXPECT_TRUE(real->isPickUp);
  ExpectNear(real->transform()->position(), {1.5f, 0.2f, 0});
  ExpectNear(proxy->transform()->position(), home);
  EXPECT_EQ(pickUps, 0);
  mouse.Release();
  StepFrames(1);
  EXPECT_EQ(log.Count(DragItemWithScrollRect::kNoListLog), 1);
}

TEST_F(TwoWayDragTest, AProxyWithoutItsRealItemScrollsAndSaysOnceWhatItSkips) {
  DragItemWithScrollRect* proxy = Setup(true);
  proxy->activationDragItem = nullptr;
  PullBy(1.2f, 0);
  StepFrames(3);
  EXPECT_TRUE(proxy->isPlaying) << "no hand-over";
  mouse.Release();
  StepFrames(15);  // the proxy back home
  mouse.Press(kCentre);
  mouse.Release();
  EXPECT_EQ(log.Count("no real item to hand the drag to"), 1);
  EXPECT_EQ(log.Count("no real item to pass the tap to"), 1);
  EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace game
