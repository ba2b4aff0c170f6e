// 10,000 running world-position tweens stepped for 600 frames, against a bare loop that computes
// the same ease and stores the same values into the same transforms, written as a tween's step
// writes them. The goal: at most 10 ns a tween a frame, within 1.5x of the bare loop
// (docs/platform/performance.md).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/world.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_shortcuts.h"

namespace {
using namespace platform;

constexpr int kTweens = 10000;
constexpr int kFrames = 600;
constexpr double kFrame = 1.0 / 60;
constexpr float kDuration = 1e6f;  // long enough to run through every iteration

std::vector<Transform*> MakeObjects() {
  std::vector<Transform*> out;
  out.reserve(kTweens);
  for (int i = 0; i < kTweens; ++i) out.push_back(GameObject::Create("T")->transform());
  return out;
}

Vector3 EndOf(int i) { return {static_cast<float>(i % 100), static_cast<float>(i / 100), 0}; }

// Through the world's whole frame loop.
void BM_TweensThroughWorldFrames(benchmark::State& state) {
  World world;
  std::vector<Transform*> objects = MakeObjects();
  for (int i = 0; i < kTweens; ++i) Tweens::Move(objects[i], EndOf(i), kDuration);
  world.Step(kFrame);  // every tween started
  for (auto _ : state)
    for (int f = 0; f < kFrames; ++f) world.Step(kFrame);
  state.SetItemsProcessed(state.iterations() * kTweens * kFrames);
}
BENCHMARK(BM_TweensThroughWorldFrames)->Unit(benchmark::kMillisecond);

// The tween step alone.
void BM_TweenManagerStep(benchmark::State& state) {
  World world;
  std::vector<Transform*> objects = MakeObjects();
  for (int i = 0; i < kTweens; ++i) Tweens::Move(objects[i], EndOf(i), kDuration);
  TweenManager& tweens = TweenManager::Get();
  world.Step(kFrame);
  for (auto _ : state)
    for (int f = 0; f < kFrames; ++f) {
      world.clock().Advance(kFrame);
      tweens.Step();
    }
  state.SetItemsProcessed(state.iterations() * kTweens * kFrames);
}
BENCHMARK(BM_TweenManagerStep)->Unit(benchmark::kMillisecond);

// The same work written out by hand the way a tween's step does it: time times the inverse
// duration, the default ease inline, and a root's position written inline.
void BM_BareLoop(benchmark::State& state) {
  World world;
  std::vector<Transform*> objects = MakeObjects();
  struct Motion {
    Vector3 from, change;
    double elapsed = 0;
  };
  std::vector<Motion> motions(kTweens);
  for (int i = 0; i < kTweens; ++i) motions[i] = {objects[i]->position(), EndOf(i), 0};
  const double perSecond = 1.0 / kDuration;
  for (auto _ : state)
    for (int f = 0; f < kFrames; ++f) {
      world.clock().Advance(kFrame);
      const double dt = world.clock().deltaTime();
      for (int i = 0; i < kTweens; ++i) {
        Motion& m = motions[i];
        m.elapsed += dt;
        const float e = EaseValue(Ease::OutQuad, static_cast<float>(m.elapsed * perSecond));
        objects[i]->SetLocalPosition(m.from + m.change * e);
      }
    }
  state.SetItemsProcessed(state.iterations() * kTweens * kFrames);
}
BENCHMARK(BM_BareLoop)->Unit(benchmark::kMillisecond);

}  // namespace
