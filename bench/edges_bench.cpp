// Smooth edges at 1280 x 720 headless. A disc picture made with coverage at its edge against the
// old in-or-out test (the kit's placeholder discs), and a frame of 500 turned colour squares
// through the renderer (each with its one-pixel fringe) against SDL alone drawing the same 500
// quads without fringes into the same kind of frame buffer. The VisualCheck frame against SDL
// alone is bench/runner_bench.cpp's.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/bench_renderer.h"
#include "platform/core/screen.h"
#include "platform/core/world.h"
#include "platform/image/sprite.h"
#include "platform/image/texture.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/scene_kit.h"

namespace {
using namespace platform;

using bench::OpenDrawingEveryFrame;

constexpr int kDisc = 64, kSquares = 500, kSide = 40;
constexpr float kTurn = 30;

void BM_DiscHard(benchmark::State& state) {
  World world;
  for (auto _ : state)
    benchmark::DoNotOptimize(kit::MakeSprite(kDisc, kDisc, [](int x, int y, int w, int h) {
      // The half-pixel offset samples each pixel at its centre, in units where the disc's radius
      // is 0.5, hence 0.25 squared. At 64 wide, x = 0 gives dx = -0.492: the corner pixel sums to
      // 0.48 and stays clear.
      const float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
      return dx * dx + dy * dy <= 0.25f ? Color32{255, 200, 0, 255} : Color32{0, 0, 0, 0};
    }));
}
BENCHMARK(BM_DiscHard)->Unit(benchmark::kMicrosecond);

void BM_DiscSmooth(benchmark::State& state) {
  World world;
  for (auto _ : state) benchmark::DoNotOptimize(kit::DiscSprite({255, 200, 0, 255}, kDisc));
}
BENCHMARK(BM_DiscSmooth)->Unit(benchmark::kMicrosecond);

// Centres run from -600 to 599 and -325 to 324. Turned by 30 degrees, a square reaches 27.3 from
// its centre, so none is clipped by the 1280 x 720 screen.
Vector2 Place(int i) { return {float((i * 37) % 1200) - 600, float((i * 53) % 650) - 325}; }

void BM_TurnedSquaresSmooth(benchmark::State& state) {
  World world;
  Screen::SetSize(1280, 720);
  OpenDrawingEveryFrame();
  Canvas* canvas = kit::ScreenCanvas("Canvas", {1280, 720});
  for (int i = 0; i < kSquares; ++i)
    kit::Image("Square", canvas, Place(i), {kSide, kSide}, Color(0.3f, 0.7f, 1, 1))
        ->transform()
        ->SetLocalEulerAngles({0, 0, kTurn});
  // The frame is stepped once before timing; the loop then measures Render alone.
  world.Step(1.0 / 60);
  for (auto _ : state) Renderer::Get().Render();
  state.counters["triangles"] = Renderer::Get().stats().triangles;
}
BENCHMARK(BM_TurnedSquaresSmooth)->Unit(benchmark::kMillisecond);

void BM_TurnedSquaresSdlHard(benchmark::State& state) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  // Geometry without a texture takes this blend mode.
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  const float a = kTurn * 3.14159265f / 180, cs = std::cos(a), sn = std::sin(a);
  for (int i = 0; i < kSquares; ++i) {
    const Vector2 c = Place(i);
    const int base = int(vertices.size());
    for (auto [x, y] : {std::pair{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}) {
      const float px = x * kSide / 2.0f, py = y * kSide / 2.0f;
      // Place counts y upwards from the centre, SDL downwards from the top left, hence the
      // subtraction from 360. Square 0's corner (1, 1) turns from (20, 20) to (7.3, 27.3) and
      // lands at (47.3, 657.7).
      vertices.push_back({{640 + c.x + px * cs - py * sn, 360 - (c.y + px * sn + py * cs)},
                          {77, 178, 255, 255},
                          {0, 0}});
    }
    // Corners were pushed in order round the square, so these two triangles share its diagonal.
    // Square 1 has base 4 and gives 4, 5, 6 and 4, 6, 7.
    for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
  }
  for (auto _ : state) {
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    SDL_RenderGeometry(sdl, nullptr, vertices.data(), int(vertices.size()), indices.data(),
                       int(indices.size()));
    // SDL queues draw commands; flushing makes each iteration pay for its own rasterising.
    SDL_RenderFlush(sdl);
  }
  // The renderer draws into the surface but does not own it, so it goes first.
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_TurnedSquaresSdlHard)->Unit(benchmark::kMillisecond);

}  // namespace
