// Costs of the throttles, the loop list and delayed actions, against an empty frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "foundation/services/execution.h"
#include "platform/core/world.h"

namespace {
using namespace platform;
using game::LimitExec;
using game::LoopExec;
using game::MySuperInvoke;

class Asker : public Behaviour {
  COMPONENT(Asker, Behaviour)
};
REGISTER_COMPONENT(Asker)

// One throttle check: 100 components x 10 keys, all known, walked in turn.
void BM_LimitExecIsUsable(benchmark::State& state) {
  World world;
  std::vector<Component*> askers;
  for (int i = 0; i < 100; ++i) askers.push_back(GameObject::Create("a")->AddComponent<Asker>());
  std::vector<std::string> keys;
  for (int k = 0; k < 10; ++k) keys.push_back("key" + std::to_string(k));
  LimitExec* limit = LimitExec::Instance();
  for (Component* a : askers)
    for (const std::string& k : keys) limit->IsUsable(k, 0.5f, a);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(limit->IsUsable(keys[i % 10], 0.5f, askers[(i / 10) % 100]));
    ++i;
  }
}
BENCHMARK(BM_LimitExecIsUsable);

// A frame with 1000 registered entries none of which is due: the idle cost.
void BM_FrameWithIdleLoopList(benchmark::State& state) {
  World world;
  LoopExec* loop = LoopExec::Instance();
  for (int i = 0; i < 1000; ++i) loop->Add([] {}, 1e6f, "k" + std::to_string(i));
  world.Step(1 / 60.0);  // Start, and the first pass
  for (auto _ : state) world.Step(1 / 60.0);
}
BENCHMARK(BM_FrameWithIdleLoopList);

void BM_EmptyFrameForComparison(benchmark::State& state) {
  World world;
  world.Step(1 / 60.0);
  for (auto _ : state) world.Step(1 / 60.0);
}
BENCHMARK(BM_EmptyFrameForComparison);

// A frame whose pass runs every one of N entries (interval 0).
void BM_FrameRunningLoopEntries(benchmark::State& state) {
  World world;
  LoopExec* loop = LoopExec::Instance();
  int runs = 0;
  for (int i = 0; i < state.range(0); ++i)
    loop->Add([&runs] { ++runs; }, 0, "k" + std::to_string(i));
  world.Step(1 / 60.0);
  for (auto _ : state) world.Step(1 / 60.0);
  benchmark::DoNotOptimize(runs);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameRunningLoopEntries)->Arg(10)->Arg(100);

// Scheduling and running N delayed actions of delay 0 per frame.
void BM_DelayedActionsPerFrame(benchmark::State& state) {
  World world;
  int runs = 0;
  for (auto _ : state) {
    for (int i = 0; i < state.range(0); ++i) MySuperInvoke::Run(0, [&runs] { ++runs; });
    world.Step(1 / 60.0);
  }
  benchmark::DoNotOptimize(runs);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DelayedActionsPerFrame)->Arg(100);

}  // namespace
