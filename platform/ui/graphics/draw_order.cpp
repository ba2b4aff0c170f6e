#include "platform/ui/graphics/draw_order.h"

#include <unordered_map>

#include <algorithm>

#include "platform/base/cpu_clock.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/canvas/system.h"
#include "platform/ui/graphics/graphic.h"
#include "platform/ui/graphics/mask.h"

namespace platform {

REGISTER_PLATFORM_COMPONENT(RectMask2D)

std::vector<RectTransform*> DrawList::ClipsOf(const DrawItem& item) const {
  std::vector<RectTransform*> out;
  for (int i = item.clip; i >= 0; i = clips[i].outer) out.push_back(clips[i].rect);
  return out;
}

namespace {

// Where an object sits in the whole hierarchy: its root's index, then sibling indices.
std::vector<int> HierarchyPath(const Transform* t) {
  std::vector<int> path;
  for (; t->parent(); t = t->parent()) path.push_back(t->GetSiblingIndex());
  const auto& roots = World::Current().roots();
  auto it = std::find(roots.begin(), roots.end(), t->gameObject());
  path.push_back(int(it - roots.begin()));
  std::reverse(path.begin(), path.end());
  return path;
}

// The parent frame composed with a transform's local placement (forward only; nothing is
// inverted, so flattened scales are fine).
WorldFrame Compose(const WorldFrame& parent, const Transform* t) {
  const Quaternion q = t->localRotation();
  const Vector3 s = t->localScale();
  auto apply = [&](Vector3 v) {
    return parent.right * v.x + parent.up * v.y + parent.forward * v.z;
  };
  WorldFrame w;
  w.origin = parent.origin + apply(t->localPosition());
  if (q == Quaternion::identity()) {  // most UI is not rotated
    w.right = parent.right * s.x;
    w.up = parent.up * s.y;
    w.forward = parent.forward * s.z;
  } else {
    w.right = apply(q * Vector3(s.x, 0, 0));
    w.up = apply(q * Vector3(0, s.y, 0));
    w.forward = apply(q * Vector3(0, 0, s.z));
  }
  return w;
}

// The world frame of a transform's parent, from the chain above it.
WorldFrame ParentFrame(const Transform* t) {
  std::vector<const Transform*> chain;
  for (const Transform* p = t->parent(); p; p = p->parent()) chain.push_back(p);
  WorldFrame w;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) w = Compose(w, *it);
  return w;
}

struct Walk {
  struct Group {
    const Canvas* canvas;
    int order;
    int count = 0;
  };
  struct State {
    Canvas* canvas = nullptr;
    int group = -1;
    bool raycaster = false;
    float alpha = 1;
    bool blocks = true;
    bool interactable = true;
    int clip = -1;
    WorldFrame parentWorld;
    Rect parentRect;
  };

  std::vector<Group> groups;
  std::vector<int> itemGroup;  // the group of each item in out.items, in walk order
  DrawList out;

