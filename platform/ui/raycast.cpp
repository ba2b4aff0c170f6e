/*
 * Finds which graphics lie under a screen point by walking the frame's draw list from its last
 * item, drawn on top, to its first. ForEachHit does the tests and hands each hit to a callback
 * that decides whether to go on: RaycastAll collects them all, Raycast stops at the first, and
 * ObjectAt reduces that to its object.
 */
#include "platform/ui/raycast.h"

#include "platform/ui/canvas.h"
#include "platform/ui/draw_order.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_space.h"
#include "platform/ui/system.h"

namespace platform {

namespace {
// Follows the chain of clips from the item's own outwards; the point must be inside every one. A
// negative index ends the chain, so an unclipped item passes at once.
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

// Walks hits from the top; stops when `take` returns false.
template <class F>
void ForEachHit(Vector2 screen, F&& take) {
  const DrawList list = CollectDrawList();
  const ScreenView view = CurrentView();
  for (int i = int(list.items.size()) - 1; i >= 0; --i) {
    const DrawItem& item = list.items[i];
    Graphic* g = item.graphic;
    if (!g->raycastTarget || !item.raycastable) continue;
    if (!g->rectTransform()) continue;
    // The point is tested in the item's own plane, so moved, turned or scaled items need no
    // special case.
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
