#include "platform/ui/graphics/raycast.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/image/sprite.h"
#include "platform/scene2d/cutout_mask.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/canvas/system.h"
#include "platform/ui/graphics/draw_order.h"
#include "platform/ui/graphics/graphic.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/screen/screen_space.h"

namespace platform {

namespace {
bool InsideClips(const DrawList& list, const DrawItem& item, Vector2 screen,
                 const ScreenView& view) {
  for (int i = item.clip; i >= 0; i = list.clips[i].outer) {
    const DrawList::Clip& clip = list.clips[i];
    auto local =
        ScreenToPlaneLocal(clip.world.origin, clip.world.right, clip.world.up, screen, view);
    if (!local || !clip.localRect.Contains(*local)) return false;
  }
  return true;
}

// The cut-out masks among the drawn graphics and their live hole elements. A mask's dark layer
// lets presses through where a hole lights it, and the hole elements take none, so a press in a
// lit hole reaches what lies beneath.
struct Cutouts {
  std::vector<std::pair<const Graphic*, const CutoutMask*>> masks;
  std::vector<const Transform*> holes;

  explicit Cutouts(const DrawList& list) {
    for (const DrawItem& item : list.items) {
      const CutoutMask* mask = item.cutout;
      if (!mask) continue;
      masks.emplace_back(item.graphic, mask);
      for (const Ref<Transform>& ref : mask->holes)
        if (Transform* t = ref.get(); t && t->gameObject()->activeInHierarchy()) holes.push_back(t);
    }
  }
  bool IsHole(const Transform* t) const {
    return std::find(holes.begin(), holes.end(), t) != holes.end();
  }
  // True when `g` is a mask lit at `screen` by one of its holes: inside the hole element's rect
  // where its sprite, if any, is not fully transparent (as the renderer cuts it).
  bool Lit(const Graphic* g, Vector2 screen, const ScreenView& view) const {
    for (const auto& [graphic, mask] : masks) {
      if (graphic != g) continue;
      for (const Ref<Transform>& ref : mask->holes)
        if (LitBy(ref.get(), screen, view)) return true;
    }
    return false;
  }

 private:
  static bool LitBy(Transform* t, Vector2 screen, const ScreenView& view) {
    if (!t || !t->gameObject()->activeInHierarchy()) return false;
    const RectTransform* rt = AsRect(t);
    if (!rt) return false;
    const auto c = rt->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
    auto uv = ScreenToPlaneLocal(c[0], c[3] - c[0], c[1] - c[0], screen, view);
    if (!uv || uv->x < 0 || uv->x > 1 || uv->y < 0 || uv->y > 1) return false;
    const auto* image = t->gameObject()->GetComponent<Image>();
    const Sprite* sprite = image ? image->sprite().get() : nullptr;
    return !sprite || !sprite->texture() || sprite->AlphaAt(*uv) > 0;
  }
};

// Walks hits from the top; stops when `take` returns false.
template <class F>
void ForEachHit(Vector2 screen, F&& take) {
  const std::shared_ptr<const DrawList> shared = CurrentDrawList();
  const DrawList& list = *shared;
  const ScreenView view = CurrentView();
  const Cutouts cutouts(list);
  // The view looks along z: the point meets every plane at the same world x and y, so the
  // bounds kept with the list rule out most items before any exact test.
  const Vector3 at = view.ScreenToWorld(screen);
  for (int i = int(list.items.size()) - 1; i >= 0; --i) {
    if (!list.hitBounds[std::size_t(i)].Contains(at.x, at.y)) continue;
    const DrawItem& item = list.items[i];
    Graphic* g = item.graphic;
    if (!g->raycastTarget) continue;
    if (!cutouts.masks.empty() && (cutouts.IsHole(g->transform()) || cutouts.Lit(g, screen, view)))
      continue;
    auto local =
        ScreenToPlaneLocal(item.world.origin, item.world.right, item.world.up, screen, view);
    if (!local || !item.rect.Contains(*local)) continue;
    if (!InsideClips(list, item, screen, view) || !g->IsRaycastLocationValid(*local)) continue;
    UiHit hit;
    hit.graphic = g;
    hit.gameObject = g->gameObject();
    hit.localPosition = *local;
    hit.worldPosition = item.world.Point(*local);
    hit.drawIndex = i;
    if (!take(hit)) return;
  }
}
}  // namespace

std::vector<UiHit> RaycastAll(Vector2 screen) {
  std::vector<UiHit> out;
  ForEachHit(screen, [&](const UiHit& h) {
    out.push_back(h);
    return true;
  });
  return out;
}

std::optional<UiHit> Raycast(Vector2 screen) {
  std::optional<UiHit> top;
  ForEachHit(screen, [&](const UiHit& h) {
    top = h;
    return false;
  });
  return top;
}

GameObject* ObjectAt(Vector2 screen) {
  auto hit = Raycast(screen);
  return hit ? hit->gameObject : nullptr;
}

}  // namespace platform
