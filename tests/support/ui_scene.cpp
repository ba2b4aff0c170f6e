/*
 * Builds UI test scenes out of real components, each helper adding one object and returning the
 * component a test works with. Every helper but the root canvas one goes through Rect, which
 * creates the object under its parent and sizes it. Stretch then changes the anchors, and the
 * others add their components to the same object.
 */
#include "tests/support/ui_scene.h"

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace test_support::ui {
using namespace platform;

namespace {
// A null parent is passed on as a null transform, so Rect accepts one.
Transform* TransformOf(Component* c) { return c ? c->transform() : nullptr; }
}  // namespace

Canvas* ScreenCanvas(const std::string& name, Vector2 reference, float match) {
  GameObject* go = GameObject::Create(name, nullptr, &RectTransform::StaticType());
  auto* scaler = go->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = reference;
  // At 1 the height alone sets the scale: with a 1080 reference, a screen 540 pixels high gives
  // 0.5 at any width.
  scaler->matchWidthOrHeight = match;
  auto* canvas = go->AddComponent<Canvas>();
  canvas->SetScreenCanvas(true);
  go->AddComponent<GraphicRaycaster>();
  return canvas;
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
  GameObject* go = GameObject::Create(name, TransformOf(parent), &RectTransform::StaticType());
  RectTransform* rt = RectOf(go);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

RectTransform* Stretch(const std::string& name, Component* parent, float inset) {
  // With the anchors at the parent's corners, the size delta is added to the parent's size: inset
  // 10 gives -20, so a 400 wide parent holds a 380 wide rect.
  RectTransform* rt = Rect(name, parent, {0, 0}, {-2 * inset, -2 * inset});
  rt->SetAnchors({0, 0}, {1, 1});
  return rt;
}

// The type needs its namespace here, since plain Image names this function.
platform::Image* Image(const std::string& name, Component* parent, Vector2 pos, Vector2 size,
                       Color color) {
  RectTransform* rt = Rect(name, parent, pos, size);
  auto* img = rt->gameObject()->AddComponent<platform::Image>();
  img->SetColor(color);
  return img;
}

platform::Button* Button(const std::string& name, Component* parent, Vector2 pos, Vector2 size) {
  platform::Image* img = Image(name, parent, pos, size);
  auto* button = img->gameObject()->AddComponent<platform::Button>();
  button->targetGraphic = img;
  return button;
}

CanvasGroup* Group(const std::string& name, Component* parent, Vector2 pos, Vector2 size) {
  return Rect(name, parent, pos, size)->gameObject()->AddComponent<CanvasGroup>();
}

}  // namespace test_support::ui
