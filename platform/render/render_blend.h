// Blending straight into a headless frame buffer, where SDL's software renderer would take a
// pixel at a time: translucent constant-colour fills (SDL's formula exactly, tested against it)
// and unscaled copies of pictures with transparent parts (within a step of SDL's rounding).
//
//   SDL_RenderFlush(sdl);                         // SDL's queued drawing lands first
//   render::BlendFill(*surface, {0, 0, w, h}, {0, 0, 0, 128});
//   render::BlendCopy(*surface, {x, y}, *pixels, {0, 0, w, h}, {255, 255, 255, 255});
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace platform::render {

// Blends `colour` (straight alpha) over `rect` of `surface`, clipped to the surface: each colour
// channel becomes d * (255 - a) / 255 + c * a / 255 and alpha d * (255 - a) / 255 + a, rounded
// down, as SDL_BLENDMODE_BLEND does. The surface is 32-bit ARGB8888 and needs no locking (a
// plain surface). Returns false, drawing nothing, for any other format.
bool BlendFill(SDL_Surface& surface, SDL_Rect rect, SDL_Color colour);

// A picture's pixels kept beside its SDL texture on the software renderer (the caches set it as
// the texture's SDL_SetTextureUserData), for BlendCopy: ARGB8888 words, `pitch` words a row,
// top row first.
struct CpuPixels {
  std::vector<std::uint32_t> argb;
  int pitch = 0;
};

// Blends `from` of `picture` (straight alpha), tinted by `tint` (each channel and alpha times
// tint / 255), onto `surface` with its top-left pixel at `at`, clipped to the surface: each
// colour channel becomes s * sa / 255 + d * (255 - sa) / 255 and alpha sa + d * (255 - sa) / 255,
// as SDL_BLENDMODE_BLEND does. `from` must lie inside the picture. Returns false, drawing
// nothing, for a surface that is not ARGB8888.
bool BlendCopy(SDL_Surface& surface, SDL_Point at, const CpuPixels& picture, SDL_Rect from,
               SDL_Color tint);

}  // namespace platform::render
