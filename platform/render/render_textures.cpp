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

TextureCache::TextureCache(SDL_Renderer* renderer, bool pad, std::size_t preScaledBytes)
    : renderer_(renderer), pad_(pad), preScaledBound_(preScaledBytes) {
  SDL_RendererInfo info;
  if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
    maxWidth_ = info.max_texture_width;
    maxHeight_ = info.max_texture_height;
  }
}

TextureCache::~TextureCache() { Clear(); }

void TextureCache::DestroyCopy(SDL_Texture*& copy) {
  if (!copy) return;
  int w = 0, h = 0;
  if (SDL_QueryTexture(copy, nullptr, nullptr, &w, &h) == 0)
    bytes_ -= std::size_t(w) * std::size_t(h) * 4;
  SDL_DestroyTexture(copy);
  copy = nullptr;
}

void TextureCache::Release(Entry& entry) {
  DestroyCopy(entry.copy);
  entry.pixels.reset();
  ReleaseGrey(entry);
  ReleaseSizes(entry);
}

void TextureCache::ReleaseSizes(Entry& entry) {
  for (Sized& sized : entry.sizes) ReleaseSized(sized);
  entry.sizes.clear();
}

void TextureCache::ReleaseSized(Sized& sized) {
  if (!sized.copy) return;
  preScaledBytes_ -= SizedBytes(sized);
  --preScaled_;
  DestroyCopy(sized.copy);
  sized.pixels.reset();
}

std::size_t TextureCache::SizedBytes(const Sized& sized) const {
  const int pad = pad_ ? 1 : 0;
  const std::size_t texels = std::size_t(sized.width + pad) * std::size_t(sized.height + pad);
  return texels * 4;  // the renderer's texture, whose pixels are the kept ones
}

void TextureCache::ReleaseGrey(Entry& entry) {
  DestroyCopy(entry.grey);
  entry.greyPixels.reset();
}

void TextureCache::Clear() {
  for (auto& [key, entry] : entries_) Release(entry);
  entries_.clear();
}

bool TextureCache::Convert(const Texture2D& texture, std::uint32_t* to, int pitch) {
  // Upright and in the frame buffer's format, so drawing blends without converting.
  const int w = texture.width(), h = texture.height();
  const int pad = pad_ ? 1 : 0;
  const Color32* src = texture.pixels().data();
  for (int row = 0; row < h; ++row) {
    std::uint32_t* dst = to + std::size_t(row) * pitch;
    SDL_ConvertPixels(w, 1, SDL_PIXELFORMAT_RGBA32, src + std::size_t(h - 1 - row) * w, w * 4,
                      kFormat, dst, w * 4);
    if (pad) dst[w] = dst[w - 1];
  }
  if (pad) std::copy_n(to + std::size_t(h - 1) * pitch, w + pad, to + std::size_t(h) * pitch);
  return std::all_of(texture.pixels().begin(), texture.pixels().end(),
                     [](const Color32& p) { return p.a == 255; });
}

template <class Write>
bool TextureCache::Fill(SDL_Texture* copy, int cw, int ch, std::unique_ptr<CpuPixels>& kept,
                        Write write) {
  void* pixels = nullptr;
  int pitch = 0;
  if (pad_ && SDL_LockTexture(copy, nullptr, &pixels, &pitch) == 0) {
    // The software renderer's texture is CPU memory: written in place, and it is the kept
    // pixels too.
    const bool result = write(static_cast<std::uint32_t*>(pixels), pitch / 4);
    SDL_UnlockTexture(copy);
    KeepPixels(copy, kept);
    return result;
  }
  converted_.resize(std::size_t(cw) * std::size_t(ch));
  const bool result = write(converted_.data(), cw);
  SDL_UpdateTexture(copy, nullptr, converted_.data(), cw * 4);
  return result;
}

bool TextureCache::Upload(const Texture2D& texture, Entry& entry) {
  if (!MakeCopyFor(texture, entry)) return false;
  const int pad = pad_ ? 1 : 0;
  entry.opaque = Fill(entry.copy, texture.width() + pad, texture.height() + pad, entry.pixels,
                      [&](std::uint32_t* to, int pitch) { return Convert(texture, to, pitch); });
  ++uploads_;
  return true;
}

