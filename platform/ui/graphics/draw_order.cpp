#include "platform/ui/graphics/draw_order.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "platform/base/cpu_clock.h"
#include "platform/core/world.h"
#include "platform/scene2d/cutout_mask.h"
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

DrawListCost cost;
std::uint64_t versions = 0;  // the last version handed to a list that came out different

bool Same(const WorldFrame& a, const WorldFrame& b) {
  return a.origin == b.origin && a.right == b.right && a.up == b.up && a.forward == b.forward;
}
bool Same(const DrawItem& a, const DrawItem& b) {
  return a.graphic == b.graphic && a.rect == b.rect && Same(a.world, b.world) &&
         a.canvas == b.canvas && a.sortingCanvas == b.sortingCanvas &&
         a.sortingOrder == b.sortingOrder && a.alpha == b.alpha && a.groupAlpha == b.groupAlpha &&
         a.raycastable == b.raycastable && a.interactable == b.interactable && a.clip == b.clip &&
         a.cutout == b.cutout;
}
bool Same(const std::vector<DrawList::Clip>& a, const std::vector<DrawList::Clip>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
    return x.rect == y.rect && x.localRect == y.localRect && Same(x.world, y.world) &&
           x.outer == y.outer;
  });
}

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

// The x and y bounds of an item's rect on the world plane, widened by a little more than the
// rounding of the exact test; the whole plane when they are not finite (the exact test then
// decides, as it always did). From one corner and the rect's two sides, x and y only.
DrawList::HitBounds HitBoundsOf(const DrawItem& item) {
  if (!item.raycastable) return {};
  const Rect& r = item.rect;
  const WorldFrame& f = item.world;
  const float ax = f.origin.x + f.right.x * r.x + f.up.x * r.y;
  const float ay = f.origin.y + f.right.y * r.x + f.up.y * r.y;
  const float wx = f.right.x * r.width, wy = f.right.y * r.width;  // along the rect's width
  const float hx = f.up.x * r.height, hy = f.up.y * r.height;      // and its height
  DrawList::HitBounds b{
      ax + std::min(wx, 0.0f) + std::min(hx, 0.0f), ay + std::min(wy, 0.0f) + std::min(hy, 0.0f),
      ax + std::max(wx, 0.0f) + std::max(hx, 0.0f), ay + std::max(wy, 0.0f) + std::max(hy, 0.0f)};
  const float pad =
      1e-4f * (std::fabs(b.x0) + std::fabs(b.x1) + std::fabs(b.y0) + std::fabs(b.y1)) + 1e-6f;
  if (!std::isfinite(pad)) {
    const float inf = std::numeric_limits<float>::infinity();
    return {-inf, -inf, inf, inf};
  }
  b.x0 -= pad, b.y0 -= pad, b.x1 += pad, b.y1 += pad;
  return b;
}

// An object the walk visits, with what it carries (each the object's first of its kind, kept
// only when it counts: an enabled group, mask or graphic), in hierarchy pre-order below the top
// canvases. Objects that are inactive or under a switched-off canvas are left out.
struct Node {
  Transform* transform;
  RectTransform* rect;
  int parent;  // index of the parent's node; -1 for a top canvas
  Canvas* canvas = nullptr;
  bool raycaster = false;  // the canvas has an enabled raycaster
  CanvasGroup* group = nullptr;
  RectMask2D* mask = nullptr;
  Graphic* graphic = nullptr;
  CutoutMask* cutout = nullptr;
};

template <class T>
T* EnabledOrNull(T* c) {
  return c && c->enabled() ? c : nullptr;
}

// What a build works out for each node and hands to its children.
struct State {
  Canvas* canvas = nullptr;
  int group = -1;
  bool raycaster = false;
  float alpha = 1;
  bool blocks = true;
  bool interactable = true;
  int clip = -1;
  WorldFrame world;
  Rect rect;
};

struct Group {
  const Canvas* canvas;
  int order;
  int count = 0;
};

// One world's kept list and what it was built from.
class DrawListCache {
 public:
  std::shared_ptr<const DrawList> Get() {
    if (structureAt_ != StructureChanges()) Restructure();
    for (Node& top : tops_)
      if (!top.transform->parent()) top.canvas->SyncScreen();  // follows the screen first
    Signature(signature_);
    if (list_ && signature_ == builtSignature_) return list_;
    // Something moved: the rects are brought up to date on the way (what syncing writes is part
    // of the signature the list is kept with).
    Build();
    Signature(builtSignature_);
    return list_;
  }

