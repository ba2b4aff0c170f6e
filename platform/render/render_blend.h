// Translucent constant-colour fills, blended straight into a headless frame buffer: the same
// pixels SDL's software renderer gives (its formula exactly, tested against it), four pixels at a
// time instead of one, so a full-screen dimmer costs about what an opaque fill does.
//
//   SDL_RenderFlush(sdl);                         // SDL's queued drawing lands first
//   render::BlendFill(*surface, {0, 0, w, h}, {0, 0, 0, 128});
#pragma once

#include <SDL.h>

namespace platform::render {

// Blends `colour` (straight alpha) over `rect` of `surface`, clipped to the surface: each colour
// channel becomes d * (255 - a) / 255 + c * a / 255 and alpha d * (255 - a) / 255 + a, rounded
// down, as SDL_BLENDMODE_BLEND does. The surface is 32-bit ARGB8888 and needs no locking (a
// plain surface). Returns false, drawing nothing, for any other format.
bool BlendFill(SDL_Surface& surface, SDL_Rect rect, SDL_Color colour);

}  // namespace platform::render
