// What each element draws: the scene walk and the polygons of graphics, sprites, lines, texts,
// cut-out layers and fades (renderer.h says what they look like).
#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "platform/base/log.h"
#include "platform/core/world.h"
#include "platform/image/sprite.h"
#include "platform/render/render_cutout.h"
#include "platform/render/render_edges.h"
#include "platform/render/render_window.h"
#include "platform/render/renderer_state.h"
#include "platform/scene2d/cutout_mask.h"
#include "platform/scene2d/line_renderer.h"
#include "platform/scene2d/particles.h"
#include "platform/scene2d/sprite_renderer.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/graphic.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/screen/camera.h"
#include "platform/ui/screen/screen_space.h"

namespace platform {

using render::Vertex;
using render::WorldItem;

// ---------------------------------------------------------------------------------- scene

const render::PixelMap& Renderer::State::MapFor(const Canvas* canvas) {
  if (canvas == mappedCanvas) return canvasMap;
  mappedCanvas = canvas;
  const Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
  Camera* cam = root ? root->worldCamera.get() : nullptr;
  canvasMap = cam && cam->isActiveAndEnabled() ? render::PixelMap::Of(cam->View()) : mainMap;
  return canvasMap;
}

void Renderer::State::DrawScene() {
  mainMap = render::PixelMap::Of(CurrentView());
  mappedCanvas = nullptr;
  canvasMap = mainMap;

  const std::shared_ptr<const DrawList> shared = CurrentDrawList();
  const DrawList& list = *shared;
  clips.assign(list.clips.size(), {});

  // Masks first: their holes' own graphics are not drawn.
  itemMasks.assign(list.items.size(), nullptr);
  holes.clear();
  for (std::size_t i = 0; i < list.items.size(); ++i) {
    CutoutMask* mask = list.items[i].cutout;
    if (!mask) continue;
    itemMasks[i] = mask;
    for (const Ref<Transform>& h : mask->holes)
      if (Transform* t = h.get()) holes.push_back(t);
  }
  std::sort(holes.begin(), holes.end());

  // World renderers, by sorting layer, then order (sprites keep their own order among equals,
  // then particle systems in the order they were enabled, then lines).
  std::vector<WorldItem> world;
  for (SpriteRenderer* s : SpriteRenderer::InDrawOrder())
    world.push_back(
        {SpriteRenderer::SortingLayerIndex(s->sortingLayerName), s->sortingOrder, s, nullptr});
  if (const auto* particles = World::Current().TryService<ParticleSimulation>())
    for (const Ref<ParticleSystem>& ref : particles->systems())
      if (ParticleSystem* p = ref.get(); p && p->particleCount() > 0)
        world.push_back({SpriteRenderer::SortingLayerIndex(p->renderer.sortingLayerName),
                         p->renderer.sortingOrder, nullptr, nullptr, p});
  const int defaultLayer = SpriteRenderer::SortingLayerIndex("Default");
  for (LineRenderer* l : LineRenderer::InDrawOrder())
    world.push_back({defaultLayer, l->sortingOrder, nullptr, l, nullptr});
  std::stable_sort(world.begin(), world.end(), [](const WorldItem& a, const WorldItem& b) {
    return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
  });

  std::size_t w = 0;
  auto drawWorld = [&](const WorldItem& item) {
    if (item.sprite) DrawSprite(*item.sprite);
    if (item.line) DrawLine(*item.line);
    if (item.particles) DrawParticles(*item.particles);
  };
  while (w < world.size() && world[w].layer < defaultLayer) drawWorld(world[w++]);
  for (std::size_t i = 0; i < list.items.size(); ++i) {
    const int order = list.items[i].sortingOrder;
    while (w < world.size() && world[w].layer == defaultLayer && world[w].order < order)
      drawWorld(world[w++]);
    DrawGraphic(list, i);
  }
  while (w < world.size()) drawWorld(world[w++]);
  DrawFade();
}

void Renderer::State::DrawFade() {
  Camera* main = Camera::main();
  ScreenFade* fade = main ? main->gameObject()->GetComponent<ScreenFade>() : nullptr;
  if (!fade || !fade->isActiveAndEnabled() || !(fade->alpha() > 0)) return;
  const SDL_Color c = render::ToSdlColor(fade->fadeColor, fade->alpha());
  const float w = float(width), h = float(height);
  poly.clear();
  poly.push_back(Vertex({0, 0}, c, 0, 0));
  poly.push_back(Vertex({w, 0}, c, 0, 0));
  poly.push_back(Vertex({w, h}, c, 0, 0));
  poly.push_back(Vertex({0, h}, c, 0, 0));
  Submit(nullptr, 0, 0);
}

void Renderer::State::Clip(const DrawItem& item, const DrawList& list) {
  clippedBy.clear();
  for (int c = item.clip; c >= 0 && !poly.empty(); c = list.clips[std::size_t(c)].outer) {
    ClipShape& shape = clips[std::size_t(c)];
    if (!shape.ready) {
      const DrawList::Clip& clip = list.clips[std::size_t(c)];
      const render::PixelMap& map = MapFor(item.canvas);
      const Rect& r = clip.localRect;
      shape.corners[0] = map(clip.world.Point({r.x, r.y}));
      shape.corners[1] = map(clip.world.Point({r.x, r.yMax()}));
      shape.corners[2] = map(clip.world.Point({r.xMax(), r.yMax()}));
      shape.corners[3] = map(clip.world.Point({r.xMax(), r.y}));
      shape.ready = true;
    }
    render::ClipToConvex(poly, shape.corners, scratch);
    clippedBy.push_back(shape.corners);
  }
}

void Renderer::State::EmitRect(const DrawItem& item, const DrawList& list, const Rect& r,
                               const render::TextureCache::Copy& texture, Rect uv,
                               SDL_Color color) {
  if (!(r.width > 0) || !(r.height > 0)) return;
  const render::PixelMap& map = MapFor(item.canvas);
  const WorldFrame& f = item.world;
  poly.clear();
  poly.push_back(Vertex(map(f.Point({r.x, r.y})), color, uv.x, uv.y));
  poly.push_back(Vertex(map(f.Point({r.x, r.yMax()})), color, uv.x, uv.yMax()));
  poly.push_back(Vertex(map(f.Point({r.xMax(), r.yMax()})), color, uv.xMax(), uv.yMax()));
  poly.push_back(Vertex(map(f.Point({r.xMax(), r.y})), color, uv.xMax(), uv.y));
  if (item.clip >= 0) Clip(item, list);
  Submit(texture);
}

// SDL's software renderer samples triangles from texels 0..size-1 only, and it turns a pair of
// triangles that looks like an axis-aligned rect into a copy without checking that the picture
// is not turned a quarter (which then shows flipped instead). So there, axis-aligned rects whose
// picture runs along the rect go through its copy path (exact, and several times faster); the
// other polygons go as triangles over padded copies (render_textures.h), never in the order SDL
// would take for a rect. Hardware renderers get everything as triangles. Slanted edges get a
// one-pixel alpha fringe (render_edges.h), except where they lie on a mask's edge: the polygon
// was clipped there, and a fringe would show outside the mask.
void Renderer::State::Submit(const render::TextureCache::Copy& texture) {
  struct Forget {  // the masks held for this polygon only
    std::vector<std::span<const SDL_FPoint>>& clips;
    ~Forget() { clips.clear(); }
  } forget{clippedBy};
  if (poly.size() < 3) return;
  // A transform gone non-finite upstream draws nothing rather than a wild polygon.
  for (const SDL_Vertex& v : poly)
    if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y) ||
        !std::isfinite(v.tex_coord.x) || !std::isfinite(v.tex_coord.y))
      return;
  if (software && poly.size() == 4 && CopyRect(texture)) return;
  // An accelerated renderer draws a near-size picture where the software copy path would.
  if (!software && texture.texture) render::SnapToPictureSize(poly, texture.width, texture.height);
  if (fringes && render::MarkSlantedEdges(poly, clippedBy, smoothEdges)) {
    render::AddFringe(poly, smoothEdges, edgeMesh);
    batch.AddMesh(texture.texture, edgeMesh);
    return;
  }
  batch.Add(texture.texture, poly);
}