 private:
  static std::array<std::uint64_t, 2> StructureChanges() {
    return {GameObject::structureChanges(), Transform::hierarchyChanges()};
  }

  void Restructure() {
    structureAt_ = StructureChanges();
    builtSignature_.clear();  // the nodes the signature was read from are gone
    nodes_.clear();
    tops_.clear();
    std::vector<std::pair<std::vector<int>, Canvas*>> tops;
    for (Canvas* c : UiSystem::Get().canvases())
      if (c->isRootCanvas()) tops.emplace_back(HierarchyPath(c->transform()), c);
    std::sort(tops.begin(), tops.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [path, canvas] : tops) {
      const std::size_t first = nodes_.size();
      Add(canvas->gameObject(), -1);
      if (nodes_.size() > first) tops_.push_back(nodes_[first]);
    }
  }

  void Add(GameObject* go, int parent) {
    if (!go->activeInHierarchy()) return;
    Node node{go->transform(), AsRect(go->transform()), parent};
    if (Canvas* c = go->GetComponent<Canvas>()) {
      if (!c->enabled()) return;  // a switched-off canvas hides its subtree
      node.canvas = c;
      node.raycaster = EnabledOrNull(go->GetComponent<GraphicRaycaster>()) != nullptr;
    }
    node.group = EnabledOrNull(go->GetComponent<CanvasGroup>());
    if (node.rect) node.mask = EnabledOrNull(go->GetComponent<RectMask2D>());
    node.graphic = EnabledOrNull(go->GetComponent<Graphic>());
    if (node.graphic) node.cutout = go->GetComponent<CutoutMask>();
    const int index = int(nodes_.size());
    nodes_.push_back(node);
    for (Transform* t : node.transform->children()) Add(t->gameObject(), index);
  }

  // Everything a built list depends on that no change counter tells: placements (transform
  // versions, the chains above the top canvases included), sorting, group settings and colour
  // alphas. Equal signatures mean the list would come out the same.
  void Signature(std::vector<std::uint32_t>& out) const {
    out.clear();
    out.push_back(std::uint32_t(RectTransform::shapeChanges()));
    for (const Node& top : tops_)
      for (const Transform* t = top.transform->parent(); t; t = t->parent())
        out.push_back(t->version());
    for (const Node& n : nodes_) {
      out.push_back(n.transform->version());
      if (n.canvas)
        out.push_back(std::uint32_t(n.canvas->sortingOrder()) ^
                      (n.canvas->overrideSorting() ? 0x80000000u : 0));
      if (n.group)
        out.push_back(std::bit_cast<std::uint32_t>(n.group->alpha())),
            out.push_back(n.group->blocksRaycasts | n.group->interactable << 1 |
                          n.group->ignoreParentGroups << 2);
      if (n.graphic) out.push_back(std::bit_cast<std::uint32_t>(n.graphic->color().a));
    }
  }

