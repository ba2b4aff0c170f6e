// Our translucent fill against SDL's software renderer blending the same colour over the same
// pixels: every destination value of every channel, every alpha, rects that run off the frame
// and rows whose length is not a multiple of the pixels blended at once, by each vector loop. Our
// blended copy against SDL's copy of the same picture, tinted and not: within a step of SDL's
// rounding; scaled and mirrored, SDL's texels and SDL's pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/render/render_blend.h"

namespace {

using platform::render::BlendCopy;
using platform::render::BlendCopyScaled;
using platform::render::BlendFill;
using platform::render::BlendLoop;
using platform::render::CpuPixels;
using platform::render::FrameRowToOpaqueRgba;
using platform::render::WidestBlendLoop;

// Every loop the fills and the read-back can take on this processor (AVX2 only where it runs):
// each must give the same pixels.
std::vector<BlendLoop> Loops() {
  std::vector<BlendLoop> loops = {BlendLoop::Sse2};
  if (WidestBlendLoop() == BlendLoop::Avx2) loops.push_back(BlendLoop::Avx2);
  return loops;
}
const char* Name(BlendLoop loop) { return loop == BlendLoop::Avx2 ? "AVX2" : "SSE2"; }

// A 256 x 256 ARGB8888 surface whose pixel (x, y) holds every channel pair: A = x, R = y,
// G = 255 - x, B = x ^ y.
SDL_Surface* Pattern() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < 256; ++y) {
    auto* row =
        reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < 256; ++x)
      row[x] = std::uint32_t(x) << 24 | std::uint32_t(y) << 16 | std::uint32_t(255 - x) << 8 |
               std::uint32_t(x ^ y);
  }
  return s;
}

// SDL's software renderer filling `rect` of `s` with `c`, blended.
void SdlFill(SDL_Surface* s, SDL_Rect rect, SDL_Color c) {
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
  SDL_RenderFillRect(r, &rect);
  SDL_RenderFlush(r);
  SDL_DestroyRenderer(r);
}

// The first pixel where two surfaces of one size differ, or -1.
long FirstDifference(const SDL_Surface* a, const SDL_Surface* b) {
  for (int y = 0; y < a->h; ++y) {
    const auto* ra = static_cast<const std::uint8_t*>(a->pixels) + y * a->pitch;
    const auto* rb = static_cast<const std::uint8_t*>(b->pixels) + y * b->pitch;
    for (int x = 0; x < a->w; ++x)
      if (std::memcmp(ra + 4 * x, rb + 4 * x, 4) != 0) return long(y) * a->w + x;
  }
  return -1;
}

struct Surfaces {
  SDL_Surface* ours = Pattern();
  SDL_Surface* sdls = Pattern();
  ~Surfaces() {
    SDL_FreeSurface(ours);
    SDL_FreeSurface(sdls);
  }
};

TEST(BlendFill, GivesSdlsPixelsForEveryAlphaAndDestination) {
  const SDL_Color colours[] = {
      {0, 0, 0, 0}, {255, 255, 255, 0}, {255, 128, 1, 0}, {37, 200, 99, 0}};
  for (BlendLoop loop : Loops())
    for (SDL_Color c : colours)
      for (int a = 0; a < 256; ++a) {
        c.a = static_cast<std::uint8_t>(a);
        Surfaces s;
        ASSERT_TRUE(BlendFill(*s.ours, {0, 0, 256, 256}, c, loop));
        SdlFill(s.sdls, {0, 0, 256, 256}, c);
        ASSERT_EQ(FirstDifference(s.ours, s.sdls), -1)
            << Name(loop) << " colour " << int(c.r) << "," << int(c.g) << "," << int(c.b)
            << " alpha " << a;
      }
}

