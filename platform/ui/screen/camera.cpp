#include "platform/ui/screen/camera.h"

#include <algorithm>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/canvas/system.h"
#include "platform/ui/screen/screen_space.h"

namespace platform {

REGISTER_PLATFORM_COMPONENT(Camera)
REGISTER_PLATFORM_COMPONENT(ScreenFade)

namespace {
// The cameras of a world in the order they were enabled: the cameras' own service, so the UI
// system keeps no list of them. Dead handles are dropped whenever the list changes.
struct CameraList {
  std::vector<Ref<Camera>> cameras;
};
}  // namespace

void Camera::OnEnable() {
  auto& list = World::Current().Service<CameraList>().cameras;
  std::erase_if(list, [](const Ref<Camera>& r) { return !r; });
  if (std::find(list.begin(), list.end(), Ref<Camera>(this)) == list.end()) list.emplace_back(this);
}

void Camera::OnDisable() {
  if (auto* list = World::Current().TryService<CameraList>())
    std::erase_if(list->cameras, [this](const Ref<Camera>& r) { return !r || r == this; });
}

namespace {
// Half the world height of the screen canvas, or 0 without one.
float FittedHalfHeight() {
  Canvas* c = UiSystem::Get().screenCanvas();
  RectTransform* rt = c ? RectOf(c) : nullptr;
  if (!rt) return 0;
  return rt->rect().height * rt->lossyScale().y * 0.5f;
}
}  // namespace

float Camera::OrthographicSize() const {
  if (fitScreenCanvas)
    if (float h = FittedHalfHeight(); h > 0) return h;
  return orthographicSize;
}

float Camera::aspect() const { return float(Screen::width()) / float(Screen::height()); }

Camera* Camera::main() {
  auto* list = World::Current().TryService<CameraList>();
  if (!list) return nullptr;
  Camera* first = nullptr;
  for (const Ref<Camera>& r : list->cameras) {
    Camera* c = r.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    if (c->gameObject()->CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

namespace {
ScreenView ViewOf(const Camera* cam) {
  ScreenView v;
  v.screenWidth = Screen::width();
  v.screenHeight = Screen::height();
  float half = 0;
  if (cam) {
    half = cam->OrthographicSize();
    Vector3 p = cam->transform()->position();
    v.center = {p.x, p.y};
  } else {
    half = FittedHalfHeight();
    // No camera and no screen canvas: a pixel is a canvas unit of a canvas at the origin.
    if (!(half > 0)) half = v.screenHeight * 0.5f * Canvas::kWorldUnitsPerCanvasUnit;
  }
  v.halfHeight = half;
  v.halfWidth = half * float(v.screenWidth) / float(v.screenHeight);
  return v;
}
}  // namespace

Vector3 Camera::ScreenToWorldPoint(Vector2 screen) const {
  return ViewOf(this).ScreenToWorld(screen);
}
Vector2 Camera::WorldToScreenPoint(Vector3 world) const {
  return ViewOf(this).WorldToScreen(world);
}

ScreenView Camera::View() const { return ViewOf(this); }
ScreenView CurrentView() { return ViewOf(Camera::main()); }

}  // namespace platform
