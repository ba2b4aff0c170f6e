/*
 * Turns a mask's element references into hole records, worked out afresh from the current
 * transforms on each call, with nothing kept between calls.
 */
#include "platform/scene2d/cutout_mask.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace platform {

namespace {
// A mask scaled (2, 2, 0) with an element scaled (1, 3, 1) gives (0.5, 1.5, 0).
float Over(float a, float b) { return std::fabs(b) > 1e-12f ? a / b : 0.0f; }
}  // namespace

std::vector<CutoutHole> CutoutMask::Holes() const {
  std::vector<CutoutHole> out;
  const Vector3 own = transform()->lossyScale();
  for (const Ref<Transform>& ref : holes) {
    Transform* t = ref.get();
    if (!t || !t->gameObject()->activeInHierarchy()) continue;
    const Vector3 p = t->position();
    const Vector3 s = t->lossyScale();
    out.push_back({t, p, transform()->InverseTransformPoint(p),
                   Vector3(Over(s.x, own.x), Over(s.y, own.y), Over(s.z, own.z))});
  }
  return out;
}

REGISTER_PLATFORM_COMPONENT(CutoutMask)

}  // namespace platform
