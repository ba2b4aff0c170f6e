// The pressed pointer's movement as screen-space deltas, for panning and zooming without pinch:
// `TouchAreaBase.OnTouch` is raised once per held frame in which the mouse position (or the
// first touch, which drives it) moved, with the movement in screen pixels.
//
//   area->OnTouch.AddListener(this, [this](Vector3 delta) { Pan(delta); });
#pragma once

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/event/event.h"
#include "platform/ui/input/pointer_events.h"

namespace game {

// An event field whose listeners receive one movement in screen pixels.
using MyTouchEvent = platform::Event<platform::Vector3>;

class TouchAreaBase : public platform::Behaviour,
                      public platform::IPointerDownHandler,
                      public platform::IPointerUpHandler {
  COMPONENT(TouchAreaBase, platform::Behaviour)
 public:
  MyTouchEvent OnTouch;
  float value = 1;  // a setting the area itself does not read

  bool isStartTouch = false;            // internal: pressed
  platform::Vector3 lastTouchPosition;  // internal: the mouse position last reported from

  void OnPointerDown(platform::PointerEventData& e) override;
  void OnPointerUp(platform::PointerEventData& e) override;

 protected:
  void Update() override;
};

}  // namespace game
