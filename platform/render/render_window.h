// Which SDL renderer draws a window: SDL's accelerated one when it can draw the renderer's
// frames as the software one does, else SDL's software renderer. Headless frames are always
// drawn in software (renderer.h).
//
//   SDL_Renderer* sdl = render::MakeWindowRenderer(window, settings.softwareWindow, w, h);
//
// The accelerated renderer must offer what the frames use: a render target (the off-screen frame
// that read-backs and screenshots read), the two blend modes drawn with (SDL_BLENDMODE_BLEND
// and SDL_BLENDMODE_NONE, for drawing and for textures), streaming textures (the cut-out
// layers, composed on the CPU) and textures as large as the frame and the largest pictures. One
// log line says which renderer draws the window and, on a fall-back, what was missing.
//
// On the accelerated renderer every quad goes as triangles; `SnapToPictureSize` places a whole
// picture drawn within 2 px of its size as the software copy path does, so texts look the same.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/log.h"
#include "platform/render/render_geometry.h"

struct SDL_Renderer;
struct SDL_Window;

namespace platform::render {

// Textures of at least this side are needed besides the frame's own size: the game's largest
// pictures are about 2600 pixels wide on a 1080-line screen.
inline constexpr int kPictureSide = 4096;

// What the renderer SDL made for a window offers.
struct WindowRendererOffer {
  std::string name;       // SDL's name for it ("opengl", "opengles2", "software", ...)
  bool software = false;  // SDL handed back its software renderer (SDL_HINT_RENDER_DRIVER)
  // SDL_HINT_RENDER_DRIVER names it: taken even where it draws on the CPU.
  bool named = false;
  // The device a GL renderer draws with (GL_RENDERER), "" where unknown. One that rasterises on
  // the CPU (Mesa's llvmpipe, softpipe or swrast) is no acceleration: it costs several times the
  // software renderer's CPU time for the same frame.
  std::string device;
  bool targets = false;  // render targets
  bool blendModes = false;
  bool streaming = false;                         // streaming ARGB8888 textures
  int maxTextureWidth = 0, maxTextureHeight = 0;  // 0: no limit
};

struct WindowRendererChoice {
  bool keepOffer = false;  // draw with the renderer offered; else make SDL's software one
  LogLevel level = LogLevel::Info;
  std::string line;  // the one line logged about it
};

// Pure: what to draw a `frameWidth` x `frameHeight` frame with. `softwareAsked`: the settings ask
// for software (nothing accelerated was made). `offer`: none when SDL made no accelerated
// renderer, `error` saying why.
WindowRendererChoice ChooseWindowRenderer(bool softwareAsked,
                                          const std::optional<WindowRendererOffer>& offer,
                                          std::string_view error, int frameWidth, int frameHeight);

// True if `device` (a GL_RENDERER string) names a rasteriser that draws on the CPU.
bool DrawsOnTheCpu(std::string_view device);

// What `sdl` offers, probed (a texture made and freed).
WindowRendererOffer ProbeWindowRenderer(SDL_Renderer* sdl);

// Makes the renderer ChooseWindowRenderer picks for `window`, logging its line. nullptr (logged
// as an error) when not even the software one can be made.
SDL_Renderer* MakeWindowRenderer(SDL_Window* window, bool softwareAsked, int frameWidth,
                                 int frameHeight);

// A quad showing the whole of a `textureWidth` x `textureHeight` picture upright (flips allowed),
// in one colour, and within 2 px of the picture's size each way, is moved to whole pixels at the
// picture's size, centred where it was: sampled one texel a pixel, as the software renderer's copy
// of it (a text's rect is often a pixel or two off its picture, rendered for a whole font size).
// True if it was; anything else is left as it is.
bool SnapToPictureSize(Polygon& quad, int textureWidth, int textureHeight);

}  // namespace platform::render
