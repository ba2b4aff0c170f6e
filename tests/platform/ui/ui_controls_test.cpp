// Sliders, scrollbars and scroll views.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/controls/scrollbar.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/mask.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace {
using namespace platform;
namespace ui = test_support::ui;
using test_support::Pointer;

// Drives sliders, scrollbars and scroll views with a simulated pointer and direct setters, then
// checks values, layout and events. Pointer positions are given as offsets from the screen centre
// at (960, 540), which is also where the canvas elements are placed from. Fixture constructors
// build the control on a canvas made by their base class and attach listeners that record events
// for the tests to compare. Some effects are checked at once, while others need frames to pass
// first.
Vector2 Px(float x, float y) { return {960 + x, 540 + y}; }

// A scroll view subclass, as list items with their own drag handling write them.
class CountingScroll : public ScrollRect {
  COMPONENT(CountingScroll, ScrollRect)
 public:
  int drags = 0;
  void OnDrag(PointerEventData& e) override {
    ++drags;
    // Forwarding keeps the real scrolling; without it the drags would be counted but the content
    // would stay put.
    ScrollRect::OnDrag(e);
  }
};
REGISTER_COMPONENT(CountingScroll)

class UiControlsTest : public test_support::WorldTest {
 protected:
  // Built in the constructor, not in SetUp, because derived fixture constructors already parent
  // their elements to it.
  UiControlsTest() { canvas = ui::ScreenCanvas(); }
  Canvas* canvas;
};

// ----------------------------------------------------------------------------------- slider

class SliderTest : public UiControlsTest {
 protected:
  SliderTest() {
    Image* back = ui::Image("Slider", canvas, {}, {400, 40});
    slider = back->gameObject()->AddComponent<Slider>();
    RectTransform* area = ui::Stretch("FillArea", back);
    fill = ui::Stretch("Fill", area);
    slider->fillRect = fill;
    slider->SetMaxValue(10);
    // Attached after the range is set, so the log holds only what a test itself causes.
    slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
  }
  Slider* slider;
  RectTransform* fill;
  std::vector<float> changes;
};

TEST_F(SliderTest, SetClampsAndRaisesOnEveryChange) {
  // The range is 0 to 10, so 15 is stored as 10 and the next call finds nothing to change; -3
  // becomes 0.
  slider->SetValue(15);
  slider->SetValue(10);  // no change, no event
  slider->SetValue(-3);
  slider->SetValue(2.5f);
  EXPECT_EQ(changes, (std::vector<float>{10, 0, 2.5f}));
  // 2.5 of 10 puts the fill's right anchor at 0.25, which is 100 of the 400-wide track.
  EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.25f);
  EXPECT_FLOAT_EQ(fill->rect().width, 100);

  slider->SetValueWithoutNotify(5);
  EXPECT_EQ(slider->value(), 5);
  EXPECT_EQ(changes.size(), 3u);

  slider->SetMinValue(6);  // the value follows the new bound, with an event
  EXPECT_EQ(slider->value(), 6);
  EXPECT_EQ(changes.back(), 6);
  // From here the range is 6 to 10 in whole steps: 7.4 rounds to 7, NaN leaves the 7 alone, and (7
  // - 6) / (10 - 6) gives the 0.25 below.
  slider->wholeNumbers = true;
  slider->SetValue(7.4f);
  EXPECT_EQ(slider->value(), 7);
  slider->SetValue(NAN);
  EXPECT_EQ(slider->value(), 7);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.25f);
}

TEST_F(SliderTest, PressingAndDraggingSetTheValueFromThePointer) {
  Pointer finger;
  finger.Press(Px(100, 0));  // three quarters along the 400-wide track
  EXPECT_FLOAT_EQ(slider->value(), 7.5f);
  finger.MoveTo(Px(-300, 0), 4);  // past the left end: clamped
  EXPECT_FLOAT_EQ(slider->value(), 0);
  finger.Release();

  slider->SetInteractable(false);
  // This is the right end of the track, which would give 10 if the slider still took input.
  finger.Tap(Px(200, 0));
  EXPECT_FLOAT_EQ(slider->value(), 0);
}

// -------------------------------------------------------------------------------- scrollbar

TEST_F(UiControlsTest, ScrollbarValueIsClampedAndItsHandleFollows) {
  Image* track = ui::Image("Bar", canvas, {}, {20, 400});
  auto* bar = track->gameObject()->AddComponent<Scrollbar>();
  RectTransform* area = ui::Stretch("Sliding", track);
  RectTransform* handle = ui::Stretch("Handle", area);
  bar->handleRect = handle;
  // The handle covers a fifth of the track, leaving 0.8 to travel: at value 1 its anchors run from
  // 0.8 to 1, at value 0 from 0 to 0.2.
  bar->SetSize(0.2f);
  std::vector<float> values;
  bar->onValueChanged.AddListener([&](float v) { values.push_back(v); });

  bar->SetValue(1.05f);  // lists glide a little past the end
  EXPECT_EQ(bar->value(), 1);
  EXPECT_FLOAT_EQ(handle->anchorMin().y, 0.8f);
  EXPECT_FLOAT_EQ(handle->anchorMax().y, 1.0f);
  bar->SetValue(-0.05f);
  EXPECT_EQ(bar->value(), 0);
  EXPECT_EQ(values, (std::vector<float>{1, 0}));

  Pointer finger;  // drag the handle up by half the free track (400 * 0.8 / 2)
  // At value 0 the handle spans -200 to -120, so this grabs it at its centre.
  finger.Press(Px(0, -160));
  finger.MoveTo(Px(0, 0), 4);
  finger.Release();
  EXPECT_NEAR(bar->value(), 0.5f, 1e-3f);

  // Five steps allow 0, 0.25, 0.5, 0.75 and 1, and 0.3 lies nearest to 0.25.
  bar->numberOfSteps = 5;
  bar->SetValue(0.3f);
  EXPECT_FLOAT_EQ(bar->value(), 0.25f);
}