TEST(BlendFill, ClipsToTheSurfaceAndBlendsOddRowsToTheirEnd) {
  const SDL_Rect rects[] = {{-10, -20, 50, 60}, {250, 250, 40, 40},  {3, 5, 1, 1},
                            {7, 9, 5, 3},       {1, 2, 255, 7},      {-5, 100, 300, 2},
                            {300, 0, 5, 5},     {-300, -300, 10, 10}};
  for (BlendLoop loop : Loops())
    for (const SDL_Rect& rect : rects) {
      Surfaces s;
      ASSERT_TRUE(BlendFill(*s.ours, rect, {200, 40, 90, 77}, loop));
      SdlFill(s.sdls, rect, {200, 40, 90, 77});
      EXPECT_EQ(FirstDifference(s.ours, s.sdls), -1)
          << Name(loop) << " rect " << rect.x << "," << rect.y << " " << rect.w << "x" << rect.h;
    }
}

TEST(BlendFill, RefusesAFormatItDoesNotBlend) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ABGR8888);
  std::vector<std::uint8_t> before(static_cast<std::uint8_t*>(s->pixels),
                                   static_cast<std::uint8_t*>(s->pixels) + s->pitch * s->h);
  EXPECT_FALSE(BlendFill(*s, {0, 0, 8, 8}, {255, 0, 0, 128}));
  EXPECT_EQ(std::memcmp(before.data(), s->pixels, before.size()), 0);
  SDL_FreeSurface(s);
}

// A 64 x 64 picture of every alpha (x * 4 + y / 16) with colours running along both axes, and
// clear and solid rows: the parts a copy skips or takes as they are.
CpuPixels Picture() {
  CpuPixels p;
  p.pitch = 64;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const std::uint32_t a = y < 4 ? 0 : y > 59 ? 255 : std::uint32_t(x * 4 + y / 16) & 0xFF;
      p.argb.push_back(a << 24 | std::uint32_t(y * 4) << 16 | std::uint32_t(255 - x * 4) << 8 |
                       std::uint32_t((x * 7 + y) & 0xFF));
    }
  return p;
}

// The largest channel difference between two surfaces of one size.
int LargestDifference(const SDL_Surface* a, const SDL_Surface* b) {
  int most = 0;
  for (int y = 0; y < a->h; ++y) {
    const auto* ra = static_cast<const std::uint8_t*>(a->pixels) + y * a->pitch;
    const auto* rb = static_cast<const std::uint8_t*>(b->pixels) + y * b->pitch;
    for (int i = 0; i < a->w * 4; ++i) most = std::max(most, std::abs(int(ra[i]) - int(rb[i])));
  }
  return most;
}

struct CopyCase {
  SDL_Color tint;
  SDL_Point at;
  SDL_Rect from;
};
const CopyCase kCopyCases[] = {
    {{255, 255, 255, 255}, {10, 20}, {0, 0, 64, 64}},
    {{255, 255, 255, 128}, {100, 3}, {0, 0, 64, 64}},
    {{200, 100, 50, 255}, {7, 150}, {0, 0, 64, 64}},
    {{30, 60, 90, 200}, {201, 201}, {0, 0, 64, 64}},     // runs off the right and bottom
    {{255, 255, 255, 255}, {-13, -29}, {0, 0, 64, 64}},  // off the left and top
    {{255, 0, 255, 255}, {40, 40}, {5, 9, 37, 21}},      // a part of the picture, odd width
};

TEST(BlendCopy, GivesSdlsPixelsWithinAStepTintedOrNotAndClipped) {
  const CpuPixels picture = Picture();
  SDL_Surface* source =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(picture.argb.data()), 64, 64,
                                         32, 64 * 4, SDL_PIXELFORMAT_ARGB8888);
  for (BlendLoop loop : Loops())
    for (const CopyCase& c : kCopyCases) {
      Surfaces s;
      ASSERT_TRUE(BlendCopy(*s.ours, c.at, picture, c.from, c.tint, loop));
      SDL_Renderer* r = SDL_CreateSoftwareRenderer(s.sdls);
      SDL_Texture* t = SDL_CreateTextureFromSurface(r, source);
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      SDL_SetTextureColorMod(t, c.tint.r, c.tint.g, c.tint.b);
      SDL_SetTextureAlphaMod(t, c.tint.a);
      const SDL_Rect to{c.at.x, c.at.y, c.from.w, c.from.h};
      SDL_RenderCopy(r, t, &c.from, &to);
      SDL_RenderFlush(r);
      SDL_DestroyTexture(t);
      SDL_DestroyRenderer(r);
      EXPECT_LE(LargestDifference(s.ours, s.sdls), 2)
          << Name(loop) << " tint " << int(c.tint.r) << "," << int(c.tint.g) << "," << int(c.tint.b)
          << "," << int(c.tint.a) << " at " << c.at.x << "," << c.at.y;
    }
  SDL_FreeSurface(source);
}

