/*
 * Stores the points of a line and keeps a registry, held by the current world, from which the draw
 * order of the enabled lines is derived. Enabling appends a line to the registry and disabling
 * takes it out; InDrawOrder sorts the live ones by their place in the hierarchy and reuses that
 * result until a change counter moves. Point edits pass through SetPositionCount and SetPosition,
 * which check their input and raise version_ when they accept a change.
 */
#include "platform/scene2d/line_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace platform {

namespace {
constexpr int kMaxPoints = 100000;

struct LineRegistry {
  std::vector<Ref<LineRenderer>> lines;  // in enable order
  std::vector<LineRenderer*> ordered;    // in hierarchy order, as of `orderedAt`
  // Starts with all bits set, which counters near their start do not match, so the first
  // InDrawOrder call builds the list.
  std::array<std::uint64_t, 2> orderedAt{~0ull, ~0ull};
};
LineRegistry& Registry() { return World::Current().Service<LineRegistry>(); }

// Where an object sits in the whole hierarchy: its root's index, then sibling indices.
std::vector<int> HierarchyPath(const Transform* t) {
  // Gathered from the object upwards, then reversed so that comparison begins at the root: sibling
  // 2 under sibling 0 under root 1 gives {1, 0, 2}.
  std::vector<int> path;
  for (; t->parent(); t = t->parent()) path.push_back(t->GetSiblingIndex());
  const auto& roots = World::Current().roots();
  path.push_back(int(std::find(roots.begin(), roots.end(), t->gameObject()) - roots.begin()));
  std::reverse(path.begin(), path.end());
  return path;
}
}  // namespace

void LineRenderer::OnEnable() {
  auto& lines = Registry().lines;
  std::erase_if(lines, [](const Ref<LineRenderer>& r) { return !r; });
  lines.emplace_back(this);
}

void LineRenderer::OnDisable() {
  std::erase_if(Registry().lines, [this](const Ref<LineRenderer>& r) { return !r || r == this; });
}

const std::vector<LineRenderer*>& LineRenderer::InDrawOrder() {
  LineRegistry& reg = Registry();
  // Enabling, activation and reparenting all move one of these, so the order is worked out
  // again only then.
  const std::array<std::uint64_t, 2> now{GameObject::structureChanges(),
                                         Transform::hierarchyChanges()};
  if (reg.orderedAt == now) return reg.ordered;
  reg.orderedAt = now;
  std::vector<std::pair<std::vector<int>, LineRenderer*>> live;
  for (const Ref<LineRenderer>& ref : reg.lines)
    if (LineRenderer* l = ref.get(); l && l->isActiveAndEnabled())
      live.emplace_back(HierarchyPath(l->transform()), l);
  // Paths compare element by element, so a parent {1, 0} comes before its child {1, 0, 2}, and
  // both before {1, 1}.
  std::sort(live.begin(), live.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  reg.ordered.clear();
  for (const auto& [path, line] : live) reg.ordered.push_back(line);
  return reg.ordered;
}

void LineRenderer::SetPositionCount(int count) {
  if (count < 0) count = 0;
  if (count > kMaxPoints) {
    Log::Warning("LineRenderer on '" + objectName() + "': " + std::to_string(count) +
                 " points asked, keeping " + std::to_string(kMaxPoints));
    count = kMaxPoints;
  }
  // An unchanged count returns before version_ is raised, so the points do not look edited.
  if (count == positionCount()) return;
  points_.resize(static_cast<std::size_t>(count));
  ++version_;
}

void LineRenderer::SetPosition(int index, Vector3 point) {
  if (index < 0 || index >= positionCount()) {
    Log::Warning("LineRenderer.SetPosition on '" + objectName() + "': index " +
                 std::to_string(index) + " outside 0.." + std::to_string(positionCount() - 1));
    return;
  }
  if (!point.IsFinite()) {
    Log::Warning("LineRenderer.SetPosition on '" + objectName() + "': the point is not finite");
    return;
  }
  points_[static_cast<std::size_t>(index)] = point;
  ++version_;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) {
    Log::Warning("LineRenderer.GetPosition on '" + objectName() + "': index " +
                 std::to_string(index) + " outside 0.." + std::to_string(positionCount() - 1));
    return {};
  }
  return points_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(const std::vector<Vector3>& points) {
  // Capped while still a size_t, so that a huge size cannot wrap in the cast to int.
  SetPositionCount(static_cast<int>(std::min<std::size_t>(points.size(), kMaxPoints)));
  // A point that is not finite is refused by SetPosition, and its index keeps the value it had.
  for (int i = 0; i < positionCount(); ++i) SetPosition(i, points[static_cast<std::size_t>(i)]);
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
  if (useWorldSpace) return points_;
  std::vector<Vector3> out;
  out.reserve(points_.size());
  for (Vector3 p : points_) out.push_back(transform()->TransformPoint(p));
  return out;
}

REGISTER_PLATFORM_COMPONENT(LineRenderer)

}  // namespace platform