// ------------------------------------------------------------------------------ scroll view

class ScrollTest : public UiControlsTest {
 protected:
  ScrollTest() {
    Image* frame = ui::Image("Scroll", canvas, {}, {400, 400});
    scroll = frame->gameObject()->AddComponent<CountingScroll>();
    RectTransform* viewport = ui::Stretch("Viewport", frame);
    viewport->gameObject()->AddComponent<RectMask2D>();
    content = ui::Rect("Content", viewport, {}, {0, 1200});
    // Anchors and pivot pin the content's top edge to the viewport's, and the zero width then
    // means as wide as the viewport. An anchored y of 0 shows the top, and 1200 - 400 = 800 shows
    // the bottom.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    item = ui::Button("Item", content, {0, 0}, {300, 100});
    RectOf(item)->SetAnchors({0.5f, 1}, {0.5f, 1});
    RectOf(item)->SetAnchoredPosition({0, -100});  // 100 below the content's top
    item->onClick.AddListener([this] { ++clicks; });
    scroll->content = content;
    scroll->viewport = viewport;
    scroll->horizontal = false;
    scroll->onValueChanged.AddListener([this](Vector2 p) { positions.push_back(p); });
    StepFrames(1);
  }
  CountingScroll* scroll;
  RectTransform* content;
  Button* item;
  int clicks = 0;
  std::vector<Vector2> positions;
};

TEST_F(ScrollTest, DraggingMovesTheContentWithThePointer) {
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // the top is shown
  Pointer finger;
  finger.DragAlong({Px(0, -100), Px(30, 100)}, 4);  // up by 200, sideways by 30
  EXPECT_NEAR(content->anchoredPosition().y, 200, 1e-2f);
  EXPECT_NEAR(content->anchoredPosition().x, 0, 1e-4f);  // horizontal is off
  // The normalized position runs from 1 at the top to 0 at the bottom: 1 - 200 / 800 = 0.75.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.75f, 1e-4f);
  ASSERT_FALSE(positions.empty());
  EXPECT_NEAR(positions.back().y, 0.75f, 1e-4f);
  EXPECT_GT(scroll->drags, 0);
  EXPECT_FALSE(scroll->dragging());
}

TEST_F(ScrollTest, ClampedContentKeepsCoveringTheViewport) {
  Pointer finger;
  for (int i = 0; i < 4; ++i) finger.Sweep(Px(0, -150), Px(0, 150), 3);  // 1200 up, 800 room
  EXPECT_NEAR(content->anchoredPosition().y, 800, 1e-2f);                // the bottom end is shown
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
  // Three sweeps of 300 ask for 900, again more than the 800 available, so the top end is tested
  // too.
  for (int i = 0; i < 3; ++i) finger.Sweep(Px(0, 150), Px(0, -150), 3);
  EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-2f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);
}

TEST_F(ScrollTest, AxesAndTheWholeViewCanBeSwitchedOffAtRunTime) {
  Pointer finger;
  scroll->vertical = false;
  finger.Sweep(Px(0, -100), Px(0, 100), 4);
  EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-4f);
  scroll->vertical = true;
  scroll->SetEnabled(false);  // switched off during a game drag: takes no drag
  finger.Sweep(Px(0, -100), Px(0, 100), 4);
  EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-4f);
  scroll->SetEnabled(true);
  // The same sweep now moves the full 200, so neither switched-off drag left an offset behind.
  finger.Sweep(Px(0, -100), Px(0, 100), 4);
  EXPECT_NEAR(content->anchoredPosition().y, 200, 1e-2f);
}

TEST_F(ScrollTest, ItemsClickOnATapButNotWhenTheListIsDragged) {
  Pointer finger;
  finger.Tap(test_support::ScreenPointOf(item));
  EXPECT_EQ(clicks, 1);
  Vector2 start = test_support::ScreenPointOf(item);
  // The item moves along with the pointer, so the release still lands on it; only the drag
  // withholds the click.
  finger.Sweep(start, start + Vector2(0, 20), 2);
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(content->anchoredPosition().y, 20, 1e-2f);
}

