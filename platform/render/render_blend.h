// The renderer's own pixel loops on a headless frame buffer, where SDL's software renderer would
// take a pixel at a time: translucent constant-colour fills (SDL's formula exactly, tested
// against it), unscaled copies of pictures with transparent parts (within a step of SDL's
// rounding) and scaled copies (SDL's sampling and formula), and the frame read back as a picture's
// bytes.
//
//   SDL_RenderFlush(sdl);                         // SDL's queued drawing lands first
//   render::BlendFill(*surface, {0, 0, w, h}, {0, 0, 0, 128});
//   render::BlendCopy(*surface, {x, y}, *pixels, {0, 0, w, h}, {255, 255, 255, 255});
#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

namespace platform::render {

// v / 255 rounded down, exact for v <= 255 * 255 (and its sums fit 16 bits).
inline unsigned Div255(unsigned v) { return (v + 1 + (v >> 8)) >> 8; }

// One pixel of a blended copy: `s` (ARGB8888, straight alpha), each channel first multiplied by
// `tint` (B, G, R, A, 0..255 each) when `tinted`, over `d`; what the vector loops do four or
// eight at a time.
inline std::uint32_t BlendOver(std::uint32_t s, std::uint32_t d, const unsigned tint[4],
                               bool tinted) {
  unsigned c[4];
  for (int k = 0; k < 4; ++k) c[k] = (s >> (8 * k)) & 0xFF;
  if (tinted)
    for (int k = 0; k < 4; ++k) c[k] = Div255(c[k] * tint[k]);
  const unsigned a = c[3], keep = 255 - a;
  if (a == 0) return d;
  std::uint32_t out = 0;
  for (int k = 0; k < 3; ++k)
    out |= (Div255(c[k] * a) + Div255(((d >> (8 * k)) & 0xFF) * keep)) << (8 * k);
  return out | (a + Div255((d >> 24) * keep)) << 24;
}

// The vector loops a fill or a copy can take: SSE2's four pixels at a time, or AVX2's eight.
// Both give the same pixels; AVX2 is taken only where the processor has it (SSE2 otherwise, and the
// plain loop where neither is built).
enum class BlendLoop { Sse2, Avx2 };
// The widest loop this processor runs, found once: what BlendFill and BlendCopy take by default.
BlendLoop WidestBlendLoop();

// Blends `colour` (straight alpha) over `rect` of `surface`, clipped to the surface: each colour
// channel becomes d * (255 - a) / 255 + c * a / 255 and alpha d * (255 - a) / 255 + a, rounded
// down, as SDL_BLENDMODE_BLEND does (an opaque colour is stored as it is, with ordinary stores,
// so the frame stays in the cache for what is drawn over it). The surface is 32-bit ARGB8888 and
// needs no locking (a plain surface). Returns false, drawing nothing, for any other format. Tests
// and benches name the loop; drawing takes the widest.
bool BlendFill(SDL_Surface& surface, SDL_Rect rect, SDL_Color colour);
bool BlendFill(SDL_Surface& surface, SDL_Rect rect, SDL_Color colour, BlendLoop loop);

// A picture's pixels beside its SDL texture on the software renderer (the caches set it as the
// texture's SDL_SetTextureUserData), for BlendCopy: ARGB8888 words, `pitch` words a row, top
// row first. Held here (`argb`), or the texture's own memory (`shared`, `sharedWords` long),
// which the software renderer's textures keep on the CPU anyway: a picture is then held once.
struct CpuPixels {
  std::vector<std::uint32_t> argb;
  const std::uint32_t* shared = nullptr;
  std::size_t sharedWords = 0;
  int pitch = 0;

  std::span<const std::uint32_t> words() const {
    return shared ? std::span<const std::uint32_t>(shared, sharedWords)
                  : std::span<const std::uint32_t>(argb);
  }
};

// Blends `from` of `picture` (straight alpha), tinted by `tint` (each channel and alpha times
// tint / 255), onto `surface` with its top-left pixel at `at`, clipped to the surface: each
// colour channel becomes s * sa / 255 + d * (255 - sa) / 255 and alpha sa + d * (255 - sa) / 255,
// as SDL_BLENDMODE_BLEND does. `from` must lie inside the picture. Returns false, drawing
// nothing, for a surface that is not ARGB8888. Both loops give the same pixels.
bool BlendCopy(SDL_Surface& surface, SDL_Point at, const CpuPixels& picture, SDL_Rect from,
               SDL_Color tint);
bool BlendCopy(SDL_Surface& surface, SDL_Point at, const CpuPixels& picture, SDL_Rect from,
               SDL_Color tint, BlendLoop loop);

// `from` of `picture` scaled onto `to` of `surface` (whole pixels), each destination pixel taking
// the texel its centre falls on as SDL's software copy samples a scaled picture (mirrored along
// x and y by `flip`'s SDL_FLIP_HORIZONTAL and SDL_FLIP_VERTICAL bits), tinted and blended with
// SDL's formula: SDL's pixels unmirrored, within a step of them mirrored. Returns false, drawing
// nothing, for a surface that is not ARGB8888, a `from` not inside the picture or a `to` not
// inside the surface (SDL samples a clipped copy its own way).
bool BlendCopyScaled(SDL_Surface& surface, SDL_Rect to, const CpuPixels& picture, SDL_Rect from,
                     SDL_Color tint, int flip);

// One row of a blended copy: BlendOver of each of `pixels` words of `from` over `to`, eight or
// four at a time (the widest loop), for drawing that gathers its source pixels itself.
void BlendRow(std::uint32_t* to, const std::uint32_t* from, int pixels, const unsigned tint[4],
              bool tinted);

// One row of the frame (ARGB8888 words) as opaque RGBA8 bytes, what a capture keeps: red and
// blue trade places and alpha becomes 255 (a screen shows no transparency). `from` and `to` must
// not overlap. As fast as copying the bytes with AVX2 (the widest loop by default).
void FrameRowToOpaqueRgba(const std::uint32_t* from, int pixels, std::uint8_t* to);
void FrameRowToOpaqueRgba(const std::uint32_t* from, int pixels, std::uint8_t* to, BlendLoop loop);

}  // namespace platform::render
