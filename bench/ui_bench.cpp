// UI costs per frame: the draw list, a hit test, a frame with a moving finger, and raising
// events.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/world.h"
#include "platform/event/event.h"
#include "platform/event/event_bus.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/draw_order.h"
#include "platform/ui/image.h"
#include "platform/ui/input.h"
#include "platform/ui/raycast.h"
#include "platform/ui/rect_transform.h"

namespace {
using namespace platform;

RectTransform* NewRect(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
  RectTransform* r = RectOf(GameObject::Create(name, parent, &RectTransform::StaticType()));
  r->SetSizeDelta(size);
  r->SetAnchoredPosition(pos);
  return r;
}

// A screen canvas with 20 panels of 5 rows of 5 images (500 graphics, 4 levels deep).
struct Scene {
  World world;
  Scene() {
    GameObject* root = GameObject::Create("Canvas", nullptr, &RectTransform::StaticType());
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 1;
    root->AddComponent<Canvas>()->SetScreenCanvas(true);
    root->AddComponent<GraphicRaycaster>();
    for (int p = 0; p < 20; ++p) {
      RectTransform* panel =
          NewRect("Panel", root->transform(), {-800.0f + (p % 5) * 400, -300.0f + (p / 5) * 200},
                  {380, 180});
      panel->gameObject()->AddComponent<Image>();
      for (int r = 0; r < 5; ++r) {
        RectTransform* row = NewRect("Row", panel, {0, -70.0f + r * 35}, {360, 30});
        for (int c = 0; c < 5; ++c)
          NewRect("Cell", row, {-140.0f + c * 70, 0}, {60, 28})
              ->gameObject()
              ->AddComponent<Image>();
      }
    }
    world.Step(1.0 / 60);
  }
};

void BM_DrawList(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) benchmark::DoNotOptimize(CollectDrawList().items.size());
}
BENCHMARK(BM_DrawList);

void BM_HitTest(benchmark::State& state) {
  Scene scene;
  int i = 0;
  for (auto _ : state) {
    Vector2 p{float((i * 97) % 1920), float((i * 53) % 1080)};
    ++i;
    benchmark::DoNotOptimize(Raycast(p));
  }
}
BENCHMARK(BM_HitTest);

void BM_FrameWithMovingFinger(benchmark::State& state) {
  Scene scene;
  InputFeed::TouchBegin(0, {100, 100});
  int i = 0;
  for (auto _ : state) {
    InputFeed::TouchMove(0, {float(100 + (i % 1700)), float(100 + (i % 800))});
    ++i;
    scene.world.Step(1.0 / 60);
  }
}
BENCHMARK(BM_FrameWithMovingFinger);

void BM_EventInvoke10(benchmark::State& state) {
  World world;
  Event<int> e;
  int sum = 0;
  for (int i = 0; i < 10; ++i) e.AddListener([&sum](int v) { sum += v; });
  for (auto _ : state) e.Invoke(1);
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_EventInvoke10);

struct Record {
  int value;
};

void BM_BusPublish10(benchmark::State& state) {
  World world;
  int sum = 0;
  for (int i = 0; i < 10; ++i)
    EventBus::Subscribe<Record>(nullptr, [&sum](const Record& r) { sum += r.value; });
  for (auto _ : state) EventBus::Publish(Record{1});
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_BusPublish10);

}  // namespace
