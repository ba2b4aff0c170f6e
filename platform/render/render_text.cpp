#include "platform/render/render_text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "platform/base/log.h"
#include "platform/base/text.h"

namespace platform::render {

// ---------------------------------------------------------------------------------- fonts

FontSet::FontSet(FontFace defaultFont, std::map<std::string, FontFace> named)
    : default_(std::move(defaultFont)), named_(std::move(named)) {
  ttf_ = TTF_Init() == 0;
  if (!ttf_) {
    Log::Error(std::string("Renderer: the font library did not start: ") + TTF_GetError());
    return;
  }
  // A missing default font is said at start, once, not when the first text happens to be drawn.
  if (TTF_Font* probe = TTF_OpenFontIndex(default_.file.c_str(), 12, default_.face)) {
    TTF_CloseFont(probe);
  } else {
    failed_.insert(default_.file + "#" + std::to_string(default_.face));
    Log::Warning("Renderer: cannot open the font '" + default_.file + "' (" + TTF_GetError() +
                 "); texts in it are not drawn");
  }
}

FontSet::~FontSet() {
  for (Open& o : open_) TTF_CloseFont(o.font);
  if (ttf_) TTF_Quit();
}

const FontFace& FontSet::Resolve(const std::string& name) {
  if (name.empty()) return default_;
  if (auto it = named_.find(name); it != named_.end()) return it->second;
  if (unknown_.insert(name).second)
    Log::Warning("Renderer: no font named '" + name + "'; texts using it take the default font");
  return default_;
}

FontSet::Font FontSet::Get(const std::string& name, int px) {
  if (!ttf_ || px < 1) return {};
  const FontFace& face = Resolve(name);
  const std::string* id = &*ids_.insert(face.file + "#" + std::to_string(face.face)).first;
  if (failed_.count(*id)) return {};
  ++clock_;
  for (Open& o : open_)
    if (o.id == id && o.px == px) {
      o.used = clock_;
      return {o.font, id};
    }
  TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), px, face.face);
  if (!font) {
    failed_.insert(*id);
    Log::Warning("Renderer: cannot open the font '" + face.file + "' (" + TTF_GetError() +
                 "); texts in it are not drawn");
    return {};
  }
  if (open_.size() >= kMaxOpen) {
    auto oldest = std::min_element(open_.begin(), open_.end(),
                                   [](const Open& a, const Open& b) { return a.used < b.used; });
    TTF_CloseFont(oldest->font);
    open_.erase(oldest);
  }
  open_.push_back({id, px, font, clock_});
  return {font, id};
}

// ---------------------------------------------------------------------------------- lines

namespace {
// The byte length of the first `count` UTF-8 characters of s (all of it when shorter).
std::size_t BytesOfChars(std::string_view s, int count) {
  return Utf8Prefix(s, static_cast<std::size_t>(std::max(count, 0)));
}

void WrapParagraph(TTF_Font* font, std::string_view rest, int wrapPx,
                   std::vector<std::string>& out) {
  std::string line;
  while (!rest.empty()) {
    // No glyph advances less than a pixel, so a line never holds more characters than the width
    // has pixels: measuring only that much keeps a long text linear (the library shapes all it
    // is given).
    line.assign(rest.substr(0, BytesOfChars(rest, wrapPx + 1)));
    int extent = 0, count = 0;
    if (TTF_MeasureUTF8(font, line.c_str(), wrapPx, &extent, &count) != 0) {
      out.emplace_back(rest);  // cannot measure: keep it whole
      return;
    }
    std::size_t cut = BytesOfChars(rest, std::max(count, 1));  // at least one character a line
    if (cut >= rest.size()) {
      out.emplace_back(rest);
      return;
    }
    // Break at the last space inside the width, if the line has one after its start.
    const std::size_t space = rest.substr(0, cut + 1).find_last_of(' ');
    if (space != std::string_view::npos && space > 0) {
      std::string_view head = rest.substr(0, space);
      while (!head.empty() && head.back() == ' ') head.remove_suffix(1);
      out.emplace_back(head);
      rest.remove_prefix(space);
    } else {
      out.emplace_back(rest.substr(0, cut));
      rest.remove_prefix(cut);
    }
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  }
}
}  // namespace

std::vector<std::string> BreakLines(TTF_Font* font, std::string_view text, int wrapPx) {
  // The font library has its own idea of bad bytes; handing it well-formed text (one U+FFFD per
  // bad sequence, as every other walker sees it) keeps its character counts and ours aligned.
  std::string clean;
  if (!IsValidUtf8(text)) {
    clean = EncodeUtf8(DecodeUtf8(text));
    text = clean;
  }
  std::vector<std::string> lines;
  while (true) {
    const std::size_t nl = text.find('\n');
    std::string_view para = text.substr(0, nl);
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    if (para.empty() || wrapPx <= 0 || !font)
      lines.emplace_back(para);
    else
      WrapParagraph(font, para, wrapPx, lines);
    if (nl == std::string_view::npos) break;
    text.remove_prefix(nl + 1);
  }
  return lines;
}

// ---------------------------------------------------------------------------------- cache

TextCache::TextCache(SDL_Renderer* renderer, std::size_t maxEntries, std::size_t maxBytes, bool pad)
    : renderer_(renderer),
      maxEntries_(std::max<std::size_t>(maxEntries, 1)),
      maxBytes_(maxBytes),
      pad_(pad) {
  SDL_RendererInfo info;
  if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
    maxWidth_ = info.max_texture_width;
    maxHeight_ = info.max_texture_height;
  }
}

TextCache::~TextCache() { Clear(); }