bool Renderer::State::CopyRect(const render::TextureCache::Copy& plain) {
  constexpr float kEps = 1e-3f;
  float x0 = poly[0].position.x, x1 = x0, y0 = poly[0].position.y, y1 = y0;
  for (const SDL_Vertex& v : poly) {
    x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
  }
  auto near = [](float a, float b) { return std::fabs(a - b) <= kEps; };
  for (const SDL_Vertex& v : poly)
    if (!(near(v.position.x, x0) || near(v.position.x, x1)) ||
        !(near(v.position.y, y0) || near(v.position.y, y1)))
      return false;  // not axis-aligned
  if (x1 - x0 <= kEps || y1 - y0 <= kEps) return false;
  // The picture must run along the rect: u depends on x alone, v on y alone.
  float u[2] = {NAN, NAN}, v[2] = {NAN, NAN};
  bool along = true;
  for (const SDL_Vertex& p : poly) {
    float& pu = u[near(p.position.x, x1)];
    float& pv = v[near(p.position.y, y1)];
    if (std::isnan(pu)) pu = p.tex_coord.x;
    if (std::isnan(pv)) pv = p.tex_coord.y;
    along = along && near(pu, p.tex_coord.x) && near(pv, p.tex_coord.y) &&
            std::memcmp(&p.color, &poly[0].color, sizeof(SDL_Color)) == 0;
  }
  if (!along) {
    // A quarter-turned picture: start the fan off the rect's main diagonal so SDL keeps it as
    // triangles.
    const auto corner = [&](const SDL_Vertex& p) {
      return near(p.position.x, x0) == near(p.position.y, y0);
    };
    if (corner(poly[0])) std::rotate(poly.begin(), poly.begin() + 1, poly.end());
    return false;
  }
  batch.Flush();
  ++batch.calls;
  batch.triangles += 2;
  const SDL_Color c = poly[0].color;
  // Whole pixels, those whose centres the rect covers: an unscaled picture then takes SDL's
  // plain blit rather than its scaler.
  auto edge = [](float v) { return std::ceil(v - 0.5f); };
  SDL_FRect dst{edge(x0), edge(y0), edge(x1) - edge(x0), edge(y1) - edge(y0)};
  if (dst.w <= 0 || dst.h <= 0) return true;  // covers no pixel centre
  if (!plain.texture) {
    record.Fill(dst, c);
    return true;
  }
  const render::TextureCache::Copy copy = AtDrawnSize(plain, dst, x1 - x0, y1 - y0, u, v);
  SDL_Texture* const texture = copy.texture;
  const int tw = copy.width, th = copy.height;
  auto texel = [](float t, int size) { return std::clamp(int(std::lround(t * size)), 0, size); };
  SDL_Rect src;
  src.x = texel(std::min(u[0], u[1]), tw);
  src.y = texel(std::min(v[0], v[1]), th);
  src.w = std::max(texel(std::max(u[0], u[1]), tw) - src.x, 1);
  src.h = std::max(texel(std::max(v[0], v[1]), th) - src.y, 1);
  const int flip = (u[1] < u[0] ? SDL_FLIP_HORIZONTAL : 0) | (v[1] < v[0] ? SDL_FLIP_VERTICAL : 0);
  // A whole picture within 2 px of its own size (a text above all: its picture is rendered for a
  // font size in whole pixels) is copied at that size, centred where it was: SDL's scaler costs
  // 2.5 times its plain copy for a difference nobody sees. Parts of a picture (slices, tiles, a
  // clipped copy) keep their rects, which must meet.
  const bool whole = src.x == 0 && src.y == 0 && src.w == tw && src.h == th;
  if (whole && std::fabs(dst.w - tw) <= 2 && std::fabs(dst.h - th) <= 2) {
    dst.x += std::floor((dst.w - tw) * 0.5f);
    dst.y += std::floor((dst.h - th) * 0.5f);
    dst.w = float(tw);
    dst.h = float(th);
  } else if (!whole && copy.picture) {
    // A part of a picture drawn at its size (a filled bar, a clipped picture) comes out a pixel
    // off it for some positions: one texel more or less at its far edge takes the plain copy
    // (where the picture has that texel: its start never moves).
    auto fit = [](int start, int& size, float want, int limit) {
      const int w = int(want);
      if (std::abs(size - w) <= 1 && w > 0 && start + w <= limit) size = w;
    };
    fit(src.x, src.w, dst.w, tw);
    fit(src.y, src.h, dst.h, th);
  }
  // Opaque copies overwrite: blending them gives the same pixels at several times the cost in
  // SDL's software rasteriser.
  record.Copy(texture, src, dst, c, flip, copy.opaque && c.a == 255);
  return true;
}

