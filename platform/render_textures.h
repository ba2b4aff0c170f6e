// The renderer's copies of CPU textures (texture.h) on its SDL renderer.
//
// A texture is uploaded the first time it is drawn and again whenever its `version()` changed
// (`Apply` bumps it), never otherwise. Entries are keyed by the texture's identity: one whose
// object was destroyed, or whose memory went, is dropped by the next `Sweep`, and a new texture
// that happens to reuse a freed address is never mistaken for the old one. Pixels stay in the
// texture's row order (bottom row first): row 0 of the copy is the picture's bottom row, so a
// texture coordinate v measured from the bottom reads the right row without flipping anything.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class Texture2D;

namespace render {

class TextureCache {
 public:
  // The pixel format of the copies and of the frame buffer (SDL_PIXELFORMAT_ARGB8888).
  static const std::uint32_t kFormat;

  explicit TextureCache(SDL_Renderer* renderer);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The copy of `texture` as it is now; nullptr for an empty or destroyed texture, or one the
  // renderer cannot hold (too large: logged once per texture).
  SDL_Texture* Get(const std::shared_ptr<Texture2D>& texture);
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
    bool refused = false;  // too large; logged
  };
  bool Upload(const Texture2D& texture, Entry& entry);
  void Release(Entry& entry);

  SDL_Renderer* renderer_;
  int maxWidth_ = 0, maxHeight_ = 0;  // 0: no limit
  std::unordered_map<const Texture2D*, Entry> entries_;
  std::uint64_t uploads_ = 0;
  std::vector<std::uint32_t> converted_;
};

}  // namespace render
}  // namespace platform
