// A line through points: set how many, then each one.
//
//   auto* line = go->AddComponent<LineRenderer>();
//   line->SetPositionCount(2);
//   line->SetPosition(0, a);  line->SetPosition(1, b);  // world space by default
//
// The renderer (renderer.h) draws it through the main camera; tests read the points directly.
// With `useWorldSpace` off the points are in the object's local space and `WorldPositions`
// carries them through its transform. Growing the count adds points at the origin; shrinking
// drops the last ones. An index outside the points or a non-finite point is ignored with a log
// line, and a negative count is taken as 0. `version` changes with every change of the points.
// Line renderers on active objects register themselves, so the renderer finds them without a
// search (`InDrawOrder`).
#pragma once

#include <vector>

#include "platform/base/math.h"
#include "platform/core/component.h"

namespace platform {

class LineRenderer : public Component {
  COMPONENT(LineRenderer, Component)
 public:
  bool useWorldSpace = true;
  float startWidth = 0.1f, endWidth = 0.1f;
  Color startColor = Color(1, 1, 1, 1), endColor = Color(1, 1, 1, 1);
  int sortingOrder = 0;

  int positionCount() const { return static_cast<int>(points_.size()); }
  void SetPositionCount(int count);
  void SetPosition(int index, Vector3 point);
  // The point, or zero (with a log line) outside the range.
  Vector3 GetPosition(int index) const;
  void SetPositions(const std::vector<Vector3>& points);
  const std::vector<Vector3>& positions() const { return points_; }
  // The points in world space, whatever `useWorldSpace` says.
  std::vector<Vector3> WorldPositions() const;
  unsigned version() const { return version_; }

  // The line renderers on active objects in hierarchy order (roots in order, each in pre-order),
  // as a search of the scenes would list them. Valid until the next call.
  static const std::vector<LineRenderer*>& InDrawOrder();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<Vector3> points_;
  unsigned version_ = 0;
};

}  // namespace platform