render::TextureCache::Copy Renderer::State::AtDrawnSize(const render::TextureCache::Copy& plain,
                                                        const SDL_FRect& dst, float spanX,
                                                        float spanY, const float u[2],
                                                        const float v[2]) {
  if (!plain.picture) return plain;
  // The whole picture's size on the screen: the pixels covered when it is drawn whole, else
  // its part's span over the part's share of the picture.
  const float du = std::fabs(u[1] - u[0]), dv = std::fabs(v[1] - v[0]);
  if (!(du > 1e-3f) || !(dv > 1e-3f)) return plain;
  constexpr float kWhole = 1 - 1e-3f;
  const int w = du >= kWhole ? int(dst.w) : int(std::lround(spanX / du));
  const int h = dv >= kWhole ? int(dst.h) : int(std::lround(spanY / dv));
  // Within 2 px a whole picture is copied at its own size (CopyRect).
  const bool near = std::abs(w - plain.width) <= 2 && std::abs(h - plain.height) <= 2;
  if (near && du >= kWhole && dv >= kWhole) return plain;
  return textures->AtSize(plain, w, h);
}

void Renderer::State::DrawGraphic(const DrawList& list, std::size_t index) {
  const DrawItem& item = list.items[index];
  Graphic* g = item.graphic;
  if (!holes.empty() && std::binary_search(holes.begin(), holes.end(), g->transform())) return;
  if (CutoutMask* mask = itemMasks[index]) {
    DrawCutout(*mask, item, list);
    return;
  }
  if (!(item.alpha > 0)) return;
  ++stats.graphics;
  if (const auto* image = dynamic_cast<const Image*>(g)) {
    DrawImage(*image, item, list);
  } else if (const auto* text = dynamic_cast<const Text*>(g)) {
    DrawText(*text, item, list);
  } else if (const auto* raw = dynamic_cast<const RawImage*>(g)) {
    const render::MaterialLook look = materials.Of(g->material.get());
    const render::TextureCache::Copy texture = TextureFor(look, raw->texture);
    EmitRect(item, list, item.rect, texture, texture.texture ? raw->uvRect : Rect{0, 0, 1, 1},
             render::ToSdlColor(look.Apply(g->color()), item.groupAlpha));
  } else {
    EmitRect(item, list, item.rect, {}, {0, 0, 1, 1},
             render::ToSdlColor(g->color(), item.groupAlpha));
  }
}

