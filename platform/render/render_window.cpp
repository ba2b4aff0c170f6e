/*
 * Picks the SDL renderer that draws a window, and places near-size pictures on whole pixels.
 * MakeWindowRenderer creates an accelerated renderer unless software was asked for, probes it into
 * a plain record and passes that to ChooseWindowRenderer, which makes no SDL calls and returns a
 * verdict with its log line. The renderer is then kept, or destroyed and replaced by a software
 * one. Probing needs the renderer alive and its GL context current, so it comes straight after
 * creation. SnapToPictureSize stands apart and works on vertices alone.
 */
#include "platform/render/render_window.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "platform/render/render_textures.h"

namespace platform::render {

namespace {
constexpr std::string_view kSoftware = "the window is drawn by SDL's software renderer";

// What `offer` lacks to draw our frames, "" when nothing.
std::string Missing(const WindowRendererOffer& offer, int frameWidth, int frameHeight) {
  // Gathers all the gaps, not just the first, so the log line can read "render targets, streaming
  // textures".
  std::string missing;
  const auto add = [&](std::string_view what) {
    missing += missing.empty() ? "" : ", ";
    missing += what;
  };
  if (!offer.targets) add("render targets");
  if (!offer.blendModes) add("the blend modes drawn with");
  if (!offer.streaming) add("streaming textures");
  // Each side is checked against the larger of the frame and kPictureSide: a 1920 x 1080 frame
  // needs 4096 x 4096, a 5120 x 1440 one 5120 x 4096.
  const int w = std::max(frameWidth, kPictureSide), h = std::max(frameHeight, kPictureSide);
  // A limit of 0 means none was reported, so it passes.
  const auto small = [](int limit, int needed) { return limit > 0 && limit < needed; };
  if (small(offer.maxTextureWidth, w) || small(offer.maxTextureHeight, h))
    add("textures of " + std::to_string(w) + " x " + std::to_string(h) + " (it takes " +
        std::to_string(offer.maxTextureWidth) + " x " + std::to_string(offer.maxTextureHeight) +
        ")");
  return missing;
}
}  // namespace

WindowRendererChoice ChooseWindowRenderer(bool softwareAsked,
                                          const std::optional<WindowRendererOffer>& offer,
                                          std::string_view error, int frameWidth, int frameHeight) {
  const std::string software(kSoftware);
  // Comes before the test for an empty offer: no offer is made when software is asked for, and the
  // line would otherwise report a missing accelerated renderer.
  if (softwareAsked) return {false, LogLevel::Info, "Renderer: " + software + ", as asked"};
  if (!offer)
    return {false, LogLevel::Info,
            "Renderer: no accelerated renderer for the window (" +
                std::string(error.empty() ? "SDL gave no reason" : error) + "); " + software};
  // SDL may hand back its software renderer (a driver named by SDL_HINT_RENDER_DRIVER): it is
  // the fall-back itself.
  if (offer->software)
    return {true, LogLevel::Info,
            "Renderer: " + software + " (the only one SDL offered, \"" + offer->name + "\")"};
  // A renderer named by the hint skips this test but must still pass the one for missing features
  // below.
  if (!offer->named && DrawsOnTheCpu(offer->device))
    return {false, LogLevel::Info,
            "Renderer: SDL's accelerated renderer \"" + offer->name + "\" draws on the CPU (\"" +
                offer->device + "\"); " + software};
  // The one outcome logged as a warning.
  if (const std::string missing = Missing(*offer, frameWidth, frameHeight); !missing.empty())
    return {false, LogLevel::Warning,
            "Renderer: SDL's accelerated renderer \"" + offer->name + "\" lacks " + missing + "; " +
                software};
  return {true, LogLevel::Info,
          "Renderer: the window is drawn by SDL's accelerated renderer \"" + offer->name + "\""};
}

bool DrawsOnTheCpu(std::string_view device) {
  std::string lower(device);
  // The cast matters: tolower is undefined for negative values, which a plain char above 127 can
  // be.
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  for (std::string_view cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
    if (lower.find(cpu) != std::string::npos) return true;
  return false;
}

WindowRendererOffer ProbeWindowRenderer(SDL_Renderer* sdl) {
  // A query that fails leaves its field at the default: no name, no device, and size limits of 0,
  // which count as unlimited.
  WindowRendererOffer offer;
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(sdl, &info) == 0) {
    offer.name = info.name ? info.name : "";
    offer.software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    offer.maxTextureWidth = info.max_texture_width;
    offer.maxTextureHeight = info.max_texture_height;
  }
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  offer.named = driver && !offer.name.empty() && SDL_strcasecmp(driver, offer.name.c_str()) == 0;
  // A GL renderer's context is current once it is made; GL_RENDERER names what draws.
  if (offer.name.rfind("opengl", 0) == 0) {
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    // Without the function or its string the device stays empty, which DrawsOnTheCpu takes as not
    // a CPU rasteriser.
    if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
      if (const unsigned char* device = get(kGlRenderer))
        offer.device = reinterpret_cast<const char*>(device);
  }
  offer.targets = SDL_RenderTargetSupported(sdl) == SDL_TRUE;
  // BLEND is set last, so a successful probe leaves the renderer in that draw mode.
  offer.blendModes = SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE) == 0 &&
                     SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND) == 0;
  // If the texture cannot be made, streaming stays false, and that alone gets the renderer refused
  // unless it is SDL's software one.
  if (SDL_Texture* t =
          SDL_CreateTexture(sdl, TextureCache::kFormat, SDL_TEXTUREACCESS_STREAMING, 1, 1)) {
    offer.streaming = true;
    offer.blendModes = offer.blendModes && SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE) == 0 &&
                       SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND) == 0;
    SDL_DestroyTexture(t);
  }
  return offer;
}

