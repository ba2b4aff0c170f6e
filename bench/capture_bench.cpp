// Screenshot capture of a full 1920 x 1080 frame: read-back copy at the screen's size and
// nearest-pixel scaling to a smaller resolution, through one real frame each.
#include <benchmark/benchmark.h>

#include "platform/core/world.h"
#include "platform/render/capture.h"

namespace {
using namespace platform;

void RunCapture(benchmark::State& state, int width, int height) {
  World world;
  const CaptureImage screen(1920, 1080, 10, 20, 30);
  ScreenCapture::SetScreenReadBack([&] { return screen; });
  ScreenCapture::AddResolution("shot", width, height);
  for (auto _ : state) {
    ScreenCapture::Capture();
    world.Step(1.0 / 60, 2);  // requested, then taken at the end of the next frame
  }
  benchmark::DoNotOptimize(ScreenCapture::latest()->rgba.data());
  state.SetItemsProcessed(state.iterations());
}

void BM_CaptureScreenSize(benchmark::State& state) { RunCapture(state, 0, 0); }
void BM_CaptureScaledTo1280x720(benchmark::State& state) { RunCapture(state, 1280, 720); }
BENCHMARK(BM_CaptureScreenSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaptureScaledTo1280x720)->Unit(benchmark::kMillisecond);

}  // namespace
