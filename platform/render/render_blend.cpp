#include "platform/render/render_blend.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::render {

namespace {

// v / 255 rounded down, exact for v <= 255 * 255 (and its sums fit 16 bits).
inline unsigned Div255(unsigned v) { return (v + 1 + (v >> 8)) >> 8; }

// One pixel: `keep` is 255 - a, `add` the colour already multiplied by a, as the pixel's bytes
// lie in memory (every channel blends alike, so the byte order needs no care).
inline void BlendPixel(std::uint8_t* p, unsigned keep, const std::uint8_t add[4]) {
  for (int c = 0; c < 4; ++c) p[c] = static_cast<std::uint8_t>(Div255(p[c] * keep) + add[c]);
}

void BlendRow(std::uint8_t* p, int pixels, unsigned keep, const std::uint8_t add[4]) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i keepV = _mm_set1_epi16(static_cast<short>(keep));
  // v / 255 == (v * 0x8081) >> 23 for every 16-bit v: a high multiply and a shift.
  const __m128i magic = _mm_set1_epi16(static_cast<short>(0x8081));
  std::uint32_t add32;
  std::memcpy(&add32, add, 4);
  const __m128i addV = _mm_set1_epi32(static_cast<int>(add32));
  const auto div255 = [&](__m128i v) { return _mm_srli_epi16(_mm_mulhi_epu16(v, magic), 7); };
  for (; i + 4 <= pixels; i += 4) {
    __m128i* at = reinterpret_cast<__m128i*>(p + 4 * i);
    const __m128i px = _mm_loadu_si128(at);
    const __m128i lo = div255(_mm_mullo_epi16(_mm_unpacklo_epi8(px, zero), keepV));
    const __m128i hi = div255(_mm_mullo_epi16(_mm_unpackhi_epi8(px, zero), keepV));
    // The sums stay within a byte: d * (255 - a) / 255 + c * a / 255 <= 255.
    _mm_storeu_si128(at, _mm_add_epi8(_mm_packus_epi16(lo, hi), addV));
  }
#endif
  for (; i < pixels; ++i) BlendPixel(p + 4 * i, keep, add);
}

}  // namespace

bool BlendFill(SDL_Surface& surface, SDL_Rect rect, SDL_Color colour) {
  if (!surface.format || surface.format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  const int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
  const int x1 = std::min(rect.x + rect.w, surface.w), y1 = std::min(rect.y + rect.h, surface.h);
  if (x0 >= x1 || y0 >= y1 || colour.a == 0) return true;
  const unsigned a = colour.a, keep = 255 - a;
  // ARGB8888 is a 32-bit word, A R G B from the top byte down.
  const std::uint32_t word = std::uint32_t(a) << 24 | std::uint32_t(colour.r * a / 255) << 16 |
                             std::uint32_t(colour.g * a / 255) << 8 | (colour.b * a / 255);
  std::uint8_t add[4];
  std::memcpy(add, &word, 4);
  auto* pixels = static_cast<std::uint8_t*>(surface.pixels);
  for (int y = y0; y < y1; ++y)
    BlendRow(pixels + std::ptrdiff_t(y) * surface.pitch + 4 * x0, x1 - x0, keep, add);
  return true;
}

}  // namespace platform::render
