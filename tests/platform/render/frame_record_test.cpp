// A recorded frame played headless skips what an opaque cover of the whole frame hides, and the
// clear with it, and starts from one colour where fills of the whole frame lie over a plain
// cover: the frame it leaves is the one drawing everything gives, and a cover that misses a
// pixel, or lets the frame show through, still has the frame cleared first.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/render/render_record.h"

namespace {

using platform::render::FrameRecord;

constexpr int kW = 64, kH = 48;
constexpr std::uint32_t kStale = 0xFF123456;  // what the frame held before: must never show
constexpr SDL_Color kBackground{10, 200, 30, 255};

// A headless frame buffer holding stale pixels, its software renderer and an opaque picture of
// the frame's size.
struct Frame {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  SDL_Texture* picture =
      SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kW, kH);
  Frame() {
    SDL_FillRect(surface, nullptr, kStale);
    std::vector<std::uint32_t> pixels(kW * kH);
    for (int i = 0; i < kW * kH; ++i) pixels[std::size_t(i)] = 0xFF000000u | std::uint32_t(i * 97);
    SDL_UpdateTexture(picture, nullptr, pixels.data(), kW * 4);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
  }
  ~Frame() {
    SDL_DestroyTexture(picture);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }
  bool operator==(const Frame& o) const {
    return std::memcmp(surface->pixels, o.surface->pixels, std::size_t(surface->pitch) * kH) == 0;
  }
  std::uint32_t At(int x, int y) const {
    return static_cast<const std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
  }
};

// What a frame draws over and under its cover: a translucent fill and a triangle under it, a
// triangle and a translucent fill over it.
enum class Cover { None, FillExact, FillLarger, Picture };
void Record(FrameRecord& r, SDL_Texture* picture, Cover cover, bool under) {
  r.Begin(kBackground);
  const SDL_Color red{255, 0, 0, 128};
  const SDL_Vertex low[] = {{{2, 2}, red, {0, 0}}, {{40, 4}, red, {0, 0}}, {{6, 40}, red, {0, 0}}};
  const SDL_Color blue{0, 0, 255, 200};
  const SDL_Vertex high[] = {
      {{60, 3}, blue, {0, 0}}, {{30, 44}, blue, {0, 0}}, {{58, 46}, blue, {0, 0}}};
  const int triangle[] = {0, 1, 2};
  if (under) {
    r.Fill({0, 0, kW, kH}, {0, 0, 0, 90});
    r.Geometry(nullptr, low, triangle);
  }
  switch (cover) {
    case Cover::None:
      break;
    case Cover::FillExact:
      r.Fill({0, 0, kW, kH}, {40, 50, 60, 255});
      break;
    case Cover::FillLarger:
      r.Fill({-5, -3, kW + 9, kH + 7}, {40, 50, 60, 255});
      break;
    case Cover::Picture:
      r.Copy(picture, {0, 0, kW, kH}, {0, 0, kW, kH}, {255, 255, 255, 255}, 0, true);
      break;
  }
  r.Geometry(nullptr, high, triangle);
  r.Fill({8, 8, 20, 20}, {255, 255, 255, 100});
}

TEST(FrameRecord, WhatAnOpaqueCoverOfTheWholeFrameHidesIsNotDrawn) {
  // Played headless, the frame with the hidden drawing must equal the frame without it: the
  // drawing over the cover lands at its own vertices, not at those of the hidden triangle.
  for (Cover cover : {Cover::FillExact, Cover::FillLarger, Cover::Picture}) {
    Frame all, seen;
    FrameRecord withHidden, withoutHidden;
    Record(withHidden, all.picture, cover, true);
    Record(withoutHidden, seen.picture, cover, false);
    withHidden.Play(all.sdl, all.surface);
    withoutHidden.Play(seen.sdl, seen.surface);
    EXPECT_TRUE(all == seen) << "cover " << int(cover);
    EXPECT_NE(all.At(0, 0), kStale) << "cover " << int(cover);
  }
}

TEST(FrameRecord, TheFrameIsClearedUnlessACoverHidesAllOfIt) {
  // Each against SDL drawing the same record without any skipping (fills and an unblended copy
  // give SDL's pixels exactly, and no triangle is drawn here).
  const SDL_Rect whole{0, 0, kW, kH};
  struct Case {
    const char* what;
    SDL_FRect dst;
    std::uint8_t alpha;
    bool picture;
  };
  const Case cases[] = {
      {"no cover", {0, 0, 0, 0}, 0, false},
      {"an opaque fill a pixel short on the left", {1, 0, kW - 1, kH}, 255, false},
      {"an opaque fill a pixel short at the bottom", {0, 0, kW, kH - 1}, 255, false},
      {"a translucent fill of the whole frame", {0, 0, kW, kH}, 254, false},
      {"an opaque picture a pixel short on the right", {0, 0, kW - 1, kH}, 255, true},
      {"a picture blended over the whole frame", {0, 0, kW, kH}, 254, true},
  };
  for (const Case& c : cases) {
    Frame ours, sdls;
    FrameRecord a, b;
    for (auto [record, frame] : {std::pair{&a, &ours}, std::pair{&b, &sdls}}) {
      record->Begin(kBackground);
      if (c.picture)
        record->Copy(frame->picture, whole, c.dst, {255, 255, 255, c.alpha}, 0, c.alpha == 255);
      else if (c.alpha > 0)
        record->Fill(c.dst, {40, 50, 60, c.alpha});
    }
    a.Play(ours.sdl, ours.surface);
    b.Play(sdls.sdl, nullptr);
    EXPECT_TRUE(ours == sdls) << c.what;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) ASSERT_NE(ours.At(x, y), kStale) << c.what;
  }
}

TEST(FrameRecord, FillsOverAPlainCoverGiveSdlsPixels) {
  // A plain screen (or the background) dimmed once or twice over, then drawn on: blended into
  // one colour first, the frame must hold what SDL's fill after fill gives, to the bit.
  const struct {
    const char* what;
    bool cover;  // else the background
    std::vector<SDL_Color> dimmers;
  } cases[] = {
      {"no dimmer", true, {}},
      {"one dimmer", true, {{0, 0, 0, 128}}},
      {"two dimmers and a faint glow",
       true,
       {{0, 0, 0, 77}, {20, 30, 200, 201}, {255, 255, 255, 1}}},
      {"a dimmer over the background", false, {{0, 0, 0, 128}}},
  };
  for (const auto& c : cases) {
    Frame ours, sdls;
    FrameRecord a, b;
    for (FrameRecord* r : {&a, &b}) {
      r->Begin(kBackground);
      if (c.cover) r->Fill({0, 0, kW, kH}, {40, 50, 60, 255});
      for (SDL_Color d : c.dimmers) r->Fill({-1, -1, kW + 2, kH + 2}, d);
      r->Fill({3, 4, 20, 10}, {200, 100, 0, 99});  // drawn on it: not part of the colour
      r->Fill({0, 0, kW, kH}, {90, 90, 90, 50});   // over what is drawn: not either
    }
    a.Play(ours.sdl, ours.surface);
    b.Play(sdls.sdl, nullptr);
    EXPECT_TRUE(ours == sdls) << c.what;
  }
}

}  // namespace
