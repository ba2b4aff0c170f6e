/*
 * Assembles canvas objects from real components and paints placeholder sprites in code. The
 * element builders go through Rect, which creates the object under its parent, and then add their
 * own component to it. The sprite half works on signed distances: a shape function gives the
 * distance to its edge, EdgeAlpha turns that into coverage, and Covered applies it to a colour's
 * alpha.
 */
#include "platform/ui/scene_kit.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/image/sprite.h"
#include "platform/image/texture.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/canvas_scaler.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"

namespace platform::kit {

namespace {
// Lets the builders accept a null parent, which makes the new object a root.
Transform* TransformOf(Component* c) { return c ? c->transform() : nullptr; }
}  // namespace

namespace {
Canvas* RootCanvas(const std::string& name, Vector2 reference, CanvasScaler::ScreenMatchMode mode,
                   float match, int order) {
  GameObject* go = GameObject::Create<RectTransform>(name)->gameObject();
  auto* scaler = go->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->screenMatchMode = mode;
  scaler->referenceResolution = reference;
  scaler->matchWidthOrHeight = match;
  auto* canvas = go->AddComponent<Canvas>();
  canvas->SetScreenCanvas(true);
  canvas->SetSortingOrder(order);
  go->AddComponent<GraphicRaycaster>();
  return canvas;
}
}  // namespace

Canvas* ScreenCanvas(const std::string& name, Vector2 reference, int order) {
  return RootCanvas(name, reference, CanvasScaler::ScreenMatchMode::Expand, 0, order);
}

Canvas* MatchCanvas(const std::string& name, Vector2 reference, float match, int order) {
  return RootCanvas(name, reference, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, match,
                    order);
}

// Shifts the position by the distance between old and new anchor in a parent of reference size. At
// 1920 x 1080, a centred rect at (800, -400) pinned to {1, 0} gets (800 - 960, -400 + 540) =
// (-160, 140).
void PinToEdge(Component* c, Vector2 anchor, Vector2 reference) {
  RectTransform* rt = c ? RectOf(c) : nullptr;
  if (!rt) return;
  const Vector2 from = rt->anchoredPosition();
  // Taken before SetAnchors, since the shift is measured from the old anchors; a stretched rect
  // counts from the middle of its anchors.
  const Vector2 centre = (rt->anchorMin() + rt->anchorMax()) * 0.5f;
  rt->SetAnchors(anchor, anchor);
  rt->SetAnchoredPosition(
      from - Vector2{(anchor.x - centre.x) * reference.x, (anchor.y - centre.y) * reference.y});
}

// Expects a centre-anchored rect, as positions are compared with the parent's middle. The middle
// third runs to a sixth of the side each way: 320 of 1920, 180 of 1080. So (500, -100) pins to {1,
// 0.5}, and exactly 320 still counts as middle.
void PinToNearestEdges(Component* c, Vector2 reference) {
  RectTransform* rt = c ? RectOf(c) : nullptr;
  if (!rt) return;
  const Vector2 at = rt->anchoredPosition();
  const auto side = [](float pos, float extent) {
    return pos < -extent / 6 ? 0.0f : pos > extent / 6 ? 1.0f : 0.5f;
  };
  PinToEdge(rt, {side(at.x, reference.x), side(at.y, reference.y)}, reference);
}

Canvas* SubCanvas(const std::string& name, Component* parent, int order, bool overrideSorting,
                  bool raycaster) {
  RectTransform* rt = Stretch(name, parent);
  auto* canvas = rt->gameObject()->AddComponent<Canvas>();
  canvas->SetOverrideSorting(overrideSorting);
  canvas->SetSortingOrder(order);
  if (raycaster) rt->gameObject()->AddComponent<GraphicRaycaster>();
  return canvas;
}

RectTransform* Rect(const std::string& name, Component* parent, Vector2 pos, Vector2 size) {
  RectTransform* rt = GameObject::Create<RectTransform>(name, TransformOf(parent));
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

RectTransform* Stretch(const std::string& name, Component* parent, float inset) {
  // With the anchors on the parent's corners the size delta is added to the parent's size, so an
  // inset of 10 in a 400 wide parent leaves 380.
  RectTransform* rt = Rect(name, parent, {0, 0}, {-2 * inset, -2 * inset});
  rt->SetAnchors({0, 0}, {1, 1});
  return rt;
}

// Inside kit the plain name Image means this function, so the component type needs its namespace;
// Text and Button are the same.
platform::Image* Image(const std::string& name, Component* parent, Vector2 pos, Vector2 size,
                       Color color) {
  auto* img = Rect(name, parent, pos, size)->gameObject()->AddComponent<platform::Image>();
  img->SetColor(color);
  return img;
}

platform::Text* Text(const std::string& name, Component* parent, const std::string& text,
                     Vector2 pos, Vector2 size, int fontSize, Color color) {
  auto* t = Rect(name, parent, pos, size)->gameObject()->AddComponent<platform::Text>();
  t->SetText(text);
  t->SetFontSize(fontSize);
  t->SetColor(color);
  t->alignment = TextAnchor::MiddleCenter;
  return t;
}

platform::Button* Button(const std::string& name, Component* parent, Vector2 pos, Vector2 size,
                         Color color) {
  platform::Image* img = Image(name, parent, pos, size, color);
  auto* button = img->gameObject()->AddComponent<platform::Button>();
  button->targetGraphic = img;
  return button;
}

CanvasGroup* Group(const std::string& name, Component* parent, Vector2 pos, Vector2 size) {
  return Rect(name, parent, pos, size)->gameObject()->AddComponent<CanvasGroup>();
}

std::shared_ptr<Sprite> MakeSprite(int w, int h, const PixelFn& pixel) {
  auto tex = Texture2D::Create(w, h);
  // Straight into the pixels, row by row: a scene's builder makes many of these.
  const std::span<Color32> pixels = tex->pixels();
  // Rows are stepped by the texture's own width, while the pixel function is given the requested w
  // and h.
  const int tw = tex->width(), th = tex->height();
  for (int y = 0; y < th; ++y)
    for (int x = 0; x < tw; ++x) pixels[std::size_t(y) * std::size_t(tw) + x] = pixel(x, y, w, h);
  tex->Apply();
  return Sprite::Create(tex);
}

std::shared_ptr<Sprite> SolidSprite(Color32 color, int w, int h) {
  return MakeSprite(w, h, [color](int, int, int, int) { return color; });
}

std::shared_ptr<Sprite> DiscSprite(Color32 color, int size) {
  // Straight into the pixels with the disc's own test inlined, not through a pixel function per
  // pixel: scenes make dozens of these as they build.
  auto tex = Texture2D::Create(size, size);
  const std::span<Color32> pixels = tex->pixels();
  const int tw = tex->width(), th = tex->height();
  // The disc touches all four sides. At size 64 the centre of pixel (0, 32) is about 31.5 from the
  // middle, a distance of -0.5, so it is almost fully covered.
  const float r = 0.5f * float(size), centre = 0.5f * float(size);
  for (int y = 0; y < th; ++y) {
    Color32* row = pixels.data() + std::size_t(y) * std::size_t(tw);
    for (int x = 0; x < tw; ++x)
      row[x] = Covered(color, EdgeAlpha(DiscDistance({x + 0.5f, y + 0.5f}, {centre, centre}, r)));
  }
  tex->Apply();
  return Sprite::Create(tex);
}

// Full coverage starts half a pixel inside the edge and ends half a pixel outside: -0.5 gives 1,
// -0.25 gives 0.75, 0 gives 0.5. NaN is caught first because clamp would pass it through.
float EdgeAlpha(float distancePx) {
  if (!(distancePx == distancePx)) return 0;  // NaN: nothing to cover
  return std::clamp(0.5f - distancePx, 0.0f, 1.0f);
}

// Only alpha changes; the colour channels stay even at zero coverage. The negated test also sends
// NaN to zero, and adding 0.5 rounds: alpha 255 at half coverage becomes 128.
Color32 Covered(Color32 color, float coverage) {
  if (coverage >= 1) return color;
  if (!(coverage > 0)) return {color.r, color.g, color.b, 0};
  color.a = std::uint8_t(float(color.a) * coverage + 0.5f);
  return color;
}

float DiscDistance(Vector2 p, Vector2 centre, float radius) {
  const float dx = p.x - centre.x, dy = p.y - centre.y;
  return std::sqrt(dx * dx + dy * dy) - radius;  // hypot's overflow care costs 2x here
}

// Folds the disc's distance about its edge. With radius 10 and thickness 4, a point 11 from the
// centre gives 1 - 2 = -1, inside the band; one at 13 gives 1, outside.
float RingDistance(Vector2 p, Vector2 centre, float radius, float thickness) {
  return std::fabs(DiscDistance(p, centre, radius)) - 0.5f * thickness;
}

float RoundedBoxDistance(Vector2 p, Vector2 centre, Vector2 half, float radius) {
  // A radius above the shorter half extent would turn the inner box inside out, so the corners
  // stop at a full half circle.
  radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
  // Distance to the box shrunk by the radius, less the radius.
  const float qx = std::fabs(p.x - centre.x) - (half.x - radius);
  const float qy = std::fabs(p.y - centre.y) - (half.y - radius);
  // Only one of the two terms is nonzero: this one outside the inner box, the min term below
  // within it. For half {10, 5} and radius 2 the centre gives 0 - 3 - 2 = -5, the distance to the
  // nearest side.
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Takes the nearest distance to any edge, then the sign from the crossing count. Fewer than three
// points give infinity, which EdgeAlpha turns into no coverage.
float PolygonDistance(Vector2 p, std::span<const Vector2> points) {
  if (points.size() < 3) return INFINITY;
  float nearest = INFINITY;
  // Flips at each crossing, so an odd count means inside. An edge counts only when its ends fall
  // on different sides of p.y, which skips level edges and so avoids dividing by zero.
  bool inside = false;
  // j trails i and starts at the last point, so the closing edge is included.
  for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const Vector2 a = points[j], b = points[i];
    const float ex = b.x - a.x, ey = b.y - a.y, px = p.x - a.x, py = p.y - a.y;
    const float len2 = ex * ex + ey * ey;
    // The nearest spot on the edge, held between its ends; two equal points in a row count as a
    // single point.
    const float t = len2 > 0 ? std::clamp((px * ex + py * ey) / len2, 0.0f, 1.0f) : 0.0f;
    nearest = std::min(nearest, std::hypot(px - ex * t, py - ey * t));
    // Even-odd crossings of a ray to the right.
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * ex) inside = !inside;
  }
  return inside ? -nearest : nearest;
}

// Outer and inner points alternate, starting at a quarter turn, which is up as rows count from the
// bottom. Five tips make 10 points 36 degrees apart, in the order PolygonDistance needs. Fewer
// than two tips are raised to two.
std::vector<Vector2> StarPoints(Vector2 centre, int points, float outer, float inner) {
  std::vector<Vector2> star;
  const int n = std::max(points, 2) * 2;
  for (int i = 0; i < n; ++i) {
    const float a = 1.5707963f + 3.14159265f * float(i) / float(n / 2);
    const float r = i % 2 == 0 ? outer : inner;
    star.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
  }
  return star;
}

}  // namespace platform::kit
