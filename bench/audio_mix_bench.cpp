// The stand-in sounds' cost: rendering every recipe once, cold, and one frame's mix (1/60 s at
// 44100 a second) with 8 clips playing, from recipes against the same sounds decoded from WAV
// files. After a recipe's first play the two should cost the same (within 1.2x): both mix kept
// 16-bit samples.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "content/kits/platform/sound_recipes.h"
#include "platform/audio/audio.h"
#include "platform/audio/soft_mixer.h"
#include "platform/base/log.h"
#include "platform/core/world.h"

namespace {
using namespace platform;

constexpr int kRate = 44100;
constexpr std::size_t kFrameSamples = kRate / 60;
const char* const kEight[] = {"开车", "泡泡", "shua", "笑声", "小升级", "3金币", "倒水", "转螺丝"};

void BM_RenderAllRecipesCold(benchmark::State& state) {
  std::size_t samples = 0;
  for (auto _ : state) {
    for (const std::string& name : content::SoundRecipeNames()) {
      auto pcm = Synth::Render(*content::FindSoundRecipe(name), kRate);
      samples += pcm.size();
      benchmark::DoNotOptimize(pcm.data());
    }
  }
  state.counters["recipes"] = double(content::SoundRecipeNames().size());
  state.SetItemsProcessed(std::int64_t(samples));
}
BENCHMARK(BM_RenderAllRecipesCold)->Unit(benchmark::kMillisecond);

// What a first play costs the frame it happens in: a button's pop and the start music.
void BM_RenderOne(benchmark::State& state, const char* name) {
  const auto recipe = content::FindSoundRecipe(name);
  for (auto _ : state) benchmark::DoNotOptimize(Synth::Render(*recipe, kRate).data());
}
BENCHMARK_CAPTURE(BM_RenderOne, click_btn, "click_btn")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderOne, bgm_start, "bgm_start")->Unit(benchmark::kMillisecond);

// Eight looping clips, each from its recipe or from a WAV file of that recipe's samples.
void MixEight(benchmark::State& state, bool fromFiles) {
  Log::SetSink([](const LogRecord&) {});
  const auto folder =
      std::filesystem::temp_directory_path() / ("audio-mix-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  {
    World world;
    auto mixer = std::make_shared<SoftMixer>(kRate);
    Audio::UseBackend(mixer);
    int i = 0;
    for (const char* name : kEight) {
      auto recipe = content::FindSoundRecipe(name);
      AudioClip clip(name, /*loop=*/true, Synth::Length(*recipe));
      if (fromFiles) {
        const auto wav = Synth::EncodeWav(Synth::Render(*recipe, kRate), kRate, 1);
        const auto file = folder / ("clip" + std::to_string(i++) + ".wav");
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(wav.data()), std::streamsize(wav.size()));
        clip.file = file.string();
      } else {
        clip.recipe = recipe;
      }
      Audio::AddClip(clip);
      Audio::Play(name);  // the first play renders or decodes; measured from here on
    }
    std::vector<std::int16_t> out;
    out.reserve(2 * kFrameSamples);
    for (auto _ : state) {
      out.clear();
      mixer->Mix(kFrameSamples, out);
      benchmark::DoNotOptimize(out.data());
    }
  }
  std::filesystem::remove_all(folder);
  Log::SetSink({});
}

void BM_MixFrameEightRecipeClips(benchmark::State& state) { MixEight(state, false); }
void BM_MixFrameEightDecodedFiles(benchmark::State& state) { MixEight(state, true); }
BENCHMARK(BM_MixFrameEightRecipeClips)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MixFrameEightDecodedFiles)->Unit(benchmark::kMicrosecond);

}  // namespace
