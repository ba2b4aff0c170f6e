#include "platform/ui/scene_kit.h"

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

void PinToEdge(Component* c, Vector2 anchor, Vector2 reference) {
  RectTransform* rt = c ? RectOf(c) : nullptr;
  if (!rt) return;
  const Vector2 from = rt->anchoredPosition();
  const Vector2 centre = (rt->anchorMin() + rt->anchorMax()) * 0.5f;
  rt->SetAnchors(anchor, anchor);
  rt->SetAnchoredPosition(
      from - Vector2{(anchor.x - centre.x) * reference.x, (anchor.y - centre.y) * reference.y});
}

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
  RectTransform* rt = Rect(name, parent, {0, 0}, {-2 * inset, -2 * inset});
  rt->SetAnchors({0, 0}, {1, 1});
  return rt;
}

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
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) tex->SetPixel32(x, y, pixel(x, y, w, h));
  tex->Apply();
  return Sprite::Create(tex);
}

std::shared_ptr<Sprite> SolidSprite(Color32 color, int w, int h) {
  return MakeSprite(w, h, [color](int, int, int, int) { return color; });
}

std::shared_ptr<Sprite> DiscSprite(Color32 color, int size) {
  return MakeSprite(size, size, [color](int x, int y, int w, int h) {
    const float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
    return dx * dx + dy * dy <= 0.25f ? color : Color32{0, 0, 0, 0};
  });
}

}  // namespace platform::kit
