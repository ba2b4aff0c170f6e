/*
 * Converts points by way of the current view: pixels become offsets from -1 to 1 around the view
 * centre, which scale to world units, and back. For rects, the world point under the pixel is
 * solved against the rect's origin and axes, giving the local coordinates and the world point on
 * its plane together. The public functions return one half of that result, or none when the plane
 * has no usable solution.
 */
#include "platform/ui/screen/screen_space.h"

#include <cmath>

#include "platform/ui/canvas/rect_transform.h"

namespace platform {

Vector3 ScreenView::ScreenToWorld(Vector2 s) const {
  // On an 800 pixel wide screen, x = 600 gives nx = 0.5, halfway from the centre to the right
  // edge.
  const float nx = s.x / float(screenWidth) * 2 - 1, ny = s.y / float(screenHeight) * 2 - 1;
  return {center.x + nx * halfWidth, center.y + ny * halfHeight, 0};
}

Vector2 ScreenView::WorldToScreen(Vector3 w) const {
  // A view with no extent maps every point to the middle of the screen instead of dividing by
  // zero.
  const float nx = halfWidth > 0 ? (w.x - center.x) / halfWidth : 0;
  const float ny = halfHeight > 0 ? (w.y - center.y) / halfHeight : 0;
  return {(nx + 1) * 0.5f * float(screenWidth), (ny + 1) * 0.5f * float(screenHeight)};
}

Vector3 ScreenToWorld(Vector2 screen) { return CurrentView().ScreenToWorld(screen); }
Vector2 WorldToScreen(Vector3 world) { return CurrentView().WorldToScreen(world); }

namespace {
struct PlaneHit {
  Vector2 local;
  Vector3 world;
};

// Solves origin.xy + u * ex.xy + v * ey.xy = p.xy for (u, v): the view ray along z meets the
// rect's plane there.
std::optional<PlaneHit> Intersect(Vector3 o, Vector3 ex, Vector3 ey, Vector2 screen,
                                  const ScreenView& view) {
  // det is the area the two axes span as seen along z, and scale is the product of their full
  // lengths, so the limit does not depend on the rect's size. Axes (2, 0, 0) and (0, 0, 3) give
  // det 0 against scale 6: edge-on, no point. The negated test also turns away a NaN scale.
  const float det = ex.x * ey.y - ex.y * ey.x;
  const float scale = std::sqrt(ex.SqrMagnitude() * ey.SqrMagnitude());
  if (!(scale > 0) || std::fabs(det) <= scale * 1e-6f) return std::nullopt;
  const Vector3 w = view.ScreenToWorld(screen);
  const float dx = w.x - o.x, dy = w.y - o.y;
  // Cramer's rule. With o = (1, 1), ex = (2, 0), ey = (0, 4) and w = (5, 9), det is 8 and both u
  // and v come out as 2.
  const float u = (dx * ey.y - dy * ey.x) / det;
  const float v = (ex.x * dy - ex.y * dx) / det;
  if (!std::isfinite(u) || !std::isfinite(v)) return std::nullopt;
  return PlaneHit{{u, v}, o + ex * u + ey * v};
}

std::optional<PlaneHit> Intersect(const RectTransform& rect, Vector2 screen) {
  rect.Sync();
  // Subtracting the transformed origin removes the translation, so ex and ey are one local unit
  // along each axis in world space, with rotation and scale included.
  const Vector3 o = rect.TransformPoint(Vector3::zero());
  const Vector3 ex = rect.TransformPoint(Vector3::right()) - o;
  const Vector3 ey = rect.TransformPoint(Vector3::up()) - o;
  return Intersect(o, ex, ey, screen, CurrentView());
}
}  // namespace

std::optional<Vector2> ScreenToRectLocal(const RectTransform& rect, Vector2 screen) {
  auto hit = Intersect(rect, screen);
  if (!hit) return std::nullopt;
  return hit->local;
}

std::optional<Vector2> ScreenToPlaneLocal(Vector3 origin, Vector3 right, Vector3 up, Vector2 screen,
                                          const ScreenView& view) {
  auto hit = Intersect(origin, right, up, screen, view);
  if (!hit) return std::nullopt;
  return hit->local;
}

std::optional<Vector3> ScreenToRectPlane(const RectTransform& rect, Vector2 screen) {
  auto hit = Intersect(rect, screen);
  if (!hit) return std::nullopt;
  return hit->world;
}

bool RectContainsScreenPoint(const RectTransform& rect, Vector2 screen) {
  auto local = ScreenToRectLocal(rect, screen);
  return local && rect.rect().Contains(*local);
}

// The corners follow the rect's own axes, so they are not a sorted minimum and maximum: for a rect
// turned by 180 degrees the first point lies above and to the right of the second.
std::optional<std::pair<Vector2, Vector2>> ScreenCornersInRect(const RectTransform& rect) {
  const ScreenView v = CurrentView();
  auto bl = ScreenToRectLocal(rect, {0, 0});
  auto tr = ScreenToRectLocal(rect, {float(v.screenWidth), float(v.screenHeight)});
  if (!bl || !tr) return std::nullopt;
  return std::make_pair(*bl, *tr);
}

}  // namespace platform
