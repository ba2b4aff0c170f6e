#include "platform/render/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/base/log.h"
#include "platform/core/screen.h"
#include "platform/core/world.h"
#include "platform/image/render_texture.h"
#include "platform/render/renderer_state.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/system.h"
#include "platform/ui/screen/camera.h"

namespace platform {

bool Renderer::State::Open(RendererSettings s, SDL_Window* w) {
  Close();
  settings = std::move(s);
  window = w;
  windowed = w != nullptr;
  if (!MakeFrame()) {
    DropFrame();
    window = nullptr;
    windowed = false;
    return false;
  }
  std::map<std::string, render::FontFace> named;
  for (const auto& [name, file] : settings.fonts) named[name] = {file.first, file.second};
  fonts = std::make_unique<render::FontSet>(render::FontFace{settings.fontFile, settings.fontFace},
                                            std::move(named));
  open = true;
  return true;
}

bool Renderer::State::MakeFrame() {
  width = Screen::width();
  height = Screen::height();
  if (!windowed) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, render::TextureCache::kFormat);
    sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!sdl) {
      Log::Error(std::string("Renderer: no frame buffer of ") + std::to_string(width) + " x " +
                 std::to_string(height) + ": " + SDL_GetError());
      return false;
    }
  } else {
    sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdl) sdl = SDL_CreateRenderer(window, -1, 0);
    if (!sdl) {
      Log::Error(std::string("Renderer: no renderer for the window: ") + SDL_GetError());
      return false;
    }
    if (SDL_RenderTargetSupported(sdl))
      target = SDL_CreateTexture(sdl, render::TextureCache::kFormat, SDL_TEXTUREACCESS_TARGET,
                                 width, height);
    if (!target)
      Log::Info(
          "Renderer: no off-screen frame; drawing straight into the window (read-backs "
          "see the frame only until it is shown)");
  }
  SDL_RendererInfo info;
  software = SDL_GetRendererInfo(sdl, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  batch.sdl = sdl;
  textures = std::make_unique<render::TextureCache>(sdl, software);
  texts = std::make_unique<render::TextCache>(sdl, settings.textCacheEntries,
                                              settings.textCacheBytes, software);
  drawn = false;
  return true;
}

void Renderer::State::DropFrame() {
  for (MaskLayer& l : layers)
    if (l.texture) SDL_DestroyTexture(l.texture);
  layers.clear();
  texts.reset();  // the pictures belong to the SDL renderer: free them first
  textures.reset();
  if (target) SDL_DestroyTexture(target);
  target = nullptr;
  if (sdl) SDL_DestroyRenderer(sdl);
  sdl = nullptr;
  batch.sdl = nullptr;
  if (surface) SDL_FreeSurface(surface);
  surface = nullptr;
}

void Renderer::State::Close() {
  DropFrame();
  fonts.reset();
  open = false;
  windowed = false;
  window = nullptr;
}

void Renderer::State::Render() {
  if (!open) return;
  // Headless the frame buffer follows the screen; windowed only the off-screen frame does (the
  // window keeps its renderer).
  if (width != Screen::width() || height != Screen::height()) {
    if (!windowed) {
      DropFrame();
      if (!MakeFrame()) {
        DropFrame();
        open = false;
        return;
      }
    } else if (target) {
      SDL_DestroyTexture(target);
      width = Screen::width();
      height = Screen::height();
      target = SDL_CreateTexture(sdl, render::TextureCache::kFormat, SDL_TEXTUREACCESS_TARGET,
                                 width, height);
    }
  }
  if (windowed && target) SDL_SetRenderTarget(sdl, target);
  Camera* main = Camera::main();
  const Color32 bg = main ? Color32::From(main->backgroundColor) : Color32{0, 0, 0, 255};
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl, bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(sdl);
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);  // what untextured geometry blends with
  batch.calls = batch.triangles = 0;
  stats.graphics = stats.worldItems = 0;
  for (MaskLayer& l : layers) l.used = false;
  DrawScene();
  batch.Flush();
  SDL_RenderFlush(sdl);
  if (windowed && target) SDL_SetRenderTarget(sdl, nullptr);
  textures->Sweep();
  std::erase_if(layers, [](MaskLayer& l) {
    if (l.used) return false;
    if (l.texture) SDL_DestroyTexture(l.texture);
    return true;
  });
  drawn = true;
  ++stats.frames;
  stats.drawCalls = batch.calls;
  stats.triangles = batch.triangles;
  stats.textureUploads = textures->uploads();
  stats.texturesHeld = textures->size();
  stats.textRenders = texts->renders();
  stats.textsHeld = texts->size();
  stats.textBytes = texts->bytes();
  stats.maskLayersHeld = layers.size();
}