void TextCache::FreeTrimmed() {
  for (SDL_Texture* t : trimmed_) SDL_DestroyTexture(t);
  trimmed_.clear();
  trimmedPixels_.clear();
}

void TextCache::Clear() {
  FreeTrimmed();
  for (Entry& e : entries_)
    if (e.picture.texture) SDL_DestroyTexture(e.picture.texture);
  index_.clear();
  entries_.clear();
  bytes_ = 0;
}

void TextCache::Trim() {
  // The newest entry (at the front) always stays, so a picture being asked for is never trimmed.
  while (entries_.size() > 1 && (entries_.size() > maxEntries_ || bytes_ > maxBytes_)) {
    Entry& last = entries_.back();
    if (last.picture.texture) trimmed_.push_back(last.picture.texture);
    if (last.picture.pixels) trimmedPixels_.push_back(std::move(last.picture.pixels));
    bytes_ -= last.bytes;
    index_.erase(last.key);
    entries_.pop_back();
  }
}

bool TextCache::Render(const TextRequest& r, TextPicture& out) {
  TTF_Font* font = r.font.font;
  const std::vector<std::string> lines = BreakLines(font, r.text, r.wrapPx);
  const float step = float(TTF_FontLineSkip(font)) * r.lineSpacing;
  const int height =
      int(std::ceil(step * float(lines.size() - 1))) + std::max(TTF_FontHeight(font), 1);
  // Beyond the renderer's limits, or larger than any text on a screen needs (16 M pixels).
  const int pad = pad_ ? 1 : 0;
  const int maxW = maxWidth_ > 0 ? maxWidth_ : 16384, maxH = maxHeight_ > 0 ? maxHeight_ : 16384;
  auto tooLarge = [&](int width) {
    if (width + pad <= maxW && height + pad <= maxH &&
        std::int64_t(width) * height <= (std::int64_t(1) << 24))
      return false;
    Log::Warning("Renderer: a text of " + std::to_string(width) + " x " + std::to_string(height) +
                 " pixels is too large to draw");
    return true;
  };
  if (tooLarge(1)) return false;
  std::vector<SDL_Surface*> surfaces;
  surfaces.reserve(lines.size());
  int width = 0;
  const SDL_Color white{255, 255, 255, 255};
  for (const std::string& line : lines) {
    SDL_Surface* s = line.empty() ? nullptr : TTF_RenderUTF8_Blended(font, line.c_str(), white);
    if (s) width = std::max(width, s->w);
    surfaces.push_back(s);
  }
  const bool ok = width > 0 && height > 0 && !tooLarge(width);
  SDL_Surface* block = ok ? SDL_CreateRGBSurfaceWithFormat(0, width + pad, height + pad, 32,
                                                           SDL_PIXELFORMAT_ARGB8888)
                          : nullptr;
  if (block) {
    // Transparent white: filtering at glyph edges then blends towards white, never black.
    SDL_FillRect(block, nullptr, 0x00FFFFFF);
    for (std::size_t i = 0; i < surfaces.size(); ++i) {
      SDL_Surface* s = surfaces[i];
      if (!s) continue;
      SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
      SDL_Rect at{r.align == 0   ? 0
                  : r.align == 1 ? (width - s->w) / 2
                                 : width - s->w,
                  int(std::lround(step * float(i))), s->w, s->h};
      SDL_BlitSurface(s, nullptr, block, &at);
    }
    out.texture = SDL_CreateTextureFromSurface(renderer_, block);
    if (out.texture) {
      SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
      // Nearest on every renderer, so a window shows the pictures headless frames do.
      SDL_SetTextureScaleMode(out.texture, SDL_ScaleModeNearest);
      out.width = width;
      out.height = height;
      if (pad_) {  // the software renderer: kept for its own blended copies (render_blend.h)
        out.pixels = std::make_unique<CpuPixels>();
        out.pixels->pitch = block->pitch / 4;
        const auto* p = static_cast<const std::uint32_t*>(block->pixels);
        out.pixels->argb.assign(p, p + std::size_t(out.pixels->pitch) * std::size_t(block->h));
        SDL_SetTextureUserData(out.texture, out.pixels.get());
      }
    }
    SDL_FreeSurface(block);
  }
  for (SDL_Surface* s : surfaces)
    if (s) SDL_FreeSurface(s);
  ++renders_;
  return out.texture != nullptr;
}

const TextPicture* TextCache::Get(const TextRequest& r) {
  if (!r.font.font || r.text.empty() || r.px < 1) return nullptr;
  std::string& key = scratch_;
  key.clear();
  key.append(*r.font.id);
  const std::uint32_t spacing = std::bit_cast<std::uint32_t>(r.lineSpacing);
  for (std::int64_t v :
       {std::int64_t(r.px), std::int64_t(r.wrapPx), std::int64_t(r.align), std::int64_t(spacing)}) {
    key.push_back('\x1f');
    key.append(std::to_string(v));
  }
  key.push_back('\x1f');
  key.append(r.text);
  if (auto it = index_.find(std::string_view(key)); it != index_.end()) {
    entries_.splice(entries_.begin(), entries_, it->second);
    const TextPicture& p = entries_.front().picture;
    return p.texture ? &p : nullptr;
  }
  Entry e;
  e.key = key;
  Render(r, e.picture);  // a text that cannot be drawn is kept too, so it is not tried each frame
  e.bytes = std::size_t(e.picture.width + 1) * std::size_t(e.picture.height + 1) * 4;
  entries_.push_front(std::move(e));
  index_.emplace(std::string_view(entries_.front().key), entries_.begin());
  bytes_ += entries_.front().bytes;
  Trim();
  const TextPicture& p = entries_.front().picture;
  return p.texture ? &p : nullptr;
}

}  // namespace platform::render
