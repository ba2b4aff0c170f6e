// Colouring pieces: the colouring picture (white with a grey outline), the stripes brush's pixels
// and a colouring brush in its tray, shared by the food truck's paint and the colouring checks.
#pragma once

#include "platform/base/math.h"

namespace game {
class DragItem;
}  // namespace game

namespace platform {
class Component;
}  // namespace platform

namespace content {

inline constexpr int kColouringW = 480, kColouringH = 270;
inline constexpr int kColouringOutline = 8;  // the outline's width in pixels
inline constexpr int kColouringBand = 12;    // the stripes brush's band height
inline constexpr platform::Color32 kColouringPaper{255, 255, 255, 255};
inline constexpr platform::Color32 kColouringLine{110, 110, 110, 255};
inline constexpr platform::Color32 kColouringBlue{40, 70, 220, 255};

// The stripes brush's pixel at (x, y): blue bands on pale blue.
platform::Color32 ColouringStripe(int x, int y);
// The canvas picture's pixel at (x, y): white with a grey outline.
platform::Color32 ColouringPicture(int x, int y);

// A colouring brush resting in its wooden tray ("crafts/tray") at `home`: a drag item with its
// trigger detector and a `BrushDragItem`, `size` canvas units across; a canvas's `dragItem`. It
// shows `picture` (a spray can, a paintbrush: "crafts/spray_can") or, with none, a yellow disc
// (a test's stand-in: every scene gives its tool a picture).
game::DragItem* BuildColouringBrush(platform::Component* parent, platform::Vector2 home, float size,
                                    const char* picture = nullptr);

}  // namespace content
