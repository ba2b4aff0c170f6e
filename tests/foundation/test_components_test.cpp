// Components for trying things out: the touch-following button and the general game event.
#include "foundation/scene_components/test_components.h"

#include <gtest/gtest.h>

#include "platform/event/event_bus.h"
#include "platform/ui/screen/camera.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;
using game::MyGameEvent;
using game::ReceiveTest;
using game::SendTest;
using game::TestTouchBtn;

class TestComponents : public test_support::WorldTest {
 protected:
  void SetUp() override {
    GameObject* cam = Make("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
  }
  static Vector2 ScreenOf(Vector3 world) { return Camera::main()->WorldToScreenPoint(world); }
};

// A pad at (1, 0) holding the button and the two markers; the pointer is pressed, then moved.
TEST_F(TestComponents, TheTouchButtonFollowsThePointerBetweenItsMarkers) {
  struct Case {
    const char* name;
    Vector3 topLeft, bottomRight;
    Vector3 pointer;  // world
    Vector3 local;    // the button's local position afterwards
  } cases[] = {
      // The usual layout, top-left above bottom-right: the lower y bound lies above the upper
      // one, so y always ends at bottom-right's y.
      {"inside", {-2, 2, 0}, {2, -2, 0}, {2, 1, 0}, {1, -2, 0}},
      {"right of the pad", {-2, 2, 0}, {2, -2, 0}, {6, 0, 0}, {2, -2, 0}},
      {"left of the pad", {-2, 2, 0}, {2, -2, 0}, {-4, 3, 0}, {-2, -2, 0}},
      // Markers placed the other way up: x and y both follow the pointer inside the box.
      {"upside-down markers", {-2, -2, 0}, {2, 2, 0}, {2, 1, 0}, {1, 1, 0}},
      {"above upside-down markers", {-2, -2, 0}, {2, 2, 0}, {2, 5, 0}, {1, 2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* pad = Make("Pad");
    pad->transform()->SetPosition({1, 0, 0});
    GameObject* button = Make("Button", pad);
    button->transform()->SetLocalPosition({0.5f, 0.5f, 3});
    auto* btn = Build([&] { return button->AddComponent<TestTouchBtn>(); });
    btn->topLeft = Make("TopLeft", pad)->transform();
    btn->topLeft->SetLocalPosition(c.topLeft);
    btn->bottomRight = Make("BottomRight", pad)->transform();
    btn->bottomRight->SetLocalPosition(c.bottomRight);
    StepFrames(1);
    EXPECT_EQ(btn->lastLocalPos, Vector3(0.5f, 0.5f, 3));

    test_support::Pointer finger;
    finger.Press(ScreenOf({0, 0, 0}));
    finger.MoveTo(ScreenOf(c.pointer));
    test_support::ExpectNear(button->transform()->localPosition(), c.local, 1e-3f);
    finger.Release();
    Destroy(pad);
  }
}

TEST_F(TestComponents, TheTouchButtonUsesTheMouseWithoutATouchAndRestsWhileNothingIsDown) {
  GameObject* button = Make("Button");
  auto* btn = button->AddComponent<TestTouchBtn>();  // no markers: no bounds
  StepFrames(1);
  auto mouse = test_support::Pointer::Mouse();
  mouse.MoveTo(ScreenOf({3, 1, 0}));
  EXPECT_EQ(button->transform()->position(), Vector3(0, 0, 0));  // not pressed
  mouse.Press(ScreenOf({3, 1, 0}));
  test_support::ExpectNear(button->transform()->position(), {3, 1, 0}, 1e-3f);
  mouse.Release();
  mouse.MoveTo(ScreenOf({-3, -1, 0}));
  test_support::ExpectNear(button->transform()->position(), {3, 1, 0}, 1e-3f);
  int finished = 0;
  btn->finEvent.AddListener([&] { ++finished; });
  btn->Finish();
  EXPECT_EQ(finished, 1);
}

TEST_F(TestComponents, SendTestPublishesAfterItsLogAndOnlyEnabledReceiversLogIt) {
  ReceiveTest *on = nullptr, *off = nullptr;
  Build([&] {
    on = Make("On")->AddComponent<ReceiveTest>();
    off = Make("Off")->AddComponent<ReceiveTest>();
    Make("Sender")->AddComponent<SendTest>();
  });
  off->SetEnabled(false);
  StepFrames(1);  // the sender's Start
  std::vector<std::string> texts;
  for (const LogRecord& r : log.Records()) texts.push_back(r.text);
  EXPECT_EQ(texts, (std::vector<std::string>{" Send message", " Receive message: Test message！"}));

  log.Clear();
  on->SetEnabled(false);
  EventBus::Publish(MyGameEvent{"later"});
  EXPECT_TRUE(log.Records().empty());
  off->SetEnabled(true);
  EventBus::Publish(MyGameEvent{"later"});
  EXPECT_EQ(log.Count(" Receive message: later"), 1);
}

}  // namespace
