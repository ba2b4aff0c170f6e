/*
 * Maps world points to output pixels and cuts convex polygons down to convex regions. Clipping
 * passes the polygon along each region edge in turn, taking the inside direction from the sign of
 * SignedArea2 and making new corners with Lerp. The result of one edge is the input of the next.
 */
#include "platform/render/render_geometry.h"

#include <cmath>

#include "platform/ui/screen/screen_space.h"

namespace platform::render {

PixelMap PixelMap::Of(const ScreenView& view) {
  PixelMap m;
  // A zero or NaN half size cannot be divided by; the all-zero map sends every point to (0, 0).
  if (!(view.halfWidth > 0) || !(view.halfHeight > 0)) return {0, 0, 0, 0};
  // WorldToScreen: (x - cx) / hw * W/2 + W/2, and output y = H - screen y.
  m.sx = 0.5f * float(view.screenWidth) / view.halfWidth;
  m.ox = 0.5f * float(view.screenWidth) - view.center.x * m.sx;
  // With height 1080, half height 5 and centre y 0, sy is -108 and oy 540, so world y 5 lands at
  // pixel y 0.
  m.sy = -0.5f * float(view.screenHeight) / view.halfHeight;
  m.oy = 0.5f * float(view.screenHeight) - view.center.y * m.sy;
  return m;
}

float SignedArea2(std::span<const SDL_FPoint> p) {
  float a = 0;
  for (std::size_t i = 0, n = p.size(); i < n; ++i) {
    const SDL_FPoint& u = p[i];
    const SDL_FPoint& v = p[(i + 1) % n];
    a += u.x * v.y - v.x * u.y;
  }
  return a;
}

SDL_Vertex Lerp(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
  auto mix = [t](float x, float y) { return x + (y - x) * t; };
  auto mixByte = [t](Uint8 x, Uint8 y) {
    // Rounds to nearest: 0 to 255 at t 0.5 gives 128. Keeping t within 0 to 1 keeps the result in
    // byte range.
    return static_cast<Uint8>(std::lround(float(x) + (float(y) - float(x)) * t));
  };
  SDL_Vertex v;
  v.position = {mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)};
  v.tex_coord = {mix(a.tex_coord.x, b.tex_coord.x), mix(a.tex_coord.y, b.tex_coord.y)};
  v.color = {mixByte(a.color.r, b.color.r), mixByte(a.color.g, b.color.g),
             mixByte(a.color.b, b.color.b), mixByte(a.color.a, b.color.a)};
  return v;
}

void ClipToConvex(Polygon& poly, std::span<const SDL_FPoint> region, Polygon& scratch) {
  const float area = SignedArea2(region);
  if (region.size() < 3 || !(std::fabs(area) > 1e-6f)) {
    poly.clear();
    return;
  }
  // A point is inside an edge when its cross product with the edge has the sign of the area.
  const float side = area > 0 ? 1.0f : -1.0f;
  for (std::size_t e = 0, n = region.size(); e < n && !poly.empty(); ++e) {
    const SDL_FPoint a = region[e], b = region[(e + 1) % n];
    auto distance = [&](const SDL_Vertex& v) {
      return side * ((b.x - a.x) * (v.position.y - a.y) - (b.y - a.y) * (v.position.x - a.x));
    };
    scratch.clear();
    for (std::size_t i = 0, m = poly.size(); i < m; ++i) {
      const SDL_Vertex& p = poly[i];
      const SDL_Vertex& q = poly[(i + 1) % m];
      const float dp = distance(p), dq = distance(q);
      if (dp >= 0) scratch.push_back(p);
      // The two distances differ in sign, so the divisor is not zero: 3 and -1 cut at t 0.75.
      // Points on the edge count as inside.
      if ((dp >= 0) != (dq >= 0)) scratch.push_back(Lerp(p, q, dp / (dp - dq)));
    }
    poly.swap(scratch);
  }
  if (poly.size() < 3) poly.clear();
}

SDL_Color ToSdlColor(const Color& c, float fade) {
  return {Color32::ToByte(c.r), Color32::ToByte(c.g), Color32::ToByte(c.b),
          Color32::ToByte(c.a * fade)};
}

}  // namespace platform::render