void Renderer::State::Present() {
  if (!open || !windowed) return;
  if (target) {
    SDL_SetRenderTarget(sdl, nullptr);
    // The frame keeps its shape: scaled to fit the window, centred, black around it.
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(sdl, &outW, &outH);
    const double fit = std::min(double(outW) / width, double(outH) / height);
    const int w = int(std::lround(width * fit)), h = int(std::lround(height * fit));
    const SDL_Rect to{(outW - w) / 2, (outH - h) / 2, w, h};
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    SDL_RenderCopy(sdl, target, nullptr, outW > 0 && outH > 0 ? &to : nullptr);
  }
  SDL_RenderPresent(sdl);
}

PixelImage Renderer::State::ReadBack() {
  PixelImage img;
  img.width = width;
  img.height = height;
  img.pixels.assign(std::size_t(width) * std::size_t(height), Color32{0, 0, 0, 255});
  if (!open || !drawn || width <= 0 || height <= 0) return img;
  std::vector<std::uint32_t> top;
  const void* src = nullptr;
  int pitch = width * 4;
  if (!windowed) {
    src = surface->pixels;
    pitch = surface->pitch;
  } else {
    top.resize(std::size_t(width) * std::size_t(height));
    if (target) SDL_SetRenderTarget(sdl, target);
    if (SDL_RenderReadPixels(sdl, nullptr, render::TextureCache::kFormat, top.data(), pitch) != 0)
      Log::Error(std::string("Renderer: the window's pixels cannot be read: ") + SDL_GetError());
    if (target) SDL_SetRenderTarget(sdl, nullptr);
    src = top.data();
  }
  // Output rows are top first; pictures are bottom row first.
  for (int y = 0; y < height; ++y)
    SDL_ConvertPixels(width, 1, render::TextureCache::kFormat,
                      static_cast<const std::uint8_t*>(src) + std::size_t(y) * pitch, pitch,
                      SDL_PIXELFORMAT_RGBA32, &img.pixels[std::size_t(height - 1 - y) * width],
                      width * 4);
  for (Color32& p : img.pixels) p.a = 255;
  return img;
}

// ---------------------------------------------------------------------------------- facade

Renderer::Renderer() : state_(std::make_shared<State>()) {
  World& w = World::Current();
  UiSystem::Get();            // its render-step layout refresh is hooked first, so frames see it
  ParticleSimulation::Get();  // and the particles' step, so frames show them where they are now
  w.AddFrameHook(FrameStep::Render, [this] {
    if (!state_->skipFrames) state_->Render();
  });
}

Renderer::~Renderer() = default;

Renderer& Renderer::Get() { return World::Current().Service<Renderer>(); }

namespace {
void InstallReader(const std::shared_ptr<Renderer::State>& state) {
  World::Current().Service<RenderTargets>().SetScreenReader(
      [weak = std::weak_ptr<Renderer::State>(state)]() -> PixelImage {
        if (auto s = weak.lock()) {
          Renderer::State& st = *s;
          return st.ReadBack();
        }
        return {};
      });
}
}  // namespace

bool Renderer::OpenHeadless(RendererSettings settings) {
  if (!state_->Open(std::move(settings), nullptr)) return false;
  InstallReader(state_);
  return true;
}

bool Renderer::OpenWindow(SDL_Window* window, RendererSettings settings) {
  if (!window) {
    Log::Error("Renderer: no window to draw into");
    return false;
  }
  if (!state_->Open(std::move(settings), window)) return false;
  InstallReader(state_);
  return true;
}

void Renderer::Close() {
  if (!state_->open) return;
  state_->Close();
  if (World* w = World::TryCurrent()) w->Service<RenderTargets>().SetScreenReader({});
}

bool Renderer::isOpen() const { return state_->open; }
bool Renderer::windowed() const { return state_->open && state_->windowed; }
void Renderer::Render() { state_->Render(); }
void Renderer::SkipFrames(bool skip) { state_->skipFrames = skip; }
void Renderer::Present() { state_->Present(); }
PixelImage Renderer::ReadBack() { return state_->ReadBack(); }
const RendererStats& Renderer::stats() const { return state_->stats; }
SDL_Renderer* Renderer::sdlRenderer() const { return state_->sdl; }

}  // namespace platform
