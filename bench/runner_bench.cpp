// The visual check scene as the runner draws it headless at 1280 x 720, every frame drawn (the
// whole world frame: scripts, UI, draw list and rasterising), against SDL alone drawing the same
// primitives. Headless, the renderer blends most of a frame into its frame buffer itself, so its
// own calls to SDL are few; the baseline instead takes what one frame draws (its record: every
// fill, copy, text and triangle batch, render_record.h), has SDL draw all of it once, records
// each SDL call on its way, and plays those calls straight back into the same frame buffer, with
// no scene, no UI and no engine.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <cstring>
#include <functional>
#include <vector>

#include "bench/bench_renderer.h"
#include "content/scenes.h"
#include "platform/core/screen.h"
#include "platform/core/world.h"
#include "platform/render/render_record.h"
#include "platform/render/renderer.h"

namespace {
using namespace platform;

bool recording = false;
std::vector<std::function<void()>> trace;
// While catching, the renderer's next frame record is kept on its way to being played.
bool catching = false;
render::FrameRecord caught;

// The library's own function, behind the recording one this program puts in front of it.
template <class F>
F Real(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

// Each of SDL's drawing calls a frame's record makes: noted while recording, then passed on.
#define RECORDED(ret, name, params, args, capture)                  \
  extern "C" ret name params {                                      \
    static const auto real = Real<ret(*) params>(#name);            \
    if (recording) trace.push_back([capture] { (void)real args; }); \
    return real args;                                               \
  }

RECORDED(int, SDL_SetRenderDrawBlendMode, (SDL_Renderer * r, SDL_BlendMode m), (r, m), =)
RECORDED(int, SDL_SetRenderDrawColor, (SDL_Renderer * r, Uint8 cr, Uint8 g, Uint8 b, Uint8 a),
         (r, cr, g, b, a), =)
RECORDED(int, SDL_RenderClear, (SDL_Renderer * r), (r), =)
RECORDED(int, SDL_SetTextureBlendMode, (SDL_Texture * t, SDL_BlendMode m), (t, m), =)
RECORDED(int, SDL_SetTextureColorMod, (SDL_Texture * t, Uint8 cr, Uint8 g, Uint8 b), (t, cr, g, b),
         =)
RECORDED(int, SDL_SetTextureAlphaMod, (SDL_Texture * t, Uint8 a), (t, a), =)
RECORDED(int, SDL_RenderFlush, (SDL_Renderer * r), (r), =)

extern "C" int SDL_RenderFillRectF(SDL_Renderer* r, const SDL_FRect* rect) {
  static const auto real = Real<int (*)(SDL_Renderer*, const SDL_FRect*)>("SDL_RenderFillRectF");
  if (recording) trace.push_back([r, d = *rect] { real(r, &d); });
  return real(r, rect);
}

extern "C" int SDL_RenderCopyF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src,
                               const SDL_FRect* dst) {
  static const auto real =
      Real<int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*)>(
          "SDL_RenderCopyF");
  if (recording) trace.push_back([r, t, s = *src, d = *dst] { real(r, t, &s, &d); });
  return real(r, t, src, dst);
}

extern "C" int SDL_RenderCopyExF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src,
                                 const SDL_FRect* dst, double angle, const SDL_FPoint* centre,
                                 SDL_RendererFlip flip) {
  static const auto real =
      Real<int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*, double,
                   const SDL_FPoint*, SDL_RendererFlip)>("SDL_RenderCopyExF");
  if (recording)
    trace.push_back([=, s = *src, d = *dst] { real(r, t, &s, &d, angle, nullptr, flip); });
  return real(r, t, src, dst, angle, centre, flip);
}

extern "C" int SDL_RenderGeometry(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* v, int nv,
                                  const int* idx, int ni) {
  static const auto real =
      Real<int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int)>(
          "SDL_RenderGeometry");
  if (recording)
    trace.push_back([r, t, vs = std::vector<SDL_Vertex>(v, v + nv),
                     is = idx ? std::vector<int>(idx, idx + ni) : std::vector<int>()] {
      real(r, t, vs.data(), int(vs.size()), is.empty() ? nullptr : is.data(), int(is.size()));
    });
  return real(r, t, v, nv, idx, ni);
}

// The renderer playing a frame's record, put in front of the library's (found by its mangled name)
// like SDL's calls above.
void platform::render::FrameRecord::Play(SDL_Renderer* sdl, SDL_Surface* direct) const {
  static const auto real = Real<void (*)(const FrameRecord*, SDL_Renderer*, SDL_Surface*)>(
      "_ZNK8platform6render11FrameRecord4PlayEP12SDL_RendererP11SDL_Surface");
  if (catching) caught = *this;
  real(this, sdl, direct);
}

namespace {

struct VisualCheck {
  World world;
  VisualCheck() {
    Screen::SetSize(1280, 720);
    bench::OpenDrawingEveryFrame();
    content::RegisterScenes(world);
    world.scenes().LoadScene("VisualCheck");
    for (int i = 0; i < 3; ++i) world.Step(1.0 / 60);
  }
};

void BM_VisualCheckFrame(benchmark::State& state) {
  VisualCheck scene;
  for (auto _ : state) scene.world.Step(1.0 / 60);
  state.counters["drawCalls"] = Renderer::Get().stats().drawCalls;
}
BENCHMARK(BM_VisualCheckFrame)->Unit(benchmark::kMillisecond);

// Pixels of `a` differing from `b` in any channel.
double Differing(const PixelImage& a, const PixelImage& b) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i)
    n += std::memcmp(&a.pixels[i], &b.pixels[i], sizeof a.pixels[i]) != 0;
  return double(n);
}

void BM_SdlAloneSamePrimitives(benchmark::State& state) {
  VisualCheck scene;
  catching = true;
  scene.world.Step(1.0 / 60);
  catching = false;
  if (caught == render::FrameRecord{}) {  // the library's own calls bound inside it
    state.SkipWithError("the frame's record was not caught");
    return;
  }
  const PixelImage engine = Renderer::Get().ReadBack();
  // No frame buffer to blend into: SDL draws every command, nothing folded or skipped.
  trace.clear();
  recording = true;
  caught.Play(Renderer::Get().sdlRenderer(), nullptr);
  recording = false;
  const PixelImage sdl = Renderer::Get().ReadBack();
  for (auto _ : state)
    for (const auto& call : trace) call();
  state.counters["calls"] = double(trace.size());
  // The same picture: what differs is smooth edges and rounding (SDL's triangles, not ours).
  state.counters["pixelsDiffering"] = Differing(engine, sdl);
}
BENCHMARK(BM_SdlAloneSamePrimitives)->Unit(benchmark::kMillisecond);

}  // namespace
