#include "platform/render/render_blend.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
// The wider loop is built for AVX2 alone and taken only where the processor has it.
#define BLEND_AVX2 1
#include <immintrin.h>
#endif

namespace platform::render {

namespace {

// A fill keeps d * keep / 255 of each destination byte, rounded down. With m = ceil(keep * 65536 /
// 255) that is (d * m) >> 16 exactly for every byte d and keep < 255 (the error, below 255 /
// 65536, never reaches the next multiple of 1 / 255): one high multiply per lane instead of a
// multiply, a high multiply and a shift.
inline unsigned KeepFactor(unsigned keep) { return (keep * 65536 + 254) / 255; }
inline unsigned Keep(unsigned d, unsigned factor) { return (d * factor) >> 16; }

// A fill's row: `factor` from KeepFactor, `add` the colour already multiplied by its alpha, as
// the pixel's bytes lie in memory (every channel blends alike, so the byte order needs no care).
// The sums stay within a byte: d * (255 - a) / 255 + c * a / 255 <= 255.
void FillRowScalar(std::uint8_t* p, int pixels, unsigned factor, const std::uint8_t add[4]) {
  for (int i = 0; i < 4 * pixels; ++i)
    p[i] = static_cast<std::uint8_t>(Keep(p[i], factor) + add[i % 4]);
}

#if defined(__SSE2__)
void FillRowSse2(std::uint8_t* p, int pixels, unsigned factor, const std::uint8_t add[4]) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i factorV = _mm_set1_epi16(static_cast<short>(factor));
  std::uint32_t add32;
  std::memcpy(&add32, add, 4);
  const __m128i addV = _mm_set1_epi32(static_cast<int>(add32));
  int i = 0;
  for (; i + 4 <= pixels; i += 4) {
    __m128i* at = reinterpret_cast<__m128i*>(p + 4 * i);
    const __m128i px = _mm_loadu_si128(at);
    const __m128i lo = _mm_mulhi_epu16(_mm_unpacklo_epi8(px, zero), factorV);
    const __m128i hi = _mm_mulhi_epu16(_mm_unpackhi_epi8(px, zero), factorV);
    _mm_storeu_si128(at, _mm_add_epi8(_mm_packus_epi16(lo, hi), addV));
  }
  FillRowScalar(p + 4 * i, pixels - i, factor, add);
}
#endif

#if defined(BLEND_AVX2)
// The same eight pixels at a time. Unpacking and packing both work within each 128-bit half, so
// the pixels come back in their order.
__attribute__((target("avx2"))) void FillRowAvx2(std::uint8_t* p, int pixels, unsigned factor,
                                                 const std::uint8_t add[4]) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i factorV = _mm256_set1_epi16(static_cast<short>(factor));
  std::uint32_t add32;
  std::memcpy(&add32, add, 4);
  const __m256i addV = _mm256_set1_epi32(static_cast<int>(add32));
  int i = 0;
  for (; i + 8 <= pixels; i += 8) {
    __m256i* at = reinterpret_cast<__m256i*>(p + 4 * i);
    const __m256i px = _mm256_loadu_si256(at);
    const __m256i lo = _mm256_mulhi_epu16(_mm256_unpacklo_epi8(px, zero), factorV);
    const __m256i hi = _mm256_mulhi_epu16(_mm256_unpackhi_epi8(px, zero), factorV);
    _mm256_storeu_si256(at, _mm256_add_epi8(_mm256_packus_epi16(lo, hi), addV));
  }
  FillRowSse2(p + 4 * i, pixels - i, factor, add);
}
#endif

using FillRow = void (*)(std::uint8_t*, int, unsigned, const std::uint8_t*);

FillRow FillRowFor([[maybe_unused]] BlendLoop loop) {
#if defined(BLEND_AVX2)
  if (loop == BlendLoop::Avx2 && WidestBlendLoop() == BlendLoop::Avx2) return FillRowAvx2;
#endif
#if defined(__SSE2__)
  return FillRowSse2;
#else
  return FillRowScalar;
#endif
}

void CopyRowScalar(std::uint32_t* d, const std::uint32_t* s, int pixels, const unsigned tint[4],
                   bool tinted) {
  for (int i = 0; i < pixels; ++i) d[i] = BlendOver(s[i], d[i], tint, tinted);
}

#if defined(__SSE2__)
void CopyRowSse2(std::uint32_t* d, const std::uint32_t* s, int pixels, const unsigned tint[4],
                 bool tinted) {
  int i = 0;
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
  CopyRowScalar(d + i, s + i, pixels - i, tint, tinted);
}
#endif

