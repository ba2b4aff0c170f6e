// Foam pieces: a foam patch (its picture, canvas group, view) and a foam tool in its tray (a drag
// item with a particle system child), shared by the car wash and the foam check.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/math.h"

namespace game {
class DragItem;
class PaoPaoItemDisplay;
}  // namespace game

namespace platform {
class Component;
}  // namespace platform

namespace content {

inline constexpr platform::Color32 kFoamColour{250, 250, 255, 255};

// A foam patch `name` at `pos` under `parent`: a white picture with a view and a canvas group.
game::PaoPaoItemDisplay* BuildFoamPatch(const std::string& name, platform::Component* parent,
                                        platform::Vector2 pos, platform::Vector2 size);
// A foam tool `name` resting at `home` (a disc of `colour`, or drawn as `picture`), armed before
// its first frame when `autoPlay`, with a detector (no targets yet) and, with `spray`, a particle
// system child (inactive).
game::DragItem* BuildFoamTool(const std::string& name, platform::Component* parent,
                              platform::Vector2 home, platform::Color32 colour, bool spray,
                              bool autoPlay, std::string_view picture = {});

}  // namespace content
