// Our triangles against SDL's software renderer drawing the same vertices: turned pictures,
// shaded triangles and the smooth-edge fringe's fading colours land on the same pixels with the
// same colours, but for the odd pixel along an edge, however wide the rows; a quad's shared
// diagonal is drawn once; bad input draws nothing.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/render/render_triangles.h"

namespace {

using platform::render::BlendTriangles;
using platform::render::CpuPixels;

constexpr int kSide = 160;

SDL_Surface* Frame(std::uint32_t argb, int w = kSide, int h = kSide) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, argb);
  return s;
}

std::uint32_t PixelAt(const SDL_Surface* s, int x, int y) {
  return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                y * s->pitch)[x];
}

// A 40 x 30 picture with every texel its own colour and a clear corner, padded as the renderer's
// copies are (one more column and row repeating the last).
CpuPixels Picture() {
  constexpr int w = 40, h = 30;
  CpuPixels p;
  p.pitch = w + 1;
  p.argb.resize(std::size_t(p.pitch) * (h + 1));
  for (int y = 0; y <= h; ++y)
    for (int x = 0; x <= w; ++x) {
      const int sx = std::min(x, w - 1), sy = std::min(y, h - 1);
      const std::uint32_t a = (sx < 8 && sy < 8) ? 0 : (sx + sy) % 3 == 0 ? 128 : 255;
      p.argb[std::size_t(y) * p.pitch + x] =
          a << 24 | std::uint32_t(sx * 6) << 16 | std::uint32_t(sy * 8) << 8 | std::uint32_t(90);
    }
  return p;
}

struct Drawn {
  SDL_Surface* ours;
  SDL_Surface* sdls;
  ~Drawn() {
    SDL_FreeSurface(ours);
    SDL_FreeSurface(sdls);
  }
};

// The same triangles drawn by us and by SDL's software renderer over the same frame.
Drawn DrawBoth(const CpuPixels* picture, const std::vector<SDL_Vertex>& v,
               const std::vector<int>& i, int w = kSide, int h = kSide) {
  Drawn d{Frame(0xFF306090, w, h), Frame(0xFF306090, w, h)};
  const SDL_Point size{picture ? picture->pitch : 0,
                       picture ? int(picture->argb.size()) / picture->pitch : 0};
  EXPECT_TRUE(BlendTriangles(*d.ours, picture, size, v, i));
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(d.sdls);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  SDL_Texture* t = nullptr;
  if (picture) {
    t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, size.x, size.y);
    SDL_UpdateTexture(t, nullptr, picture->argb.data(), picture->pitch * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  }
  SDL_RenderGeometry(r, t, v.data(), int(v.size()), i.data(), int(i.size()));
  SDL_RenderFlush(r);
  if (t) SDL_DestroyTexture(t);
  SDL_DestroyRenderer(r);
  return d;
}

struct Difference {
  int covered = 0;  // pixels either changed
  int apart = 0;    // of them, pixels more than 8 apart in a channel
};

Difference Compare(const Drawn& d) {
  Difference out;
  const std::uint32_t background = 0xFF306090;
  for (int y = 0; y < d.ours->h; ++y)
    for (int x = 0; x < d.ours->w; ++x) {
      const std::uint32_t a = PixelAt(d.ours, x, y), b = PixelAt(d.sdls, x, y);
      if (a == background && b == background) continue;
      ++out.covered;
      for (int k = 0; k < 32; k += 8)
        if (std::abs(int((a >> k) & 0xFF) - int((b >> k) & 0xFF)) > 8) {
          ++out.apart;
          break;
        }
    }
  return out;
}

SDL_Vertex V(float x, float y, float u, float v, SDL_Color c = {255, 255, 255, 255}) {
  return SDL_Vertex{{x, y}, c, {u, v}};
}

// A quad turned by `degrees` about (80, 80), the picture spread over it.
std::vector<SDL_Vertex> TurnedQuad(float degrees, float half, SDL_Color c) {
  const float a = degrees * float(M_PI) / 180, cs = std::cos(a), sn = std::sin(a);
  auto at = [&](float x, float y, float u, float v) {
    return V(80 + x * cs - y * sn, 80 + x * sn + y * cs, u, v, c);
  };
  return {at(-half, -half, 0, 0), at(half, -half, 1, 0), at(half, half, 1, 1),
          at(-half, half, 0, 1)};
}

TEST(BlendTriangles, DrawsWhatSdlDrawsForTurnedPicturesAndShadedTriangles) {
  const CpuPixels picture = Picture();
  struct Case {
    const char* what;
    bool textured;
    float degrees;
    SDL_Color colour;
    std::vector<int> indices = {0, 1, 2, 0, 2, 3};
  };
  const Case cases[] = {
      // The fan off the main diagonal, as the renderer sends upright pictures it cannot copy
      // (SDL would copy a rect's usual pair of triangles instead).
      {"picture upright", true, 0, {255, 255, 255, 255}, {1, 2, 3, 1, 3, 0}},
      {"picture turned 17 degrees", true, 17, {255, 255, 255, 255}},
      {"picture turned 45 degrees, tinted", true, 45, {200, 100, 255, 180}},
      {"picture turned 200 degrees", true, 200, {255, 255, 255, 255}},
      {"colour turned 30 degrees", false, 30, {20, 200, 90, 140}},
  };
  for (const Case& c : cases) {
    const std::vector<SDL_Vertex> v = TurnedQuad(c.degrees, 55.3f, c.colour);
    const Drawn d = DrawBoth(c.textured ? &picture : nullptr, v, c.indices);
    const Difference diff = Compare(d);
    EXPECT_GT(diff.covered, 8000) << c.what;
    EXPECT_LE(diff.apart, diff.covered / 50)
        << c.what << ": " << diff.apart << " of " << diff.covered;
  }
}