TEST_F(ScrollTest, NormalizedPositionAndScrollbarMoveTheContent) {
  Image* track = ui::Image("Bar", canvas, {300, 0}, {20, 400});
  auto* bar = track->gameObject()->AddComponent<Scrollbar>();
  scroll->verticalScrollbar = bar;
  StepFrames(1);
  EXPECT_FLOAT_EQ(bar->value(), 1);
  EXPECT_NEAR(bar->size(), 400.0f / 1200.0f, 1e-4f);

  // The bar moves the content within the call, with no frame in between; the other direction waits
  // for a frame.
  bar->SetValue(0);
  EXPECT_NEAR(content->anchoredPosition().y, 800, 1e-2f);
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(content->anchoredPosition().y, 400, 1e-2f);
  // Drops the events of the calls above, so that the counts below belong to the stepped frames
  // alone.
  positions.clear();
  StepFrames(1);
  EXPECT_FLOAT_EQ(bar->value(), 0.5f);  // the bar follows in LateUpdate
  ASSERT_EQ(positions.size(), 1u);
  EXPECT_NEAR(positions[0].y, 0.5f, 1e-4f);
  StepFrames(1);
  EXPECT_EQ(positions.size(), 1u);  // nothing moved, nothing raised
}

TEST_F(ScrollTest, InertiaGlidesOnAfterARelease) {
  scroll->inertia = true;
  Pointer finger;
  finger.DragAlong({Px(0, -100), Px(0, 0)}, 2);
  // Read after the release, so any further movement comes from the glide and not from the pointer.
  float released = content->anchoredPosition().y;
  StepFrames(10);
  EXPECT_GT(content->anchoredPosition().y, released + 1);
  StepFrames(600);
  EXPECT_EQ(scroll->velocity(), Vector2(0, 0));  // comes to rest
  EXPECT_LE(content->anchoredPosition().y, 800 + 1e-2f);
}

// A page as wide as the screen whose content is no wider than the page: only the rubber band
// moves it.
class ElasticTest : public UiControlsTest {
 protected:
  ElasticTest() {
    Image* frame = ui::Image("Page", canvas, {}, {1920, 600});
    scroll = frame->gameObject()->AddComponent<ScrollRect>();
    // Stretched to the page's own width, the content has no scroll range, so any sideways offset
    // is overshoot.
    content = ui::Stretch("Content", frame);
    scroll->content = content;
    scroll->vertical = false;
    scroll->movementType = ScrollRect::MovementType::Elastic;
    scroll->onValueChanged.AddListener([this](Vector2) { ++changes; });
    StepFrames(1);
  }
  ScrollRect* scroll;
  RectTransform* content;
  int changes = 0;
};

TEST_F(ElasticTest, APullPastAnEndIsDampedAndSpringsBackAfterTheRelease) {
  struct Case {
    float pull;
    // Bounds are signed and exclusive, so for a pull to the left the larger distance is the lower
    // one. The outer bound of 699 for a pull of 700 proves damping, and 1919 keeps a sliver of the
    // 1920-wide page in view.
    float least, most;  // how far the content follows, held
  } cases[] = {
      {700, 241, 699},
      {-700, -699, -241},
      {5000, 1000, 1919},  // a long pull never takes the content off the view
  };
  // The cases share one page, so each relies on the one before having sprung back to 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pull);
    Pointer finger;
    finger.Press(Px(0, 0));
    finger.MoveTo(Px(c.pull, 0), 10);
    const float held = content->anchoredPosition().x;
    EXPECT_GT(held, c.least);
    EXPECT_LT(held, c.most);
    StepFrames(5);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, held);  // held: it stays stretched
    // Reset while still held, so only events from the way back are counted.
    changes = 0;
    finger.Release();
    StepFrames(3);
    EXPECT_LT(std::fabs(content->anchoredPosition().x), std::fabs(held));
    StepFrames(60);
    EXPECT_NEAR(content->anchoredPosition().x, 0, 1e-3f);  // at rest on its end
    EXPECT_GT(changes, 2);                                 // listeners see the way back
  }
}

TEST_F(ElasticTest, ContentLargerThanTheViewFollowsTheFingerUntilItsEnd) {
  // With both horizontal anchors at the centre, the size delta is the full width: (2920 - 1920) /
  // 2 = 500 to either side.
  content->SetAnchors({0.5f, 0}, {0.5f, 1});
  content->SetSizeDelta({2920, 0});  // 500 spare on each side
  StepFrames(1);
  Pointer finger;
  finger.Press(Px(0, 0));
  finger.MoveTo(Px(400, 0), 4);
  EXPECT_NEAR(content->anchoredPosition().x, 400, 1e-2f);  // within its ends: undamped
  finger.MoveTo(Px(900, 0), 4);                            // 400 beyond the left end
  const float held = content->anchoredPosition().x;
  // Past its end at 500 the content still gives way, but by less than the finger's extra 400.
  EXPECT_GT(held, 500 + 1);
  EXPECT_LT(held, 900 - 1);
  finger.Release();
  StepFrames(60);
  // It settles on the end that was overpulled, not at the centre where the drag began.
  EXPECT_NEAR(content->anchoredPosition().x, 500, 1e-2f);
}

}  // namespace
