// The primary pointer of the pointer-following tools: the first touch, else the mouse. It counts
// as held while mouse button 0 is down or a finger touches (a finger lifted still counts in the
// frame it goes up).
#pragma once

#include "foundation/utilities/coordinate_conversion.h"
#include "platform/base/math.h"
#include "platform/ui/input/input.h"

namespace game::PrimaryPointer {

// Screen position in pixels.
inline platform::Vector3 Screen() {
  namespace Input = platform::Input;
  if (Input::touchCount() > 0) {
    const platform::Vector2 p = Input::GetTouch(0).position;
    return {p.x, p.y, 0};
  }
  return Input::mousePosition();
}

// The world point under the pointer.
inline platform::Vector3 World() { return CoordinateConversion::Screen2World(Screen()); }

inline bool Held() {
  return platform::Input::GetMouseButton(0) || platform::Input::touchCount() > 0;
}

}  // namespace game::PrimaryPointer
