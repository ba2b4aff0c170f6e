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
// Submit). There (the software renderer) each copy's pixels are also kept on the CPU as the
// texture's user data (`CpuPixels`, render_blend.h), for the renderer's own blended copies.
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

  TextureCache(SDL_Renderer* renderer, bool pad);

  struct Copy {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // of the picture (the padding not counted)
    bool opaque = false;        // every texel has alpha 255
  };
  // The copy of `texture` as it is now; no texture for an empty or destroyed texture, or one the
  // renderer cannot hold (too large: logged once per texture).
  Copy Get(const std::shared_ptr<Texture2D>& texture);
  // The same desaturated.
  Copy GetGrey(const std::shared_ptr<Texture2D>& texture);
  // Drops the copies of textures that are gone.
  void Sweep();
  // Drops every copy.
  void Clear();

  std::size_t size() const { return entries_.size(); }
  std::uint64_t uploads() const { return uploads_; }

 private:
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
  };
  bool Upload(const Texture2D& texture, Entry& entry);
  SDL_Texture* MakeGrey(const Texture2D& texture, Entry& entry);
  // On the software renderer, keeps `converted_` as `texture`'s pixels in `kept`.
  void KeepPixels(SDL_Texture* texture, int pitch, std::unique_ptr<CpuPixels>& kept);
  void Release(Entry& entry);
  void ReleaseGrey(Entry& entry);

  SDL_Renderer* renderer_;
  bool pad_;
  int maxWidth_ = 0, maxHeight_ = 0;  // 0: no limit
  std::unordered_map<const Texture2D*, Entry> entries_;
  std::uint64_t uploads_ = 0;
  std::vector<std::uint32_t> converted_;
};

}  // namespace render
}  // namespace platform
