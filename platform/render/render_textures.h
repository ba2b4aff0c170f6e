// The renderer's copies of CPU textures (texture.h) on its SDL renderer.
//
// A texture is uploaded the first time it is drawn and again whenever its `version()` changed
// (`Apply` bumps it), never otherwise. Entries are keyed by the texture's identity: one whose
// object was destroyed, or whose memory went, is dropped by the next `Sweep`, and a new texture
// that happens to reuse a freed address is never mistaken for the old one.
//
// A grey copy (R = G = B = the pixel's luma, alpha kept: the grey material, render_image.h) is
// made on first use, beside the plain copy and with the same life: once per version, dropped
// with it.
//
// Copies are upright (top row first, as SDL reads them), so a texture coordinate v measured from
// the bottom, as the engine measures it, is 1 - v for SDL. With `pad` each copy gets one more
// column on the right and one more row at the bottom repeating the last ones: SDL's software
// triangle sampler spreads texture coordinates 0..1 over texels 0..size-1 rather than 0..size,
// and the extra texel makes it read exactly the texel a coordinate falls in (renderer_scene.cpp,
// Submit). There (the software renderer) each copy is a streaming texture, written in place, and
// its own pixels are the texture's user data (`CpuPixels`, render_blend.h) for the renderer's own
// blended copies: a copy is held once.
//
// Pictures kept at the size they are drawn at: on the software renderer a scaled copy costs
// several times a plain one, so a picture with a source (texture.h, `PictureSource`: an SVG)
// that is drawn at one other size for `kSteadyFrames` frames running is drawn again by its
// source at that size, and `AtSize` hands out that copy from then on, to be copied unscaled. A
// tween that changes the size every frame asks for nothing. Each picture keeps at most
// `kSizesPerPicture` sizes, all pictures' sizes together at most `kPreScaledBytes` (the least
// recently drawn go first), a size not drawn for `kIdleFrames` frames is freed, and the sources
// draw at most `kDrawnPixelsPerFrame` pixels a frame (at least one picture), so a screen full of
// pictures settling at once spreads its drawing over a few frames. `Sweep` ends the frame.
// Every one of these bounds counts frames, pixels or bytes, never time or addresses: the same
// frames draw the same pixels in every run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/render_blend.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class Texture2D;

namespace render {

class TextureCache {
 public:
  // The pixel format of the copies and of the frame buffer (SDL_PIXELFORMAT_ARGB8888).
  static const std::uint32_t kFormat;

  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Pictures at their drawn size (above): a quarter second at 60 frames a second to settle;
  // about two screens at 2560 x 1440 in all; a size not drawn for five seconds freed; a
  // megapixel drawn a frame.
  static constexpr int kSteadyFrames = 15;
  static constexpr int kSizesPerPicture = 2;
  static constexpr std::size_t kPreScaledBytes = std::size_t(32) << 20;
  static constexpr int kIdleFrames = 300;
  static constexpr std::int64_t kDrawnPixelsPerFrame = 1 << 20;

  // `preScaledBytes`: the bound on the pictures' copies at their drawn sizes.
  TextureCache(SDL_Renderer* renderer, bool pad, std::size_t preScaledBytes = kPreScaledBytes);

  struct Copy {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // of the picture (the padding not counted)
    bool opaque = false;        // every texel has alpha 255
    // The texture it copies, when the caller may draw it pre-scaled (`AtSize`); none for copies
    // that must stay at their picture's pixels (grey copies, nine-slices and tiles).
    const Texture2D* picture = nullptr;
  };
  // The copy of `texture` as it is now; no texture for an empty or destroyed texture, or one the
  // renderer cannot hold (too large: logged once per texture).
  Copy Get(const std::shared_ptr<Texture2D>& texture);
  // Copies `texture` ahead of the first frame that draws it, in steps: the first makes the
  // renderer's texture, each further one fills at least a row and at most about `pixels` texels
  // of it, so a large picture's copy spreads over several calls. True once the copy is whole (at
  // once when it already is, or there is nothing to copy). `Get` on a picture copied in part
  // copies it whole then; the finished copy is the one `Get` makes.
  bool Prepare(const std::shared_ptr<Texture2D>& texture, std::int64_t pixels);
  // The same desaturated.
  Copy GetGrey(const std::shared_ptr<Texture2D>& texture);
  // The copy of `plain`'s picture drawn at width x height by its source, once the picture has
  // been drawn at that size for kSteadyFrames frames running; `plain` until then (and for good
  // when it has no source, or its source cannot draw that size). Notes that the picture is drawn
  // at that size this frame.
  Copy AtSize(const Copy& plain, int width, int height);
  // Ends a frame: has the pictures that settled at another size drawn at it, frees the sizes no
  // longer drawn, and drops the copies of textures that are gone. A frame that was not walked
  // (kept as the last one drawn) only drops the copies of textures that are gone: it counts for
  // no size, so a kept screen neither ages its pictures' sizes nor loses their count.
  void Sweep(bool walked = true);
  // Some picture is drawn at a size its source has not drawn yet: the frames until it has must
  // be walked, not kept, or it would never settle.
  bool Settling() const { return settling_; }
  // Drops every copy.
  void Clear();

  std::size_t size() const { return entries_.size(); }
  // The bytes every copy takes (its renderer texture, whose pixels on the software renderer are
  // the kept ones): plain, grey and at drawn sizes.
  std::size_t bytes() const { return bytes_; }
  std::uint64_t uploads() const { return uploads_; }
  // The uploads that may change what a frame drawn so far showed: all but Prepare's copies of
  // pictures the cache did not hold yet, which no frame can have drawn (so a frame that draws
  // what the last one did may still be kept while the next scene's pictures are copied).
  std::uint64_t changes() const { return uploads_ - aheadUploads_; }
  // Pictures' copies at the size they are drawn at, and their bytes (the SDL textures and the
  // kept pixels).
  std::size_t preScaled() const { return preScaled_; }
  std::size_t preScaledBytes() const { return preScaledBytes_; }