  void Visit(GameObject* go, State s, bool top) {
    if (!go->activeInHierarchy()) return;
    Transform* tr = go->transform();
    auto* rt = AsRect(tr);
    if (rt) top ? rt->Sync() : rt->SyncIn(s.parentRect);  // the layout up to date first
    const WorldFrame world = Compose(s.parentWorld, tr);
    const Rect rect = !rt ? Rect{} : top ? rt->rect() : rt->rectIn(s.parentRect);
    if (Canvas* c = go->GetComponent<Canvas>()) {
      if (!c->enabled()) return;  // a switched-off canvas hides its subtree
      s.canvas = c;
      auto* ray = go->GetComponent<GraphicRaycaster>();
      s.raycaster = ray && ray->enabled();
      if (top || c->overrideSorting()) {
        groups.push_back({c, c->sortingOrder()});
        s.group = int(groups.size()) - 1;
        s.clip = -1;
      }
    }
    // One group, mask and graphic per object is what UI objects carry; look each up once.
    if (CanvasGroup* g = go->GetComponent<CanvasGroup>(); g && g->enabled()) {
      if (g->ignoreParentGroups) s.alpha = 1, s.blocks = true, s.interactable = true;
      s.alpha *= g->alpha();
      s.blocks = s.blocks && g->blocksRaycasts;
      s.interactable = s.interactable && g->interactable;
    }
    if (auto* m = go->GetComponent<RectMask2D>(); m && m->enabled() && rt) {
      out.clips.push_back({rt, rect, world, s.clip});
      s.clip = int(out.clips.size()) - 1;
    }
    if (Graphic* g = go->GetComponent<Graphic>(); g && g->enabled() && s.group >= 0) {
      DrawItem item;
      item.graphic = g;
      item.rect = rect;
      item.world = world;
      item.canvas = s.canvas;
      item.sortingCanvas = groups[s.group].canvas;
      item.sortingOrder = groups[s.group].order;
      item.groupAlpha = s.alpha;
      item.alpha = s.alpha * g->color().a;
      item.raycastable = s.raycaster && s.blocks;
      item.interactable = s.interactable;
      item.clip = s.clip;
      out.items.push_back(item);
      itemGroup.push_back(s.group);
      ++groups[s.group].count;
    }
    s.parentWorld = world;
    s.parentRect = rect;
    for (Transform* t : tr->children()) Visit(t->gameObject(), s, false);
  }
};

}  // namespace

namespace {
DrawListCost cost;
}  // namespace

DrawListCost DrawListCostSoFar() { return cost; }

DrawList CollectDrawList() {
  const double began = ThreadCpuSeconds();
  // The tops of canvas trees, in hierarchy order.
  std::vector<std::pair<std::vector<int>, Canvas*>> tops;
  for (Canvas* c : UiSystem::Get().canvases())
    if (c->isRootCanvas()) tops.emplace_back(HierarchyPath(c->transform()), c);
  std::sort(tops.begin(), tops.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });

  Walk walk;
  walk.out.items.reserve(256);
  walk.itemGroup.reserve(256);
  for (auto& [path, canvas] : tops) {
    Walk::State top;
    top.parentWorld = ParentFrame(canvas->transform());
    walk.Visit(canvas->gameObject(), top, true);
  }
  // Groups by sorting order (equal orders in walk order), items keeping walk order inside.
  std::vector<int> rank(walk.groups.size());
  for (std::size_t i = 0; i < rank.size(); ++i) rank[i] = int(i);
  std::stable_sort(rank.begin(), rank.end(),
                   [&](int a, int b) { return walk.groups[a].order < walk.groups[b].order; });
  std::vector<int> start(walk.groups.size());
  int at = 0;
  for (int g : rank) {
    start[g] = at;
    at += walk.groups[g].count;
  }
  std::vector<DrawItem> sorted(walk.out.items.size());
  for (std::size_t i = 0; i < walk.out.items.size(); ++i)
    sorted[start[walk.itemGroup[i]]++] = walk.out.items[i];
  walk.out.items = std::move(sorted);
  ++cost.builds;
  cost.cpuSeconds += ThreadCpuSeconds() - began;
  return std::move(walk.out);
}

namespace {
// The object -> rank table of one frame.
struct DrawRanks {
  std::int64_t frame = -1;
  std::unordered_map<const GameObject*, std::int64_t> ranks;
};
}  // namespace

std::int64_t DrawRankOf(const GameObject& go) {
  World& world = World::Current();
  DrawRanks& cache = world.Service<DrawRanks>();
  if (cache.frame != world.clock().frameCount()) {
    cache.frame = world.clock().frameCount();
    cache.ranks.clear();
    DrawList list = CollectDrawList();
    for (std::size_t i = 0; i < list.items.size(); ++i)
      cache.ranks.emplace(list.items[i].graphic->gameObject(), static_cast<std::int64_t>(i));
  }
  for (const Transform* t = go.transform(); t; t = t->parent())
    if (auto it = cache.ranks.find(t->gameObject()); it != cache.ranks.end()) return it->second;
  return -1;
}

}  // namespace platform