bool TextureCache::MakeCopyFor(const Texture2D& texture, Entry& entry) {
  entry.partial.reset();  // of an older version, or finished by a whole upload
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
    // Nearest on every renderer, so a window shows the pictures headless frames do.
    entry.copy = NewTexture(texture, cw, ch, "a copy", SDL_ScaleModeNearest);
    if (!entry.copy) return false;
  }
  ReleaseGrey(entry);   // of the old version
  ReleaseSizes(entry);  // drawn from the old version
  return true;
}

TextureCache::Entry& TextureCache::EntryOf(const std::shared_ptr<Texture2D>& texture, bool& fresh) {
  auto [it, added] = entries_.try_emplace(texture.get());
  Entry& e = it->second;
  fresh = added;
  if (!fresh && !SameOwner(e.owner, texture)) {
    // A new texture at the address of one that went: nothing of the old copy applies.
    Release(e);
    e = Entry{};
    fresh = true;
  }
  return e;
}

bool TextureCache::Prepare(const std::shared_ptr<Texture2D>& texture, std::int64_t pixels) {
  if (!texture || !texture->alive() || texture->width() <= 0 || texture->height() <= 0) return true;
  bool fresh = false;
  Entry& e = EntryOf(texture, fresh);
  const bool current = !fresh && e.version == texture->version() && e.width == texture->width() &&
                       e.height == texture->height();
  if (current) return !e.partial || FillRows(*texture, e, pixels);
  // A new picture or version: this step makes the renderer's texture (its memory is most of a
  // large picture's first step), the next ones fill it.
  e.owner = texture;
  e.version = texture->version();
  if (!MakeCopyFor(*texture, e)) return true;  // refused or failed, as Get would
  const int pad = pad_ ? 1 : 0;
  e.partial = std::make_unique<std::vector<std::uint32_t>>();
  e.partial->reserve(std::size_t(e.width + pad) * std::size_t(e.height + pad));
  e.filledRows = 0;
  e.opaque = true;
  e.ahead = fresh;
  return false;
}

bool TextureCache::FillRows(const Texture2D& texture, Entry& entry, std::int64_t pixels) {
  const int w = entry.width, h = entry.height;
  const int pad = pad_ ? 1 : 0, cw = w + pad;
  const int first = entry.filledRows;
  const int rows = int(std::clamp<std::int64_t>(pixels / cw, 1, h - first));
  const int end = first + rows;
  std::vector<std::uint32_t>& argb = *entry.partial;
  // Grown a step at a time within what was reserved, so the new memory is touched a step at a
  // time too (on a large picture the kernel's page clearing is as much as the conversion).
  argb.resize(std::size_t(end + (end == h ? pad : 0)) * cw);
  const Color32* src = texture.pixels().data();
  for (int row = first; row < end; ++row) {
    const Color32* line = src + std::size_t(h - 1 - row) * w;
    std::uint32_t* dst = argb.data() + std::size_t(row) * cw;
    SDL_ConvertPixels(w, 1, SDL_PIXELFORMAT_RGBA32, line, w * 4, kFormat, dst, w * 4);
    if (pad) dst[w] = dst[w - 1];
    entry.opaque =
        entry.opaque && std::all_of(line, line + w, [](const Color32& p) { return p.a == 255; });
  }
  int filled = rows;
  if (end == h && pad) {
    std::copy_n(argb.data() + std::size_t(h - 1) * cw, cw, argb.data() + std::size_t(h) * cw);
    ++filled;
  }
  const SDL_Rect rect{0, first, cw, filled};
  SDL_UpdateTexture(entry.copy, &rect, argb.data() + std::size_t(first) * cw, cw * 4);
  entry.filledRows = end;
  if (end < h) return false;
  // Whole: the texture's pixels are kept, as a whole upload's are.
  entry.partial.reset();
  KeepPixels(entry.copy, entry.pixels);
  ++uploads_;
  if (entry.ahead) ++aheadUploads_;
  return true;
}

