// Content-size fitters: size their own rect to its content along each axis, in the layout pass
// (after the layout group on the same object has summed its children). A text with a vertical
// preferred-size fitter grows to its wrapped height; a list content with a vertical group grows
// to hold its rows.
#pragma once

#include "platform/core/game_object.h"
#include "platform/ui/canvas/system.h"

namespace platform {

class ContentSizeFitter : public Behaviour, public ILayoutController {
  COMPONENT(ContentSizeFitter, Behaviour)
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void LayoutSizes() override;
  void LayoutPlacement() override {}
  int layoutOrder() const override { return 1; }
  void AppendLayoutSettings(std::vector<std::uint32_t>& out) const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace platform
