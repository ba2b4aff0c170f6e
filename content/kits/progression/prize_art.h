// The pictures the progression screens share (the showroom, the coin shop, the tasks, the rewards
// and their check scenes), put on the kit's images:
//
//   prize::Picture("Coin", card, {-50, 0}, {50, 50}, "ui/coin");       // takes no touch
//   prize::Face(kit::Button("Buy", card, pos, size, green), green);     // the tinted button face
//   prize::Close(kit::Button("Close", panel, pos, {90, 90}, red));      // the round close cross
//
// With no picture of that name an image keeps its placeholder colour (content/art.h).
#pragma once

#include <string>
#include <string_view>

#include "platform/base/math.h"

namespace platform {
class Button;
class Component;
class Image;
}  // namespace platform

namespace content::prize {

// The dark ink of words on light faces.
inline constexpr platform::Color kInk{0.12f, 0.1f, 0.1f, 1};

// An image of `size` at `pos` showing `picture`, `placeholder` where there is none; no touch
// reaches it.
platform::Image* Picture(const std::string& name, platform::Component* parent,
                         platform::Vector2 pos, platform::Vector2 size, std::string_view picture,
                         platform::Color placeholder = platform::Color::white());

// The game's button face on `button`'s image, tinted `color`: the pill of "ui/button" at the
// button's height, its round ends kept and its middle stretched to any width. Returns `button`.
platform::Button* Face(platform::Button* button, platform::Color color);

// `Face` and the word `label` ("Label", dark, fitted to the face) on a new button.
platform::Button* Labelled(const std::string& name, platform::Component* parent,
                           const std::string& label, platform::Vector2 pos, platform::Vector2 size,
                           platform::Color color, int fontSize = 36);

// The round red close button with its white cross on `button`, its old caption "Label" (if any)
// hidden: the cross says it. Returns `button`.
platform::Button* Close(platform::Button* button);

}  // namespace content::prize
