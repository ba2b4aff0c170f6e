#include "platform/render/render_textures.h"

#include "platform/render/render_blend.h"

#include <SDL.h>

#include <algorithm>

#include "platform/base/log.h"
#include "platform/image/texture.h"

namespace platform::render {

const std::uint32_t TextureCache::kFormat = SDL_PIXELFORMAT_ARGB8888;

namespace {
bool SameOwner(const std::weak_ptr<Texture2D>& a, const std::shared_ptr<Texture2D>& b) {
  return !a.owner_before(b) && !b.owner_before(a);
}
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, bool pad) : renderer_(renderer), pad_(pad) {
  SDL_RendererInfo info;
  if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
    maxWidth_ = info.max_texture_width;
    maxHeight_ = info.max_texture_height;
  }
}

TextureCache::~TextureCache() { Clear(); }

void TextureCache::Release(Entry& entry) {
  if (entry.copy) SDL_DestroyTexture(entry.copy);
  entry.copy = nullptr;
  entry.pixels.reset();
  ReleaseGrey(entry);
}

void TextureCache::ReleaseGrey(Entry& entry) {
  if (entry.grey) SDL_DestroyTexture(entry.grey);
  entry.grey = nullptr;
  entry.greyPixels.reset();
}

void TextureCache::Clear() {
  for (auto& [key, entry] : entries_) Release(entry);
  entries_.clear();
}

bool TextureCache::Upload(const Texture2D& texture, Entry& entry) {
  const int w = texture.width(), h = texture.height();
  const bool resized = entry.width != w || entry.height != h;
  entry.width = w;
  entry.height = h;
  const int pad = pad_ ? 1 : 0, cw = w + pad, ch = h + pad;
  if ((maxWidth_ > 0 && cw > maxWidth_) || (maxHeight_ > 0 && ch > maxHeight_)) {
    if (!entry.refused)
      Log::Warning("Renderer: texture '" + texture.name() + "' (" + std::to_string(w) + " x " +
                   std::to_string(h) + ") is larger than the renderer takes (" +
                   std::to_string(maxWidth_) + " x " + std::to_string(maxHeight_) + "); not drawn");
    entry.refused = true;
    Release(entry);
    return false;
  }
  entry.refused = false;
  if (!entry.copy || resized) {
    Release(entry);
    entry.copy = SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_STATIC, cw, ch);
    if (!entry.copy) {
      Log::Error("Renderer: cannot make a copy of texture '" + texture.name() +
                 "': " + SDL_GetError());
      return false;
    }
    SDL_SetTextureBlendMode(entry.copy, SDL_BLENDMODE_BLEND);
    // Nearest on every renderer, so a window shows the pictures headless frames do.
    SDL_SetTextureScaleMode(entry.copy, SDL_ScaleModeNearest);
  }
  ReleaseGrey(entry);  // of the old version
  // Upright and in the frame buffer's format, so drawing blends without converting.
  converted_.resize(std::size_t(cw) * std::size_t(ch));
  const Color32* src = texture.pixels().data();
  entry.opaque = std::all_of(texture.pixels().begin(), texture.pixels().end(),
                             [](const Color32& p) { return p.a == 255; });
  for (int row = 0; row < h; ++row) {
    std::uint32_t* dst = converted_.data() + std::size_t(row) * cw;
    SDL_ConvertPixels(w, 1, SDL_PIXELFORMAT_RGBA32, src + std::size_t(h - 1 - row) * w, w * 4,
                      kFormat, dst, w * 4);
    if (pad) dst[w] = dst[w - 1];
  }
  if (pad)
    std::copy_n(converted_.data() + std::size_t(h - 1) * cw, cw,
                converted_.data() + std::size_t(h) * cw);
  SDL_UpdateTexture(entry.copy, nullptr, converted_.data(), cw * 4);
  KeepPixels(entry.copy, cw, entry.pixels);
  ++uploads_;
  return true;
}