SDL_Renderer* MakeWindowRenderer(SDL_Window* window, bool softwareAsked, int frameWidth,
                                 int frameHeight) {
  SDL_Renderer* sdl = nullptr;
  std::optional<WindowRendererOffer> offer;
  std::string error;
  if (!softwareAsked) {
    sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (sdl)
      offer = ProbeWindowRenderer(sdl);
    else
      error = SDL_GetError();
  }
  const WindowRendererChoice choice =
      ChooseWindowRenderer(softwareAsked, offer, error, frameWidth, frameHeight);
  Log::Write(choice.level, choice.line);
  // keepOffer is set only when there was an offer, so sdl is not null here.
  if (choice.keepOffer) return sdl;
  // Must go before the software renderer is made: SDL allows a window one renderer at a time.
  if (sdl) SDL_DestroyRenderer(sdl);
  // SDL shows a software renderer's window surface through a texture of a GPU renderer of its
  // own unless told otherwise: where ours was refused, or is software GL itself, that costs more
  // than the frame (about 17 ms a 1920 x 1080 frame on Mesa's). The window system's own
  // framebuffer is a plain copy. (An environment variable of that name still decides.)
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  // Resets the hint so that the override covers just this creation.
  SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  if (!sdl) Log::Error(std::string("Renderer: no renderer for the window: ") + SDL_GetError());
  return sdl;
}

bool SnapToPictureSize(Polygon& quad, int tw, int th) {
  if (quad.size() != 4 || tw <= 0 || th <= 0) return false;
  constexpr float kEps = 1e-3f;
  const auto near = [](float a, float b) { return std::fabs(a - b) <= kEps; };
  float x0 = quad[0].position.x, x1 = x0, y0 = quad[0].position.y, y1 = y0;
  for (const SDL_Vertex& v : quad) {
    x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
  }
  // Upright, the whole picture along it (u by x alone, v by y alone, each 0 at one side and 1 at
  // the other), one colour.
  for (const SDL_Vertex& v : quad) {
    const bool left = near(v.position.x, x0), top = near(v.position.y, y0);
    // A corner must lie on exactly one side each way. This turns down rotated quads, and also ones
    // so thin that both sides fall within kEps.
    if (left == near(v.position.x, x1) || top == near(v.position.y, y1)) return false;
    const SDL_Vertex& first = quad[0];
    const bool firstLeft = near(first.position.x, x0), firstTop = near(first.position.y, y0);
    // A cropped picture, say with u running from 0 to 0.5, fails here.
    const bool uWhole = near(v.tex_coord.x, 0) || near(v.tex_coord.x, 1);
    const bool vWhole = near(v.tex_coord.y, 0) || near(v.tex_coord.y, 1);
    // Compared with the first corner, u must match exactly when the side matches, and v likewise.
    // A mirrored picture passes, as its coordinates still change with the side; one turned by 90
    // degrees does not.
    if (!uWhole || !vWhole || near(v.tex_coord.x, first.tex_coord.x) != (left == firstLeft) ||
        near(v.tex_coord.y, first.tex_coord.y) != (top == firstTop) ||
        std::memcmp(&v.color, &first.color, sizeof(SDL_Color)) != 0)
      return false;
  }
  // The pixels whose centres the rect covers, as the software copy takes them.
  const auto edge = [](float v) { return std::ceil(v - 0.5f); };
  const float w = edge(x1) - edge(x0), h = edge(y1) - edge(y0);
  if (std::fabs(w - float(tw)) > 2 || std::fabs(h - float(th)) > 2) return false;
  // For a 100 texel picture from x 10.3 to 111.6, the edges round to 10 and 112, so w is 102; the
  // spare 2 pixels are split and the picture runs from 11 to 111. An odd difference rounds towards
  // the left: with w at 99 it starts one pixel before the rounded edge.
  const float left = edge(x0) + std::floor((w - float(tw)) * 0.5f);
  const float top = edge(y0) + std::floor((h - float(th)) * 0.5f);
  // Writing starts after the last check, so a refused quad is untouched. x0 and y0 are copies, so
  // moving one corner does not affect the tests on the next.
  for (SDL_Vertex& v : quad) {
    v.position.x = near(v.position.x, x0) ? left : left + float(tw);
    v.position.y = near(v.position.y, y0) ? top : top + float(th);
  }
  return true;
}

}  // namespace platform::render