TEST(BlendTriangles, RowsWiderThanAGatheredStretchAreDrawnToTheirEnd) {
  // A picture stretched across a wide frame, slightly turned: its rows are gathered and blended
  // a few hundred pixels at a time.
  const CpuPixels picture = Picture();
  const SDL_Color c{255, 255, 255, 255};
  const std::vector<SDL_Vertex> v = {V(3.2f, 10.1f, 0, 0, c), V(1190.6f, 2.3f, 1, 0, c),
                                     V(1197.4f, 60.8f, 1, 1, c), V(9.9f, 69.5f, 0, 1, c)};
  const Drawn d = DrawBoth(&picture, v, {1, 2, 3, 1, 3, 0}, 1200, 72);
  const Difference diff = Compare(d);
  EXPECT_GT(diff.covered, 60000);
  EXPECT_LE(diff.apart, diff.covered / 50) << diff.apart << " of " << diff.covered;
}

TEST(BlendTriangles, FadesTheColoursBetweenVerticesAsSdlDoes) {
  // A smooth edge's fringe: full alpha on the picture's side, none half a pixel out; here wide,
  // so the fade covers many pixels.
  const CpuPixels picture = Picture();
  const SDL_Color full{255, 255, 255, 255}, none{255, 255, 255, 0}, red{255, 40, 40, 200};
  const std::vector<SDL_Vertex> v = {V(20.4f, 30.2f, 0, 0, full), V(140.7f, 41.9f, 1, 0, none),
                                     V(70.1f, 150.3f, 0.5f, 1, red)};
  for (const CpuPixels* p : {&picture, static_cast<const CpuPixels*>(nullptr)}) {
    const Drawn d = DrawBoth(p, v, {0, 1, 2});
    const Difference diff = Compare(d);
    EXPECT_GT(diff.covered, 4000);
    EXPECT_LE(diff.apart, diff.covered / 50)
        << (p ? "textured" : "coloured") << ": " << diff.apart << " of " << diff.covered;
  }
}

TEST(BlendTriangles, DrawsEachPixelOfASharedEdgeOnce) {
  // Half-transparent black over white: a pixel blended twice would come out darker than 127.
  // The diagonal runs through pixel centres, where both triangles meet exactly.
  SDL_Surface* s = Frame(0xFFFFFFFF);
  const SDL_Color c{0, 0, 0, 128};
  const std::vector<SDL_Vertex> v = {V(10, 10, 0, 0, c), V(150, 10, 0, 0, c), V(150, 150, 0, 0, c),
                                     V(10, 150, 0, 0, c)};
  ASSERT_TRUE(BlendTriangles(*s, nullptr, {0, 0}, v, std::vector<int>{0, 1, 2, 0, 2, 3}));
  int covered = 0, twice = 0;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const std::uint32_t p = PixelAt(s, x, y) & 0xFF;
      covered += p != 0xFF;
      twice += p < 127;
    }
  EXPECT_EQ(covered, 140 * 140);
  EXPECT_EQ(twice, 0);
  SDL_FreeSurface(s);
}

TEST(BlendTriangles, RefusesOrSkipsBadInputWithoutDrawing) {
  const SDL_Color c{0, 0, 0, 255};
  const float nan = std::nanf("");
  const std::vector<SDL_Vertex> good = {V(10, 10, 0, 0, c), V(100, 10, 1, 0, c),
                                        V(10, 100, 0, 1, c)};
  const CpuPixels picture = Picture();
  struct Case {
    const char* what;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    const CpuPixels* picture;
    SDL_Point size;
    bool accepted;
  };
  const Case cases[] = {
      {"an index past the vertices", good, {0, 1, 3}, nullptr, {0, 0}, false},
      {"a negative index", good, {0, -1, 2}, nullptr, {0, 0}, false},
      {"a picture smaller than its size", good, {0, 1, 2}, &picture, {41, 99}, false},
      {"a vertex not a number",
       {V(nan, 10, 0, 0, c), good[1], good[2]},
       {0, 1, 2},
       nullptr,
       {0, 0},
       true},
      {"an infinite texture coordinate",
       {V(10, 10, INFINITY, 0, c), good[1], good[2]},
       {0, 1, 2},
       &picture,
       {41, 31},
       true},
      {"all three on a line",
       {good[0], V(50, 50, 0, 0, c), V(90, 90, 0, 0, c)},
       {0, 1, 2},
       nullptr,
       {0, 0},
       true},
      {"clear vertices",
       {V(10, 10, 0, 0, {}), V(100, 10, 0, 0, {}), V(10, 100, 0, 0, {})},
       {0, 1, 2},
       nullptr,
       {0, 0},
       true},
  };
  for (const Case& k : cases) {
    SDL_Surface* s = Frame(0xFFFFFFFF);
    EXPECT_EQ(BlendTriangles(*s, k.picture, k.size, k.vertices, k.indices), k.accepted) << k.what;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x)
        ASSERT_EQ(PixelAt(s, x, y), 0xFFFFFFFFu) << k.what << " at " << x << "," << y;
    SDL_FreeSurface(s);
  }
  SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ABGR8888);
  EXPECT_FALSE(BlendTriangles(*rgb, nullptr, {0, 0}, good, std::vector<int>{0, 1, 2}));
  SDL_FreeSurface(rgb);
}

}  // namespace
