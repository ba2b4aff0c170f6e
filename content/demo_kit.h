// What every demonstration scene starts with: a camera and the screen canvas "Canvas" (1920 x
// 1080 reference) over a dark background, and the placeholder pictures the demos share.
#pragma once

#include <memory>

namespace platform {
class Canvas;
class Sprite;
}  // namespace platform

namespace content::demo {

// The camera "Main Camera", the canvas "Canvas" and its stretched "Background" image.
platform::Canvas* Stage();

// A yellow disc on an orange square (32 x 32).
std::shared_ptr<platform::Sprite> SunPicture();

}  // namespace content::demo
