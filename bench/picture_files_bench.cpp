// Saving a full-screen picture to the data folder and loading it back (what a colouring canvas
// does on the main thread), against libpng encoding and decoding the same pixels in memory with
// the same settings: the difference is the engine's share (the temporary file, its sync and
// rename, reading the file, the row flip).
#include <benchmark/benchmark.h>
#include <png.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "foundation/data/picture_files.h"
#include "platform/base/log.h"
#include "platform/core/world.h"
#include "platform/io/files.h"

namespace {

using namespace platform;

constexpr int kW = 1920, kH = 1080;

// A child's drawing: flat colour areas, stripes and one gradient.
const Texture2D& Drawing() {
  static const Texture2D tex = [] {
    Texture2D t(kW, kH);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        Color32 c{255, 255, 255, 255};
        if ((x / 120 + y / 90) % 3 == 0) c = {200, 60, 30, 255};
        if (((x - y) & 63) < 6) c = {20, 20, 220, 255};
        if (x > 300 && x < 900 && y > 200 && y < 700)
          c = {std::uint8_t(x * 255 / kW), std::uint8_t(y * 255 / kH), 255, 255};
        t.SetPixel32(x, y, c);
      }
    return t;
  }();
  return tex;
}

void BM_SaveTextureToFileThenLoadTexture(benchmark::State& state) {
  World world;
  const auto folder =
      std::filesystem::temp_directory_path() / ("picture-bench-" + std::to_string(::getpid()));
  Folders::Set(Root::Data, folder);
  Log::SetSink([](const LogRecord&) {});  // the save logs its path every time
  for (auto _ : state) {
    game::Texture2DSL::SaveTextureToFile(Drawing(), "bench");
    benchmark::DoNotOptimize(game::Texture2DSL::LoadTexture("bench"));
  }
  Log::SetSink({});
  std::filesystem::remove_all(folder);
  Folders::Reset();
}
BENCHMARK(BM_SaveTextureToFileThenLoadTexture)->Unit(benchmark::kMillisecond);

void BM_LibpngEncodeThenDecodeInMemory(benchmark::State& state) {
  const Texture2D& tex = Drawing();
  std::vector<std::uint8_t> png(std::size_t(kW) * kH * 5);
  std::vector<Color32> back(std::size_t(kW) * kH);
  for (auto _ : state) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = kW;
    image.height = kH;
    image.format = PNG_FORMAT_RGBA;
    image.flags = PNG_IMAGE_FLAG_FAST;
    png_alloc_size_t size = png.size();
    png_image_write_to_memory(&image, png.data(), &size, 0, tex.pixels().data(), 0, nullptr);

    png_image read;
    std::memset(&read, 0, sizeof read);
    read.version = PNG_IMAGE_VERSION;
    png_image_begin_read_from_memory(&read, png.data(), size);
    read.format = PNG_FORMAT_RGBA;
    png_image_finish_read(&read, nullptr, back.data(), 0, nullptr);
    png_image_free(&read);
    benchmark::DoNotOptimize(back.data());
  }
}
BENCHMARK(BM_LibpngEncodeThenDecodeInMemory)->Unit(benchmark::kMillisecond);

}  // namespace
