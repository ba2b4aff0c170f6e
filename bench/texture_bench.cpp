// Full-screen texture passes: counting pixels of a colour and reading a render target back
// (against memcmp and memcpy over the same bytes), and encoding a screenshot.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/core/world.h"
#include "platform/image/image_codec.h"
#include "platform/image/render_texture.h"
#include "platform/image/texture.h"

namespace {

using namespace platform;

constexpr int kW = 1920, kH = 1080;
constexpr Color32 kWhite{255, 255, 255, 255};

// A painted-looking screen: white with random strokes of a few colours.
Texture2D& Screenful() {
  static Texture2D tex = [] {
    Texture2D t(kW, kH);
    t.Fill(kWhite);
    std::mt19937 rng(7);
    const Color32 inks[] = {{255, 0, 0, 255}, {0, 128, 255, 255}, {255, 255, 254, 255}};
    for (int i = 0; i < kW * kH / 3; ++i)
      t.SetPixel32(int(rng() % kW), int(rng() % kH), inks[rng() % 3]);
    return t;
  }();
  return tex;
}

void BM_CountPixelsEqual(benchmark::State& state) {
  const Texture2D& tex = Screenful();
  for (auto _ : state) benchmark::DoNotOptimize(tex.CountPixelsEqual(kWhite));
  state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_CountPixelsEqual);

// The floor of any pass over the screen's bytes: one memcmp of the buffer against an equal
// copy (every byte of both read) and one memcpy of it.
void BM_MemcmpScreen(benchmark::State& state) {
  const std::span<const Color32> px = Screenful().pixels();
  const std::vector<Color32> copy(px.begin(), px.end());
  for (auto _ : state)
    benchmark::DoNotOptimize(std::memcmp(px.data(), copy.data(), px.size_bytes()));
  state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_MemcmpScreen);

void BM_MemcpyScreen(benchmark::State& state) {
  const std::span<const Color32> px = Screenful().pixels();
  std::vector<Color32> to(px.size());
  for (auto _ : state) {
    std::memcpy(to.data(), px.data(), px.size_bytes());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_MemcpyScreen);

void BM_ReadPixelsFullScreen(benchmark::State& state) {
  World world;
  RenderTexture* rt = RenderTexture::GetTemporary(kW, kH, 24);
  Graphics::Blit(Screenful(), *rt);
  RenderTexture::SetActive(rt);
  Texture2D out(kW, kH);
  for (auto _ : state) {
    out.ReadPixels(Rect(0, 0, kW, kH));
    benchmark::DoNotOptimize(out.pixels().data());
  }
  RenderTexture::SetActive(nullptr);
  RenderTexture::ReleaseTemporary(rt);
}
BENCHMARK(BM_ReadPixelsFullScreen);

// Worst case: a third of the pixels random strokes.
void BM_EncodePngNoisyScreen(benchmark::State& state) {
  std::vector<std::uint8_t> png;
  for (auto _ : state) ImageCodec::EncodePng(Screenful(), png);
  state.counters["bytes"] = double(png.size());
}
BENCHMARK(BM_EncodePngNoisyScreen)->Unit(benchmark::kMillisecond);

// A child's drawing: flat colour areas, stripes and one gradient.
void BM_EncodePngDrawing(benchmark::State& state) {
  Texture2D tex(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      Color32 c = kWhite;
      if ((x / 120 + y / 90) % 3 == 0) c = {200, 60, 30, 255};
      if (((x - y) & 63) < 6) c = {20, 20, 220, 255};
      if (x > 300 && x < 900 && y > 200 && y < 700)
        c = {std::uint8_t(x * 255 / kW), std::uint8_t(y * 255 / kH), 255, 255};
      tex.SetPixel32(x, y, c);
    }
  std::vector<std::uint8_t> png;
  for (auto _ : state) ImageCodec::EncodePng(tex, png);
  state.counters["bytes"] = double(png.size());
}
BENCHMARK(BM_EncodePngDrawing)->Unit(benchmark::kMillisecond);

void BM_DecodePngDrawing(benchmark::State& state) {
  Texture2D tex(kW, kH);
  tex.Fill(kWhite);
  for (int y = 0; y < kH; y += 3)
    for (int x = 0; x < kW; x += 5)
      tex.SetPixel32(x, y, {std::uint8_t(x), std::uint8_t(y), 0, 255});
  std::vector<std::uint8_t> png;
  ImageCodec::EncodePng(tex, png);
  Texture2D out;
  for (auto _ : state) ImageCodec::DecodePng(png, out);
}
BENCHMARK(BM_DecodePngDrawing)->Unit(benchmark::kMillisecond);

}  // namespace
