// Screenshot capture of a full 1920 x 1080 frame through the real read-back: a headless renderer
// draws one frame (then skips drawing, so each pass times the capture alone, not the drawing),
// and the capture reads that frame back at the screen's size, or scaled to 1280 x 720 (nearest
// pixel). The baseline is memcpy of the same bytes into a buffer kept between passes: the goal
// is the capture at the screen's size within 1.2x of it. The copy into one of two buffers in turn
// shows what a larger working set alone costs.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/core/world.h"
#include "platform/image/sprite.h"
#include "platform/image/texture.h"
#include "platform/render/capture.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/screen/camera.h"

namespace {
using namespace platform;

constexpr int kW = 1920, kH = 1080;

// A drawn frame: a coloured background and a few translucent boxes, so the bytes vary.
struct DrawnFrame {
  World world;
  DrawnFrame() {
    Screen::SetSize(kW, kH);
    Renderer::Get().OpenHeadless();
    GameObject::Create("Main Camera")->AddComponent<Camera>()->backgroundColor =
        Color(0.2f, 0.5f, 0.8f, 1);
    GameObject* root = GameObject::Create("Canvas", nullptr, &RectTransform::StaticType());
    root->AddComponent<Canvas>()->SetScreenCanvas(true);
    for (int i = 0; i < 12; ++i) {
      GameObject* box = GameObject::Create("Box", root->transform(), &RectTransform::StaticType());
      RectOf(box)->SetSizeDelta({300, 200});
      RectOf(box)->SetAnchoredPosition({float(i * 140 - 800), float((i % 4) * 220 - 330)});
      box->AddComponent<Image>()->SetColor(Color(1.0f - i * 0.07f, 0.3f, i * 0.08f, 0.6f));
    }
    world.Step(1.0 / 60);
    Renderer::Get().SkipFrames(true);  // the frame drawn above stays for every read-back
  }
};

void RunCapture(benchmark::State& state, int width, int height) {
  DrawnFrame frame;
  ScreenCapture::AddResolution("shot", width, height);
  for (auto _ : state) {
    ScreenCapture::Capture();
    frame.world.Step(1.0 / 60, 2);  // requested, then taken at the end of the next frame
  }
  benchmark::DoNotOptimize(ScreenCapture::latest()->rgba.data());
  state.SetItemsProcessed(state.iterations());
}

void BM_CaptureScreenSize(benchmark::State& state) { RunCapture(state, 0, 0); }
void BM_CaptureScaledTo1280x720(benchmark::State& state) { RunCapture(state, 1280, 720); }
BENCHMARK(BM_CaptureScreenSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaptureScaledTo1280x720)->Unit(benchmark::kMillisecond);

// Two empty frames: what the capture's passes carry that is not the capture.
void BM_TwoEmptyFrames(benchmark::State& state) {
  DrawnFrame frame;
  for (auto _ : state) frame.world.Step(1.0 / 60, 2);
}
BENCHMARK(BM_TwoEmptyFrames)->Unit(benchmark::kMillisecond);

// The baseline: one memcpy of the screen's bytes into a buffer kept between passes.
void BM_MemcpyScreen(benchmark::State& state) {
  const std::vector<std::uint8_t> from(std::size_t(kW) * kH * 4, 10);
  std::vector<std::uint8_t> to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemcpyScreen)->Unit(benchmark::kMillisecond);

// The same copy into one of two buffers in turn: 24 MB touched instead of 16.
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

}  // namespace
