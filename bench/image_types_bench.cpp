// Image types, headless at 1280 x 720: 100 nine-slice images (a 48 x 48 sprite with a 16 pixel
// border, drawn 120 x 90) against the same nine parts drawn as 900 plain images of sprites cut
// from the same texture (the same pixels), in the same run; then 100 radial fills and 100 grey
// images against 100 plain ones. The goal for the nine-slice image is at most 2x the nine plain
// ones; bench/render_bench.cpp before and after shows the plain path kept its cost.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "bench/bench_renderer.h"
#include "platform/core/screen.h"
#include "platform/core/world.h"
#include "platform/image/material.h"
#include "platform/image/sprite.h"
#include "platform/image/texture.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_scaler.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"

namespace {
using namespace platform;

using bench::OpenDrawingEveryFrame;

constexpr int kImages = 100, kSide = 48, kBorder = 16;
constexpr float kWidth = 120, kHeight = 90;

std::shared_ptr<Texture2D> Panel() {
  auto tex = Texture2D::Create(kSide, kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const bool rim = x < 3 || y < 3 || x >= kSide - 3 || y >= kSide - 3;
      tex->SetPixel32(x, y,
                      rim ? Color32{90, 50, 20, 255}
                          : Color32{std::uint8_t(200 + x), 180, std::uint8_t(100 + y), 255});
    }
  tex->Apply();
  return tex;
}

Vector2 Place(int i) { return {float((i * 97) % 1100) - 550, float((i * 61) % 600) - 300}; }

struct Scene {
  World world;
  std::shared_ptr<Texture2D> texture = Panel();
  GameObject* root = nullptr;

  Scene() {
    Screen::SetSize(1280, 720);
    OpenDrawingEveryFrame();
    root = GameObject::Create("Canvas", nullptr, &RectTransform::StaticType());
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280, 720};
    scaler->matchWidthOrHeight = 1;
    root->AddComponent<Canvas>()->SetScreenCanvas(true);
  }
  // An image whose lower-left corner is at `at` (canvas units from the centre).
  Image* Add(Vector2 at, Vector2 size, std::shared_ptr<Sprite> sprite) {
    RectTransform* rt =
        RectOf(GameObject::Create("Image", root->transform(), &RectTransform::StaticType()));
    rt->SetPivot({0, 0});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    Image* image = rt->gameObject()->AddComponent<Image>();
    image->SetSprite(std::move(sprite));
    return image;
  }
  void Ready() { world.Step(1.0 / 60); }
};

void Run(benchmark::State& state, Scene& scene) {
  scene.Ready();
  for (auto _ : state) Renderer::Get().Render();
  const RendererStats& s = Renderer::Get().stats();
  state.counters["graphics"] = s.graphics;
  state.counters["drawCalls"] = s.drawCalls;
}

void BM_NineSliceImages(benchmark::State& state) {
  Scene scene;
  auto sprite = Sprite::Create(scene.texture, Rect(0, 0, kSide, kSide), {0.5f, 0.5f}, 100,
                               {kBorder, kBorder, kBorder, kBorder});
  for (int i = 0; i < kImages; ++i)
    scene.Add(Place(i), {kWidth, kHeight}, sprite)->imageType = Image::Type::Sliced;
  Run(state, scene);
}
BENCHMARK(BM_NineSliceImages)->Unit(benchmark::kMillisecond);

// The same nine parts, each its own image of its own part of the texture.
void BM_NinePlainImagesEach(benchmark::State& state) {
  Scene scene;
  const float xs[4] = {0, kBorder, kWidth - kBorder, kWidth};
  const float ys[4] = {0, kBorder, kHeight - kBorder, kHeight};
  const float px[4] = {0, kBorder, kSide - kBorder, kSide};
  std::vector<std::shared_ptr<Sprite>> parts;
  for (int j = 0; j < 3; ++j)
    for (int k = 0; k < 3; ++k)
      parts.push_back(
          Sprite::Create(scene.texture, Rect(px[k], px[j], px[k + 1] - px[k], px[j + 1] - px[j])));
  for (int i = 0; i < kImages; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k)
        scene.Add(Place(i) + Vector2{xs[k], ys[j]}, {xs[k + 1] - xs[k], ys[j + 1] - ys[j]},
                  parts[std::size_t(j * 3 + k)]);
  Run(state, scene);
}
BENCHMARK(BM_NinePlainImagesEach)->Unit(benchmark::kMillisecond);

// One plain image per nine-slice one, stretched: what the sliced image cost before it was cut.
void BM_SimpleImages(benchmark::State& state) {
  Scene scene;
  auto sprite = Sprite::Create(scene.texture);
  for (int i = 0; i < kImages; ++i) scene.Add(Place(i), {kWidth, kHeight}, sprite);
  Run(state, scene);
}
BENCHMARK(BM_SimpleImages)->Unit(benchmark::kMillisecond);

void BM_TiledImages(benchmark::State& state) {
  Scene scene;
  auto sprite = Sprite::Create(scene.texture);
  for (int i = 0; i < kImages; ++i)
    scene.Add(Place(i), {kWidth, kHeight}, sprite)->imageType = Image::Type::Tiled;
  Run(state, scene);
}
BENCHMARK(BM_TiledImages)->Unit(benchmark::kMillisecond);

// Radial 360 at 0.6: three whole quarters (copies) and a wedge (triangles).
void BM_RadialFills(benchmark::State& state) {
  Scene scene;
  auto sprite = Sprite::Create(scene.texture);
  for (int i = 0; i < kImages; ++i) {
    Image* image = scene.Add(Place(i), {kWidth, kHeight}, sprite);
    image->imageType = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Radial360;
    image->SetFillAmount(0.6f);
  }
  Run(state, scene);
}
BENCHMARK(BM_RadialFills)->Unit(benchmark::kMillisecond);

void BM_GreyImages(benchmark::State& state) {
  Scene scene;
  auto sprite = Sprite::Create(scene.texture);
  for (int i = 0; i < kImages; ++i)
    scene.Add(Place(i), {kWidth, kHeight}, sprite)->material = Material::Grey();
  Run(state, scene);
}
BENCHMARK(BM_GreyImages)->Unit(benchmark::kMillisecond);

}  // namespace