void Renderer::State::DrawImage(const Image& image, const DrawItem& item, const DrawList& list) {
  const render::MaterialLook look = materials.Of(image.material.get());
  const SDL_Color color = render::ToSdlColor(look.Apply(image.color()), item.groupAlpha);
  Rect shown = item.rect;
  render::TextureCache::Copy texture;
  Rect uv{0, 0, 1, 1};  // texture coordinates of the whole rect
  const Sprite* sprite = image.sprite().get();
  if (const Texture2D* t = sprite ? sprite->texture() : nullptr) {
    texture = TextureFor(look, sprite->sharedTexture());
    if (texture.texture) {
      const Rect& s = sprite->rect();
      uv = {s.x / float(t->width()), s.y / float(t->height()), s.width / float(t->width()),
            s.height / float(t->height())};
      // Sliced and tiled images cover their whole rect in parts.
      const bool sliced = image.imageType == Image::Type::Sliced && !sprite->border().empty();
      if (sliced || image.imageType == Image::Type::Tiled) {
        const render::ImageSource source{uv, sprite->pixelSize(), sprite->border()};
        texture.picture = nullptr;  // parts at the picture's own pixels, which must meet
        const float unitsPerPixel = 1 / std::max(image.pixelsPerUnitMultiplier, 0.01f);
        imageQuads.clear();
        if (sliced)
          render::SliceImage(shown, source, unitsPerPixel, image.fillCenter, imageQuads);
        else
          render::TileImage(shown, source, unitsPerPixel, image.fillCenter, imageQuads);
        for (const render::ImageQuad& q : imageQuads)
          EmitRect(item, list, q.rect, texture, q.uv, color);
        return;
      }
      if (image.preserveAspect && s.width > 0 && s.height > 0 && shown.width > 0 &&
          shown.height > 0) {
        const float aspect = s.width / s.height;
        const Vector2 pivot = image.rectTransform()->pivot();
        if (shown.width / shown.height > aspect) {
          const float w = shown.height * aspect;
          shown.x += (shown.width - w) * pivot.x;
          shown.width = w;
        } else {
          const float h = shown.width / aspect;
          shown.y += (shown.height - h) * pivot.y;
          shown.height = h;
        }
      }
    }
  }
  Rect part = shown;
  if (image.imageType == Image::Type::Filled && shown.width > 0 && shown.height > 0) {
    const float f = image.fillAmount();
    if (image.fillMethod == Image::FillMethod::Horizontal) {
      part.width = shown.width * f;
      if (image.fillOrigin == 1) part.x = shown.xMax() - part.width;
    } else if (image.fillMethod == Image::FillMethod::Vertical) {
      part.height = shown.height * f;
      if (image.fillOrigin == 1) part.y = shown.yMax() - part.height;
    } else if (f < 1) {
      // Radial: convex pieces (a full one is the plain rect below).
      imagePolygons.clear();
      render::RadialFill(shown, uv, image.fillMethod, image.fillOrigin, image.fillClockwise, f,
                         imagePolygons);
      const render::PixelMap& map = MapFor(item.canvas);
      for (const render::ImagePolygon& piece : imagePolygons) {
        poly.clear();
        for (int k = 0; k < piece.count; ++k) {
          const render::ImagePoint& p = piece.points[k];
          poly.push_back(Vertex(map(item.world.Point(p.position)), color, p.uv.x, p.uv.y));
        }
        if (item.clip >= 0) Clip(item, list);
        Submit(texture);
      }
      return;
    }
  }
  if (part.width != shown.width || part.height != shown.height) {
    // The same part of the picture as of the rect.
    const float u0 = uv.x + (part.x - shown.x) / shown.width * uv.width;
    const float v0 = uv.y + (part.y - shown.y) / shown.height * uv.height;
    uv = {u0, v0, part.width / shown.width * uv.width, part.height / shown.height * uv.height};
  }
  EmitRect(item, list, part, texture, uv, color);
}

