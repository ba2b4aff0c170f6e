#include "platform/scene2d/path_tween.h"

#include <algorithm>
#include <utility>

#include "platform/core/transform.h"
#include "platform/tween/tween_shortcuts.h"

namespace platform {

REGISTER_PLATFORM_COMPONENT(PathTween, METHOD(Restart))

namespace {

// The corners of the path and the length of the way up to each.
struct Legs {
  std::vector<Vector3> points;
  std::vector<float> reach;  // reach[i]: path length from points[0] to points[i]

  Legs(Vector3 from, const std::vector<Vector3>& waypoints) {
    points.reserve(waypoints.size() + 1);
    points.push_back(from);
    points.insert(points.end(), waypoints.begin(), waypoints.end());
    reach.reserve(points.size());
    reach.push_back(0);
    for (std::size_t i = 1; i < points.size(); ++i)
      reach.push_back(reach.back() + Vector3::Distance(points[i - 1], points[i]));
  }

  Vector3 At(float progress) const {
    const float total = reach.back();
    if (!(total > 0)) return points.back();
    const float s = std::clamp(progress, 0.0f, 1.0f) * total;
    // The first corner at or past s ends the leg s lies on.
    const auto end = std::lower_bound(reach.begin() + 1, reach.end(), s);
    if (end == reach.end()) return points.back();
    const std::size_t i = static_cast<std::size_t>(end - reach.begin());
    const float leg = reach[i] - reach[i - 1];
    const float t = leg > 0 ? (s - reach[i - 1]) / leg : 1;
    return Vector3::Lerp(points[i - 1], points[i], t);
  }
};

}  // namespace

Vector3 PathTween::PointAt(Vector3 from, const std::vector<Vector3>& waypoints, float progress) {
  return Legs(from, waypoints).At(progress);
}

void PathTween::Restart() {
  tween_.Kill();
  Transform* t = transform();
  Legs legs(t->position(), waypoints);
  tween_ = Tweens::To(
               t, [] { return 0.0f; },
               [t, legs = std::move(legs)](float p) { t->SetPosition(legs.At(p)); }, 1, duration)
               .SetEase(ease)
               .OnComplete([this] { onComplete.Invoke(); }, this);
}

void PathTween::OnDestroy() { tween_.Kill(); }

}  // namespace platform
