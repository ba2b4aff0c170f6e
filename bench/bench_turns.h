// Two pieces of work timed in turns, each alone in the thread's CPU time, which goes first
// alternating: on a loaded machine whose speed moves from moment to moment, their ratio holds
// where two benchmarks run one after the other see the machine at different speeds.
//
//   const auto [tween, bare] = bench::TakeTurns(state, stepTweens, stepBareLoop);
//   state.counters["ratio"] = tween / bare;
#pragma once

#include <benchmark/benchmark.h>

#include <utility>

#include "platform/base/cpu_clock.h"

namespace bench {

// Runs `a` and `b` once each per iteration of `state`: the seconds each took per run.
template <class A, class B>
std::pair<double, double> TakeTurns(benchmark::State& state, A&& a, B&& b) {
  const auto timed = [](auto& work) {
    const double start = platform::ThreadCpuSeconds();
    work();
    return platform::ThreadCpuSeconds() - start;
  };
  double aSeconds = 0, bSeconds = 0;
  bool aFirst = true;
  for (auto _ : state) {
    if (aFirst) {
      aSeconds += timed(a);
      bSeconds += timed(b);
    } else {
      bSeconds += timed(b);
      aSeconds += timed(a);
    }
    aFirst = !aFirst;
  }
  const double runs = double(state.iterations());
  return {aSeconds / runs, bSeconds / runs};
}

}  // namespace bench
