/*
 * Drives the touch controls with a simulated finger on a screen canvas and checks what they raise.
 * Each test adds its control through the fixture, steps frames so that it has started, then
 * presses, moves and releases the finger while listeners collect the events. Time passes only as
 * the tests step it, so rates and fill levels are checked against counted frames and seconds. The
 * hold button has its own fixture, which keeps each value raised.
 */
#include "interaction/controls/touch_pads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "interaction/guide.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/screen/camera.h"
#include "presentation/screenshot/touch_area.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probe.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace game {
namespace {

using namespace platform;
namespace ui = test_support::ui;
using test_support::Pointer;

// Turns a point measured from the canvas centre into screen pixels: (300, 0) becomes (1260, 540).
Vector2 Screen(Vector2 canvasPoint) { return canvasPoint + Vector2{960, 540}; }

class TouchPadsTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    canvas = Build([] {
      GameObject::Create("Main Camera")->AddComponent<Camera>();
      return ui::ScreenCanvas();
    });
  }
  template <class T>
  T* Add(const std::string& name, Vector2 pos = {0, 0}, Vector2 size = {400, 400}) {
    return Build(
        [&] { return ui::Image(name, canvas, pos, size)->gameObject()->AddComponent<T>(); });
  }
  Canvas* canvas = nullptr;
  test_support::Trace received;  // outlives the world, whose teardown still writes to it
  Pointer finger;
};

TEST_F(TouchPadsTest, ThePadRaisesOnlyWhilePlayedPressedAndMoving) {
  auto* pad = Add<MyTouchPad>("Pad");
  int events = 0;
  pad->touchEvent.AddListener([&] { ++events; });
  StepFrames();

  finger.Press(Screen({0, 0}));
  // From the second move on, each one is a 100 px jump, far over the 5 px limit, so only the
  // missing Play keeps the count at 0.
  for (int i = 0; i < 30; ++i) finger.MoveTo(Screen({(i % 2) ? 50.0f : -50.0f, 0}));
  EXPECT_EQ(events, 0);  // not played
  finger.Release();

  pad->Play();
  finger.Press(Screen({-50, 0}));  // 5 px or more from the last place (0, 0): one event at once
  EXPECT_EQ(events, 1);
  Advance(1);  // held still
  EXPECT_EQ(events, 1);
  // One move a frame for 60 frames would give about 60 events without a limit; the bounds allow
  // roughly one every tenth of a second.
  for (int i = 0; i < 60; ++i) finger.MoveTo(Screen({(i % 2) ? 50.0f : -50.0f, 0}));  // a second
  EXPECT_GE(events, 1 + 8);
  EXPECT_LE(events, 1 + 10);
  finger.Release();
  const int before = events;
  pad->Stop();
  finger.Press(Screen({100, 0}));
  // 200 px over 20 frames is 10 px a frame, enough to raise events if the pad were still played.
  finger.MoveTo(Screen({-100, 0}), 20);
  EXPECT_EQ(events, before);
}

TEST_F(TouchPadsTest, TheAreaReportsPixelDeltasPerMovedFrame) {
  auto* area = Add<TouchAreaBase>("Area");
  std::vector<Vector3> deltas;
  area->OnTouch.AddListener([&](Vector3 d) { deltas.push_back(d); });
  StepFrames();
  finger.Press(Screen({0, 0}));
  Advance(0.2);
  EXPECT_TRUE(deltas.empty());
  // (30, -12) spread over 3 frames makes (10, -4) for each, with z left at 0.
  finger.MoveTo(Screen({30, -12}), 3);
  ASSERT_EQ(deltas.size(), 3u);
  for (const Vector3& d : deltas) EXPECT_EQ(d, (Vector3{10, -4, 0}));
  finger.Release();
  finger.MoveTo(Screen({100, 100}), 2);
  EXPECT_EQ(deltas.size(), 3u);
}

class TouchBtnTest : public TouchPadsTest {
 protected:
  void SetUp() override {
    TouchPadsTest::SetUp();
    guide = Build([&] { return ui::Rect("Guide", canvas)->gameObject()->AddComponent<Guide>(); });
    button = Add<TouchBtn>("Hold", {300, 0}, {200, 200});
    button->valueChangeEvent.AddListener([this](float v) { values.push_back(v); });
    StepFrames();
  }
  Guide* guide = nullptr;
  TouchBtn* button = nullptr;
  std::vector<float> values;
};

