// Rect masks: a RectMask2D clips the graphics on its object and below it to its rect, for
// drawing and for hits (a scroll view's viewport). Clipping stops at a canvas that overrides
// sorting: such a canvas draws on its own.
#pragma once

#include "platform/core/game_object.h"

namespace platform {

class RectMask2D : public Behaviour {
  COMPONENT(RectMask2D, Behaviour)
};

}  // namespace platform
