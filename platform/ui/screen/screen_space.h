// Conversions between screen pixels, world space and rect-local points, through the main
// camera (camera.h). Screen points have (0, 0) at the bottom left, y up.
//
// A screen point meets a rect on the rect's own plane: the view ray (along +z) is intersected
// with the plane spanned by the rect's x and y axes. This solves a 2 x 2 system from those
// axes, never inverting the full transform, so a rect flattened in z (scale z = 0) converts
// normally; a rect seen edge-on or scaled to 0 in x or y gives no point.
#pragma once

#include <optional>
#include <utility>

#include "platform/base/math.h"

namespace platform {

class RectTransform;

// The view the main camera (or the implicit one) shows.
struct ScreenView {
  Vector2 center;        // world point at the screen centre
  float halfWidth = 0;   // world units from the centre to the left/right edge
  float halfHeight = 0;  // ... to the top/bottom edge
  int screenWidth = 1, screenHeight = 1;

  Vector3 ScreenToWorld(Vector2 screen) const;
  Vector2 WorldToScreen(Vector3 world) const;
  // Screen pixels per world unit.
  float PixelsPerUnit() const { return halfHeight > 0 ? screenHeight / (2 * halfHeight) : 0; }
};
ScreenView CurrentView();

// Screen -> world on z = 0, and world -> screen.
Vector3 ScreenToWorld(Vector2 screen);
Vector2 WorldToScreen(Vector3 world);

// The point under `screen` in `rect`'s local units (on its plane); none when the rect is seen
// edge-on or flattened in x or y.
std::optional<Vector2> ScreenToRectLocal(const RectTransform& rect, Vector2 screen);
// The local point under `screen` on the plane through `origin` spanned by the world vectors
// `right` and `up` (a rect's local x and y axes), through a given view; for callers that know
// the rects' world frames already (the hit test).
std::optional<Vector2> ScreenToPlaneLocal(Vector3 origin, Vector3 right, Vector3 up, Vector2 screen,
                                          const ScreenView& view);
// The same point in world space.
std::optional<Vector3> ScreenToRectPlane(const RectTransform& rect, Vector2 screen);
// True if `screen` falls inside the rect (edges included).
bool RectContainsScreenPoint(const RectTransform& rect, Vector2 screen);
// Where the screen's bottom-left and top-right corners fall in `rect`'s local units.
std::optional<std::pair<Vector2, Vector2>> ScreenCornersInRect(const RectTransform& rect);

// A distance in canvas units of a screen canvas as world units.
inline float CanvasToWorld(float canvasUnits) { return canvasUnits * 0.01f; }

}  // namespace platform