 private:
  // A size a picture is drawn at other than its own.
  struct Sized {
    int width = 0, height = 0;
    int frames = 0;               // frames running it was drawn at this size
    std::uint64_t seen = 0;       // the last frame it was
    SDL_Texture* copy = nullptr;  // once its source drew it
    std::unique_ptr<CpuPixels> pixels;
    bool opaque = false;
    bool wanted = false;     // waits for its source at the end of the frame
    bool refused = false;    // the source cannot draw it: not asked again
    std::uint64_t made = 0;  // the count of drawings made when its source drew it
  };
  struct Entry {
    std::weak_ptr<Texture2D> owner;
    unsigned version = 0;
    int width = 0, height = 0;
    SDL_Texture* copy = nullptr;
    SDL_Texture* grey = nullptr;  // made by GetGrey, of this version
    bool refused = false;         // too large; logged
    bool opaque = false;
    // The copies' pixels on the software renderer (render_blend.h), as their textures' user data.
    std::unique_ptr<CpuPixels> pixels, greyPixels;
    std::vector<Sized> sizes;  // at most kSizesPerPicture
    // A copy Prepare is filling: its rows so far, upright in kFormat (padded as the cache pads);
    // `copy` holds them, and the rows below are not filled yet.
    std::unique_ptr<std::vector<std::uint32_t>> partial;
    int filledRows = 0;
    bool ahead = false;  // Prepare began it for a picture the cache did not hold
  };
  // The texture's copy, made (or kept, at its size) for a new version; false if none can be.
  bool MakeCopyFor(const Texture2D& texture, Entry& entry);
  // The entry of `texture`, emptied if it was another texture's at the same address; `fresh`
  // says whether it is new.
  Entry& EntryOf(const std::shared_ptr<Texture2D>& texture, bool& fresh);
  // Prepare's step filling rows of a partial copy; true once every row is.
  bool FillRows(const Texture2D& texture, Entry& entry, std::int64_t pixels);
  bool Upload(const Texture2D& texture, Entry& entry);
  // Writes `texture`'s pixels upright in kFormat at `to`, `pitch` words a row, padded as the
  // cache pads; true if every one is opaque.
  bool Convert(const Texture2D& texture, std::uint32_t* to, int pitch);
  // Fills `copy` (cw x ch texels) by `write(to, pitch)`, which returns whether every texel is
  // opaque: on the software renderer in place, the texture's pixels then kept in `kept`;
  // elsewhere through `converted_`.
  template <class Write>
  bool Fill(SDL_Texture* copy, int cw, int ch, std::unique_ptr<CpuPixels>& kept, Write write);
  // A blended renderer texture of cw x ch for a copy of `texture` (`what` names the copy in the
  // error line), sampled by `scale`; null, logged, if none can be made. Its bytes count in
  // bytes() until DestroyCopy.
  SDL_Texture* NewTexture(const Texture2D& texture, int cw, int ch, const char* what,
                          SDL_ScaleMode scale);
  // A new copy of `texture`, its pixels kept in `kept` and whether they are all opaque in
  // `opaque`.
  SDL_Texture* MakeCopy(const Texture2D& texture, std::unique_ptr<CpuPixels>& kept, bool& opaque);
  // Has the wanted sizes drawn by their sources, within this frame's share of drawing.
  void DrawWanted();
  bool DrawSized(const Texture2D& texture, Sized& sized);
  // Frees the least recently drawn sizes of any picture (none drawn this frame; of those drawn
  // last in the same frame, the one made first) until `bytes` more fit kPreScaledBytes; false if
  // they cannot. The choice never depends on where the pictures live in memory, so the same
  // frames free the same sizes in every run.
  bool MakeRoom(std::size_t bytes);
  void ReleaseSized(Sized& sized);
  std::size_t SizedBytes(const Sized& sized) const;
  SDL_Texture* MakeGrey(const Texture2D& texture, Entry& entry);
  // On the software renderer, keeps `texture`'s own pixels (written already) in `kept`.
  void KeepPixels(SDL_Texture* texture, std::unique_ptr<CpuPixels>& kept);
  // Destroys a copy NewTexture made (none: nothing), its bytes no longer counted.
  void DestroyCopy(SDL_Texture*& copy);
  void Release(Entry& entry);
  void ReleaseGrey(Entry& entry);
  void ReleaseSizes(Entry& entry);

  SDL_Renderer* renderer_;
  bool pad_;
  int maxWidth_ = 0, maxHeight_ = 0;  // 0: no limit
  std::unordered_map<const Texture2D*, Entry> entries_;
  std::uint64_t uploads_ = 0, aheadUploads_ = 0;
  std::size_t bytes_ = 0;  // of every copy NewTexture made that is not destroyed yet
  std::vector<std::uint32_t> converted_;
  std::uint64_t frame_ = 1;  // frames ended by Sweep, plus one
  std::vector<const Texture2D*> wanted_;
  std::size_t preScaledBound_;
  std::size_t preScaled_ = 0, preScaledBytes_ = 0;
  std::uint64_t made_ = 0;  // drawings made by the pictures' sources
  bool settling_ = false;   // Sweep found a size waiting for its source
};

}  // namespace render
}  // namespace platform
