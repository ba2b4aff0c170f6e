/*
 * Converts points between screen pixels, a canvas's rect and the world. The canvas conversions go
 * through HitCanvas, which builds the rect's plane and meets it with the screen point as the
 * canvas's camera sees it. When there is no hit, Screen2UI and World2UI give (0, 0), while the
 * corner functions fall back to the main camera's world point.
 */
#include "foundation/utilities/coordinate_conversion.h"

#include <optional>

#include "foundation/utilities/object_list.h"
#include "platform/core/screen.h"
#include "platform/ui/screen/camera.h"
#include "platform/ui/screen/screen_space.h"

namespace game {

namespace CoordinateConversion {

namespace {
using platform::ScreenView;

// What the canvas's camera shows; the main camera's view when the canvas names none.
ScreenView ViewThrough(const Canvas* canvas) {
  const platform::Camera* camera = canvas ? canvas->worldCamera.get() : nullptr;
  return camera ? camera->View() : platform::CurrentView();
}

struct CanvasHit {
  Vector2 local;
  Vector3 world;
};

// Where the screen point meets the canvas's rect plane, through the canvas's camera.
std::optional<CanvasHit> HitCanvas(const Canvas* canvas, Vector2 screen) {
  // A destroyed canvas becomes null here, so ViewThrough below is only given a live one.
  canvas = Live(canvas);
  RectTransform* rect = canvas ? platform::RectOf(canvas) : nullptr;
  if (!rect) return std::nullopt;
  rect->Sync();
  Vector3 origin = rect->TransformPoint(Vector3::zero());
  // Subtracting the origin leaves the world-space step of one local unit, rotation and scale
  // included. With scale 0.01 and no rotation, right is (0.01, 0, 0), so the hit comes out in
  // canvas units.
  Vector3 right = rect->TransformPoint(Vector3::right()) - origin;
  Vector3 up = rect->TransformPoint(Vector3::up()) - origin;
  auto local = platform::ScreenToPlaneLocal(origin, right, up, screen, ViewThrough(canvas));
  if (!local) return std::nullopt;
  // The local hit is mapped back through the same rect, so both fields describe one point on the
  // canvas plane.
  return CanvasHit{*local, rect->TransformPoint(Vector3(*local))};
}

Vector3 CornerOnCanvas(const Canvas* canvas, Vector2 screen) {
  if (auto hit = HitCanvas(canvas, screen)) return hit->world;
  return platform::ScreenToWorld(screen);
}

Vector2 TopRight() { return {float(platform::Screen::width()), float(platform::Screen::height())}; }

// Gives null for a missing or destroyed rect, which leads the corner functions to their fallback.
const Canvas* CanvasOf(const RectTransform* rect) {
  rect = Live(rect);
  return rect ? Canvas::NearestOf(rect->gameObject()) : nullptr;
}
}  // namespace

Vector3 Screen2World(Vector3 screenPos) { return platform::ScreenToWorld(screenPos.xy()); }

Vector2 Screen2UI(Vector3 screenPos, const Canvas* canvas) {
  auto hit = HitCanvas(canvas, screenPos.xy());
  return hit ? hit->local : Vector2::zero();
}

Vector2 World2UI(Vector3 wpos, const Canvas* canvas) {
  // Two views can be involved: the main camera turns the world point into pixels, then the
  // canvas's camera turns the pixels into a local point.
  return Screen2UI(platform::WorldToScreen(wpos), canvas);
}

Vector3 GetLeftBottom(const Canvas* canvas) { return CornerOnCanvas(canvas, {0, 0}); }
Vector3 GetRightTop(const Canvas* canvas) { return CornerOnCanvas(canvas, TopRight()); }
Vector3 GetLeftBottom(const RectTransform* rectTransform) {
  return GetLeftBottom(CanvasOf(rectTransform));
}
Vector3 GetRightTop(const RectTransform* rectTransform) {
  return GetRightTop(CanvasOf(rectTransform));
}

}  // namespace CoordinateConversion

}  // namespace game
