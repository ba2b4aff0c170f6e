// The pictures the host's views share (content/resources/art/host/, docs/art.md):
//
//   host::Close(kit::Button("CloseBtn", card, pos, {96, 96}));   // the red close disc
//   image->SetSprite(host::GameIcon(2, {140, 140}));              // an invented game's icon
//
// The game icons stand in for the publisher's pictures until they come (and stay when a
// download fails), so a tile is never an empty frame. Button faces: content/kits/platform/
// button_face.h.
#pragma once

#include <memory>

#include "platform/base/math.h"

namespace platform {
class Button;
class Sprite;
}  // namespace platform

namespace content::host {

// How many invented games have an icon ("host/game_0" ...).
inline constexpr int kGameIcons = 6;

// The close disc on the button's image; returns `button`.
platform::Button* Close(platform::Button* button);
// Icon `index` (wrapping) at `size` canvas units, or nullptr when it is missing.
std::shared_ptr<platform::Sprite> GameIcon(int index, platform::Vector2 size);

}  // namespace content::host
