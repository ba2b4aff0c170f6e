// Small pointer components: the rubbing pad (`MyTouchPad`: finger movement over it as a steady
// series of events), the hold-to-fill button (`TouchBtn`) and the one-time burst (`ClickBoom`:
// pressed, or reached by a pointer sliding or hovering onto it, it shrinks away with an effect, a
// sound and a message).
//
//   pad->touchEvent.AddListener(this, &Sponge::Scrub);
//   pad->Play();
//   hold->valueChangeEvent.AddListener(this, [this](float v) { Fill(v); });
//
// All of them read the mouse position, which the first touch drives on a touch screen.
#pragma once

#include <string>

#include "foundation/services/messages.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/event/event.h"
#include "platform/ui/input/pointer_events.h"

namespace game {

// While played and pressed: `touchEvent` at most once per `checkTimeInterval`, each after the
// pointer has come farther than `checkDistanceInterval` pixels from where it last raised one
// (kept across presses).
class MyTouchPad : public platform::Behaviour,
                   public platform::IPointerDownHandler,
                   public platform::IPointerUpHandler {
  COMPONENT(MyTouchPad, platform::Behaviour)
 public:
  platform::Event<> touchEvent;
  float checkTimeInterval = 0.1f;   // seconds
  float checkDistanceInterval = 5;  // screen pixels

  bool startCheck = false;         // internal: pressed
  float lastCheckTime = 0;         // internal
  platform::Vector3 lastTouchPos;  // internal: where the last event was raised
  bool isPlaying = false;          // internal

  void Play() { isPlaying = true; }
  void Stop() { isPlaying = false; }

  void OnPointerDown(platform::PointerEventData& e) override;
  void OnPointerUp(platform::PointerEventData& e) override;

 protected:
  void Update() override;
};

// Press and hold to fill: `value` grows by the frame time / `touchTime` while held (0 or below
// counts as 0.01 s, with one log line); a release keeps it and shows the guide's hand on the
// button again. From 1 on the button no longer changes.
class TouchBtn : public platform::Behaviour {
  COMPONENT(TouchBtn, platform::Behaviour)
 public:
  float touchTime = 3;
  FloatEvent valueChangeEvent;
  platform::Event<> finEvent;

  float value = 0;         // internal
  bool isPlaying = false;  // internal: held

  // The guide's hand on the button.
  void Play();
  void TouchStart() { isPlaying = true; }
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  bool timeLogged_ = false;
};

// The one-time burst, from a press on it or a pointer coming onto it.
class ClickBoom : public platform::Behaviour {
  COMPONENT(ClickBoom, platform::Behaviour)
 public:
  platform::Ref<platform::GameObject> effectPrefab;  // optional; the copy removes itself
  std::string soundName;
  MyMessage finMessage;

  bool isTrigger = false;  // internal: burst already

 protected:
  void Start() override;

 private:
  void Boom();
};

}  // namespace game