// The wider loop takes groups of eight pixels where the narrower takes four (a group is skipped
// or stored as it is only when all of it is clear or solid): the pixels must still be the same
// to the bit, so a frame does not change with the processor it is drawn on.
TEST(BlendCopy, EveryLoopGivesTheSamePixels) {
  if (Loops().size() < 2) GTEST_SKIP() << "one loop on this processor";
  const CpuPixels picture = Picture();
  for (const CopyCase& c : kCopyCases) {
    Surfaces s;
    ASSERT_TRUE(BlendCopy(*s.ours, c.at, picture, c.from, c.tint, BlendLoop::Sse2));
    ASSERT_TRUE(BlendCopy(*s.sdls, c.at, picture, c.from, c.tint, BlendLoop::Avx2));
    EXPECT_EQ(FirstDifference(s.ours, s.sdls), -1)
        << "tint " << int(c.tint.r) << "," << int(c.tint.g) << "," << int(c.tint.b) << ","
        << int(c.tint.a) << " at " << c.at.x << "," << c.at.y;
  }
}

// SDL's software renderer copying `from` of `picture` onto `to` of `frame`, tinted, blended and
// mirrored by `flip`, as the renderer would without its own loops.
void SdlCopy(SDL_Surface* frame, const CpuPixels& picture, SDL_Rect from, SDL_Rect to,
             SDL_Color tint, int flip) {
  const int h = int(picture.argb.size()) / picture.pitch;
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint32_t*>(picture.argb.data()), picture.pitch, h, 32, picture.pitch * 4,
      SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(frame);
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, source);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(t, tint.a);
  SDL_RenderCopyEx(r, t, &from, &to, 0, nullptr, SDL_RendererFlip(flip));
  SDL_RenderFlush(r);
  SDL_DestroyTexture(t);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(source);
}

// Scaled copies are nine-slice parts stretched, cards and buttons pulsing: larger and smaller
// than the picture, along one axis or both, tinted, a part of the picture, mirrored. They take
// SDL's texels and SDL's formula: the same pixels to the bit, but mirrored, where SDL blends with
// the rounding of its unscaled copy (within a step).
TEST(BlendCopyScaled, GivesSdlsPixelsLargerSmallerTintedAndMirrored) {
  const CpuPixels picture = Picture();
  const SDL_Color white{255, 255, 255, 255}, faded{255, 255, 255, 99};
  constexpr int kBoth = SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL;
  struct Case {
    const char* what;
    SDL_Rect from, to;
    SDL_Color tint;
    int flip;
    int most;  // the largest difference in a channel allowed
  };
  const Case cases[] = {
      {"twice as large", {0, 0, 64, 64}, {10, 20, 128, 128}, white, 0, 0},
      {"a pixel larger", {0, 0, 64, 64}, {30, 3, 65, 65}, white, 0, 0},
      {"smaller, tinted", {0, 0, 64, 64}, {7, 150, 41, 23}, {200, 100, 50, 180}, 0, 0},
      {"stretched along x alone", {0, 0, 64, 64}, {3, 3, 250, 64}, white, 0, 0},
      {"stretched along y alone, faded", {0, 0, 64, 64}, {100, 0, 64, 255}, faded, 0, 0},
      {"a slice's middle stretched", {20, 4, 24, 56}, {40, 40, 170, 90}, {30, 60, 90, 200}, 0, 0},
      {"mirrored along x", {0, 0, 64, 64}, {10, 20, 64, 64}, white, SDL_FLIP_HORIZONTAL, 2},
      {"mirrored both ways, scaled", {5, 9, 37, 21}, {50, 60, 80, 50}, white, kBoth, 2},
  };
  for (const Case& c : cases) {
    Surfaces s;
    ASSERT_TRUE(BlendCopyScaled(*s.ours, c.to, picture, c.from, c.tint, c.flip)) << c.what;
    SdlCopy(s.sdls, picture, c.from, c.to, c.tint, c.flip);
    EXPECT_LE(LargestDifference(s.ours, s.sdls), c.most) << c.what;
  }
}

