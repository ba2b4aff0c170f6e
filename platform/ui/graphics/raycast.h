// Hit testing: which canvas graphics lie under a screen point.
//
// Walks the draw list (draw_order.h) from the top, passing over at once every item whose kept
// hit bounds (`DrawList::hitBounds`) do not hold the point. A graphic is hit when it is a raycast
// target, its nearest canvas has an enabled GraphicRaycaster, no canvas group above it blocks
// raycasts, the point falls inside its rect (on the rect's own plane, edges included) and inside
// every rect mask above it, and the graphic accepts the point (the image alpha test). Colour and
// group alpha do not matter: an invisible graphic still takes the press.
//
// Cut-out masks (scene2d/cutout_mask.h): a graphic carrying one takes no hit inside its live
// holes (an active hole element's rect, where its sprite, if any, is not fully transparent), and
// the hole elements take none at all, so a press in a lit hole reaches what lies beneath.
#pragma once

#include <optional>
#include <vector>

#include "platform/base/math.h"

namespace platform {

class GameObject;
class Graphic;

struct UiHit {
  Graphic* graphic = nullptr;
  GameObject* gameObject = nullptr;
  Vector3 worldPosition;  // on the graphic's plane
  Vector2 localPosition;  // in the graphic's rect
  int drawIndex = 0;      // place in the draw list (higher is nearer the top)
};

// Every graphic hit at `screen`, topmost first.
std::vector<UiHit> RaycastAll(Vector2 screen);
// The topmost graphic hit at `screen`, if any.
std::optional<UiHit> Raycast(Vector2 screen);
// The object of the topmost graphic hit, or nullptr.
GameObject* ObjectAt(Vector2 screen);

}  // namespace platform