void TextureCache::KeepPixels(SDL_Texture* texture, std::unique_ptr<CpuPixels>& kept) {
  if (!pad_) return;  // a GPU's textures are drawn by the GPU
  void* pixels = nullptr;
  int pitch = 0, height = 0;
  if (SDL_QueryTexture(texture, nullptr, nullptr, nullptr, &height) != 0 ||
      SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
    kept.reset();  // drawn by SDL instead
    SDL_SetTextureUserData(texture, nullptr);
    return;
  }
  SDL_UnlockTexture(texture);
  if (!kept) kept = std::make_unique<CpuPixels>();
  kept->shared = static_cast<const std::uint32_t*>(pixels);
  kept->pitch = pitch / 4;
  kept->sharedWords = std::size_t(kept->pitch) * std::size_t(height);
  SDL_SetTextureUserData(texture, kept.get());
}

TextureCache::Copy TextureCache::Get(const std::shared_ptr<Texture2D>& texture) {
  if (!texture || !texture->alive() || texture->width() <= 0 || texture->height() <= 0) return {};
  bool fresh = false;
  Entry& e = EntryOf(texture, fresh);
  // Uploaded once per version; a failed upload is tried again only when the texture changes. A
  // copy Prepare began is made whole now.
  if (fresh || e.partial || e.version != texture->version() || e.width != texture->width() ||
      e.height != texture->height()) {
    e.owner = texture;
    e.version = texture->version();
    Upload(*texture, e);
  }
  if (!e.copy) return {};
  // Only the software renderer scales at a cost; a GPU draws the picture it has.
  const Texture2D* picture = pad_ && texture->source() ? texture.get() : nullptr;
  return {e.copy, e.width, e.height, e.opaque, picture};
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
  SDL_Texture* grey = NewTexture(texture, cw, ch, "a grey copy", SDL_ScaleModeNearest);
  if (!grey) return nullptr;
  // Straight into ARGB8888 (kFormat), upright, padded as the plain copy; Rec. 601 luma with
  // weights in 256ths, rounded.
  Fill(grey, cw, ch, entry.greyPixels, [&](std::uint32_t* to, int pitch) {
    const Color32* src = texture.pixels().data();
    for (int row = 0; row < h; ++row) {
      std::uint32_t* dst = to + std::size_t(row) * pitch;
      const Color32* line = src + std::size_t(h - 1 - row) * w;
      for (int x = 0; x < w; ++x) {
        const Color32 p = line[x];
        const std::uint32_t l = (77u * p.r + 150u * p.g + 29u * p.b + 128u) >> 8;
        dst[x] = std::uint32_t(p.a) << 24 | l << 16 | l << 8 | l;
      }
      if (pad) dst[w] = dst[w - 1];
    }
    if (pad) std::copy_n(to + std::size_t(h - 1) * pitch, cw, to + std::size_t(h) * pitch);
    return true;
  });
  ++uploads_;
  return grey;
}

void TextureCache::Sweep(bool walked) {
  if (walked) DrawWanted();
  settling_ = false;
  for (auto it = entries_.begin(); it != entries_.end();) {
    std::shared_ptr<Texture2D> owner = it->second.owner.lock();
    if (owner && owner->alive()) {
      // Sizes not drawn this frame lose their count; copies not drawn for long are freed.
      if (walked)
        std::erase_if(it->second.sizes, [&](Sized& sized) {
          if (sized.copy ? sized.seen + kIdleFrames > frame_ : sized.seen == frame_) return false;
          ReleaseSized(sized);
          return true;
        });
      for (const Sized& sized : it->second.sizes) settling_ |= !sized.copy && !sized.refused;
      ++it;
      continue;
    }
    Release(it->second);
    it = entries_.erase(it);
  }
  if (walked) ++frame_;
}

TextureCache::Copy TextureCache::AtSize(const Copy& plain, int width, int height) {
  if (!plain.picture || !plain.picture->source() || width <= 0 || height <= 0 ||
      (width == plain.width && height == plain.height))
    return plain;
  const auto it = entries_.find(plain.picture);
  if (it == entries_.end() || it->second.copy != plain.texture) return plain;
  Entry& e = it->second;
  auto sized = std::find_if(e.sizes.begin(), e.sizes.end(),
                            [&](const Sized& s) { return s.width == width && s.height == height; });
  if (sized == e.sizes.end()) {
    if (int(e.sizes.size()) >= kSizesPerPicture) {
      // The size drawn least recently makes way, unless every one is drawn this frame.
      sized = std::min_element(e.sizes.begin(), e.sizes.end(),
                               [](const Sized& a, const Sized& b) { return a.seen < b.seen; });
      if (sized->seen == frame_) return plain;
      ReleaseSized(*sized);
      *sized = Sized{};
    } else {
      sized = e.sizes.emplace(e.sizes.end());
    }
    sized->width = width;
    sized->height = height;
  }
  if (sized->seen != frame_) {
    sized->frames = sized->seen + 1 == frame_ ? sized->frames + 1 : 1;
    sized->seen = frame_;
  }
  if (sized->copy) return {sized->copy, width, height, sized->opaque, plain.picture};
  if (!sized->refused && !sized->wanted && sized->frames >= kSteadyFrames) {
    sized->wanted = true;
    wanted_.push_back(plain.picture);
  }
  return plain;
}

