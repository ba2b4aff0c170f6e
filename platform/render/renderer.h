// The renderer: draws each frame's picture on SDL2, into a CPU frame buffer (headless: tests,
// screenshots, the game's own captures) or into a window.
//
//   Renderer::Get().OpenHeadless();            // a picture of the screen's size
//   world.Step(1.0 / 60);                      // FrameStep::Render draws it
//   PixelImage shot = ReadScreen();            // render_texture.h; captures read it too
//
// What a frame shows, back to front:
// - the main camera's background colour (black without a camera);
// - the canvases' graphics in the UI's draw order (platform/ui/graphics/draw_order.h), and between
// them the world
//   renderers: sprite renderers (sprite_renderer.h), particle systems (particles.h) and line
//   renderers (line_renderer.h), seen through the main camera. World renderers sort by sorting
//   layer and order: layers before "Default" draw behind every canvas, layers after it in
//   front; in "Default" a world renderer draws over the canvases of its sorting order and lower,
//   under those of higher orders (a line at order 0 shows over a canvas at order 0). Among equal
//   orders sprites come first, then particle systems, then lines;
// - the main camera's screen fade (camera.h), over everything.
//
// Graphics are textured triangles through their rect's world corners, so rotation, non-uniform
// scale and pivots show as they are; each is tinted by its colour with its alpha times the canvas
// groups' alpha. A filled image (horizontal or vertical) shows `FilledRect()` with the matching
// part of its sprite; radial fills draw as convex pieces of the sweep, sliced images as nine
// parts and tiled ones as repeats of the sprite (image.h, render_image.h). `preserveAspect` fits
// the sprite into the rect around the pivot. An image without a sprite (or whose texture is
// gone) is a plain colour rect; a raw image shows the `uvRect` part of its texture. Images, raw
// images and sprite renderers draw with their material (material.h): its colour multiplies
// theirs, the grey one desaturates the picture (a grey copy of the texture). Rect masks clip
// exactly, at any rotation, nested ones together. Slanted edges (turned images and rects, the
// long sides of lines) are smoothed by a one-pixel alpha fringe that stays inside masks; edges
// along the pixel grid stay hard and exact (render_edges.h).
//
// Texts are drawn with SDL2_ttf at the pixel size they take on screen (crisp at any canvas
// scale), wrapped to the rect's width and aligned in it; overflowing lines are drawn, not cut.
// Their pictures are cached (render_text.h). Layout keeps using the world's text measurer
// (platform/ui/graphics/text_measurer.h). Without the font file texts are skipped, with one log
// line.
//
// A particle system draws each live particle as a square of its size and rotation tinted by its
// colour, showing `renderer.sprite` or a soft round dot, all of a system's in one batch
// (render_particles.h); a system without live particles draws nothing. Particles step just
// before the frame is drawn (ParticleSimulation), so they show where they are this frame.
//
// A cut-out mask (cutout_mask.h) is drawn in place of the graphic on its object (its dark image):
// that graphic's quad in the mask's colour, faded by the canvas groups, with the holes cut out
// in the shape of each hole element's sprite (render_cutout.h). The hole elements' own graphics
// are not drawn. A mask on an object without a graphic draws nothing.
//
// Textures are copied to the renderer once per `version()` (render_textures.h). Headless, the
// frame buffer follows the screen size; windowed, frames are drawn into an off-screen target
// that `Present` shows, so the picture can be read back at any time of the frame. While open,
// the renderer is the world's screen reader (RenderTargets::SetScreenReader).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/base/math.h"
#include "platform/image/texture.h"

struct SDL_Window;
struct SDL_Renderer;

namespace platform {

struct RendererSettings {
  // The default font (Simplified Chinese face of the CJK collection, Latin letters included).
  std::string fontFile = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
  int fontFace = 2;
  // Fonts by the name texts give in `Text::fontName`: {file, face}.
  std::map<std::string, std::pair<std::string, int>> fonts;
  // Bounds of the text picture cache.
  std::size_t textCacheEntries = 256;
  std::size_t textCacheBytes = std::size_t(32) << 20;
  // The largest text size in pixels; larger texts are drawn at this size and scaled.
  int maxTextPixels = 256;
  // A frame that draws exactly what the last one drew, with the same pictures, keeps the last
  // frame's pixels instead of drawing them again (`RendererStats::reused`); one in which nothing
  // the renderer reads changed is known so before it is walked (render_record.h, FrameInputs).
  // Off: every frame is drawn (what a benchmark of drawing measures).
  bool keepUnchangedFrames = true;
  // A window is drawn by SDL's software renderer, as headless frames are, even where an
  // accelerated one could be made (render_window.h says when one is used).
  bool softwareWindow = false;
};

struct RendererStats {
  std::uint64_t frames = 0;
  int graphics = 0;    // canvas graphics drawn in the last frame
  int worldItems = 0;  // sprite and line renderers drawn in the last frame
  int drawCalls = 0;   // geometry batches sent to SDL in the last frame
  int triangles = 0;   // in the last frame
  std::uint64_t textureUploads = 0;
  std::size_t texturesHeld = 0;
  std::size_t textureBytes = 0;  // the copies of the textures held (render_textures.h)
  std::uint64_t textRenders = 0;
  std::size_t textsHeld = 0;
  std::size_t textBytes = 0;
  std::size_t maskLayersHeld = 0;  // cut-out layers kept for the masks drawn last frame
  // The last frame drew what the one before it did, with the same pictures: the frame buffer
  // kept it and nothing was rasterised.
  bool reused = false;
  // The last frame was walked and recorded; false when it was known unchanged before that
  // (nothing it reads changed: render_record.h, FrameInputs).
  bool recorded = false;
};

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The current world's renderer (made on first use, closed: it draws nothing until opened).
  static Renderer& Get();

  // Draws into a CPU frame buffer of the screen's size. False (logged) if SDL refuses.
  bool OpenHeadless(RendererSettings settings = {});
  // Draws into the window, which its owner keeps open while the renderer is (close the renderer
  // or end the world first): with SDL's accelerated renderer where it can draw these frames,
  // else SDL's software one (render_window.h; one log line says which). False (logged) when no
  // renderer can be made for it.
  bool OpenWindow(SDL_Window* window, RendererSettings settings = {});
  void Close();
  bool isOpen() const;
  bool windowed() const;

  // Draws the frame now; FrameStep::Render calls it every frame.
  void Render();
  // While set, FrameStep::Render draws nothing: the last frame drawn stays (read-back included).
  // A headless run that needs only some pictures draws just those frames, much faster.
  void SkipFrames(bool skip);
  // Copies `texture` to the renderer ahead of the first frame that draws it: a scene's pictures
  // copied while a loading screen shows spare that scene's first frame the work. A call does
  // one step of at most about `pixels` texels (the first step of a picture makes the renderer's
  // texture), so a large picture spreads over several calls; true once the copy is whole, at
  // once when it already is or the renderer is closed. A frame that draws a picture copied in
  // part copies it whole then; the pixels are the same either way (render_textures.h, Prepare).
  bool Upload(const std::shared_ptr<Texture2D>& texture, std::int64_t pixels);
  // Windowed: shows the last frame drawn, scaled to fit the window and centred (black bars
  // where their shapes differ). The runner calls it after each frame.
  void Present();
  // The last frame drawn, bottom row first, opaque; cleared before the first.
  PixelImage ReadBack();

  const RendererStats& stats() const;
  // The SDL renderer in use (benchmarks and tests draw beside the scene with it); nullptr closed.
  SDL_Renderer* sdlRenderer() const;

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace platform
