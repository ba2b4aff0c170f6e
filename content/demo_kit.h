// What every demonstration scene starts with: a camera and the screen canvas "Canvas" (1920 x
// 1080 reference) over a dark background, and the placeholder pictures the demos share.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Behaviour;
class Canvas;
class Component;
class Sprite;
}  // namespace platform

namespace content::demo {

// The camera "Main Camera", the canvas "Canvas" and its stretched "Background" image.
platform::Canvas* Stage();

// A row of 210 x 90 labelled buttons "Button<name>" centred along `y`, `step` apart, each calling
// the method `name` of `target` when clicked (a scene-set listener).
void ButtonRow(platform::Component* parent, platform::Behaviour* target,
               const std::vector<std::string>& names, float y, float step);

// A yellow disc on an orange square (32 x 32).
std::shared_ptr<platform::Sprite> SunPicture();

}  // namespace content::demo
