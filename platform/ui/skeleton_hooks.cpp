// Lets skeletons fade canvas parts: a part's canvas group when it has one (its whole subtree
// fades), else its graphic's colour alpha. The skeleton sits below the UI and only declares the
// seam (SkeletonAnimation::SetAlphaSeam); this file fills it in when the library loads.
#include <optional>

#include "platform/core/game_object.h"
#include "platform/scene2d/skeleton.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/graphics/graphic.h"

namespace platform {
namespace {

std::optional<float> ReadAlpha(const GameObject& go) {
  if (auto* group = go.GetComponent<CanvasGroup>()) return group->alpha();
  if (auto* graphic = go.GetComponent<Graphic>()) return graphic->color().a;
  return std::nullopt;
}

bool WriteAlpha(GameObject& go, float alpha) {
  if (auto* group = go.GetComponent<CanvasGroup>()) {
    group->SetAlpha(alpha);
    return true;
  }
  if (auto* graphic = go.GetComponent<Graphic>()) {
    graphic->SetAlpha(alpha);
    return true;
  }
  return false;
}

[[maybe_unused]] const bool installed = [] {
  SkeletonAnimation::SetAlphaSeam({&ReadAlpha, &WriteAlpha});
  return true;
}();

}  // namespace
}  // namespace platform
