#include "platform/scene2d/line_renderer.h"

#include <cmath>
#include <string>

#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace platform {

namespace {
constexpr int kMaxPoints = 100000;

}  // namespace

void LineRenderer::SetPositionCount(int count) {
  if (count < 0) count = 0;
  if (count > kMaxPoints) {
    Log::Warning("LineRenderer on '" + objectName() + "': " + std::to_string(count) +
                 " points asked, keeping " + std::to_string(kMaxPoints));
    count = kMaxPoints;
  }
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
  SetPositionCount(static_cast<int>(std::min<std::size_t>(points.size(), kMaxPoints)));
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