// A copy running off the frame, or from outside its picture, is refused and draws nothing: the
// caller leaves it to SDL, which samples a clipped copy its own way.
TEST(BlendCopyScaled, RefusesACopyOffTheFrameOrFromOutsideThePicture) {
  const CpuPixels picture = Picture();
  const SDL_Rect whole{0, 0, 64, 64};
  const struct {
    SDL_Rect from, to;
  } cases[] = {
      {whole, {-1, 20, 100, 100}},      {whole, {20, -1, 100, 100}},
      {whole, {200, 20, 57, 100}},      {whole, {20, 200, 100, 57}},
      {whole, {20, 20, 0, 100}},        {{-1, 0, 10, 10}, {0, 0, 99, 99}},
      {{60, 0, 5, 10}, {0, 0, 99, 99}}, {{0, 60, 10, 5}, {0, 0, 99, 99}},
      {{0, 0, 0, 10}, {0, 0, 99, 99}},
  };
  Surfaces s;
  for (const auto& c : cases)
    EXPECT_FALSE(BlendCopyScaled(*s.ours, c.to, picture, c.from, {255, 255, 255, 255}, 0))
        << "from " << c.from.x << "," << c.from.y << " " << c.from.w << "x" << c.from.h << " to "
        << c.to.x << "," << c.to.y << " " << c.to.w << "x" << c.to.h;
  EXPECT_EQ(FirstDifference(s.ours, s.sdls), -1);
  // Touching the frame's far edges is inside it.
  EXPECT_TRUE(
      BlendCopyScaled(*s.ours, {156, 156, 100, 100}, picture, whole, {255, 255, 255, 255}, 0));
}

}  // namespace

namespace {

// A frame's row read back: every pixel's red, green and blue in that order and alpha 255, for
// rows shorter than, as long as and a few pixels past each loop's step, and nothing written
// past the row's end.
TEST(FrameRowToOpaqueRgba, GivesEveryPixelsColourOpaqueToTheRowsEnd) {
  for (BlendLoop loop : Loops())
    for (int n : {0, 1, 7, 8, 15, 16, 17, 31, 33, 1920}) {
      std::vector<std::uint32_t> row(static_cast<std::size_t>(n));
      for (int x = 0; x < n; ++x)  // alpha varies too: it must not show
        row[std::size_t(x)] = std::uint32_t(x * 13 & 0xFF) << 24 | std::uint32_t(x & 0xFF) << 16 |
                              std::uint32_t(x * 7 & 0xFF) << 8 | std::uint32_t(255 - (x & 0xFF));
      std::vector<std::uint8_t> out(std::size_t(n) * 4 + 4, 0xAB);
      FrameRowToOpaqueRgba(row.data(), n, out.data(), loop);
      for (int x = 0; x < n; ++x) {
        const std::uint8_t* p = out.data() + 4 * x;
        const std::uint32_t w = row[std::size_t(x)];
        ASSERT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}),
                  (std::vector<int>{int(w >> 16 & 0xFF), int(w >> 8 & 0xFF), int(w & 0xFF), 255}))
            << Name(loop) << " row of " << n << ", pixel " << x;
      }
      EXPECT_EQ(out[std::size_t(n) * 4], 0xAB) << Name(loop) << " row of " << n;
    }
}

}  // namespace
