// The renderer's inner state (renderer.h), shared by its two halves: renderer.cpp (opening,
// frames, read-back) and renderer_scene.cpp (what each element draws). Not for other code.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <set>
#include <span>
#include <vector>

#include "platform/core/object.h"
#include "platform/render/render_edges.h"
#include "platform/render/render_geometry.h"
#include "platform/render/render_image.h"
#include "platform/render/render_record.h"
#include "platform/render/render_text.h"
#include "platform/render/render_textures.h"
#include "platform/render/renderer.h"
#include "platform/scene2d/cutout_mask.h"
#include "platform/ui/graphics/draw_order.h"

namespace platform {

class Canvas;
class CutoutMask;
class Image;
class LineRenderer;
class ParticleSystem;
class SpriteRenderer;
class Text;
class Transform;

namespace render {

// Geometry waiting to be recorded (render_record.h): consecutive polygons with the same texture
// go in one call.
class Batch {
 public:
  FrameRecord* record = nullptr;
  int calls = 0, triangles = 0;

  void Add(SDL_Texture* texture, const Polygon& poly) {
    if (poly.size() < 3) return;
    if (texture != texture_ || vertices_.size() + poly.size() > kMaxVertices) Flush();
    texture_ = texture;
    const int base = int(vertices_.size());
    vertices_.insert(vertices_.end(), poly.begin(), poly.end());
    for (int k = 1; k + 1 < int(poly.size()); ++k) {
      indices_.push_back(base);
      indices_.push_back(base + k);
      indices_.push_back(base + k + 1);
    }
  }
  // Indexed triangles (a polygon with its smooth-edge fringe, a line).
  void AddMesh(SDL_Texture* texture, const Mesh& mesh) {
    if (mesh.indices.empty()) return;
    if (texture != texture_ || vertices_.size() + mesh.vertices.size() > kMaxVertices) Flush();
    texture_ = texture;
    const int base = int(vertices_.size());
    vertices_.insert(vertices_.end(), mesh.vertices.begin(), mesh.vertices.end());
    for (int i : mesh.indices) indices_.push_back(base + i);
  }
  void Flush() {
    if (!indices_.empty()) {
      record->Geometry(texture_, vertices_, indices_);
      ++calls;
      triangles += int(indices_.size() / 3);
    }
    vertices_.clear();
    indices_.clear();
    texture_ = nullptr;
  }

 private:
  static constexpr std::size_t kMaxVertices = 1 << 16;
  SDL_Texture* texture_ = nullptr;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

// A vertex with a texture coordinate as the engine measures it (v from the bottom); SDL's v runs
// down from the top of the (upright) copies.
inline SDL_Vertex Vertex(SDL_FPoint p, SDL_Color c, float u, float v) { return {p, c, {u, 1 - v}}; }

// A world renderer's place among the canvases.
struct WorldItem {
  int layer;
  int order;
  SpriteRenderer* sprite;
  LineRenderer* line;
  ParticleSystem* particles = nullptr;
};

}  // namespace render

using render::Batch;
using render::Polygon;

// ---------------------------------------------------------------------------------- state

struct Renderer::State {
  bool open = false, windowed = false, drawn = false;
  bool skipFrames = false;  // the frame step draws nothing (SkipFrames)
  bool software = false;    // SDL's software renderer: see Submit
  RendererSettings settings;
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;  // headless frame buffer
  SDL_Renderer* sdl = nullptr;
  SDL_Texture* target = nullptr;  // windowed frame (none: drawn straight into the window)
  int width = 0, height = 0;
  std::unique_ptr<render::TextureCache> textures;
  std::unique_ptr<render::FontSet> fonts;
  std::unique_ptr<render::TextCache> texts;
  RendererStats stats;

