// What a scene's first frame spends on its pictures, and what a loading frame spends copying
// them ahead: a fresh 1920 x 1080 picture copied to SDL's software renderer whole (as a frame
// drawing it for the first time does) against the same copy made in steps of at most
// 512 K texels (as "Loading" makes it, Renderer::Upload), reporting the longest step; and a
// made disc sprite (kit::DiscSprite) against the same pixels worked out through a pixel
// function, as it was made before. Every picture is new memory, as a scene's are.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>

#include "platform/core/world.h"
#include "platform/image/sprite.h"
#include "platform/image/texture.h"
#include "platform/render/render_textures.h"
#include "platform/ui/scene_kit.h"

namespace {
using namespace platform;
using render::TextureCache;

constexpr int kW = 1920, kH = 1080;
constexpr std::int64_t kStep = 512 * 1024;

std::shared_ptr<Texture2D> Picture() {
  auto tex = Texture2D::Create(kW, kH);
  tex->Fill({90, 160, 220, 200});
  tex->Apply();
  return tex;
}

// A software renderer drawing into a frame buffer, as headless frames do.
struct Software {
  Software() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl = SDL_CreateSoftwareRenderer(surface);
  }
  ~Software() {
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
};

void BM_UploadWhole(benchmark::State& state) {
  World world;
  Software soft;
  TextureCache cache(soft.sdl, true);
  for (auto _ : state) {
    state.PauseTiming();
    cache.Clear();
    auto picture = Picture();
    state.ResumeTiming();
    benchmark::DoNotOptimize(cache.Get(picture).texture);
  }
  state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_UploadWhole)->Unit(benchmark::kMillisecond);

void BM_UploadInSteps(benchmark::State& state) {
  World world;
  Software soft;
  TextureCache cache(soft.sdl, true);
  double longest = 0;
  for (auto _ : state) {
    state.PauseTiming();
    cache.Clear();
    auto picture = Picture();
    state.ResumeTiming();
    for (bool done = false; !done;) {
      const auto start = std::chrono::steady_clock::now();
      done = cache.Prepare(picture, kStep);
      const std::chrono::duration<double, std::milli> took =
          std::chrono::steady_clock::now() - start;
      longest = std::max(longest, took.count());
    }
  }
  state.counters["longest_step_ms"] = longest;
  state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_UploadInSteps)->Unit(benchmark::kMillisecond);

// Discs of a button's size, as the builders make dozens of them.
constexpr int kDisc = 96;
constexpr Color32 kInk{240, 120, 40, 255};

void BM_DiscSprite(benchmark::State& state) {
  World world;
  for (auto _ : state) benchmark::DoNotOptimize(kit::DiscSprite(kInk, kDisc));
  state.SetItemsProcessed(state.iterations() * kDisc * kDisc);
}
BENCHMARK(BM_DiscSprite);

void BM_DiscSpriteByPixelFunction(benchmark::State& state) {
  World world;
  for (auto _ : state)
    benchmark::DoNotOptimize(kit::MakeSprite(kDisc, kDisc, [](int x, int y, int w, int h) {
      const float r = 0.5f * float(std::min(w, h));
      const float d =
          kit::DiscDistance({x + 0.5f, y + 0.5f}, {0.5f * float(w), 0.5f * float(h)}, r);
      return kit::Covered(kInk, kit::EdgeAlpha(d));
    }));
  state.SetItemsProcessed(state.iterations() * kDisc * kDisc);
}
BENCHMARK(BM_DiscSpriteByPixelFunction);

}  // namespace
