/*
 * Flattens the canvas trees into one list of graphics, ordered from back to front. Root canvases
 * are sorted by hierarchy position and walked depth first, with the canvas, alpha, raycast and
 * clip state handed down by value. Graphics collect in sorting groups, one for each top canvas and
 * each nested canvas that overrides sorting. The groups are then sorted by order and joined, while
 * clips stay in a shared array that items refer to by index.
 */
#include "platform/ui_draw_order.h"

#include <algorithm>

#include "platform/ui_canvas.h"
#include "platform/ui_canvas_group.h"
#include "platform/ui_graphic.h"
#include "platform/ui_mask.h"
#include "platform/ui_rect_transform.h"
#include "platform/ui_system.h"
#include "platform/world.h"

namespace platform {

REGISTER_PLATFORM_COMPONENT(RectMask2D)

std::vector<RectTransform*> DrawList::ClipsOf(const DrawItem& item) const {
  // Follows the outer links from the innermost mask outwards until -1; an unmasked item gives an
  // empty list.
  std::vector<RectTransform*> out;
  for (int i = item.clip; i >= 0; i = clips[i].outer) out.push_back(clips[i].rect);
  return out;
}

namespace {

// Where an object sits in the whole hierarchy: its root's index, then sibling indices.
std::vector<int> HierarchyPath(const Transform* t) {
  // Collected from the object upwards, then reversed. The fourth child of the first child of the
  // third root gives {2, 0, 3}; compared element by element, a parent sorts before its
  // descendants.
  std::vector<int> path;
  for (; t->parent(); t = t->parent()) path.push_back(t->GetSiblingIndex());
  const auto& roots = World::Current().roots();
  auto it = std::find(roots.begin(), roots.end(), t->gameObject());
  path.push_back(int(it - roots.begin()));
  std::reverse(path.begin(), path.end());
  return path;
}

struct Walk {
  struct Group {
    const Canvas* canvas;
    int order;
    std::vector<DrawItem> items;
  };
  struct State {
    Canvas* canvas = nullptr;
    int group = -1;
    bool raycaster = false;
    float alpha = 1;
    bool blocks = true;
    bool interactable = true;
    int clip = -1;
  };

  std::vector<Group> groups;
  DrawList out;

  // The state is a copy, so what an object changes reaches its subtree but not its siblings.
  // Groups are named by index because the vector can grow during the recursion.
  void Visit(GameObject* go, State s, bool top) {
    if (!go->activeInHierarchy()) return;
    if (Canvas* c = go->GetComponent<Canvas>()) {
      if (!c->enabled()) return;  // a switched-off canvas hides its subtree
      s.canvas = c;
      auto* ray = go->GetComponent<GraphicRaycaster>();
      s.raycaster = ray && ray->enabled();
      // A top canvas always opens a group, so s.group is valid before any graphic is added. A
      // nested canvas with its own sorting also drops the outer masks, but keeps the inherited
      // alpha and raycast flags.
      if (top || c->overrideSorting()) {
        groups.push_back({c, c->sortingOrder(), {}});
        s.group = int(groups.size()) - 1;
        s.clip = -1;
      }
    }
    for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      // Resets what was inherited before this group's own values apply. Otherwise alphas multiply:
      // 0.5 inside 0.4 shows at 0.2.
      if (g->ignoreParentGroups) s.alpha = 1, s.blocks = true, s.interactable = true;
      s.alpha *= g->alpha();
      s.blocks = s.blocks && g->blocksRaycasts;
      s.interactable = s.interactable && g->interactable;
    }
    // Handled before the graphics, so a mask clips those on its own object too.
    if (auto* m = go->GetComponent<RectMask2D>(); m && m->enabled())
      if (RectTransform* rt = RectOf(go)) {
        out.clips.push_back({rt, s.clip});
        s.clip = int(out.clips.size()) - 1;
      }
    for (Graphic* g : go->GetComponents<Graphic>()) {
      if (!g->enabled()) continue;
      DrawItem item;
      item.graphic = g;
      item.canvas = s.canvas;
      item.sortingCanvas = groups[s.group].canvas;
      item.sortingOrder = groups[s.group].order;
      item.groupAlpha = s.alpha;
      item.alpha = s.alpha * g->color().a;
      item.raycastable = s.raycaster && s.blocks;
      item.interactable = s.interactable;
      item.clip = s.clip;
      groups[s.group].items.push_back(item);
    }
    // Children come after the object's own graphics and so draw over them.
    for (Transform* t : go->transform()->children()) Visit(t->gameObject(), s, false);
  }
};

}  // namespace

DrawList CollectDrawList() {
  // The tops of canvas trees, in hierarchy order.
  std::vector<std::pair<std::vector<int>, Canvas*>> tops;
  // Nested canvases are left out here because the walk reaches them from their root; listing them
  // would draw them twice.
  for (Canvas* c : UiSystem::Get().canvases())
    if (c->isRootCanvas()) tops.emplace_back(HierarchyPath(c->transform()), c);
  std::sort(tops.begin(), tops.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });

  Walk walk;
  for (auto& [path, canvas] : tops) walk.Visit(canvas->gameObject(), Walk::State{}, true);
  // Stable, so groups of equal order keep their walk order: orders 0, 5, 0 become first, third,
  // second.
  std::stable_sort(walk.groups.begin(), walk.groups.end(),
                   [](const Walk::Group& a, const Walk::Group& b) { return a.order < b.order; });
  for (Walk::Group& g : walk.groups)
    walk.out.items.insert(walk.out.items.end(), g.items.begin(), g.items.end());
  return std::move(walk.out);
}

}  // namespace platform