void Renderer::State::DrawText(const Text& text, const DrawItem& item, const DrawList& list) {
  if (text.text().empty()) return;
  const render::PixelMap& map = MapFor(item.canvas);
  // Screen pixels per local unit along the rect's height.
  const Vector3 up = item.world.up;
  const float perUnit = std::sqrt(up.x * map.sx * up.x * map.sx + up.y * map.sy * up.y * map.sy);
  const int size = text.drawnFontSize();
  const float wanted = float(size) * perUnit;
  if (!std::isfinite(wanted) || wanted < 0.5f) return;
  const int px = int(std::lround(std::min(wanted, float(std::max(settings.maxTextPixels, 1)))));
  render::FontSet::Font font = fonts->Get(text.fontName, px);
  if (!font.font) return;
  const float unitsPerPixel = float(size) / float(px);
  const Rect& r = item.rect;
  const int column = int(text.alignment) % 3, row = int(text.alignment) / 3;
  render::TextRequest request;
  request.font = font;
  request.text = text.text();
  request.px = px;
  request.wrapPx =
      r.width > 0 ? int(std::clamp(std::floor(r.width / unitsPerPixel), 1.0f, 1e6f)) : 0;
  request.align = column;
  request.lineSpacing =
      std::isfinite(text.lineSpacing()) ? std::clamp(text.lineSpacing(), 0.0f, 100.0f) : 1.0f;
  const render::TextPicture* picture = texts->Get(request);
  if (!picture) return;
  const float w = float(picture->width) * unitsPerPixel, h = float(picture->height) * unitsPerPixel;
  const float x = column == 0 ? r.x : column == 1 ? r.center().x - w * 0.5f : r.xMax() - w;
  const float y = row == 0 ? r.yMax() - h : row == 1 ? r.center().y - h * 0.5f : r.y;
  EmitRect(item, list, {x, y, w, h}, {picture->texture, picture->width, picture->height},
           {0, 0, 1, 1}, render::ToSdlColor(text.color(), item.groupAlpha));
}

