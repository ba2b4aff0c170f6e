// One headless 1280 x 720 frame with 500 textured UI images (64 x 64 pixels each, eight
// textures with transparent corners): the renderer's frame (draw list, scene walk, submission,
// software rasterising) against SDL alone drawing the same 500 quads into the same kind of
// frame buffer, with no scene walk. The *Turned variants turn every image 30 degrees, which
// takes SDL's triangle path instead of its copy path.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/bench_renderer.h"
#include "bench/bench_turns.h"
#include "platform/core/world.h"
#include "platform/image/sprite.h"
#include "platform/image/texture.h"
#include "platform/render/render_blend.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_scaler.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"

namespace {
using namespace platform;

using bench::OpenDrawingEveryFrame;

constexpr int kImages = 500, kTextures = 8, kSide = 64;

std::shared_ptr<Texture2D> Disc(int index) {
  auto tex = Texture2D::Create(kSide, kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const float dx = x - kSide / 2 + 0.5f, dy = y - kSide / 2 + 0.5f;
      const bool in = dx * dx + dy * dy <= kSide * kSide / 4;
      tex->SetPixel32(x, y,
                      {std::uint8_t(40 * index), 180, std::uint8_t(255 - 30 * index),
                       std::uint8_t(in ? 255 : 0)});
    }
  tex->Apply();
  return tex;
}

Vector2 Place(int i) { return {float((i * 37) % 1200) - 600, float((i * 53) % 650) - 325}; }

struct Scene {
  World world;
  std::vector<std::shared_ptr<Texture2D>> textures;
  explicit Scene(float turn) {
    Screen::SetSize(1280, 720);
    OpenDrawingEveryFrame();
    GameObject* root = GameObject::Create("Canvas", nullptr, &RectTransform::StaticType());
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280, 720};
    scaler->matchWidthOrHeight = 1;
    root->AddComponent<Canvas>()->SetScreenCanvas(true);
    for (int t = 0; t < kTextures; ++t) textures.push_back(Disc(t));
    for (int i = 0; i < kImages; ++i) {
      RectTransform* rt =
          RectOf(GameObject::Create("Image", root->transform(), &RectTransform::StaticType()));
      rt->SetSizeDelta({kSide, kSide});
      rt->SetAnchoredPosition(Place(i));
      rt->SetLocalEulerAngles({0, 0, turn});
      rt->gameObject()->AddComponent<Image>()->SetSprite(Sprite::Create(textures[i % kTextures]));
    }
    world.Step(1.0 / 60);
  }
};

void Report(benchmark::State& state) {
  const RendererStats& s = Renderer::Get().stats();
  state.counters["graphics"] = s.graphics;
  state.counters["drawCalls"] = s.drawCalls;
}

void BM_RendererFrame(benchmark::State& state) {
  Scene scene(0);
  for (auto _ : state) Renderer::Get().Render();
  Report(state);
}
BENCHMARK(BM_RendererFrame)->Unit(benchmark::kMillisecond);

void BM_RendererFrameTurned(benchmark::State& state) {
  Scene scene(30);
  for (auto _ : state) Renderer::Get().Render();
  Report(state);
}
BENCHMARK(BM_RendererFrameTurned)->Unit(benchmark::kMillisecond);

// The whole world frame around it (UI refresh, pointer pass, hooks).
void BM_WorldFrame(benchmark::State& state) {
  Scene scene(0);
  for (auto _ : state) scene.world.Step(1.0 / 60);
}
BENCHMARK(BM_WorldFrame)->Unit(benchmark::kMillisecond);

// SDL alone: the same textures, frame buffer and quads, no scene.
struct Bare {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  std::vector<SDL_Texture*> textures;
  Bare() {
    World world;  // for the textures' handles
    for (int t = 0; t < kTextures; ++t) {
      auto tex = Disc(t);
      std::vector<std::uint32_t> argb(kSide * kSide);
      SDL_ConvertPixels(kSide, kSide, SDL_PIXELFORMAT_RGBA32, tex->pixels().data(), kSide * 4,
                        SDL_PIXELFORMAT_ARGB8888, argb.data(), kSide * 4);
      SDL_Texture* s =
          SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
      SDL_UpdateTexture(s, nullptr, argb.data(), kSide * 4);
      SDL_SetTextureBlendMode(s, SDL_BLENDMODE_BLEND);
      textures.push_back(s);
    }
  }
  ~Bare() {
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }
  void Clear() {
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
  }
};

SDL_FPoint Corner(int i, float x, float y, float turn) {
  const Vector2 c = Place(i);
  const float a = turn * 3.14159265f / 180, cs = std::cos(a), sn = std::sin(a);
  return {640 + c.x + x * cs - y * sn, 360 - (c.y + x * sn + y * cs)};
}

