// The in-game button pack as game screens carry it: a settings button in a corner that unfolds
// "Start", "Map", "Like" and "More" in a row along +x (one `space` apart), and the cancel button
// in the settings button's place. The pack lives on a canvas of its own above the screen, so its
// mask catches every touch outside the entries while it is unfolded.
//
//   game::ButtonPackage* pack = content::BuildButtonPack(canvas, {-840, 420});
#pragma once

#include "platform/base/math.h"

namespace platform {
class Component;
}

namespace game {
class ButtonPackage;
}

namespace content {

inline constexpr int kButtonPackOrder = 20;  // its canvas's draw order
inline constexpr float kButtonPackSize = 150;
// The entries' colours, in slot order: settings and cancel (slot 0), Start, Map, Like, More.
inline constexpr platform::Color32 kButtonPackColors[] = {
    {90, 90, 100, 255},  {200, 60, 60, 255},   {60, 170, 90, 255},
    {60, 120, 210, 255}, {230, 120, 170, 255}, {240, 180, 40, 255}};

// The pack "ButtonPackage" at `at` (canvas units) under a new canvas "ButtonPackCanvas" stretched
// over `parent`.
game::ButtonPackage* BuildButtonPack(platform::Component* parent, platform::Vector2 at);

}  // namespace content