void TextureCache::DrawWanted() {
  std::int64_t drawn = 0;
  for (const Texture2D* picture : wanted_) {
    const auto it = entries_.find(picture);
    if (it == entries_.end()) continue;
    Entry& e = it->second;
    const std::shared_ptr<Texture2D> owner = e.owner.lock();
    for (Sized& sized : e.sizes) {
      if (!sized.wanted) continue;
      // This frame's share is used up: asked again next frame, if still drawn so.
      if (drawn >= kDrawnPixelsPerFrame || !owner || owner.get() != picture || !owner->alive()) {
        sized.wanted = false;
        continue;
      }
      sized.wanted = false;
      drawn += std::int64_t(sized.width) * sized.height;
      if (!DrawSized(*owner, sized)) sized.refused = true;
    }
  }
  wanted_.clear();
}

bool TextureCache::DrawSized(const Texture2D& texture, Sized& sized) {
  const PictureSource* source = texture.source();
  const int pad = pad_ ? 1 : 0;
  if (!source || (maxWidth_ > 0 && sized.width + pad > maxWidth_) ||
      (maxHeight_ > 0 && sized.height + pad > maxHeight_))
    return false;
  if (!MakeRoom(SizedBytes(sized))) {
    sized.frames = 0;  // counted again from the next frame it is drawn in, then asked again
    return true;
  }
  const std::shared_ptr<Texture2D> drawn = source->Draw(sized.width, sized.height);
  if (!drawn || drawn->width() != sized.width || drawn->height() != sized.height) return false;
  sized.copy = MakeCopy(*drawn, sized.pixels, sized.opaque);
  if (!sized.copy) return false;
  sized.made = ++made_;
  preScaledBytes_ += SizedBytes(sized);
  ++preScaled_;
  return true;
}

bool TextureCache::MakeRoom(std::size_t bytes) {
  if (bytes > preScaledBound_) return false;
  while (preScaledBytes_ + bytes > preScaledBound_) {
    Sized* oldest = nullptr;
    for (auto& [key, entry] : entries_)
      for (Sized& sized : entry.sizes)
        if (sized.copy && sized.seen != frame_ &&
            (!oldest || sized.seen < oldest->seen ||
             (sized.seen == oldest->seen && sized.made < oldest->made)))
          oldest = &sized;
    if (!oldest) return false;
    ReleaseSized(*oldest);
    oldest->frames = 0;
  }
  return true;
}

SDL_Texture* TextureCache::NewTexture(const Texture2D& texture, int cw, int ch, const char* what,
                                      SDL_ScaleMode scale) {
  // On the software renderer a streaming texture's pixels can be reached (SDL_LockTexture), so
  // the copy is written in place and its pixels are not held a second time.
  SDL_Texture* made = SDL_CreateTexture(
      renderer_, kFormat, pad_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, cw, ch);
  if (!made) {
    Log::Error(std::string("Renderer: cannot make ") + what + " of texture '" + texture.name() +
               "': " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(made, scale);
  bytes_ += std::size_t(cw) * std::size_t(ch) * 4;
  return made;
}

SDL_Texture* TextureCache::MakeCopy(const Texture2D& texture, std::unique_ptr<CpuPixels>& kept,
                                    bool& opaque) {
  const int pad = pad_ ? 1 : 0, cw = texture.width() + pad, ch = texture.height() + pad;
  SDL_Texture* copy =
      NewTexture(texture, cw, ch, "a copy", pad_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  if (!copy) return nullptr;
  opaque = Fill(copy, cw, ch, kept,
                [&](std::uint32_t* to, int pitch) { return Convert(texture, to, pitch); });
  ++uploads_;
  return copy;
}

}  // namespace platform::render