#if defined(BLEND_AVX2)
// SSE2's copy eight pixels at a time: the same arithmetic lane for lane (unpacking, packing and
// the alpha shuffles work within each 128-bit half), so the same pixels. A group of eight is
// skipped or stored as it is only when all eight are clear or solid; a clear pixel blended
// leaves the frame's bytes as they were and an untinted solid one gives its own, so mixed
// groups come out alike. (Lambdas do not take the function's target, hence the macro.)
#define BLEND_DIV255(v) _mm256_srli_epi16(_mm256_mulhi_epu16((v), magic), 7)
__attribute__((target("avx2"))) void CopyRowAvx2(std::uint32_t* d, const std::uint32_t* s,
                                                 int pixels, const unsigned tint[4], bool tinted) {
  int i = 0;
  const __m256i zero = _mm256_setzero_si256();
  const __m256i magic = _mm256_set1_epi16(static_cast<short>(0x8081));
  const __m256i full = _mm256_set1_epi16(255);
  const __m256i colourLanes = _mm256_set_epi16(0, -1, -1, -1, 0, -1, -1, -1,  //
                                               0, -1, -1, -1, 0, -1, -1, -1);
  const __m256i alphaAt255 = _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0,  //
                                              255, 0, 0, 0, 255, 0, 0, 0);
  const short t0 = short(tint[0]), t1 = short(tint[1]), t2 = short(tint[2]), t3 = short(tint[3]);
  const __m256i tintV =
      _mm256_set_epi16(t3, t2, t1, t0, t3, t2, t1, t0, t3, t2, t1, t0, t3, t2, t1, t0);
  const __m256i alphaBytes = _mm256_set1_epi32(int(0xFF000000u));
  for (; i + 8 <= pixels; i += 8) {
    const __m256i src = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
    const __m256i alpha = _mm256_and_si256(src, alphaBytes);
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, zero)) == -1) continue;
    __m256i* at = reinterpret_cast<__m256i*>(d + i);
    if (!tinted && _mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, alphaBytes)) == -1) {
      _mm256_storeu_si256(at, src);
      continue;
    }
    const __m256i dst = _mm256_loadu_si256(at);
    __m256i half[2];
    for (int h = 0; h < 2; ++h) {
      __m256i sv = h ? _mm256_unpackhi_epi8(src, zero) : _mm256_unpacklo_epi8(src, zero);
      const __m256i dv = h ? _mm256_unpackhi_epi8(dst, zero) : _mm256_unpacklo_epi8(dst, zero);
      if (tinted) sv = BLEND_DIV255(_mm256_mullo_epi16(sv, tintV));
      const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(sv, 0xFF), 0xFF);
      const __m256i by = _mm256_or_si256(_mm256_and_si256(a, colourLanes), alphaAt255);
      half[h] = _mm256_add_epi16(BLEND_DIV255(_mm256_mullo_epi16(sv, by)),
                                 BLEND_DIV255(_mm256_mullo_epi16(dv, _mm256_sub_epi16(full, a))));
    }
    _mm256_storeu_si256(at, _mm256_packus_epi16(half[0], half[1]));
  }
  CopyRowSse2(d + i, s + i, pixels - i, tint, tinted);
}
#undef BLEND_DIV255
#endif

using CopyRowFn = void (*)(std::uint32_t*, const std::uint32_t*, int, const unsigned*, bool);

CopyRowFn CopyRowFor([[maybe_unused]] BlendLoop loop) {
#if defined(BLEND_AVX2)
  if (loop == BlendLoop::Avx2 && WidestBlendLoop() == BlendLoop::Avx2) return CopyRowAvx2;
#endif
#if defined(__SSE2__)
  return CopyRowSse2;
#else
  return CopyRowScalar;
#endif
}

}  // namespace

bool BlendCopy(SDL_Surface& surface, SDL_Point at, const CpuPixels& picture, SDL_Rect from,
               SDL_Color tint) {
  return BlendCopy(surface, at, picture, from, tint, WidestBlendLoop());
}

