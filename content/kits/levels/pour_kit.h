// The grater of the pouring and grating games (`Lv3PaoSiAnim`, levels/kitchen/pour_reactions.h)
// drawn with the kitchen pictures, shared by the pour and wipe pieces.
#pragma once

#include <string>

#include "platform/base/math.h"

namespace game {
class Lv3PaoSiAnim;
}  // namespace game

namespace platform {
class Component;
}  // namespace platform

namespace content {

// A grater `name` at `pos` under `parent`: the grater part strokes 120 canvas units down from
// 60 above `pos`, shreds (a template under it) fall from its foot; the fruit picture and `bowls`
// bowl pictures stand to its right.
game::Lv3PaoSiAnim* BuildGrater(const std::string& name, platform::Component* parent,
                                platform::Vector2 pos, int bowls = 3);

}  // namespace content
