// Pictures drawn at another size than their texture's, headless at 1280 x 720: 300 copies of a
// 160 x 48 picture with transparent parts shown at three quarters of its size (a picture
// rasterised for a screen scale rounded up, or for a canvas that shrinks it). `way:0` has no
// source, so SDL's scaler copies it every frame; `way:1` names a source that draws it again at
// that size, which the texture cache asks for once the size has held (render_textures.h), so
// the frames measured copy it unscaled; `way:2` is a 120 x 36 picture at its own size, the
// floor. Goal: way 1 within 1.1x way 2.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bench_renderer.h"
#include "platform/core/screen.h"
#include "platform/core/world.h"
#include "platform/image/sprite.h"
#include "platform/image/texture.h"
#include "platform/render/render_textures.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"

namespace {
using namespace platform;

// A checker of opaque and clear squares, 8 px at 160 x 48 and in proportion at other sizes.
std::shared_ptr<Texture2D> Checker(int w, int h) {
  auto tex = Texture2D::Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool solid = (x * 160 / w / 8 + y * 48 / h / 8) % 2;
      tex->SetPixel32(x, y, {30, 60, 90, std::uint8_t(solid ? 255 : 0)});
    }
  tex->Apply();
  return tex;
}

struct CheckerSource final : PictureSource {
  std::shared_ptr<Texture2D> Draw(int w, int h) const override { return Checker(w, h); }
};

void BM_PictureCopiesDrawnSmaller(benchmark::State& state) {
  const int way = int(state.range(0));
  World world;
  Screen::SetSize(1280, 720);
  bench::OpenDrawingEveryFrame();
  GameObject* root = GameObject::Create("Canvas", nullptr, &RectTransform::StaticType());
  root->AddComponent<Canvas>()->SetScreenCanvas(true);
  std::shared_ptr<Texture2D> tex = way == 2 ? Checker(120, 36) : Checker(160, 48);
  if (way == 1) tex->SetSource(std::make_shared<CheckerSource>());
  const auto sprite = Sprite::Create(tex);
  for (int i = 0; i < 300; ++i) {
    RectTransform* rt =
        RectOf(GameObject::Create("Copy", root->transform(), &RectTransform::StaticType()));
    rt->SetSizeDelta({120, 36});
    rt->SetAnchoredPosition({float((i * 37) % 1100) - 550, float((i * 53) % 650) - 325});
    rt->gameObject()->AddComponent<Image>()->SetSprite(sprite);
  }
  // Long enough for the size to hold and the picture to be drawn again at it.
  for (int i = 0; i < 2 * render::TextureCache::kSteadyFrames; ++i) world.Step(1.0 / 60);
  for (auto _ : state) Renderer::Get().Render();
  state.counters["uploads"] = double(Renderer::Get().stats().textureUploads);
}
BENCHMARK(BM_PictureCopiesDrawnSmaller)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("way")
    ->Unit(benchmark::kMillisecond);

}  // namespace
