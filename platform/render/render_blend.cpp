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

// One pixel of a copy: source `s` tinted by `tint` (each byte times its tint / 255, in the
// word's own layout) over `d`.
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

void CopyRow(std::uint32_t* d, const std::uint32_t* s, int pixels, const unsigned tint[4],
             bool tinted) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i magic = _mm_set1_epi16(static_cast<short>(0x8081));
  const __m128i full = _mm_set1_epi16(255);
  // Lanes of two pixels in memory order B, G, R, A: the colour lanes, and alpha's lane at 255.
  const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
  const __m128i alphaAt255 = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  const __m128i tintV =
      _mm_set_epi16(short(tint[3]), short(tint[2]), short(tint[1]), short(tint[0]), short(tint[3]),
                    short(tint[2]), short(tint[1]), short(tint[0]));
  const __m128i alphaBytes = _mm_set1_epi32(int(0xFF000000u));
  const auto div255 = [&](__m128i v) { return _mm_srli_epi16(_mm_mulhi_epu16(v, magic), 7); };
  const auto blend = [&](__m128i src, __m128i dst) {
    if (tinted) src = div255(_mm_mullo_epi16(src, tintV));
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, 0xFF), 0xFF);
    const __m128i by = _mm_or_si128(_mm_and_si128(a, colourLanes), alphaAt255);
    return _mm_add_epi16(div255(_mm_mullo_epi16(src, by)),
                         div255(_mm_mullo_epi16(dst, _mm_sub_epi16(full, a))));
  };
  for (; i + 4 <= pixels; i += 4) {
    const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i alpha = _mm_and_si128(src, alphaBytes);
    // Clear parts of a picture leave the frame as it is; untinted solid parts are the picture.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;
    __m128i* at = reinterpret_cast<__m128i*>(d + i);
    if (!tinted && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaBytes)) == 0xFFFF) {
      _mm_storeu_si128(at, src);
      continue;
    }
    const __m128i dst = _mm_loadu_si128(at);
    const __m128i lo = blend(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero));
    const __m128i hi = blend(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero));
    _mm_storeu_si128(at, _mm_packus_epi16(lo, hi));
  }
#endif
  for (; i < pixels; ++i) d[i] = BlendOver(s[i], d[i], tint, tinted);
}

}  // namespace

bool BlendCopy(SDL_Surface& surface, SDL_Point at, const CpuPixels& picture, SDL_Rect from,
               SDL_Color tint) {
  if (!surface.format || surface.format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  // Clipped to the surface, the source rect moving with the destination's clipped edges.
  const int x0 = std::max(at.x, 0), y0 = std::max(at.y, 0);
  const int x1 = std::min(at.x + from.w, surface.w), y1 = std::min(at.y + from.h, surface.h);
  if (x0 >= x1 || y0 >= y1 || tint.a == 0) return true;
  // The tint in the word's byte order (B, G, R, A from the low byte up).
  const unsigned tints[4] = {tint.b, tint.g, tint.r, tint.a};
  const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
  auto* pixels = static_cast<std::uint8_t*>(surface.pixels);
  for (int y = y0; y < y1; ++y) {
    auto* d = reinterpret_cast<std::uint32_t*>(pixels + std::ptrdiff_t(y) * surface.pitch) + x0;
    const std::uint32_t* s = picture.argb.data() +
                             std::ptrdiff_t(from.y + y - at.y) * picture.pitch + from.x + x0 - at.x;
    CopyRow(d, s, x1 - x0, tints, tinted);
  }
  return true;
}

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
