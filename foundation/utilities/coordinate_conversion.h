// Screen pixels, canvas units and world units.
//
// Screen points have (0, 0) at the bottom left, y up. The main camera (camera.h) maps them to
// the world plane z = 0; a canvas is seen through its `worldCamera`, or the main camera when
// that is none. On the screen canvas one canvas unit is `UIDistance2World` world units:
//
//   Vector3 finger = CoordinateConversion::Screen2World(Input::mousePosition());
//   bool near = Vector3::Distance(a, b) < 150 * CoordinateConversion::UIDistance2World;
#pragma once

#include "platform/base/math.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"

namespace game {

namespace CoordinateConversion {

using platform::Canvas;
using platform::RectTransform;
using platform::Vector2;
using platform::Vector3;

// World units per canvas unit: every distance between canvas elements that is compared with a
// world distance is multiplied by it.
inline constexpr float UIDistance2World = 0.01f;
static_assert(UIDistance2World == Canvas::kWorldUnitsPerCanvasUnit);

// The world point (on z = 0) the main camera shows at the screen point (x, y); z is ignored.
Vector3 Screen2World(Vector3 screenPos);
// The local point in the canvas's rect that the screen point (x, y) hits, seen through the
// canvas's camera; (0, 0) when there is none (no canvas, or a canvas seen edge-on).
Vector2 Screen2UI(Vector3 screenPos, const Canvas* canvas);
// The local point in the canvas's rect under the world position, as the main camera shows it.
Vector2 World2UI(Vector3 wpos, const Canvas* canvas);

// Where the screen's bottom-left (0, 0) and top-right (width, height) corners meet the canvas's
// plane, in world units, seen through the canvas's camera. Without a canvas plane to meet (no
// canvas, or one seen edge-on) the corners on the world plane z = 0 are given.
Vector3 GetLeftBottom(const Canvas* canvas);
Vector3 GetRightTop(const Canvas* canvas);
// The same for the nearest canvas on the rect or above it.
Vector3 GetLeftBottom(const RectTransform* rectTransform);
Vector3 GetRightTop(const RectTransform* rectTransform);

}  // namespace CoordinateConversion

}  // namespace game
