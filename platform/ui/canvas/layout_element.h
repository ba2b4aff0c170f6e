// Layout sizes: what an element asks of the layout group that places it.
//
// Each element has a minimum, a preferred and a flexible size per axis. A LayoutElement sets
// them outright (values below 0 mean "not set"); otherwise they come from the element's own
// components: a text's preferred size, an image's sprite size, a layout group's total for its
// children. Without any, all are 0.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/game_object.h"

namespace platform {

class RectTransform;

class LayoutElement : public Behaviour {
  COMPONENT(LayoutElement, Behaviour)
 public:
  bool ignoreLayout = false;  // the group leaves this child alone
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;

  // The settings above as bit patterns, for the UI refresh's change check.
  void AppendLayoutSettings(std::vector<std::uint32_t>& out) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

namespace LayoutUtility {
// axis 0: width, 1: height.
float GetMinSize(const RectTransform* rect, int axis);
// Never below the minimum.
float GetPreferredSize(const RectTransform* rect, int axis);
float GetFlexibleSize(const RectTransform* rect, int axis);
inline float GetPreferredWidth(const RectTransform* r) { return GetPreferredSize(r, 0); }
inline float GetPreferredHeight(const RectTransform* r) { return GetPreferredSize(r, 1); }
// True if the element is skipped by layout groups.
bool IgnoresLayout(const RectTransform* rect);
// Runs the layout pass now instead of at the next frame step.
void RebuildNow();
}  // namespace LayoutUtility

}  // namespace platform
