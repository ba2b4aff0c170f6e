// Screen-space geometry of the renderer (renderer.h): where world points land in the output
// picture, and convex polygons clipped to convex regions.
//
// Output pixels have their origin at the top-left corner with y down, as SDL draws; the engine's
// screen points (screen_space.h) have theirs at the bottom-left with y up. `PixelMap` goes from
// world space straight to output pixels for one camera view. Polygons are SDL vertices (position,
// colour, texture coordinate); clipping interpolates all three along the cut edges, so a clipped
// textured quad shows exactly the part of the picture inside the region.
#pragma once

#include <SDL_render.h>

#include <span>
#include <vector>

#include "platform/base/math.h"

namespace platform {

struct ScreenView;

namespace render {

// World (x, y) to output pixels through one orthographic view: px = x * sx + ox,
// py = y * sy + oy (sy is negative: world y goes up, pixels go down).
struct PixelMap {
  float sx = 1, ox = 0, sy = -1, oy = 0;

  static PixelMap Of(const ScreenView& view);
  SDL_FPoint operator()(Vector3 world) const { return {world.x * sx + ox, world.y * sy + oy}; }
  // Output pixels per world unit.
  float scale() const { return sx; }
};

using Polygon = std::vector<SDL_Vertex>;

// Keeps the part of the convex polygon `poly` inside the convex polygon `region` (either
// winding). `scratch` is working space the caller keeps between calls to spare allocations.
// A degenerate region (no area) leaves nothing.
void ClipToConvex(Polygon& poly, std::span<const SDL_FPoint> region, Polygon& scratch);

// Twice the signed area of a polygon (positive when it turns clockwise on screen, y down).
float SignedArea2(std::span<const SDL_FPoint> points);

// The vertex at t along a -> b (0: a, 1: b), position, colour and texture coordinate.
SDL_Vertex Lerp(const SDL_Vertex& a, const SDL_Vertex& b, float t);

// Colour bytes of a float colour with its alpha multiplied by `fade`.
SDL_Color ToSdlColor(const Color& c, float fade = 1);

}  // namespace render
}  // namespace platform