  void Build() {
    const double began = ThreadCpuSeconds();
    // A list still held elsewhere stays as it is; otherwise its storage is reused. Either way
    // the list as it was is compared with the new one as it is written.
    std::shared_ptr<const DrawList> held;
    const bool first = !list_;
    if (first || list_.use_count() > 1) {
      held = std::move(list_);
      list_ = std::make_shared<DrawList>();
    }
    DrawList& out = *list_;
    if (held) out.version = held->version;
    std::swap(out.clips, clipsBefore_);
    out.clips.clear();
    walked_.clear();
    walkedBounds_.clear();
    itemGroup_.clear();
    groups_.clear();
    states_.resize(nodes_.size());
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
      const Node& n = nodes_[i];
      const bool top = n.parent < 0;
      State s;
      if (!top) s = states_[std::size_t(n.parent)];
      const WorldFrame parentWorld = top ? ParentFrame(n.transform) : s.world;
      const Rect parentRect = s.rect;
      if (n.rect) top ? n.rect->Sync() : n.rect->SyncIn(parentRect);
      s.world = Compose(parentWorld, n.transform);
      s.rect = !n.rect ? Rect{} : top ? n.rect->rect() : n.rect->rectIn(parentRect);
      if (n.canvas) {
        s.canvas = n.canvas;
        s.raycaster = n.raycaster;
        if (top || n.canvas->overrideSorting()) {
          groups_.push_back({n.canvas, n.canvas->sortingOrder()});
          s.group = int(groups_.size()) - 1;
          s.clip = -1;
        }
      }
      if (CanvasGroup* g = n.group) {
        if (g->ignoreParentGroups) s.alpha = 1, s.blocks = true, s.interactable = true;
        s.alpha *= g->alpha();
        s.blocks = s.blocks && g->blocksRaycasts;
        s.interactable = s.interactable && g->interactable;
      }
      if (n.mask) {
        out.clips.push_back({n.rect, s.rect, s.world, s.clip});
        s.clip = int(out.clips.size()) - 1;
      }
      if (Graphic* g = n.graphic; g && s.group >= 0) {
        DrawItem item;
        item.graphic = g;
        item.rect = s.rect;
        item.world = s.world;
        item.canvas = s.canvas;
        item.sortingCanvas = groups_[std::size_t(s.group)].canvas;
        item.sortingOrder = groups_[std::size_t(s.group)].order;
        item.groupAlpha = s.alpha;
        item.alpha = s.alpha * g->color().a;
        item.raycastable = s.raycaster && s.blocks;
        item.interactable = s.interactable;
        item.clip = s.clip;
        item.cutout = n.cutout;
        walked_.push_back(item);
        walkedBounds_.push_back(n.rect ? HitBoundsOf(item) : DrawList::HitBounds{});
        itemGroup_.push_back(s.group);
        ++groups_[std::size_t(s.group)].count;
      }
      states_[i] = s;
    }
    // Groups by sorting order (equal orders in walk order), items keeping walk order inside.
    rank_.resize(groups_.size());
    for (std::size_t i = 0; i < rank_.size(); ++i) rank_[i] = int(i);
    std::stable_sort(rank_.begin(), rank_.end(),
                     [&](int a, int b) { return groups_[a].order < groups_[b].order; });
    start_.resize(groups_.size());
    int at = 0;
    for (int g : rank_) {
      start_[std::size_t(g)] = at;
      at += groups_[std::size_t(g)].count;
    }
    bool same = !first && walked_.size() == (held ? held->items : out.items).size() &&
                Same(out.clips, held ? held->clips : clipsBefore_);
    out.items.resize(walked_.size());
    out.hitBounds.resize(walked_.size());
    for (std::size_t i = 0; i < walked_.size(); ++i) {
      const std::size_t at = std::size_t(start_[std::size_t(itemGroup_[i])]++);
      if (same) same = Same(held ? held->items[at] : out.items[at], walked_[i]);
      out.items[at] = walked_[i];
      out.hitBounds[at] = walkedBounds_[i];
    }
    if (!same) out.version = ++versions;
    ++cost.builds;
    cost.cpuSeconds += ThreadCpuSeconds() - began;
  }

  std::array<std::uint64_t, 2> structureAt_{~0ull, ~0ull};
  std::vector<Node> nodes_, tops_;
  std::vector<std::uint32_t> signature_, builtSignature_;
  std::shared_ptr<DrawList> list_;
  std::vector<DrawList::Clip> clipsBefore_;  // a build's: the clips of the list it rewrites
  // A build's scratch, kept for its storage.
  std::vector<State> states_;
  std::vector<Group> groups_;
  std::vector<DrawItem> walked_;
  std::vector<DrawList::HitBounds> walkedBounds_;
  std::vector<int> itemGroup_, rank_, start_;
};

}  // namespace

DrawListCost DrawListCostSoFar() { return cost; }

std::shared_ptr<const DrawList> CurrentDrawList() {
  return World::Current().Service<DrawListCache>().Get();
}

DrawList CollectDrawList() { return *CurrentDrawList(); }

namespace {
// The object -> rank table of one frame, and the build of the list it was read from.
struct DrawRanks {
  std::int64_t frame = -1;
  std::uint64_t build = ~0ull;
  std::unordered_map<const GameObject*, std::int64_t> ranks;
};
}  // namespace

std::int64_t DrawRankOf(const GameObject& go) {
  World& world = World::Current();
  DrawRanks& cache = world.Service<DrawRanks>();
  if (cache.frame != world.clock().frameCount()) {
    cache.frame = world.clock().frameCount();
    const std::shared_ptr<const DrawList> list = CurrentDrawList();
    if (cache.build != cost.builds) {  // else the kept list is the one the table was read from
      cache.build = cost.builds;
      cache.ranks.clear();
      for (std::size_t i = 0; i < list->items.size(); ++i)
        cache.ranks.emplace(list->items[i].graphic->gameObject(), static_cast<std::int64_t>(i));
    }
  }
  for (const Transform* t = go.transform(); t; t = t->parent())
    if (auto it = cache.ranks.find(t->gameObject()); it != cache.ranks.end()) return it->second;
  return -1;
}

}  // namespace platform
