#include "platform/render/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "platform/base/log.h"
#include "platform/core/screen.h"
#include "platform/core/world.h"
#include "platform/image/render_texture.h"
#include "platform/render/render_blend.h"
#include "platform/render/render_window.h"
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
    sdl = render::MakeWindowRenderer(window, settings.softwareWindow, width, height);
    if (!sdl) return false;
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
  batch.record = &record;
  lastRecord = {};
  lastInputs.Clear();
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
  batch.record = nullptr;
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
  // A frame drawing what the last one drew, with no picture made or changed since, is in the
  // frame buffer already. A window drawn into straight has no frame of its own to keep, and a
  // GPU may lose its off-screen frame (and draws fast anyway).
  const bool kept = settings.keepUnchangedFrames && (!windowed || (target && software));
  // Most such frames are known before anything is walked: the draw list came out the same (its
  // version) and nothing else the frame reads changed.
  if (kept) {
    inputs.Read(*CurrentDrawList(), materials);
    if (drawn && Content() == contentSeen && inputs == lastInputs && !textures->Settling())
      return KeepFrame();
  }
  const std::uint64_t build = DrawListCostSoFar().builds;  // of the list just read
  Camera* main = Camera::main();
  const Color32 bg = main ? Color32::From(main->backgroundColor) : Color32{0, 0, 0, 255};
  record.Begin({bg.r, bg.g, bg.b, 255});
  batch.calls = batch.triangles = 0;
  stats.graphics = stats.worldItems = 0;
  for (MaskLayer& l : layers) l.used = false;
  DrawScene();
  batch.Flush();
  if (!kept || DrawListCostSoFar().builds != build) inputs.Clear();  // not what was drawn
  std::swap(inputs, lastInputs);
  stats.recorded = true;
  stats.reused = kept && drawn && Content() == contentSeen && record == lastRecord;
  if (!stats.reused) {
    if (windowed && target) SDL_SetRenderTarget(sdl, target);
    record.Play(sdl, windowed ? nullptr : surface);
    if (windowed && target) SDL_SetRenderTarget(sdl, nullptr);
    std::swap(record, lastRecord);
    contentSeen = Content();
  }
  texts->FreeTrimmed();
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
  stats.textureBytes = textures->bytes();
  stats.textRenders = texts->renders();
  stats.textsHeld = texts->size();
  stats.textBytes = texts->bytes();
  stats.maskLayersHeld = layers.size();
}

// The frame buffer holds this frame already, and the caches and cut-out layers are as the last
// frame left them; only pictures whose textures are gone are let go.
void Renderer::State::KeepFrame() {
  textures->Sweep(false);
  stats.reused = true;
  stats.recorded = false;
  ++stats.frames;
}

// Nothing is drawn, but the copies of pictures that are gone still go: a run that draws only
// some frames holds no more than one that draws them all.
void Renderer::State::SkipFrame() {
  if (!open) return;
  textures->Sweep(false);
  stats.texturesHeld = textures->size();
  stats.textureBytes = textures->bytes();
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

namespace {
void OpaqueBlack(std::vector<std::uint8_t>& rgba) {
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
    rgba[i] = rgba[i + 1] = rgba[i + 2] = 0;
    rgba[i + 3] = 255;
  }
}
}  // namespace

// Straight from the frame into the caller's buffer, converted on the way: a buffer of the right
// size is overwritten, never cleared first. Headless it cannot fail (the frame is ours); a
// window's pixels are read through SDL, which may fail part way.
bool Renderer::State::ReadBackInto(int& w, int& h, std::vector<std::uint8_t>& rgba) {
  w = std::max(width, 0);
  h = std::max(height, 0);
  rgba.resize(std::size_t(w) * std::size_t(h) * 4);
  if (!open || !drawn || rgba.empty()) {
    OpaqueBlack(rgba);
    return true;
  }
  if (!windowed) {
    const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
    for (int y = 0; y < h; ++y)
      render::FrameRowToOpaqueRgba(
          reinterpret_cast<const std::uint32_t*>(pixels + std::size_t(y) * surface->pitch), w,
          rgba.data() + std::size_t(y) * w * 4);
    return true;
  }
  if (target) SDL_SetRenderTarget(sdl, target);
  const bool read =
      SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) == 0;
  if (target) SDL_SetRenderTarget(sdl, nullptr);
  if (!read) {
    Log::Error(std::string("Renderer: the window's pixels cannot be read: ") + SDL_GetError());
    return false;
  }
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return true;
}

PixelImage Renderer::State::ReadBack() {
  PixelImage img;
  img.width = width;
  img.height = height;
  std::vector<std::uint8_t> top;
  int w = 0, h = 0;
  if (!ReadBackInto(w, h, top)) OpaqueBlack(top);
  // Pictures are bottom row first.
  img.pixels.resize(std::size_t(w) * std::size_t(h));
  for (int y = 0; y < h; ++y)
    std::memcpy(static_cast<void*>(&img.pixels[std::size_t(h - 1 - y) * w]),
                top.data() + std::size_t(y) * w * 4, std::size_t(w) * 4);
  return img;
}

// ---------------------------------------------------------------------------------- facade

Renderer::Renderer() : state_(std::make_shared<State>()) {
  World& w = World::Current();
  UiSystem::Get();            // its render-step layout refresh is hooked first, so frames see it
  ParticleSimulation::Get();  // and the particles' step, so frames show them where they are now
  w.AddFrameHook(FrameStep::Render, [this] {
    if (state_->skipFrames)
      state_->SkipFrame();
    else
      state_->Render();
  });
}

Renderer::~Renderer() = default;

Renderer& Renderer::Get() { return World::Current().Service<Renderer>(); }

namespace {
void InstallReader(const std::shared_ptr<Renderer::State>& state) {
  const std::weak_ptr<Renderer::State> weak = state;
  World::Current().Service<RenderTargets>().SetScreenReader(
      [weak]() -> PixelImage {
        if (auto s = weak.lock()) return s->ReadBack();
        return {};
      },
      [weak](int& w, int& h, std::vector<std::uint8_t>& rgba) {
        if (auto s = weak.lock()) return s->ReadBackInto(w, h, rgba);
        w = h = 0;
        rgba.clear();
        return true;
      },
      state->windowed);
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
bool Renderer::Upload(const std::shared_ptr<Texture2D>& texture, std::int64_t pixels) {
  return !state_->open || !state_->textures || state_->textures->Prepare(texture, pixels);
}
PixelImage Renderer::ReadBack() { return state_->ReadBack(); }
const RendererStats& Renderer::stats() const { return state_->stats; }
SDL_Renderer* Renderer::sdlRenderer() const { return state_->sdl; }

}  // namespace platform