void TextureCache::KeepPixels(SDL_Texture* texture, int pitch, std::unique_ptr<CpuPixels>& kept) {
  if (!pad_) return;  // a GPU's textures are drawn by the GPU
  if (!kept) kept = std::make_unique<CpuPixels>();
  // The scratch buffer becomes the kept pixels; the old ones are the next upload's scratch.
  kept->argb.swap(converted_);
  kept->pitch = pitch;
  SDL_SetTextureUserData(texture, kept.get());
}

TextureCache::Copy TextureCache::Get(const std::shared_ptr<Texture2D>& texture) {
  if (!texture || !texture->alive() || texture->width() <= 0 || texture->height() <= 0) return {};
  auto [it, fresh] = entries_.try_emplace(texture.get());
  Entry& e = it->second;
  if (!fresh && !SameOwner(e.owner, texture)) {
    // A new texture at the address of one that went: nothing of the old copy applies.
    Release(e);
    e = Entry{};
    fresh = true;
  }
  // Uploaded once per version; a failed upload is tried again only when the texture changes.
  if (fresh || e.version != texture->version() || e.width != texture->width() ||
      e.height != texture->height()) {
    e.owner = texture;
    e.version = texture->version();
    Upload(*texture, e);
  }
  if (!e.copy) return {};
  return {e.copy, e.width, e.height, e.opaque};
}

TextureCache::Copy TextureCache::GetGrey(const std::shared_ptr<Texture2D>& texture) {
  const Copy plain = Get(texture);
  if (!plain.texture) return {};
  Entry& e = entries_.find(texture.get())->second;
  if (!e.grey) e.grey = MakeGrey(*texture, e);
  if (!e.grey) return {};
  return {e.grey, e.width, e.height, e.opaque};
}

SDL_Texture* TextureCache::MakeGrey(const Texture2D& texture, Entry& entry) {
  const int w = entry.width, h = entry.height;
  const int pad = pad_ ? 1 : 0, cw = w + pad, ch = h + pad;
  SDL_Texture* grey = SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_STATIC, cw, ch);
  if (!grey) {
    Log::Error("Renderer: cannot make a grey copy of texture '" + texture.name() +
               "': " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(grey, SDL_BLENDMODE_BLEND);
  // Nearest on every renderer, so a window shows the pictures headless frames do.
  SDL_SetTextureScaleMode(grey, SDL_ScaleModeNearest);
  // Straight into ARGB8888 (kFormat), upright, padded as the plain copy; Rec. 601 luma with
  // weights in 256ths, rounded.
  converted_.resize(std::size_t(cw) * std::size_t(ch));
  const Color32* src = texture.pixels().data();
  for (int row = 0; row < h; ++row) {
    std::uint32_t* dst = converted_.data() + std::size_t(row) * cw;
    const Color32* line = src + std::size_t(h - 1 - row) * w;
    for (int x = 0; x < w; ++x) {
      const Color32 p = line[x];
      const std::uint32_t l = (77u * p.r + 150u * p.g + 29u * p.b + 128u) >> 8;
      dst[x] = std::uint32_t(p.a) << 24 | l << 16 | l << 8 | l;
    }
    if (pad) dst[w] = dst[w - 1];
  }
  if (pad)
    std::copy_n(converted_.data() + std::size_t(h - 1) * cw, cw,
                converted_.data() + std::size_t(h) * cw);
  SDL_UpdateTexture(grey, nullptr, converted_.data(), cw * 4);
  KeepPixels(grey, cw, entry.greyPixels);
  ++uploads_;
  return grey;
}

void TextureCache::Sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    std::shared_ptr<Texture2D> owner = it->second.owner.lock();
    if (owner && owner->alive()) {
      ++it;
      continue;
    }
    Release(it->second);
    it = entries_.erase(it);
  }
}

}  // namespace platform::render
