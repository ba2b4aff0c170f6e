#include "platform/render/render_record.h"

#include <algorithm>
#include <cstring>

#include "platform/render/render_blend.h"
#include "platform/render/render_triangles.h"

namespace platform::render {

namespace {
bool Same(SDL_Color a, SDL_Color b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool Same(const SDL_Rect& a, const SDL_Rect& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool Same(const SDL_FRect& a, const SDL_FRect& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Vertices compare by their bytes (no padding in SDL_Vertex: two float pairs and four bytes),
// so a NaN compares equal to itself and -0 differs from 0: a change, drawn again, at worst.
static_assert(sizeof(SDL_Vertex) == 2 * sizeof(SDL_FPoint) + sizeof(SDL_Color));
template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}
}  // namespace

bool FrameRecord::Command::operator==(const Command& o) const {
  return kind == o.kind && overwrite == o.overwrite && flip == o.flip && Same(colour, o.colour) &&
         texture == o.texture && Same(src, o.src) && Same(dst, o.dst) && vertices == o.vertices &&
         indices == o.indices;
}

bool FrameRecord::operator==(const FrameRecord& o) const {
  return Same(background_, o.background_) && commands_ == o.commands_ &&
         SameBytes(indices_, o.indices_) && SameBytes(vertices_, o.vertices_);
}

void FrameRecord::Begin(SDL_Color background) {
  background_ = background;
  background_.a = 255;
  commands_.clear();
  vertices_.clear();
  indices_.clear();
}

void FrameRecord::Geometry(SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                           std::span<const int> indices) {
  if (indices.empty()) return;
  Command c;
  c.kind = Kind::Geometry;
  c.texture = texture;
  c.vertices = std::uint32_t(vertices.size());
  c.indices = std::uint32_t(indices.size());
  commands_.push_back(c);
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  indices_.insert(indices_.end(), indices.begin(), indices.end());
}

void FrameRecord::Fill(const SDL_FRect& dst, SDL_Color colour) {
  Command c;
  c.kind = Kind::Fill;
  c.dst = dst;
  c.colour = colour;
  commands_.push_back(c);
}

void FrameRecord::Copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst,
                       SDL_Color tint, int flip, bool overwrite) {
  Command c;
  c.kind = Kind::Copy;
  c.texture = texture;
  c.src = src;
  c.dst = dst;
  c.colour = tint;
  c.flip = std::uint8_t(flip);
  c.overwrite = overwrite;
  commands_.push_back(c);
}

bool FrameRecord::PlayTriangles(SDL_Renderer* sdl, SDL_Surface& direct, const Command& c,
                                std::size_t vertex, std::size_t index) const {
  const CpuPixels* kept = nullptr;
  SDL_Point size{0, 0};
  if (c.texture) {
    kept = static_cast<const CpuPixels*>(SDL_GetTextureUserData(c.texture));
    if (!kept || SDL_QueryTexture(c.texture, nullptr, nullptr, &size.x, &size.y) != 0) return false;
  }
  SDL_RenderFlush(sdl);
  return BlendTriangles(direct, kept, size, {vertices_.data() + vertex, c.vertices},
                        {indices_.data() + index, c.indices});
}

void FrameRecord::Play(SDL_Renderer* sdl, SDL_Surface* direct) const {
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl, background_.r, background_.g, background_.b, 255);
  SDL_RenderClear(sdl);
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);  // what untextured geometry blends with
  std::size_t vertex = 0, index = 0;
  for (const Command& c : commands_) {
    switch (c.kind) {
      case Kind::Geometry:
        // Headless, triangles (turned pictures, smooth edges, particles) are blended straight
        // into the frame buffer: SDL's triangle blitter takes a pixel at a time.
        if (!direct || !PlayTriangles(sdl, *direct, c, vertex, index))
          SDL_RenderGeometry(sdl, c.texture, vertices_.data() + vertex, int(c.vertices),
                             indices_.data() + index, int(c.indices));
        vertex += c.vertices;
        index += c.indices;
        break;
      case Kind::Fill:
        // Headless, a translucent fill blends straight into the frame buffer: SDL's own blend
        // loop takes a pixel at a time.
        if (c.colour.a < 255 && direct) {
          SDL_RenderFlush(sdl);
          const SDL_Rect rect{int(c.dst.x), int(c.dst.y), int(c.dst.w), int(c.dst.h)};
          if (BlendFill(*direct, rect, c.colour)) break;
        }
        SDL_SetRenderDrawColor(sdl, c.colour.r, c.colour.g, c.colour.b, c.colour.a);
        // Opaque fills overwrite: blending them gives the same pixels at several times the cost.
        if (c.colour.a == 255) SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
        SDL_RenderFillRectF(sdl, &c.dst);
        if (c.colour.a == 255) SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        break;
      case Kind::Copy:
        // Headless, an unscaled blended copy of a picture whose pixels are kept is blended
        // straight into the frame buffer too.
        if (direct && !c.overwrite && c.flip == 0 && c.dst.w == float(c.src.w) &&
            c.dst.h == float(c.src.h))
          if (const auto* kept = static_cast<const CpuPixels*>(SDL_GetTextureUserData(c.texture))) {
            SDL_RenderFlush(sdl);
            if (BlendCopy(*direct, {int(c.dst.x), int(c.dst.y)}, *kept, c.src, c.colour)) break;
          }
        SDL_SetTextureColorMod(c.texture, c.colour.r, c.colour.g, c.colour.b);
        SDL_SetTextureAlphaMod(c.texture, c.colour.a);
        if (c.overwrite) SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_NONE);
        if (c.flip == 0)
          SDL_RenderCopyF(sdl, c.texture, &c.src, &c.dst);  // the plain copy skips the turn pass
        else
          SDL_RenderCopyExF(sdl, c.texture, &c.src, &c.dst, 0, nullptr, SDL_RendererFlip(c.flip));
        if (c.overwrite)
          SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);  // as triangles expect
        break;
    }
  }
  SDL_RenderFlush(sdl);
}

}  // namespace platform::render
