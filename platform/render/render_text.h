// Texts for the renderer (renderer.h): fonts through SDL2_ttf and a bounded cache of rendered
// text pictures.
//
// A text is laid out in lines: "\n" always breaks; with a wrap width a line breaks at its last
// space that keeps it inside the width, or between characters where it has none (Chinese runs
// have no spaces). Lines are aligned left, centred or right inside the widest one. Pictures are
// white on transparent: the renderer tints them with the text's colour as it draws, so a colour
// or fade tween reuses the same picture. A picture is cached by (font, text, pixel size, wrap
// width, alignment, line spacing); the cache is bounded by entries and by bytes and drops the
// least recently drawn first.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/render_blend.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace platform::render {

// A font file and the face to use in it (a collection holds several).
struct FontFace {
  std::string file;
  int face = 0;
};

// The fonts texts draw with, opened on demand at each pixel size (the most recently used few
// stay open).
class FontSet {
 public:
  FontSet(FontFace defaultFont, std::map<std::string, FontFace> named);
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  struct Font {
    TTF_Font* font = nullptr;         // nullptr: no font, the text is not drawn
    const std::string* id = nullptr;  // "file#face", stable while the set lives
  };
  // The font a text names ("" and unknown names, logged once each, get the default) at `px`
  // pixels per em. A file that cannot be opened is logged once and gives no font.
  Font Get(const std::string& name, int px);

 private:
  struct Open {
    const std::string* id;
    int px;
    TTF_Font* font;
    std::uint64_t used;
  };
  const FontFace& Resolve(const std::string& name);

  static constexpr std::size_t kMaxOpen = 16;
  bool ttf_ = false;
  FontFace default_;
  std::map<std::string, FontFace> named_;
  std::set<std::string> ids_, failed_, unknown_;
  std::vector<Open> open_;
  std::uint64_t clock_ = 0;
};

// Splits a text into the lines it is drawn in (see the top of this file); wrapPx <= 0 breaks
// only at "\n".
std::vector<std::string> BreakLines(TTF_Font* font, std::string_view text, int wrapPx);

struct TextPicture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;  // pixels (a padding not counted)
  // With `pad` (the software renderer), its pixels too: the texture's user data (render_blend.h).
  std::unique_ptr<CpuPixels> pixels;
};

struct TextRequest {
  FontSet::Font font;
  std::string_view text;
  int px = 0;      // pixels per em
  int wrapPx = 0;  // 0: no wrapping
  int align = 0;   // 0 left, 1 centre, 2 right
  float lineSpacing = 1;
};

class TextCache {
 public:
  // `pad` adds a transparent texel column and row to each picture, as TextureCache does.
  TextCache(SDL_Renderer* renderer, std::size_t maxEntries, std::size_t maxBytes, bool pad);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The picture of the text; nullptr when there is nothing to draw (empty, no font, too large).
  // Pictures trimmed meanwhile are kept until `FreeTrimmed`: a frame being recorded may still
  // draw them.
  const TextPicture* Get(const TextRequest& request);
  // Frees the pictures trimmed since the last call (after the frame that used them is drawn).
  void FreeTrimmed();
  void Clear();

  std::size_t size() const { return entries_.size(); }
  std::size_t bytes() const { return bytes_; }
  std::uint64_t renders() const { return renders_; }

 private:
  struct Entry {
    std::string key;
    TextPicture picture;
    std::size_t bytes = 0;
  };
  bool Render(const TextRequest& request, TextPicture& out);
  void Trim();

  SDL_Renderer* renderer_;
  std::size_t maxEntries_, maxBytes_;
  bool pad_;
  int maxWidth_ = 0, maxHeight_ = 0;
  std::list<Entry> entries_;  // most recently drawn first
  std::unordered_map<std::string_view, std::list<Entry>::iterator> index_;
  std::size_t bytes_ = 0;
  std::uint64_t renders_ = 0;
  std::string scratch_;
  std::vector<SDL_Texture*> trimmed_;
  std::vector<std::unique_ptr<CpuPixels>> trimmedPixels_;
};

}  // namespace platform::render