void Renderer::State::DrawCutout(CutoutMask& mask, const DrawItem& item, const DrawList& list) {
  if (!(item.groupAlpha > 0)) return;
  const render::PixelMap& map = MapFor(item.canvas);
  const Rect& r = item.rect;
  const WorldFrame& f = item.world;
  const render::Quad quad{map(f.Point({r.x, r.y})), map(f.Point({r.xMax(), r.y})),
                          map(f.Point({r.x, r.yMax()}))};
  int x0, y0, x1, y1;
  quad.Bounds(x0, y0, x1, y1);
  x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, width), y1 = std::min(y1, height);
  if (x1 <= x0 || y1 <= y0) return;
  ++stats.graphics;

  std::vector<render::CutoutHoleShape> shapes;
  for (const Ref<Transform>& h : mask.holes) {
    Transform* t = h.get();
    if (!t || !t->gameObject()->activeInHierarchy()) continue;
    auto* rt = AsRect(t);
    if (!rt) {
      if (warnedHoles.insert(t).second)
        Log::Warning("Renderer: cut-out hole '" + t->gameObject()->name() +
                     "' has no rect transform; it cuts nothing");
      continue;
    }
    const auto corners = rt->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
    render::CutoutHoleShape shape;
    shape.quad = {map(corners[0]), map(corners[3]), map(corners[1])};
    if (auto* image = t->gameObject()->GetComponent<Image>())
      if (const Sprite* s = image->sprite().get(); s && s->texture()) shape.sprite = s;
    shapes.push_back(shape);
  }

  // Composed again only when something it shows changed.
  const Color32 color = Color32::From(mask.color);
  signature.clear();
  auto note = [&](float v) { signature.push_back(std::bit_cast<std::uint32_t>(v)); };
  auto noteQuad = [&](const render::Quad& q) {
    for (SDL_FPoint p : {q.origin, q.xEnd, q.yEnd}) note(p.x), note(p.y);
  };
  for (int v : {x0, y0, x1, y1}) signature.push_back(std::uint32_t(v));
  signature.push_back(std::bit_cast<std::uint32_t>(color));
  noteQuad(quad);
  for (const auto& s : shapes) {
    noteQuad(s.quad);
    signature.push_back(reinterpret_cast<std::uintptr_t>(s.sprite));
    signature.push_back(s.sprite ? s.sprite->texture()->version() : 0);
  }
  MaskLayer* layer = nullptr;
  for (MaskLayer& l : layers)
    if (l.mask.get() == &mask) layer = &l;
  if (!layer) {
    layers.push_back({});
    layer = &layers.back();
    layer->mask = &mask;
  }
  layer->used = true;
  const int w = x1 - x0, h = y1 - y0;
  // Padded on the software renderer as textures are, here with the next output pixels' layer.
  const int pad = software ? 1 : 0, cw = w + pad, ch = h + pad;
  if (!layer->texture || layer->w != w || layer->h != h) {
    if (layer->texture) SDL_DestroyTexture(layer->texture);
    layer->texture =
        SDL_CreateTexture(sdl, render::TextureCache::kFormat, SDL_TEXTUREACCESS_STREAMING, cw, ch);
    if (!layer->texture) return;
    SDL_SetTextureBlendMode(layer->texture, SDL_BLENDMODE_BLEND);
    layer->w = w;
    layer->h = h;
    layer->signature.clear();
    ++layerUpdates;
  }
  if (layer->signature != signature) {
    layerPixels.resize(std::size_t(cw) * std::size_t(ch));
    render::ComposeCutout(layerPixels, x0, y0, cw, ch, quad, color, shapes);
    SDL_UpdateTexture(layer->texture, nullptr, layerPixels.data(), cw * 4);
    layer->signature = signature;
    ++layerUpdates;
  }
  const SDL_Color fade{255, 255, 255, Color32::ToByte(item.groupAlpha)};
  const float fx0 = float(x0), fy0 = float(y0), fx1 = float(x1), fy1 = float(y1);
  poly.clear();
  poly.push_back(Vertex({fx0, fy0}, fade, 0, 1));  // the layer's top row is its first
  poly.push_back(Vertex({fx1, fy0}, fade, 1, 1));
  poly.push_back(Vertex({fx1, fy1}, fade, 1, 0));
  poly.push_back(Vertex({fx0, fy1}, fade, 0, 0));
  if (item.clip >= 0) Clip(item, list);
  Submit(layer->texture, w, h);
}

