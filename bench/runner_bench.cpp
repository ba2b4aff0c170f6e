// The visual check scene as the runner draws it headless at 1280 x 720 (the whole world frame:
// scripts, UI, draw list and software rasterising), against SDL alone drawing the same
// primitives: every draw call the renderer made in one frame is recorded on its way to SDL and
// played straight back into the same frame buffer, with no scene, no UI and no engine.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <functional>
#include <vector>

#include "content/scenes.h"
#include "platform/core/screen.h"
#include "platform/core/world.h"
#include "platform/render/renderer.h"

namespace {
using namespace platform;

bool recording = false;
std::vector<std::function<void()>> trace;

// The library's own function, behind the recording one this program puts in front of it.
template <class F>
F Real(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

// Each of SDL's drawing calls the renderer makes: noted while recording, then passed on.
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

namespace {

struct VisualCheck {
  World world;
  VisualCheck() {
    Screen::SetSize(1280, 720);
    Renderer::Get().OpenHeadless();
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

void BM_SdlAloneSamePrimitives(benchmark::State& state) {
  VisualCheck scene;
  trace.clear();
  recording = true;
  scene.world.Step(1.0 / 60);
  recording = false;
  for (auto _ : state)
    for (const auto& call : trace) call();
  state.counters["calls"] = double(trace.size());
}
BENCHMARK(BM_SdlAloneSamePrimitives)->Unit(benchmark::kMillisecond);

}  // namespace