TEST_F(TouchBtnTest, FillsWhileHeldKeepsItsValueAndGoesInertWhenFull) {
  button->Play();
  finger.Press(Screen({300, 0}));
  // 1.5 s gives half the fill, so a whole one takes about 3 s at the default touch time.
  Advance(1.5);
  finger.Release();
  EXPECT_NEAR(button->value, 0.5f, 0.02f);
  EXPECT_FALSE(button->isPlaying);
  const std::size_t raised = values.size();
  Advance(1);
  EXPECT_EQ(values.size(), raised);  // released: nothing more

  finger.Press(Screen({300, 0}));
  // No second Play: the press alone resumes from 0.5. The fill is complete after about 1.5 s, and
  // the remaining 0.1 s would add some 0.03, so the 1.02 bound proves that adding stops at full.
  Advance(1.6);
  EXPECT_GE(button->value, 1);
  EXPECT_LT(button->value, 1.02f);
  const std::size_t full = values.size();
  Advance(1);
  finger.Release();
  Advance(0.5);
  EXPECT_EQ(values.size(), full);
  EXPECT_GE(values.back(), 1);
}

TEST_F(TouchBtnTest, ANonPositiveTouchTimeFillsInAHundredthOfASecond) {
  button->touchTime = 0;
  finger.Press(Screen({300, 0}));
  // Two frames last about 0.033 s, longer than the hundredth of a second used in place of 0.
  // Dividing by the raw 0 would give values that are not finite.
  StepFrames(2);
  EXPECT_GE(button->value, 1);
  for (float v : values) EXPECT_TRUE(std::isfinite(v));
  EXPECT_EQ(log.Count("touchTime"), 1);
}

TEST_F(TouchPadsTest, TheBurstHappensOnceFromASlideOnto) {
  GameObject* effect = Build([&] {
    GameObject* e = ui::Image("Sparkle", canvas)->gameObject();
    e->SetActive(false);
    return e;
  });
  auto* receiver = Build([&] { return Make("Receiver")->AddComponent<test_support::Probe>(); });
  receiver->trace = &received;
  receiver->logUpdates = false;
  // The slot stands at (-300, 100) and the star 50 to its right, so the finger has to reach (-250,
  // 100).
  RectTransform* slot = Build([&] { return ui::Rect("Slot", canvas, {-300, 100}, {10, 10}); });
  ClickBoom* star = Build([&] {
    auto* b = ui::Image("Star", slot, {50, 0}, {160, 160})->gameObject()->AddComponent<ClickBoom>();
    b->effectPrefab = effect;
    b->soundName = "pop";
    b->finMessage = MyMessage(receiver->gameObject(), "Ping", "", {});
    return b;
  });
  StepFrames();

  finger.Press(Screen({300, 300}));  // elsewhere, then slide onto the star
  finger.MoveTo(Screen({-250, 100}), 5);
  EXPECT_EQ(log.Count("play sound:pop"), 1);
  EXPECT_EQ(std::count(received.begin(), received.end(), "Receiver.Ping"), 1);
  // The star is child 0, and the copy of the effect joins it in the same slot as child 1. The
  // count is asserted first because GetChild(1) relies on it.
  ASSERT_EQ(slot->childCount(), 2);
  Transform* copy = slot->GetChild(1);
  EXPECT_EQ(copy->position(), star->transform()->position());
  EXPECT_EQ(copy->localScale(), (Vector3{1, 1, 1}));
  finger.Release();
  finger.Tap(Screen({-250, 100}));  // a second touch
  Advance(0.6);
  EXPECT_EQ(log.Count("play sound:pop"), 1);
  EXPECT_EQ(std::count(received.begin(), received.end(), "Receiver.Ping"), 1);
  EXPECT_EQ(slot->childCount(), 2);
  EXPECT_NEAR(star->transform()->localScale().x, 0.1f, 1e-4f);
  EXPECT_EQ(star->GetComponent<CanvasGroup>()->alpha(), 0);
}

}  // namespace
}  // namespace game
