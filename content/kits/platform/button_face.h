// The rounded button face of the game's ui (content/resources/art/ui/button.svg) on a button of
// any shape: sliced, so its rounded ends keep their size however wide or tall the button is.
//
//   ButtonFace(kit::Button("Next", canvas, {0, -300}, {420, 150}), kGreen);   // tinted green
//
// Without the picture the button keeps its coloured box.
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

}  // namespace content