void Renderer::State::DrawSprite(SpriteRenderer& renderer) {
  const Sprite* sprite = renderer.sprite.get();
  const Texture2D* t = sprite ? sprite->texture() : nullptr;
  if (!t || !(renderer.color.a > 0)) return;
  const render::MaterialLook look = materials.Of(renderer.material.get());
  const render::TextureCache::Copy texture = TextureFor(look, sprite->sharedTexture());
  if (!texture.texture) return;
  ++stats.worldItems;
  const Transform* tr = renderer.transform();
  const Vector2 size = sprite->size(), pivot = Vector2::Scale(sprite->pivot(), size);
  const float x0 = -pivot.x, y0 = -pivot.y, x1 = size.x - pivot.x, y1 = size.y - pivot.y;
  const Rect& s = sprite->rect();
  float u0 = s.x / float(t->width()), u1 = s.xMax() / float(t->width());
  float v0 = s.y / float(t->height()), v1 = s.yMax() / float(t->height());
  if (renderer.flipX) std::swap(u0, u1);
  if (renderer.flipY) std::swap(v0, v1);
  const SDL_Color c = render::ToSdlColor(look.Apply(renderer.color));
  auto at = [&](float x, float y) { return mainMap(tr->TransformPoint({x, y, 0})); };
  poly.clear();
  poly.push_back(Vertex(at(x0, y0), c, u0, v0));
  poly.push_back(Vertex(at(x0, y1), c, u0, v1));
  poly.push_back(Vertex(at(x1, y1), c, u1, v1));
  poly.push_back(Vertex(at(x1, y0), c, u1, v0));
  Submit(texture);
}

void Renderer::State::DrawLine(LineRenderer& line) {
  const std::vector<Vector3> points = line.WorldPositions();
  if (points.size() < 2) return;
  std::vector<SDL_FPoint> at(points.size());
  std::vector<float> along(points.size(), 0);
  for (std::size_t i = 0; i < points.size(); ++i) {
    at[i] = mainMap(points[i]);
    if (i > 0) along[i] = along[i - 1] + std::hypot(at[i].x - at[i - 1].x, at[i].y - at[i - 1].y);
  }
  const float total = along.back();
  ++stats.worldItems;
  // Each point gets a pair of vertices across the line, joined on the mean of the two segment
  // normals (a mitre, limited so sharp turns do not spike).
  linePoints.clear();
  auto normal = [&](std::size_t a, std::size_t b) {
    const float dx = at[b].x - at[a].x, dy = at[b].y - at[a].y;
    const float len = std::hypot(dx, dy);
    return len > 1e-6f ? SDL_FPoint{-dy / len, dx / len} : SDL_FPoint{0, 0};
  };
  for (std::size_t i = 0; i < at.size(); ++i) {
    SDL_FPoint n = i == 0 ? normal(0, 1) : i + 1 == at.size() ? normal(i - 1, i) : SDL_FPoint{};
    if (i > 0 && i + 1 < at.size()) {
      const SDL_FPoint a = normal(i - 1, i), b = normal(i, i + 1);
      SDL_FPoint m{a.x + b.x, a.y + b.y};
      const float len = std::hypot(m.x, m.y);
      if (len > 1e-6f) {
        m = {m.x / len, m.y / len};
        const float cosHalf = std::max(m.x * a.x + m.y * a.y, 0.5f);
        n = {m.x / cosHalf, m.y / cosHalf};
      } else {
        n = a;
      }
    }
    const float t = total > 0 ? along[i] / total : 0;
    const float width = (line.startWidth + (line.endWidth - line.startWidth) * t) * mainMap.scale();
    const Color c = Color::Lerp(line.startColor, line.endColor, t);
    linePoints.push_back({at[i], n, width * 0.5f, render::ToSdlColor(c)});
  }
  // Its long sides fringed (render_edges.h), so slanted and curved lines show no stair-steps.
  render::AddLine(linePoints, edgeMesh);
  batch.AddMesh(nullptr, edgeMesh);
}

}  // namespace platform
