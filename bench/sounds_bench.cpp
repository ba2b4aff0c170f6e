// A thousand sound requests in one frame, through the game's sound helper (log line, music
// manager's effects switch) against bare effect-player calls. The log goes to a sink that drops
// records, so what is measured is building the line, not printing it.
#include <benchmark/benchmark.h>

#include "foundation/services/sounds.h"
#include "platform/audio/audio.h"
#include "platform/base/log.h"
#include "platform/core/world.h"

namespace {
using namespace platform;

constexpr int kPlaysPerFrame = 1000;

template <class PlayFn>
void RunFrames(benchmark::State& state, PlayFn play) {
  Log::SetSink([](const LogRecord&) {});
  World world;
  Audio::AddClip(AudioClip("开车", false, 1));
  for (auto _ : state) {
    for (int i = 0; i < kPlaysPerFrame; ++i) play();
    world.Step(1.0 / 60);
  }
  state.SetItemsProcessed(state.iterations() * kPlaysPerFrame);
  Log::SetSink({});
}

void BM_MyPlaySoundFrame(benchmark::State& state) {
  RunFrames(state, [] { game::MyPlaySound::Play("开车"); });
}
void BM_BareEffectPlayerFrame(benchmark::State& state) {
  RunFrames(state, [] { Audio::Play("开车"); });
}
BENCHMARK(BM_MyPlaySoundFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareEffectPlayerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
