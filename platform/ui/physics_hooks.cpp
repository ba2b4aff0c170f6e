// Wires 2D physics to the canvas UI for every world: ties between hits go to what the canvases
// draw on top, and a new box on a canvas element takes the element's size. Physics sits below
// the UI and only declares the seam (PhysicsWorld2D::SetDefaultHooks); this file fills it in
// when the library loads.
#include <optional>

#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/draw_order.h"

namespace platform {
namespace {

std::int64_t CanvasDrawRank(const Collider2D& c) {
  return c.gameObject() ? DrawRankOf(*c.gameObject()) : -1;
}

std::optional<Vector2> RectSize(const GameObject& go) {
  if (auto* rect = AsRect(go.transform())) return rect->rect().size();
  return std::nullopt;
}

[[maybe_unused]] const bool installed = [] {
  PhysicsWorld2D::SetDefaultHooks(&CanvasDrawRank, &RectSize);
  return true;
}();

}  // namespace
}  // namespace platform