  // Per frame: what it draws, recorded (render_record.h), and what the last frame drawn drew.
  render::FrameRecord record, lastRecord;
  // What this frame reads and what the last one read, compared before anything is recorded.
  render::FrameInputs inputs, lastInputs;
  // Pictures made or changed since the last frame drawn: the records alone cannot see that.
  std::uint64_t contentSeen = 0;
  std::uint64_t layerUpdates = 0;
  std::uint64_t Content() const { return textures->changes() + texts->renders() + layerUpdates; }
  Batch batch;
  Polygon poly, scratch;
  struct ClipShape {
    bool ready = false;
    SDL_FPoint corners[4];
  };
  std::vector<ClipShape> clips;
  std::vector<CutoutMask*> itemMasks;  // the mask on each draw item's object, if any
  std::vector<const Transform*> holes;
  const Canvas* mappedCanvas = nullptr;
  render::PixelMap canvasMap, mainMap;

  struct MaskLayer {
    Ref<CutoutMask> mask;
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    std::vector<std::uint64_t> signature;
    bool used = false;
  };
  std::vector<MaskLayer> layers;
  std::vector<std::uint32_t> layerPixels;
  std::vector<std::uint64_t> signature;
  std::set<const Transform*> warnedHoles;

  // Smooth edges (render_edges.h): the polygon's masks, edge flags, fringed mesh; line points.
  std::vector<std::span<const SDL_FPoint>> clippedBy;
  std::vector<std::uint8_t> smoothEdges;
  render::Mesh edgeMesh;
  std::vector<render::LinePoint> linePoints;
  bool fringes = true;  // off for pictures with soft edges of their own (particles)

  // Particles (render_particles.cpp): a system's batch, and the dot drawn where it has no sprite.
  void DrawParticles(const ParticleSystem& system);
  std::shared_ptr<Texture2D> particleDot;

  // Image types and materials (render_image.h): the parts of the image being drawn, and looks.
  std::vector<render::ImageQuad> imageQuads;
  std::vector<render::ImagePolygon> imagePolygons;
  render::MaterialLooks materials;
  // The copy of `texture` to draw with `look` (grey or plain).
  render::TextureCache::Copy TextureFor(const render::MaterialLook& look,
                                        const std::shared_ptr<Texture2D>& texture) {
    return look.grey ? textures->GetGrey(texture) : textures->Get(texture);
  }

  ~State() { Close(); }

  bool Open(RendererSettings s, SDL_Window* w);
  bool MakeFrame();
  void DropFrame();
  void Close();
  void Render();
  void KeepFrame();  // Render's end for a frame known unchanged
  void SkipFrame();  // a frame not drawn (Renderer::SkipFrames)
  void Present();
  PixelImage ReadBack();
  // Top row first, RGBA8; false when a window's read failed (`rgba` then holds no picture).
  bool ReadBackInto(int& w, int& h, std::vector<std::uint8_t>& rgba);

  // Drawing.
  void DrawScene();
  void DrawGraphic(const DrawList& list, std::size_t index);
  void DrawImage(const Image& image, const DrawItem& item, const DrawList& list);
  void DrawText(const Text& text, const DrawItem& item, const DrawList& list);
  void DrawCutout(CutoutMask& mask, const DrawItem& item, const DrawList& list);
  void DrawSprite(SpriteRenderer& sprite);
  void DrawLine(LineRenderer& line);
  void DrawFade();
  void EmitRect(const DrawItem& item, const DrawList& list, const Rect& r,
                const render::TextureCache::Copy& texture, Rect uv, SDL_Color color);
  void Clip(const DrawItem& item, const DrawList& list);
  // `opaque`: every texel of the texture is opaque.
  void Submit(SDL_Texture* texture, int textureWidth, int textureHeight, bool opaque = false) {
    Submit({texture, textureWidth, textureHeight, opaque});
  }
  // A copy naming its picture may be copied from the picture's copy at the size it is drawn at.
  void Submit(const render::TextureCache::Copy& texture);
  bool CopyRect(const render::TextureCache::Copy& texture);
  // The copy to take for `plain` drawn onto `dst` (whole pixels; the rect's spans before
  // rounding) from texture coordinates `u` and `v`: its picture's copy at the size the whole
  // picture is drawn at, once there is one (TextureCache::AtSize).
  render::TextureCache::Copy AtDrawnSize(const render::TextureCache::Copy& plain,
                                         const SDL_FRect& dst, float spanX, float spanY,
                                         const float u[2], const float v[2]);
  const render::PixelMap& MapFor(const Canvas* canvas);
};

}  // namespace platform
