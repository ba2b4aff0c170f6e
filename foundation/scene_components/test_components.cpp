/*
 * Runs the trial components: a button that follows the pointer, and a sender and a receiver that
 * know each other only through the event bus. The button's Update first sets a world position and
 * then corrects the local position that results from it. The receiver is subscribed from OnEnable
 * to OnDisable, while the sender publishes once, in Start.
 */
#include "foundation/scene_components/test_components.h"

#include <algorithm>

#include "foundation/utilities/coordinate_conversion.h"
#include "platform/base/log.h"
#include "platform/event/event_bus.h"
#include "platform/ui/input/input.h"

namespace game {

REGISTER_COMPONENT(Test, METHOD(Play1), METHOD(Play2))
REGISTER_COMPONENT(TestLine, METHOD(Play), METHOD(Finish))
REGISTER_COMPONENT(TestTouchBtn, METHOD(Finish))
REGISTER_COMPONENT(SendTest)
REGISTER_COMPONENT(ReceiveTest)

// ---------------------------------------------------------------------------------- touch button

platform::Transform* TestTouchBtn::Button() const {
  return displayBtn ? displayBtn.get() : transform();
}

void TestTouchBtn::Start() { lastLocalPos = Button()->localPosition(); }

void TestTouchBtn::Update() {
  namespace Input = platform::Input;
  const bool touching = Input::touchCount() > 0;
  if (!touching && !Input::GetMouseButton(0)) return;
  const platform::Vector3 screen =
      touching ? platform::Vector3(Input::GetTouch(0).position) : Input::mousePosition();
  platform::Transform* button = Button();
  // Set in world space first, so that the transform works out the matching local position, which
  // is then held against the markers' local positions. The comparison is meaningful only when the
  // markers share the button's parent.
  button->SetPosition(CoordinateConversion::Screen2World({screen.x, screen.y, 0}));
  platform::Vector3 local = button->localPosition();
  if (topLeft && bottomRight) {
    const platform::Vector3 low = topLeft->localPosition(), high = bottomRight->localPosition();
    local.x = std::min(std::max(local.x, low.x), high.x);
    // The upper bound is applied last, so it wins when the two are crossed: with low.y 100, high.y
    // -100 and local.y 30, max gives 100 and min then gives -100.
    local.y = std::min(std::max(local.y, low.y), high.y);
  }
  local.z = 0;
  button->SetLocalPosition(local);
}

// ---------------------------------------------------------------------------------- event bus

void SendTest::Start() {
  platform::Log::Info(" Send message");
  platform::EventBus::Publish(MyGameEvent{"Test message！"});
}

void ReceiveTest::OnEnable() {
  platform::EventBus::Subscribe<MyGameEvent>(this, &ReceiveTest::OnGameEvent);
}

void ReceiveTest::OnDisable() { platform::EventBus::Unsubscribe<MyGameEvent>(this); }

void ReceiveTest::OnGameEvent(const MyGameEvent& e) {
  platform::Log::Info(" Receive message: " + e.EventName);
}

}  // namespace game
