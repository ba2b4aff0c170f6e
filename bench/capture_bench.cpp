// Screenshot capture of a full 1920 x 1080 frame: read-back copy at the screen's size and
// nearest-pixel scaling to a smaller resolution, through one real frame each, against copying
// the same bytes with memcpy (into a kept buffer, and into a new one). The read-back fills the
// capture's kept buffer, as the default read-back does; the last pair reads back into a new
// picture each time instead.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/core/world.h"
#include "platform/image/render_texture.h"
#include "platform/image/texture.h"
#include "platform/render/capture.h"

namespace {
using namespace platform;

constexpr int kW = 1920, kH = 1080;

void RunCapture(benchmark::State& state, int width, int height, bool intoKeptBuffer) {
  World world;
  const CaptureImage screen(kW, kH, 10, 20, 30);
  if (intoKeptBuffer)
    ScreenCapture::SetScreenReadBackInto([&](CaptureImage& out) { out = screen; });
  else
    ScreenCapture::SetScreenReadBack([&] { return screen; });
  ScreenCapture::AddResolution("shot", width, height);
  for (auto _ : state) {
    ScreenCapture::Capture();
    world.Step(1.0 / 60, 2);  // requested, then taken at the end of the next frame
  }
  benchmark::DoNotOptimize(ScreenCapture::latest()->rgba.data());
  state.SetItemsProcessed(state.iterations());
}

void BM_CaptureScreenSize(benchmark::State& state) { RunCapture(state, 0, 0, true); }
void BM_CaptureScaledTo1280x720(benchmark::State& state) { RunCapture(state, 1280, 720, true); }
void BM_CaptureScreenSizeReadBackNewPicture(benchmark::State& state) {
  RunCapture(state, 0, 0, false);
}
void BM_CaptureScaledTo1280x720ReadBackNewPicture(benchmark::State& state) {
  RunCapture(state, 1280, 720, false);
}
BENCHMARK(BM_CaptureScreenSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaptureScaledTo1280x720)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaptureScreenSizeReadBackNewPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaptureScaledTo1280x720ReadBackNewPicture)->Unit(benchmark::kMillisecond);

// The default read-back behind a renderer stand-in that hands over a copy of its frame (rows
// bottom first): the flip and the opaque alpha are the capture's own work.
void BM_CaptureScreenSizeDefaultReadBack(benchmark::State& state) {
  World world;
  PixelImage frame;
  frame.width = kW;
  frame.height = kH;
  frame.pixels.assign(std::size_t(kW) * kH, Color32{10, 20, 30, 0});
  world.Service<RenderTargets>().SetScreenReader([&] { return frame; });
  ScreenCapture::AddResolution("shot", 0, 0);
  for (auto _ : state) {
    ScreenCapture::Capture();
    world.Step(1.0 / 60, 2);
  }
  benchmark::DoNotOptimize(ScreenCapture::latest()->rgba.data());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CaptureScreenSizeDefaultReadBack)->Unit(benchmark::kMillisecond);

// The floor: one memcpy of the screen's bytes into a buffer kept between passes.
void BM_MemcpyScreen(benchmark::State& state) {
  const std::vector<std::uint8_t> from(std::size_t(kW) * kH * 4, 10);
  std::vector<std::uint8_t> to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemcpyScreen)->Unit(benchmark::kMillisecond);

// The same copy into one of two buffers in turn, as a capture at the screen's size writes: the
// picture and the kept screen buffer trade places at every capture.
void BM_MemcpyScreenIntoAlternateBuffers(benchmark::State& state) {
  const std::vector<std::uint8_t> from(std::size_t(kW) * kH * 4, 10);
  std::vector<std::uint8_t> to[2] = {std::vector<std::uint8_t>(from.size()),
                                     std::vector<std::uint8_t>(from.size())};
  int next = 0;
  for (auto _ : state) {
    std::memcpy(to[next].data(), from.data(), from.size());
    next ^= 1;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemcpyScreenIntoAlternateBuffers)->Unit(benchmark::kMillisecond);

// What any read-back costs: the screen's bytes copied into a new buffer.
void BM_CopyScreenIntoNewBuffer(benchmark::State& state) {
  const CaptureImage from(kW, kH, 10, 20, 30);
  for (auto _ : state) {
    CaptureImage copy = from;
    benchmark::DoNotOptimize(copy.rgba.data());
  }
}
BENCHMARK(BM_CopyScreenIntoNewBuffer)->Unit(benchmark::kMillisecond);

}  // namespace
