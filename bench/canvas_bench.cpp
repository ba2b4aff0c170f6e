// The canvases' pixel passes on a 1024 x 1024 map, each beside the memory operation over the
// same bytes: a rub report of radius 30 against memcpy of its 59 rows of 59 pixels, a painting
// stroke on fresh pixels against memset of its 60 rows of 60, and the measurement over 1,048,576
// check points against memcpy of the 4 MB map; on a 1024 x 1024 colouring canvas, a stroke
// (two discs of radius 30, 100 pixels apart) against memset of their 2 x 59 rows, the painted
// share against memcpy of the 4 MB mask, and a commit against a plain loop over the same three
// pictures (mask, brush and canvas read, canvas written).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "interaction/canvas/colouring_canvas.h"
#include "interaction/canvas/image_change.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/image/sprite.h"
#include "platform/image/texture.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"

namespace {

using namespace platform;

constexpr int kSide = 1024, kRadius = 30;
constexpr Color32 kPicture{200, 40, 30, 255};

struct Surface {
  World world;
  game::ImageChange* rub = nullptr;
  game::ImageChange2* paint = nullptr;
  Surface() {
    auto source = Texture2D::Create(kSide, kSide);
    source->Fill(kPicture);
    rub = GameObject::Create("Rub")->AddComponent<game::ImageChange>();
    rub->width = rub->height = kSide;
    rub->originTexture = source;
    rub->AutoConnect = false;
    paint = GameObject::Create("Paint")->AddComponent<game::ImageChange2>();
    paint->width = paint->height = kSide;
    paint->AutoConnect = false;
    world.Step(1.0 / 60);  // both built
  }
  // The world position of map pixel (x, y) (the surfaces sit at the origin, unscaled).
  static Vector3 At(int x, int y) { return {float(x - kSide / 2), float(y - kSide / 2), 0}; }
};

void BM_RubReport(benchmark::State& state) {
  Surface s;
  for (auto _ : state) {
    s.rub->DisplayOriginColor(Surface::At(kSide / 2, kSide / 2), nullptr, false);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 59 * 59);
}
BENCHMARK(BM_RubReport);

void BM_MemcpyRubRows(benchmark::State& state) {
  Surface s;
  const Color32* from = s.rub->originTexture->pixels().data();
  Color32* to = s.rub->map->pixels().data();
  for (auto _ : state) {
    for (int y = kSide / 2 - 29; y <= kSide / 2 + 29; ++y) {
      const std::size_t at = std::size_t(y) * kSide + kSide / 2 - 29;
      std::memcpy(to + at, from + at, 59 * sizeof(Color32));
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 59 * 59);
}
BENCHMARK(BM_MemcpyRubRows);

// Each stroke on its own disc of an unpainted grid (17 x 17 discs 60 pixels apart); the map is
// cleared, untimed, once every disc is used.
void BM_PaintStrokeFresh(benchmark::State& state) {
  Surface s;
  constexpr int kPer = kSide / (2 * kRadius);
  int next = 0;
  for (auto _ : state) {
    if (next == kPer * kPer) {
      state.PauseTiming();
      s.paint->Init();
      next = 0;
      state.ResumeTiming();
    }
    const int cx = kRadius + 2 * kRadius * (next % kPer),
              cy = kRadius + 2 * kRadius * (next / kPer);
    ++next;
    s.paint->DisplayOriginColor(Surface::At(cx, cy), nullptr, false);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 60 * 60);
}
BENCHMARK(BM_PaintStrokeFresh);

// The same rows of the same grid as the strokes, so both meet the same cold memory.
void BM_MemsetPaintRows(benchmark::State& state) {
  Surface s;
  constexpr int kPer = kSide / (2 * kRadius);
  Color32* to = s.paint->map->pixels().data();
  int next = 0;
  for (auto _ : state) {
    if (next == kPer * kPer) next = 0;
    const int cx = kRadius + 2 * kRadius * (next % kPer),
              cy = kRadius + 2 * kRadius * (next / kPer);
    ++next;
    for (int y = cy - kRadius; y < cy + kRadius; ++y)
      std::memset(static_cast<void*>(to + std::size_t(y) * kSide + cx - kRadius), 0,
                  2 * kRadius * sizeof(Color32));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 60 * 60);
}
BENCHMARK(BM_MemsetPaintRows);

void BM_FinishCheckCount(benchmark::State& state) {
  Surface s;
  for (auto _ : state) {
    s.rub->lastCheckTime = -1;  // past the gate every time
    s.rub->FinishCheck();
    benchmark::DoNotOptimize(s.rub->completion);
  }
  state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK(BM_FinishCheckCount);

void BM_MemcpyMap(benchmark::State& state) {
  Surface s;
  const std::span<const Color32> from = s.rub->map->pixels();
  std::vector<Color32> to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size_bytes());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK(BM_MemcpyMap);

// --- the colouring canvas

struct Colouring {
  World world;
  game::ImageChange3* canvas = nullptr;
  Colouring() {
    Log::SetSink([](const LogRecord&) {});  // each stroke logs a line; the cost of printing it
                                            // is the terminal's
    GameObject* go = GameObject::Create("Face", nullptr, &RectTransform::StaticType());
    canvas = go->AddComponent<game::ImageChange3>();
    canvas->width = canvas->height = kSide;
    auto picture = Texture2D::Create(kSide, kSide);
    picture->Fill({255, 255, 255, 255});
    auto brush = Texture2D::Create(kSide, kSide);
    brush->Fill({220, 30, 30, 255});
    canvas->imageCanvas = go->AddComponent<Image>();
    canvas->imageCanvas->SetSprite(Sprite::Create(picture));
    canvas->brushNameArray = {"red"};
    canvas->brushSpriteArray = {Sprite::Create(brush)};
    world.Step(1.0 / 60);
    canvas->Play();
  }
  ~Colouring() { Log::SetSink({}); }
};

void BM_ColouringStroke(benchmark::State& state) {
  Colouring c;
  const Vector3 a = Surface::At(kSide / 2 - 50, kSide / 2),
                b = Surface::At(kSide / 2 + 50, kSide / 2);
  for (auto _ : state) {
    c.canvas->DisplayOriginColor(a, b);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 2 * 59 * 59);
}
BENCHMARK(BM_ColouringStroke);

void BM_MemsetStrokeRows(benchmark::State& state) {
  Colouring c;
  Color32* to = c.canvas->canvasMaskTexture2D->pixels().data();
  for (auto _ : state) {
    for (const int cx : {kSide / 2 - 50, kSide / 2 + 50})
      for (int y = kSide / 2 - 29; y <= kSide / 2 + 29; ++y)
        std::memset(static_cast<void*>(to + std::size_t(y) * kSide + cx - 29), 0xFF,
                    59 * sizeof(Color32));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 2 * 59 * 59);
}
BENCHMARK(BM_MemsetStrokeRows);

void BM_ColouringShare(benchmark::State& state) {
  Colouring c;
  for (auto _ : state) benchmark::DoNotOptimize(c.canvas->CheckFinish1Time());
  state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK(BM_ColouringShare);

void BM_ColouringCommit(benchmark::State& state) {
  Colouring c;
  c.canvas->AutoFinish1Pic();  // every pixel painted: the commit writes them all
  for (auto _ : state) {
    c.canvas->AddTexture2Canvas();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK(BM_ColouringCommit);

// The commit's floor: the same select over three plain buffers of the same size (the mask's top
// bit chooses the brush's pixel or the canvas's own), every canvas pixel written back.
void BM_SelectOverThreeStreams(benchmark::State& state) {
  const std::size_t n = std::size_t(kSide) * kSide;
  std::vector<std::uint32_t> mask(n, 0xFFFFFFFFu), brush(n, 0xFF1E1EDCu), canvas(n, 0xFFFFFFFFu);
  std::uint32_t fill = 0x80000000u;  // every pixel painted, as in the commit above
  benchmark::DoNotOptimize(fill);
  for (auto _ : state) {
    const std::uint32_t* __restrict m = mask.data();
    const std::uint32_t* __restrict b = brush.data();
    std::uint32_t* __restrict c = canvas.data();
    for (std::size_t i = 0; i < n; ++i) c[i] = (m[i] & 0x80000000u) == fill ? b[i] : c[i];
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK(BM_SelectOverThreeStreams);

}  // namespace