void BM_SdlCopyOnly(benchmark::State& state) {
  Bare bare;
  for (auto _ : state) {
    bare.Clear();
    for (int i = 0; i < kImages; ++i) {
      const SDL_FPoint tl = Corner(i, -kSide / 2.0f, kSide / 2.0f, 0);
      const SDL_FRect dst{tl.x, tl.y, kSide, kSide};
      SDL_RenderCopyF(bare.sdl, bare.textures[i % kTextures], nullptr, &dst);
    }
    SDL_RenderFlush(bare.sdl);
  }
}
BENCHMARK(BM_SdlCopyOnly)->Unit(benchmark::kMillisecond);

void Geometry(benchmark::State& state, float turn) {
  Bare bare;
  const SDL_Color white{255, 255, 255, 255};
  const int indices[] = {0, 1, 2, 0, 2, 3};
  for (auto _ : state) {
    bare.Clear();
    for (int i = 0; i < kImages; ++i) {
      const float h = kSide / 2.0f;
      const SDL_Vertex quad[] = {{Corner(i, -h, h, turn), white, {0, 0}},
                                 {Corner(i, h, h, turn), white, {1, 0}},
                                 {Corner(i, h, -h, turn), white, {1, 1}},
                                 {Corner(i, -h, -h, turn), white, {0, 1}}};
      SDL_RenderGeometry(bare.sdl, bare.textures[i % kTextures], quad, 4, indices, 6);
    }
    SDL_RenderFlush(bare.sdl);
  }
}

void BM_SdlGeometryOnly(benchmark::State& state) { Geometry(state, 0); }
BENCHMARK(BM_SdlGeometryOnly)->Unit(benchmark::kMillisecond);

void BM_SdlGeometryOnlyTurned(benchmark::State& state) { Geometry(state, 30); }
BENCHMARK(BM_SdlGeometryOnlyTurned)->Unit(benchmark::kMillisecond);

// A world drawn headless at 1280 x 720, every frame, with a screen canvas of one unit a pixel to
// add rects to.
struct Screen720 {
  World world;
  GameObject* root = nullptr;
  Screen720() {
    Screen::SetSize(1280, 720);
    OpenDrawingEveryFrame();
    root = GameObject::Create("Canvas", nullptr, &RectTransform::StaticType());
    root->AddComponent<Canvas>()->SetScreenCanvas(true);
  }
  Image* Add(const char* name, Vector2 size, Vector2 at = {0, 0}) {
    RectTransform* rt =
        RectOf(GameObject::Create(name, root->transform(), &RectTransform::StaticType()));
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    return rt->gameObject()->AddComponent<Image>();
  }
  void Measure(benchmark::State& state) {
    world.Step(1.0 / 60);
    for (auto _ : state) Renderer::Get().Render();
    Report(state);
  }
};

