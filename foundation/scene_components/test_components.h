// Components for trying things out in a scene: a touch-following button, the event bus's
// general game event sent and received, and two that do nothing. None is called by the game.
#pragma once

#include "foundation/services/game_event.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/event/event.h"
#include "platform/ui/graphics/image.h"

namespace game {

class Test : public platform::Behaviour {
  COMPONENT(Test, platform::Behaviour)
 public:
  void Play1() {}
  void Play2() {}
};

class TestLine : public platform::Behaviour {
  COMPONENT(TestLine, platform::Behaviour)
 public:
  platform::Ref<platform::Transform> startPos, endPos;
  platform::Ref<platform::Image> image;
  platform::Event<> finEvent;

  void Play() {}
  void Finish() { finEvent.Invoke(); }
};

// Follows the pointer while it is down: the button (`displayBtn`, else this object) goes to the
// world point of the first touch, or of the mouse without a touch, on the plane z = 0. Then its
// local x is held between the local x of `topLeft` and `bottomRight`, and its local y between
// their local y values, each time taking the first marker as the lower bound and then the
// second as the upper bound, and its local z becomes 0. So with `topLeft` above `bottomRight`
// (the usual layout) the lower bound lies above the upper one and y always ends at
// `bottomRight`'s y: the button only slides sideways.
class TestTouchBtn : public platform::Behaviour {
  COMPONENT(TestTouchBtn, platform::Behaviour)
 public:
  platform::Ref<platform::Transform> displayBtn, topLeft, bottomRight;
  platform::Vector3 lastLocalPos;  // the button's local position before the first frame
  float value = 0;
  platform::Event<> finEvent;

  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  platform::Transform* Button() const;
};

// Before its first frame: logs " Send message" and publishes the general game event
// "Test message！".
class SendTest : public platform::Behaviour {
  COMPONENT(SendTest, platform::Behaviour)
 public:
 protected:
  void Start() override;
};

// While enabled, logs " Receive message: " + name for every general game event.
class ReceiveTest : public platform::Behaviour {
  COMPONENT(ReceiveTest, platform::Behaviour)
 public:
 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnGameEvent(const MyGameEvent& e);
};

}  // namespace game
