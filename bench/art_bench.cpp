// The pictures' cold start: rasterising every embedded picture once, as a first run does before
// any is cached. Each is drawn at the size of its viewBox in canvas units on a 1920 x 1080
// screen (full-screen backdrops at 1920 x 1080, 512-unit icons at 512: an upper bound for icons
// shown smaller). Then the start's reading of its kept pictures with their pixels checked
// against the same reading without the check, frames of "Map" with its pictures: drawn every
// frame, and with unchanged frames kept, idle against one button moving.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstring>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bench/bench_folder.h"
#include "bench/bench_turns.h"
#include "content/art.h"
#include "content/art_kept.h"
#include "content/scenes.h"
#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/core/world.h"
#include "platform/image/svg_image.h"
#include "platform/image/texture.h"
#include "platform/io/files.h"
#include "platform/io/store.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas/rect_transform.h"

namespace {

using namespace platform;

// The viewBox's width and height, or 512 x 512 if it does not read.
Vector2 ViewBoxSize(std::string_view svg) {
  Vector2 size{512, 512};
  const auto at = svg.find("viewBox=\"");
  if (at == std::string_view::npos) return size;
  float numbers[4] = {};
  const char* p = svg.data() + at + 9;
  const char* end = svg.data() + svg.size();
  for (float& n : numbers) {
    while (p < end && (*p == ' ' || *p == ',')) ++p;
    const auto [next, error] = std::from_chars(p, end, n);
    if (error != std::errc()) return size;
    p = next;
  }
  return {numbers[2], numbers[3]};
}

void BM_ColdRasteriseEverything(benchmark::State& state) {
  World world;
  std::size_t pixels = 0;
  for (auto _ : state) {
    for (std::string_view name : content::art::Names()) {
      const Vector2 size = ViewBoxSize(content::art::Svg(name));
      auto tex = SvgImage::Rasterise(content::art::Svg(name), int(size.x), int(size.y));
      if (tex) pixels += std::size_t((*tex)->width()) * (*tex)->height();
      benchmark::DoNotOptimize(tex);
    }
  }
  state.counters["pictures"] = double(content::art::Names().size());
  state.counters["pixels/s"] = benchmark::Counter(double(pixels), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ColdRasteriseEverything)->Unit(benchmark::kMillisecond);

// The start's reading of its kept pictures (the 64 that "Start" keeps at 1920 x 1080, 39 MB,
// warm in the disk cache as at a warm start): each read into a fresh texture with its pixels
// checked against their checksum as they come in (`kept::Read`, "checked"), in turns with the
// same files read as they were before the check (header and pixels straight into the texture's
// buffer, the header compared, no checksum: "unchecked"). The difference is the check's own
// cost. Here the memory is the allocator's, handed out again warm, so the reading is cheaper than
// a start's (a new process's buffers are fresh pages the kernel faults in and clears): the
// start's own figures are on the performance page ("Kept pictures checked"), against a goal of
// at most 5 % more.
void BM_KeptStartPicturesRead(benchmark::State& state) {
  const std::filesystem::path folder = bench::BenchFolder("art_bench_kept", 0);
  Folders::Set(Root::Cache, folder);
  Folders::Set(Root::Data, folder / "data");
  Prefs::Use(std::make_unique<MemoryStore>());
  struct Kept {
    std::string name;
    int w, h;
  };
  std::vector<Kept> pictures;
  {
    World world;
    Screen::SetSize(1920, 1080);
    content::RegisterScenes(world);
    world.scenes().LoadScene("Start");
    for (int i = 0; i < 5; ++i) world.Step(1.0 / 60);
  }
  std::size_t bytes = 0;
  for (const std::string& file : Files::ListFiles(folder / "art")) {
    // "<cache>/art/<name>-<w>x<h>.px"
    std::string rel = std::filesystem::path(file).lexically_relative(folder / "art").string();
    if (!rel.ends_with(".px")) continue;
    rel.resize(rel.size() - 3);
    const auto dash = rel.rfind('-'), x = rel.rfind('x');
    if (dash == std::string::npos || x == std::string::npos || x < dash) continue;
    Kept k{rel.substr(0, dash), std::stoi(rel.substr(dash + 1, x - dash - 1)),
           std::stoi(rel.substr(x + 1))};
    bytes += std::size_t(k.w) * k.h * 4;
    pictures.push_back(std::move(k));
  }
  if (pictures.empty()) state.SkipWithError("\"Start\" kept no pictures");
  const auto checked = [&] {
    for (const Kept& k : pictures)
      benchmark::DoNotOptimize(
          content::art::kept::Read(k.name, content::art::Svg(k.name), k.w, k.h));
  };
  const auto unchecked = [&] {
    for (const Kept& k : pictures) {
      std::uint8_t header[28];
      std::vector<Color32> rgba(std::size_t(k.w) * k.h);
      const std::span<std::uint8_t> pixels(reinterpret_cast<std::uint8_t*>(rgba.data()),
                                           rgba.size() * sizeof(Color32));
      const std::filesystem::path file = content::art::kept::File(k.name, k.w, k.h);
      if (!Files::FileExists(file) || !Files::ReadExactly(file, {header, pixels})) continue;
      benchmark::DoNotOptimize(std::memcmp(header, "PIX2", 4));
      auto texture = Texture2D::Create();
      texture->Assign(k.w, k.h, std::move(rgba));
      benchmark::DoNotOptimize(texture);
    }
  };
  const auto [withCheck, without] = bench::TakeTurns(state, checked, unchecked);
  state.counters["pictures"] = double(pictures.size());
  state.counters["MB"] = double(bytes) / 1e6;
  state.counters["checked_ms"] = withCheck * 1e3;
  state.counters["unchecked_ms"] = without * 1e3;
  state.counters["ratio"] = withCheck / without;
  Prefs::Use(nullptr);
  Folders::Reset();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_KeptStartPicturesRead)->Unit(benchmark::kMillisecond);

// A frame of "Map" at 1920 x 1080 headless, its pictures cached after the first frames, with
// the pictures (range 1) or with the placeholders they replaced (range 0), in one run.
void BM_MapFrame(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / "art_bench_map";
  std::filesystem::create_directories(folder);
  Folders::Set(Root::Data, folder);
  Prefs::Use(std::make_unique<MemoryStore>());
  content::art::UsePlaceholders(state.range(0) == 0);
  {
    World world;
    Screen::SetSize(1920, 1080);
    RendererSettings drawEveryFrame;
    drawEveryFrame.keepUnchangedFrames = false;  // the cost of drawing it, not of keeping it
    Renderer::Get().OpenHeadless(drawEveryFrame);
    content::RegisterScenes(world);
    world.scenes().LoadScene("Map");
    for (int i = 0; i < 10; ++i) world.Step(1.0 / 60);
    int kept = 0;
    for (auto _ : state) {
      world.Step(1.0 / 60);
      kept += Renderer::Get().stats().reused;
    }
    state.counters["kept"] = benchmark::Counter(kept, benchmark::Counter::kAvgIterations);
  }
  content::art::UsePlaceholders(false);
  Prefs::Use(nullptr);
  Folders::Reset();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_MapFrame)->Arg(0)->Arg(1)->ArgName("pictures")->Unit(benchmark::kMillisecond);

// A frame of "Map" at 1920 x 1080 headless with its pictures and unchanged frames kept (the
// game's own settings), its clock stopped once it is built so that nothing moves by itself:
// nothing else changed (range 0: the idle frame, known unchanged before anything is walked and
// kept as it is), or its collection button moved by a pixel before each frame (range 1: the
// draw list built again, the frame walked, recorded and drawn). Counters: the share of frames
// kept and of frames recorded. Goal: the idle frame within 0.2x the moved one.
void BM_MapFrameKept(benchmark::State& state) {
  const bool moving = state.range(0) == 1;
  const auto folder = std::filesystem::temp_directory_path() / "art_bench_map_kept";
  std::filesystem::create_directories(folder);
  Folders::Set(Root::Data, folder);
  Prefs::Use(std::make_unique<MemoryStore>());
  {
    World world;
    Screen::SetSize(1920, 1080);
    Renderer::Get().OpenHeadless();
    content::RegisterScenes(world);
    world.scenes().LoadScene("Map");
    for (int i = 0; i < 10; ++i) world.Step(1.0 / 60);
    world.clock().SetTimeScale(0);
    for (int i = 0; i < 30; ++i) world.Step(1.0 / 60);
    GameObject* button = GameObject::Find("CollectionBtn");
    auto* rect = button ? AsRect(button->transform()) : nullptr;
    if (moving && !rect) state.SkipWithError("no collection button on the map");
    const Vector2 home = rect ? rect->anchoredPosition() : Vector2{};
    int i = 0, kept = 0, recorded = 0;
    for (auto _ : state) {
      if (moving) rect->SetAnchoredPosition(home + Vector2{float(++i % 16), 0});
      world.Step(1.0 / 60);
      kept += Renderer::Get().stats().reused;
      recorded += Renderer::Get().stats().recorded;
    }
    state.counters["kept"] = benchmark::Counter(kept, benchmark::Counter::kAvgIterations);
    state.counters["recorded"] = benchmark::Counter(recorded, benchmark::Counter::kAvgIterations);
  }
  Prefs::Use(nullptr);
  Folders::Reset();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_MapFrameKept)->Arg(0)->Arg(1)->ArgName("moving")->Unit(benchmark::kMicrosecond);

}  // namespace
