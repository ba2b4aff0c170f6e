#include "platform/render/render_record.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>

#include "platform/core/world.h"
#include "platform/image/material.h"
#include "platform/image/sprite.h"
#include "platform/image/texture.h"
#include "platform/render/render_blend.h"
#include "platform/render/render_image.h"
#include "platform/render/render_triangles.h"
#include "platform/scene2d/cutout_mask.h"
#include "platform/scene2d/line_renderer.h"
#include "platform/scene2d/particles.h"
#include "platform/scene2d/sprite_renderer.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/draw_order.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/graphics/text_measurer.h"
#include "platform/ui/screen/camera.h"
#include "platform/ui/screen/screen_space.h"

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

bool FrameRecord::Covers(const Command& c, const SDL_Surface& frame) {
  return (c.kind == Kind::Fill || c.kind == Kind::Copy) && c.dst.x <= 0 && c.dst.y <= 0 &&
         c.dst.x + c.dst.w >= float(frame.w) && c.dst.y + c.dst.h >= float(frame.h);
}

std::size_t FrameRecord::FirstSeen(const SDL_Surface& frame) const {
  for (std::size_t i = commands_.size(); i-- > 0;) {
    const Command& c = commands_[i];
    const bool opaque = (c.kind == Kind::Fill && c.colour.a == 255) ||
                        (c.kind == Kind::Copy && c.overwrite && c.texture);
    if (opaque && Covers(c, frame)) return i;
  }
  return commands_.size();
}

namespace {
// `top` (a fill's colour) blended over the opaque `under` as BlendFill blends each pixel.
SDL_Color Over(SDL_Color top, SDL_Color under) {
  const unsigned a = top.a, keep = 255 - a;
  const auto channel = [&](unsigned t, unsigned u) {
    return std::uint8_t(Div255(u * keep) + Div255(t * a));
  };
  return {channel(top.r, under.r), channel(top.g, under.g), channel(top.b, under.b), 255};
}
}  // namespace

