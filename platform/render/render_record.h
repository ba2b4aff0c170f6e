// What a frame draws, recorded before any of it reaches SDL, so that a frame drawing exactly
// what the last one drew (an idle dialog, a paused scene) is not rasterised again: the frame
// buffer still holds it.
//
//   record.Begin(background);
//   record.Geometry(texture, vertices, indices);   // ... everything the frame draws, in order
//   if (record != last || picturesChanged) record.Play(sdl, surface);
//   std::swap(record, last);
//
// Commands hold SDL textures by pointer and compare them so: the caller must also treat any new
// or re-uploaded picture as a change (a freed texture's address may come back with other pixels),
// and keep every texture a record holds alive until it has been played.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

namespace platform::render {

class FrameRecord {
 public:
  // Starts a frame: the frame buffer cleared to `background` (opaque).
  void Begin(SDL_Color background);
  // Indexed triangles, blended (SDL_RenderGeometry).
  void Geometry(SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                std::span<const int> indices);
  // A rect of one colour: an opaque one overwrites, a translucent one blends.
  void Fill(const SDL_FRect& dst, SDL_Color colour);
  // `src` of `texture` onto `dst`, tinted by `tint` (colour and alpha modulation), flipped by
  // `flip` (SDL_RendererFlip); `overwrite`: copied without blending (an opaque picture, alpha 255).
  void Copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color tint,
            int flip, bool overwrite);

  // Draws the frame with `sdl`. With `direct` (the software renderer's own frame buffer, drawn
  // headless), translucent fills are blended straight into it (render_blend.h), the same pixels
  // four at a time.
  void Play(SDL_Renderer* sdl, SDL_Surface* direct) const;

  // The same commands with the same arguments, in the same order.
  bool operator==(const FrameRecord& other) const;

 private:
  enum class Kind : std::uint8_t { Geometry, Fill, Copy };
  struct Command {
    Kind kind = Kind::Fill;
    bool overwrite = false;
    std::uint8_t flip = 0;
    SDL_Color colour{0, 0, 0, 0};
    SDL_Texture* texture = nullptr;
    SDL_Rect src{0, 0, 0, 0};
    SDL_FRect dst{0, 0, 0, 0};
    std::uint32_t vertices = 0, indices = 0;  // Geometry: how many of each, in turn
    bool operator==(const Command& other) const;
  };
  // Blends a geometry command into `direct` itself; false leaves it to SDL.
  bool PlayTriangles(SDL_Renderer* sdl, SDL_Surface& direct, const Command& c, std::size_t vertex,
                     std::size_t index) const;

  SDL_Color background_{0, 0, 0, 255};
  std::vector<Command> commands_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace platform::render
