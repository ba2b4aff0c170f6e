// 10,000 running world-position tweens stepped for 600 frames, against a bare loop that computes
// the same ease and stores the same values into the same transforms, written as a tween's step
// writes them. The goal: at most 10 ns a tween a frame, within 1.5x of the bare loop
// (docs/platform/performance.md).
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "bench/bench_turns.h"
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
struct BareLoop {
  struct Motion {
    Vector3 from, change;
    double elapsed = 0;
  };
  std::vector<Transform*> objects;
  std::vector<Motion> motions;
  explicit BareLoop(std::vector<Transform*> of) : objects(std::move(of)), motions(objects.size()) {
    for (int i = 0; i < kTweens; ++i) motions[i] = {objects[i]->position(), EndOf(i), 0};
  }
  void Step(double dt) {
    constexpr double kPerSecond = 1.0 / kDuration;
    for (int i = 0; i < kTweens; ++i) {
      Motion& m = motions[i];
      m.elapsed += dt;
      const float e = EaseValue(Ease::OutQuad, static_cast<float>(m.elapsed * kPerSecond));
      objects[i]->SetLocalPosition(m.from + m.change * e);
    }
  }
};

void BM_BareLoop(benchmark::State& state) {
  World world;
  BareLoop bare(MakeObjects());
  for (auto _ : state)
    for (int f = 0; f < kFrames; ++f) {
      world.clock().Advance(kFrame);
      bare.Step(world.clock().deltaTime());
    }
  state.SetItemsProcessed(state.iterations() * kTweens * kFrames);
}
BENCHMARK(BM_BareLoop)->Unit(benchmark::kMillisecond);

// The tween step and the bare loop over the very same transforms, taking turns of a second of
// frames (bench_turns.h): their ratio, which the two benchmarks above give only as steady as the
// machine's speed between them.
void BM_TweensAndTheBareLoopTakingTurns(benchmark::State& state) {
  constexpr int kTurn = 60;
  World world;
  std::vector<Transform*> objects = MakeObjects();
  for (int i = 0; i < kTweens; ++i) Tweens::Move(objects[i], EndOf(i), kDuration);
  world.Step(kFrame);
  TweenManager& tweens = TweenManager::Get();
  BareLoop bare(objects);
  const auto frames = [&](bool ofTweens) {
    return [&, ofTweens] {
      for (int f = 0; f < kTurn; ++f) {
        world.clock().Advance(kFrame);
        ofTweens ? tweens.Step() : bare.Step(world.clock().deltaTime());
      }
    };
  };
  const auto [tween, loop] = bench::TakeTurns(state, frames(true), frames(false));
  state.counters["tween_ns"] = tween / (kTurn * kTweens) * 1e9;
  state.counters["bare_ns"] = loop / (kTurn * kTweens) * 1e9;
  state.counters["ratio"] = tween / loop;
}
BENCHMARK(BM_TweensAndTheBareLoopTakingTurns)->Unit(benchmark::kMillisecond);

}  // namespace
