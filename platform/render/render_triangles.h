// Triangles blended straight into a headless frame buffer. SDL's software renderer draws a
// textured or shaded triangle a pixel at a time through its general blitter: a turning wheel of
// 240 px cost it about 10 ms a frame at 1920 x 1080, so a car driving in took two frames' time.
//
//   SDL_RenderFlush(sdl);                         // SDL's queued drawing lands first
//   render::BlendTriangles(*surface, pixels, {w, h}, vertices, indices);
//
// The rules are the software renderer's, so pictures keep their look: a pixel is drawn when its
// centre lies inside the triangle (an edge two triangles share draws each pixel once), the
// picture is sampled at the nearest texel with texture coordinates 0..1 spread over texels
// 0..size-1 (the padded copies of render_textures.h read the texel a coordinate falls in), the
// vertex colours are interpolated and tint the texel, and the result is blended as
// SDL_BLENDMODE_BLEND does (render_blend.h).
#pragma once

#include <SDL.h>

#include <span>

#include "platform/render/render_blend.h"

namespace platform::render {

// Blends the triangles `indices` picks out of `vertices` onto `surface` (ARGB8888), clipped to
// it: textured by `picture` of `size` texels (the SDL texture's own size, padding included), or
// by the vertex colours alone when `picture` is null. Degenerate and non-finite triangles draw
// nothing. Returns false, drawing nothing, for a surface that is not ARGB8888, an index out of
// range or a picture whose pixels do not cover `size`.
bool BlendTriangles(SDL_Surface& surface, const CpuPixels* picture, SDL_Point size,
                    std::span<const SDL_Vertex> vertices, std::span<const int> indices);

}  // namespace platform::render
