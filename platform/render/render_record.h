// What a frame draws, recorded before any of it reaches SDL, so that a frame drawing exactly
// what the last one drew (an idle dialog, a paused scene) is not rasterised again: the frame
// buffer still holds it. And what a frame reads, compared before anything is walked, so that
// most such frames are not even recorded.
//
//   inputs.Read(list, looks);                       // the kept draw list, the rest as words
//   if (inputs == lastInputs && !picturesChanged) return;  // known unchanged: kept as it is
//   record.Begin(background);
//   record.Geometry(texture, vertices, indices);   // ... everything the frame draws, in order
//   if (record != last || picturesChanged) record.Play(sdl, surface);
//   std::swap(record, last), std::swap(inputs, lastInputs);
//
// Commands hold SDL textures by pointer and compare them so: the caller must also treat any new
// or re-uploaded picture as a change (a freed texture's address may come back with other pixels),
// and keep every texture a record holds alive until it has been played.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

namespace platform {
struct DrawItem;
struct DrawList;
}  // namespace platform

namespace platform::render {

class MaterialLooks;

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
  // headless), translucent fills, blended copies and triangles are blended straight into it
  // (render_blend.h, render_triangles.h), and what an opaque cover of the whole frame hides is
  // not drawn.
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
  // The first command a frame of `frame`'s size shows: the last that covers all of it with
  // opaque pixels, or the count when none does (the frame is cleared first then).
  std::size_t FirstSeen(const SDL_Surface& frame) const;
  // A fill or copy over all of `frame`.
  static bool Covers(const Command& c, const SDL_Surface& frame);
  // Blends a geometry command into `direct` itself; false leaves it to SDL.
  bool PlayTriangles(SDL_Renderer* sdl, SDL_Surface& direct, const Command& c, std::size_t vertex,
                     std::size_t index) const;

  SDL_Color background_{0, 0, 0, 255};
  std::vector<Command> commands_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

// What a frame reads besides its draw list, as words compared with the last frame's, read
// before anything is walked or recorded: the camera's view, background and screen fade, the
// canvases' cameras, each drawn graphic's looks (colour, material, picture and its version,
// image type and fill, text, font and size), the cut-out masks' holes, and the sprite and line
// renderers with their placements. A frame whose draw list came out the same (its version,
// draw_order.h) and whose inputs equal the last frame's draws exactly what the last one drew.
//
// Live particles are not read (they move at every step, and their settings are many): a frame
// that shows some is never known unchanged here, and is recorded (the record may still find it
// unchanged, a paused game's).
class FrameInputs {
 public:
  // Reads the inputs of a frame drawing `list`. False when they cannot be read (live particles):
  // the frame must be recorded, and no later frame compares equal to this one.
  bool Read(const DrawList& list, MaterialLooks& materials);
  // Forgets what was read: equal to nothing.
  void Clear();

  // Both read, from draw lists of the same version (equal lists) with the same inputs.
  bool operator==(const FrameInputs& other) const;

 private:
  enum class Kind : std::uint8_t { Plain, Image, Text, Raw, Cutout };
  void ReadGraphic(const DrawItem& item, Kind kind, MaterialLooks& materials);
  void ReadWorld(MaterialLooks& materials);

  bool valid_ = false;
  std::uint64_t list_ = 0;  // the draw list's version
  std::vector<std::uint32_t> words_;
  // Each item's kind, found once per version of the list (its graphics are the same until then).
  std::uint64_t kindsOf_ = 0;
  std::vector<Kind> kinds_;
};

}  // namespace platform::render