// An opaque picture of a street, as a backdrop is.
std::shared_ptr<Texture2D> Street(int width, int height) {
  auto street = Texture2D::Create(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      street->SetPixel32(x, y, {std::uint8_t(x / 8), std::uint8_t(y / 5), 120, 255});
  street->Apply();
  return street;
}

// Colour fills over a picture, as dimmers and faded panels over a backdrop: an opaque street
// picture over the whole 1280 x 720 screen under N fills (the argument; 0: the picture alone),
// half transparent against opaque. The fills stop 16 px short of every edge, so the frame draws
// each of them over the picture: fills of the whole frame would be folded into one colour, and an
// opaque one would hide the picture and every fill under it (render_record.h, Play), leaving the
// opaque case one fill to draw. Goal: a translucent frame within 1.5x an opaque one.
std::vector<Image*> PictureUnderFills(Screen720& screen, int fills, float alpha) {
  screen.Add("Street", {1280, 720})->SetSprite(Sprite::Create(Street(1280, 720)));
  std::vector<Image*> out;
  for (int i = 0; i < fills; ++i) {
    out.push_back(screen.Add("Fill", {1248, 688}));
    out.back()->SetColor({0.2f * i, 0.3f, 0.5f, alpha});
  }
  return out;
}

void FillsOverAPicture(benchmark::State& state, float alpha) {
  Screen720 screen;
  PictureUnderFills(screen, int(state.range(0)), alpha);
  screen.Measure(state);
}

void BM_FillsOverAPictureOpaque(benchmark::State& state) { FillsOverAPicture(state, 1); }
BENCHMARK(BM_FillsOverAPictureOpaque)->Arg(0)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_FillsOverAPictureTranslucent(benchmark::State& state) { FillsOverAPicture(state, 0.5f); }
BENCHMARK(BM_FillsOverAPictureTranslucent)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// The same frames translucent and opaque taking turns of ten frames (bench_turns.h): their ratio,
// which the two benchmarks above give only as steady as the machine's speed between them. A turn
// begins by setting the fills' alpha.
void BM_FillsOverAPictureTakingTurns(benchmark::State& state) {
  constexpr int kTurn = 10;
  Screen720 screen;
  const std::vector<Image*> fills = PictureUnderFills(screen, int(state.range(0)), 1);
  screen.world.Step(1.0 / 60);
  const auto frames = [&](float alpha) {
    return [&, alpha] {
      for (Image* fill : fills) fill->SetColor({fill->color().r, 0.3f, 0.5f, alpha});
      for (int f = 0; f < kTurn; ++f) Renderer::Get().Render();
    };
  };
  const auto [translucent, opaque] = bench::TakeTurns(state, frames(0.5f), frames(1));
  state.counters["translucent_ms"] = translucent / kTurn * 1e3;
  state.counters["opaque_ms"] = opaque / kTurn * 1e3;
  state.counters["ratio"] = translucent / opaque;
}
BENCHMARK(BM_FillsOverAPictureTakingTurns)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// The fill's loops alone, four half-transparent fills over a plain 1280 x 720 frame buffer a
// pass: SSE2 (arg 0) against AVX2 (arg 1, where the processor has it).
void BM_BlendFillLoop(benchmark::State& state) {
  const auto loop = state.range(0) ? render::BlendLoop::Avx2 : render::BlendLoop::Sse2;
  if (loop == render::BlendLoop::Avx2 && render::WidestBlendLoop() != loop) {
    state.SkipWithError("no AVX2 on this processor");
    return;
  }
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(frame, nullptr, 0xFF336699u);
  for (auto _ : state) {
    for (int i = 0; i < 4; ++i)
      render::BlendFill(*frame, {0, 0, 1280, 720}, {std::uint8_t(50 * i), 77, 128, 128}, loop);
    benchmark::DoNotOptimize(frame->pixels);
  }
  SDL_FreeSurface(frame);
}
BENCHMARK(BM_BlendFillLoop)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 300 copies of a 160 x 48 picture (a text's size) with transparent parts, drawn at its own size
// against 1 px wider and taller (what a text's rect often is: its picture is rendered for a font
// size in whole pixels). Goal: the near-size copy within 1.1x the exact one.
void Copies(benchmark::State& state, int extra) {
  Screen720 screen;
  auto tex = Texture2D::Create(160, 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 160; ++x)
      tex->SetPixel32(x, y, {30, 60, 90, std::uint8_t((x / 8 + y / 8) % 2 ? 255 : 0)});
  tex->Apply();
  const auto sprite = Sprite::Create(tex);
  for (int i = 0; i < 300; ++i)
    screen
        .Add("Copy", {160.0f + extra, 48.0f + extra},
             {float((i * 37) % 1100) - 550, float((i * 53) % 650) - 325})
        ->SetSprite(sprite);
  screen.Measure(state);
}

void BM_CopiesExactSize(benchmark::State& state) { Copies(state, 0); }
BENCHMARK(BM_CopiesExactSize)->Unit(benchmark::kMillisecond);

void BM_CopiesOnePixelOff(benchmark::State& state) { Copies(state, 1); }
BENCHMARK(BM_CopiesOnePixelOff)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The same 300 copies drawn at 200 x 60, a quarter larger than their picture, which is made in
// code and so has no source to be drawn again at that size (a stretched slice, a pulsing
// button): a scaled blended copy. Against BM_CopiesExactSize.
void BM_CopiesScaled(benchmark::State& state) { Copies(state, 40); }
BENCHMARK(BM_CopiesScaled)->Unit(benchmark::kMillisecond);

// A backdrop at 1920 x 1080 as "Start" draws one: a sky of one colour over the whole screen, an
// opaque street picture over all of it, and a translucent dimmer over that.
void BM_BackdropUnderADimmer(benchmark::State& state) {
  World world;
  Screen::SetSize(1920, 1080);
  OpenDrawingEveryFrame();
  GameObject* root = GameObject::Create("Canvas", nullptr, &RectTransform::StaticType());
  root->AddComponent<Canvas>()->SetScreenCanvas(true);
  const auto street = Street(1920, 1080);
  auto add = [&](const char* name, Color colour) {
    RectTransform* rt =
        RectOf(GameObject::Create(name, root->transform(), &RectTransform::StaticType()));
    rt->SetSizeDelta({1920, 1080});
    Image* image = rt->gameObject()->AddComponent<Image>();
    image->SetColor(colour);
    return image;
  };
  add("Sky", {0.56f, 0.83f, 0.96f, 1});
  add("Street", Color::white())->SetSprite(Sprite::Create(street));
  add("Dimmer", {0, 0, 0, 0.5f});
  world.Step(1.0 / 60);
  for (auto _ : state) Renderer::Get().Render();
  Report(state);
}
BENCHMARK(BM_BackdropUnderADimmer)->Unit(benchmark::kMillisecond);

}  // namespace
