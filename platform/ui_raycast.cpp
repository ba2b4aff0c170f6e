/*
 * Finds the graphics under a screen point by walking the draw list backwards, so the one drawn
 * last is met first. Each candidate must accept raycasts, contain the point in its rect, lie
 * inside its masks and pass its own location test. A callback receives each hit and decides
 * whether the walk goes on, which lets one loop serve both the full list and the topmost hit.
 */
#include "platform/ui_raycast.h"

#include "platform/screen_space.h"
#include "platform/ui_draw_order.h"
#include "platform/ui_graphic.h"
#include "platform/ui_rect_transform.h"

namespace platform {

namespace {
// Every enclosing mask must contain the point; an item without masks passes.
bool InsideClips(const DrawList& list, const DrawItem& item, Vector2 screen) {
  for (RectTransform* clip : list.ClipsOf(item))
    if (!RectContainsScreenPoint(*clip, screen)) return false;
  return true;
}

// Walks hits from the top; stops when `take` returns false.
template <class F>
void ForEachHit(Vector2 screen, F&& take) {
  const DrawList list = CollectDrawList();
  for (int i = int(list.items.size()) - 1; i >= 0; --i) {
    const DrawItem& item = list.items[i];
    Graphic* g = item.graphic;
    // The interactable flag is not looked at, so a non-interactable graphic is still hit and can
    // cover those below it.
    if (!g->raycastTarget || !item.raycastable) continue;
    RectTransform* rt = g->rectTransform();
    if (!rt) continue;
    auto local = ScreenToRectLocal(*rt, screen);
    if (!local || !rt->rect().Contains(*local)) continue;
    if (!InsideClips(list, item, screen) || !g->IsRaycastLocationValid(*local)) continue;
    UiHit hit;
    hit.graphic = g;
    hit.gameObject = g->gameObject();
    hit.localPosition = *local;
    hit.worldPosition = rt->TransformPoint(Vector3(*local));
    // Counts positions in the whole draw list, so indices of successive hits fall but may skip
    // numbers.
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