bool BlendCopy(SDL_Surface& surface, SDL_Point at, const CpuPixels& picture, SDL_Rect from,
               SDL_Color tint, BlendLoop loop) {
  if (!surface.format || surface.format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  // Clipped to the surface, the source rect moving with the destination's clipped edges.
  const int x0 = std::max(at.x, 0), y0 = std::max(at.y, 0);
  const int x1 = std::min(at.x + from.w, surface.w), y1 = std::min(at.y + from.h, surface.h);
  if (x0 >= x1 || y0 >= y1 || tint.a == 0) return true;
  // The tint in the word's byte order (B, G, R, A from the low byte up).
  const unsigned tints[4] = {tint.b, tint.g, tint.r, tint.a};
  const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
  const CopyRowFn row = CopyRowFor(loop);
  auto* pixels = static_cast<std::uint8_t*>(surface.pixels);
  for (int y = y0; y < y1; ++y) {
    auto* d = reinterpret_cast<std::uint32_t*>(pixels + std::ptrdiff_t(y) * surface.pitch) + x0;
    const std::uint32_t* s = picture.words().data() +
                             std::ptrdiff_t(from.y + y - at.y) * picture.pitch + from.x + x0 - at.x;
    row(d, s, x1 - x0, tints, tinted);
  }
  return true;
}

void BlendRow(std::uint32_t* to, const std::uint32_t* from, int pixels, const unsigned tint[4],
              bool tinted) {
  static const CopyRowFn row = CopyRowFor(WidestBlendLoop());
  row(to, from, pixels, tint, tinted);
}

bool BlendCopyScaled(SDL_Surface& surface, SDL_Rect to, const CpuPixels& picture, SDL_Rect from,
                     SDL_Color tint, int flip) {
  if (!surface.format || surface.format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  const std::size_t rows =
      picture.pitch > 0 ? picture.words().size() / std::size_t(picture.pitch) : 0;
  if (from.x < 0 || from.y < 0 || from.w < 1 || from.h < 1 || from.x + from.w > picture.pitch ||
      std::size_t(from.y + from.h) > rows)
    return false;
  // SDL steps through a clipped copy's source again from the clipped edge, rounded: not
  // repeated here, the copy is left to it.
  if (to.x < 0 || to.y < 0 || to.w < 1 || to.h < 1 || to.x + to.w > surface.w ||
      to.y + to.h > surface.h)
    return false;
  if (tint.a == 0) return true;
  const int x0 = to.x, y0 = to.y, x1 = to.x + to.w, y1 = to.y + to.h;
  // 16.16 steps through the source, starting half a step in: the texel under each pixel's
  // centre.
  const std::uint64_t stepX = (std::uint64_t(from.w) << 16) / std::uint64_t(to.w);
  const std::uint64_t stepY = (std::uint64_t(from.h) << 16) / std::uint64_t(to.h);
  const auto texel = [](std::uint64_t step, int i) { return int((step / 2 + step * i) >> 16); };
  const bool mirrorX = flip & SDL_FLIP_HORIZONTAL, mirrorY = flip & SDL_FLIP_VERTICAL;
  thread_local std::vector<int> columns;
  thread_local std::vector<std::uint32_t> gathered;
  const int n = x1 - x0;
  columns.resize(std::size_t(n));
  gathered.resize(std::size_t(n));
  for (int i = 0; i < n; ++i) {
    const int t = texel(stepX, x0 - to.x + i);
    columns[std::size_t(i)] = from.x + (mirrorX ? from.w - 1 - t : t);
  }
  const unsigned tints[4] = {tint.b, tint.g, tint.r, tint.a};
  const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
  auto* pixels = static_cast<std::uint8_t*>(surface.pixels);
  for (int y = y0; y < y1; ++y) {
    const int t = texel(stepY, y - to.y);
    const std::uint32_t* s =
        picture.words().data() +
        std::ptrdiff_t(from.y + (mirrorY ? from.h - 1 - t : t)) * picture.pitch;
    auto* d = reinterpret_cast<std::uint32_t*>(pixels + std::ptrdiff_t(y) * surface.pitch) + x0;
    if (stepX == 1 << 16 && !mirrorX) {  // scaled along y alone: the row as it is
      BlendRow(d, s + columns[0], n, tints, tinted);
      continue;
    }
    for (int i = 0; i < n; ++i) gathered[std::size_t(i)] = s[columns[std::size_t(i)]];
    BlendRow(d, gathered.data(), n, tints, tinted);
  }
  return true;
}

BlendLoop WidestBlendLoop() {
#if defined(BLEND_AVX2)
  // The features read here first: a fill from a static constructor may run before the start-up
  // code that reads them.
  static const BlendLoop widest = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? BlendLoop::Avx2 : BlendLoop::Sse2;
  }();
  return widest;
#else
  return BlendLoop::Sse2;
#endif
}

bool BlendFill(SDL_Surface& surface, SDL_Rect rect, SDL_Color colour) {
  return BlendFill(surface, rect, colour, WidestBlendLoop());
}

bool BlendFill(SDL_Surface& surface, SDL_Rect rect, SDL_Color colour, BlendLoop loop) {
  if (!surface.format || surface.format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  const int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
  const int x1 = std::min(rect.x + rect.w, surface.w), y1 = std::min(rect.y + rect.h, surface.h);
  if (x0 >= x1 || y0 >= y1 || colour.a == 0) return true;
  // ARGB8888 is a 32-bit word, A R G B from the top byte down.
  if (colour.a == 255) {  // what an opaque fill gives does not depend on the frame: stores alone
    const std::uint32_t word =
        0xFF000000u | std::uint32_t(colour.r) << 16 | std::uint32_t(colour.g) << 8 | colour.b;
    auto* pixels = static_cast<std::uint8_t*>(surface.pixels);
    for (int y = y0; y < y1; ++y)
      std::fill_n(reinterpret_cast<std::uint32_t*>(pixels + std::ptrdiff_t(y) * surface.pitch) + x0,
                  x1 - x0, word);
    return true;
  }
  const unsigned a = colour.a, factor = KeepFactor(255 - a);
  const std::uint32_t word = std::uint32_t(a) << 24 | std::uint32_t(colour.r * a / 255) << 16 |
                             std::uint32_t(colour.g * a / 255) << 8 | (colour.b * a / 255);
  std::uint8_t add[4];
  std::memcpy(add, &word, 4);
  const FillRow row = FillRowFor(loop);
  auto* pixels = static_cast<std::uint8_t*>(surface.pixels);
  for (int y = y0; y < y1; ++y)
    row(pixels + std::ptrdiff_t(y) * surface.pitch + 4 * x0, x1 - x0, factor, add);
  return true;
}

namespace {

// The plain loop, on whole words with nothing aliased, so compilers turn it into vector code.
void RowToRgbaPlain(const std::uint32_t* __restrict from, int n, std::uint8_t* __restrict to) {
  if constexpr (std::endian::native == std::endian::little) {
    for (int x = 0; x < n; ++x) {
      const std::uint32_t p = from[x];
      const std::uint32_t q =
          0xFF000000u | (p & 0x0000FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
      std::memcpy(to + std::size_t(x) * 4, &q, 4);
    }
  } else {
    for (int x = 0; x < n; ++x, to += 4) {
      const std::uint32_t p = from[x];
      to[0] = std::uint8_t(p >> 16);
      to[1] = std::uint8_t(p >> 8);
      to[2] = std::uint8_t(p);
      to[3] = 255;
    }
  }
}

#if defined(BLEND_AVX2)
// Eight pixels at a time: one byte shuffle (B, G, R, A in memory to R, G, B) and the alpha
// bytes set. Two registers a step, so the loop is bound by memory, not by its instructions.
__attribute__((target("avx2"))) void RowToRgbaAvx2(const std::uint32_t* from, int n,
                                                   std::uint8_t* to) {
  const __m256i order = _mm256_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15,  //
                                         2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
  const __m256i alpha = _mm256_set1_epi32(int(0xFF000000u));
  int x = 0;
  for (; x + 16 <= n; x += 16) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + x));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + x + 8));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + std::size_t(x) * 4),
                        _mm256_or_si256(_mm256_shuffle_epi8(a, order), alpha));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + std::size_t(x + 8) * 4),
                        _mm256_or_si256(_mm256_shuffle_epi8(b, order), alpha));
  }
  RowToRgbaPlain(from + x, n - x, to + std::size_t(x) * 4);
}
#endif

}  // namespace

void FrameRowToOpaqueRgba(const std::uint32_t* from, int pixels, std::uint8_t* to) {
  FrameRowToOpaqueRgba(from, pixels, to, WidestBlendLoop());
}

void FrameRowToOpaqueRgba(const std::uint32_t* from, int pixels, std::uint8_t* to,
                          [[maybe_unused]] BlendLoop loop) {
#if defined(BLEND_AVX2)
  if (loop == BlendLoop::Avx2 && WidestBlendLoop() == BlendLoop::Avx2)
    return RowToRgbaAvx2(from, pixels, to);
#endif
  // SSE2's: the plain loop, which the compiler vectorises for it.
  RowToRgbaPlain(from, pixels, to);
}

}  // namespace platform::render
