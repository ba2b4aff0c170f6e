// The rounded button face of the game's ui (content/resources/art/ui/button.svg) on a button of
// any shape: sliced, so its rounded ends keep their size however wide or tall the button is.
//
//   ButtonFace(kit::Button("Next", canvas, {0, -300}, {420, 150}), kGreen);   // tinted green
//
// Without the picture the button keeps its coloured box.
//
// A button a child must find carries a picture of what it does beside its word:
//
//   ButtonIcon(clearButton, "ui/icon_clear");   // the round arrow at its left, the word right
#pragma once

#include "platform/base/math.h"

namespace platform {
class Button;
class Image;
}  // namespace platform

namespace content {

// The face on the button's image, tinted `color`; returns `button`.
platform::Button* ButtonFace(platform::Button* button, platform::Color color);
// The same on an image (a pad without a button); returns `face`.
platform::Image* ButtonFace(platform::Image* face, platform::Color color);

// `picture` as an icon "Icon" at the left end of `button` (a square of 62 % of its height, at
// most 84 canvas units), its label (its first text) moved into the rest; returns `button`.
platform::Button* ButtonIcon(platform::Button* button, const char* picture);

}  // namespace content