void FrameRecord::Play(SDL_Renderer* sdl, SDL_Surface* direct) const {
  if (direct && (!direct->format || direct->format->format != SDL_PIXELFORMAT_ARGB8888))
    direct = nullptr;  // not a frame our loops draw into: SDL draws it all
  // Headless, what an opaque picture or fill over the whole frame hides is not drawn (a
  // backdrop's sky under its street), nor is the frame cleared: each is a pass over the frame.
  const std::size_t first = direct ? FirstSeen(*direct) : commands_.size();
  std::size_t vertex = 0, index = 0;
  std::size_t from = first == commands_.size() ? 0 : first;
  if (direct && (first == commands_.size() || commands_[first].kind == Kind::Fill)) {
    // The frame starts as one colour: the background or the cover's, with the translucent
    // fills of the whole frame right over it (a dimmer over a plain screen) blended into it,
    // one pass instead of one each.
    SDL_Color colour = first == commands_.size() ? background_ : commands_[first].colour;
    for (from = first == commands_.size() ? 0 : first + 1;
         from < commands_.size() && commands_[from].kind == Kind::Fill &&
         Covers(commands_[from], *direct);
         ++from)
      colour = Over(commands_[from].colour, colour);
    SDL_RenderFlush(sdl);
    BlendFill(*direct, {0, 0, direct->w, direct->h}, colour);
  } else if (first == commands_.size()) {
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, background_.r, background_.g, background_.b, 255);
    SDL_RenderClear(sdl);
  }
  if (first < commands_.size()) {
    for (std::size_t i = 0; i < first; ++i)
      vertex += commands_[i].vertices, index += commands_[i].indices;
  }
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);  // what untextured geometry blends with
  for (std::size_t i = from; i < commands_.size(); ++i) {
    const Command& c = commands_[i];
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
        // Headless, a fill goes straight into the frame buffer: SDL's own blend loop takes a
        // pixel at a time, and its opaque fill bypasses the cache the next drawing reads.
        if (direct) {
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
        // Headless, a blended copy of a picture whose pixels are kept is blended straight into
        // the frame buffer too; SDL's scaled and flipped blends take a pixel at a time.
        if (direct && !c.overwrite)
          if (const auto* kept = static_cast<const CpuPixels*>(SDL_GetTextureUserData(c.texture))) {
            SDL_RenderFlush(sdl);
            const SDL_Rect to{int(c.dst.x), int(c.dst.y), int(c.dst.w), int(c.dst.h)};
            if (c.flip == 0 && to.w == c.src.w && to.h == c.src.h
                    ? BlendCopy(*direct, {to.x, to.y}, *kept, c.src, c.colour)
                    : BlendCopyScaled(*direct, to, *kept, c.src, c.colour, c.flip))
              break;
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

// ---------------------------------------------------------------------------------- inputs

namespace {
// Words of what a frame reads, appended in the order they are read.
class Words {
 public:
  explicit Words(std::vector<std::uint32_t>& out) : out_(out) {}
  void Add(std::uint32_t v) { out_.push_back(v); }
  void Add(bool v) { out_.push_back(v); }
  void Add(int v) { out_.push_back(std::uint32_t(v)); }
  void Add(float v) { out_.push_back(std::bit_cast<std::uint32_t>(v)); }
  void Add(std::uint64_t v) {
    out_.push_back(std::uint32_t(v)), out_.push_back(std::uint32_t(v >> 32));
  }
  void Add(const void* p) { Add(std::uint64_t(reinterpret_cast<std::uintptr_t>(p))); }
  void Add(Vector2 v) { Add(v.x), Add(v.y); }
  void Add(Vector3 v) { Add(v.x), Add(v.y), Add(v.z); }
  void Add(const Color& c) { Add(c.r), Add(c.g), Add(c.b), Add(c.a); }
  void Add(const Rect& r) { Add(r.x), Add(r.y), Add(r.width), Add(r.height); }
  // Its length, then its bytes.
  void Add(std::string_view s) {
    Add(std::uint32_t(s.size()));
    const std::size_t at = out_.size();
    out_.resize(at + (s.size() + 3) / 4, 0);
    if (!s.empty()) std::memcpy(out_.data() + at, s.data(), s.size());
  }
  void Add(const render::MaterialLook& look) { Add(look.color), Add(look.grey); }
  // A picture: which one (an identity never reused), whether it is there, its version and size.
  void Add(const Texture2D* t) {
    Add(t ? t->instanceId() : 0);
    if (t) Add(t->alive()), Add(t->version()), Add(t->width()), Add(t->height());
  }
  void Add(const Sprite* s) {
    Add(s ? s->instanceId() : 0);
    if (!s) return;
    Add(s->texture());
    const SpriteBorder& b = s->border();
    Add(s->rect()), Add(s->pivot()), Add(s->pixelsPerUnit());
    Add(b.left), Add(b.bottom), Add(b.right), Add(b.top);
  }
  // Where a transform lies: its own local placement and every parent's, by value (what a point
  // is carried through), so that a placement written again unchanged reads the same.
  void AddPlacement(const Transform* t) {
    for (; t; t = t->parent()) {
      const Quaternion q = t->localRotation();
      Add(static_cast<const void*>(t)), Add(t->localPosition()), Add(t->localScale());
      Add(q.x), Add(q.y), Add(q.z), Add(q.w);
    }
  }
  void Add(const ScreenView& v) {
    Add(v.center), Add(v.halfWidth), Add(v.halfHeight), Add(v.screenWidth), Add(v.screenHeight);
  }

 private:
  std::vector<std::uint32_t>& out_;
};
}  // namespace

void FrameInputs::Clear() {
  valid_ = false;
  list_ = 0;
  words_.clear();
}

bool FrameInputs::operator==(const FrameInputs& o) const {
  return valid_ && o.valid_ && list_ == o.list_ && words_ == o.words_;
}

bool FrameInputs::Read(const DrawList& list, MaterialLooks& materials) {
  Clear();
  if (const auto* particles = World::Current().TryService<ParticleSimulation>())
    for (const Ref<ParticleSystem>& ref : particles->systems())
      if (const ParticleSystem* p = ref.get(); p && p->particleCount() > 0) return false;
  if (kindsOf_ != list.version || kinds_.size() != list.items.size()) {
    kindsOf_ = list.version;
    kinds_.resize(list.items.size());
    for (std::size_t i = 0; i < list.items.size(); ++i) {
      const Graphic* g = list.items[i].graphic;
      kinds_[i] = list.items[i].cutout               ? Kind::Cutout
                  : dynamic_cast<const Image*>(g)    ? Kind::Image
                  : dynamic_cast<const Text*>(g)     ? Kind::Text
                  : dynamic_cast<const RawImage*>(g) ? Kind::Raw
                                                     : Kind::Plain;
    }
  }
  Words w(words_);
  Camera* main = Camera::main();
  w.Add(static_cast<const void*>(main));
  if (main) {
    w.Add(main->backgroundColor);
    const ScreenFade* fade = main->gameObject()->GetComponent<ScreenFade>();
    const bool fading = fade && fade->isActiveAndEnabled() && fade->alpha() > 0;
    w.Add(fading);
    if (fading) w.Add(fade->fadeColor), w.Add(fade->alpha());
  }
  w.Add(CurrentView());
  const Canvas* mapped = nullptr;
  for (std::size_t i = 0; i < list.items.size(); ++i) {
    const DrawItem& item = list.items[i];
    if (kinds_[i] != Kind::Cutout && !(item.alpha > 0)) continue;  // draws nothing
    if (item.canvas != mapped) {  // the camera a canvas is seen through
      mapped = item.canvas;
      const Canvas* root = mapped ? mapped->rootCanvas() : nullptr;
      const Camera* cam = root ? root->worldCamera.get() : nullptr;
      const bool seen = cam && cam->isActiveAndEnabled();
      w.Add(static_cast<const void*>(seen ? cam : nullptr));
      if (seen) w.Add(cam->View());
    }
    ReadGraphic(item, kinds_[i], materials);
  }
  ReadWorld(materials);
  valid_ = true;
  list_ = list.version;
  return true;
}

void FrameInputs::ReadGraphic(const DrawItem& item, Kind kind, MaterialLooks& materials) {
  Words w(words_);
  const Graphic* g = item.graphic;
  switch (kind) {
    case Kind::Cutout: {
      const CutoutMask& mask = *item.cutout;
      w.Add(mask.color);
      for (const Ref<Transform>& h : mask.holes) {
        // Every hole's graphic is left out, a live one's shape is cut.
        const Transform* t = h.get();
        const bool live = t && t->gameObject()->activeInHierarchy();
        w.Add(static_cast<const void*>(t)), w.Add(live);
        if (!live) continue;
        if (const RectTransform* rt = AsRect(t))
          for (const Vector3& c : rt->GetWorldCorners()) w.Add(c);
        const Image* image = t->gameObject()->GetComponent<Image>();
        w.Add(image ? image->sprite().get() : nullptr);
      }
      return;
    }
    case Kind::Image: {
      const auto& image = static_cast<const Image&>(*g);
      w.Add(materials.Of(image.material.get()));
      w.Add(image.color());
      w.Add(image.sprite().get());
      w.Add(int(image.imageType)), w.Add(image.fillCenter), w.Add(image.pixelsPerUnitMultiplier);
      w.Add(image.preserveAspect);
      if (const RectTransform* rt = image.rectTransform()) w.Add(rt->pivot());
      w.Add(int(image.fillMethod)), w.Add(image.fillOrigin), w.Add(image.fillClockwise);
      w.Add(image.fillAmount());
      return;
    }
    case Kind::Text: {
      const auto& text = static_cast<const Text&>(*g);
      w.Add(text.color());
      w.Add(std::string_view(text.text()));
      w.Add(std::string_view(text.fontName));
      w.Add(int(text.alignment)), w.Add(text.lineSpacing()), w.Add(text.fontSize());
      // The size best fit picks follows from the text, the rect (in the list) and these.
      w.Add(text.resizeTextForBestFit);
      if (text.resizeTextForBestFit)
        w.Add(text.resizeTextMinSize), w.Add(text.resizeTextMaxSize),
            w.Add(static_cast<const void*>(&CurrentTextMeasurer()));
      return;
    }
    case Kind::Raw: {
      const auto& raw = static_cast<const RawImage&>(*g);
      w.Add(materials.Of(raw.material.get()));
      w.Add(raw.color());
      w.Add(raw.texture.get());
      w.Add(raw.uvRect);
      return;
    }
    case Kind::Plain:
      w.Add(g->color());
      return;
  }
}

void FrameInputs::ReadWorld(MaterialLooks& materials) {
  Words w(words_);
  for (const SpriteRenderer* s : SpriteRenderer::InDrawOrder()) {
    w.Add(static_cast<const void*>(s));
    w.Add(SpriteRenderer::SortingLayerIndex(s->sortingLayerName)), w.Add(s->sortingOrder);
    w.Add(s->sprite.get());
    w.Add(s->color), w.Add(materials.Of(s->material.get()));
    w.Add(s->flipX), w.Add(s->flipY);
    w.AddPlacement(s->transform());
  }
  for (const LineRenderer* l : LineRenderer::InDrawOrder()) {
    w.Add(static_cast<const void*>(l));
    w.Add(l->version()), w.Add(l->useWorldSpace), w.Add(l->sortingOrder);
    w.Add(l->startWidth), w.Add(l->endWidth), w.Add(l->startColor), w.Add(l->endColor);
    if (!l->useWorldSpace) w.AddPlacement(l->transform());
  }
}

}  // namespace platform::render
