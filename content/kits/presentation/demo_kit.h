// What every demonstration scene starts with: a camera and the screen canvas "Canvas" (1920 x
// 1080 reference) over a dark background, the game's button faces and pictures for the demos, and
// the placeholders they keep where a picture is missing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/math.h"

namespace game {
class ViewItemDisplay;
}

namespace platform {
class Behaviour;
class Button;
class Canvas;
class Component;
class GameObject;
class Image;
class Sprite;
}  // namespace platform

namespace content::demo {

// The camera "Main Camera", the canvas "Canvas" and its stretched "Background" image.
platform::Canvas* Stage();

// A row of 210 x 90 labelled buttons "Button<name>" centred along `y`, `step` apart, each calling
// the method `name` of `target` when clicked (a scene-set listener).
void ButtonRow(platform::Component* parent, platform::Behaviour* target,
               const std::vector<std::string>& names, float y, float step);

// The game's button face on `image` (content/kits/platform/button_face.h; the round face when
// `round`), filling it, tinted `color`. Returns `image`.
platform::Image* ButtonFace(platform::Image* image, platform::Color color, bool round = false);

// A picture of the game (content/resources/art) of `size` at `pos` that takes no pointer hits;
// with no such picture, a rect of `color`.
platform::Image* Art(const std::string& name, platform::Component* parent, platform::Vector2 pos,
                     platform::Vector2 size, const char* picture,
                     platform::Color color = {1, 1, 1, 1});

// A coloured button "name" of `size` at `pos` with the white caption "Label" (`label`).
platform::Button* LabelledButton(const std::string& name, platform::Component* parent,
                                 const std::string& label, platform::Vector2 pos,
                                 platform::Vector2 size, platform::Color color);

// The buttons a `ButtonRow` made under `parent` in the game's button face.
void FaceButtonRow(platform::Component* parent, const std::vector<std::string>& names);

// Placeholder art that takes no pointer hits: a rect of one colour, or a picture.
platform::Image* Backdrop(const std::string& name, platform::Component* parent,
                          platform::Vector2 pos, platform::Vector2 size, platform::Color color);
platform::Image* Backdrop(const std::string& name, platform::Component* parent,
                          platform::Vector2 pos, platform::Vector2 size,
                          std::shared_ptr<platform::Sprite> picture);

// A `Backdrop` of one colour (a disc when `disc`) with its own canvas group at `alpha`, so it
// fades.
platform::Image* FadingPicture(const std::string& name, platform::Component* parent,
                               platform::Vector2 pos, platform::Vector2 size,
                               platform::Color32 colour, bool disc = false, float alpha = 1);
// A canvas group (when missing) and a fading `ViewItemDisplay` on `go`.
game::ViewItemDisplay* FadingView(platform::GameObject* go);

// A yellow disc on an orange square (32 x 32).
std::shared_ptr<platform::Sprite> SunPicture();
// The game's smiling sun, the picture the demos show and move about, at `size` canvas units
// (the square above with none).
std::shared_ptr<platform::Sprite> SunPicture(platform::Vector2 size);

// A plain scene: a camera clearing to `color` and `name` on a screen canvas (a scene to change
// to and back from).
void PlainScene(const std::string& name, platform::Color color);

}  // namespace content::demo
