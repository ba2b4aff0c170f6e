#include "content/kits/levels/car_pictures.h"

#include <algorithm>

#include "content/art.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/scene_kit.h"

namespace content::car_pictures {

using namespace platform;

namespace {

// Drawn to fit the pictures' viewBoxes: each part's size is its picture's shape.
constexpr Layout kLayouts[kCars] = {
    // The hatchback: a short cabin over the middle, a round back.
    {{{-30, 60}, {200, 80}},
     {{-30, 60}, {160, 56}},
     {{0, -10}, {380, 100}},
     {{173, 3}, {40, 40}},
     120,
     -70,
     84},
    // The pickup: the cab at the front, the open bed behind it, big wheels.
    {{{70, 58}, {160, 88}},
     {{66, 66}, {130, 52}},
     {{0, -10}, {380, 100}},
     {{172, -6}, {40, 40}},
     125,
     -68,
     90},
    // The sports car: low and long, a bubble roof.
    {{{-10, 32}, {190, 52}},
     {{-8, 34}, {150, 36}},
     {{0, -22}, {380, 84}},
     {{161, -24}, {48, 28}},
     120,
     -62,
     80},
    // The van: a tall box over the whole length.
    {{{-14, 42}, {352, 100}},
     {{-4, 56}, {320, 44}},
     {{0, -22}, {380, 84}},
     {{173, -18}, {40, 40}},
     125,
     -64,
     84},
};
constexpr Color32 kPaints[kCars] = {
    {232, 70, 60, 255}, {92, 196, 74, 255}, {248, 154, 42, 255}, {155, 106, 214, 255}};

int Clamp(int car) { return std::clamp(car, 0, kCars - 1); }

std::string PictureName(int car, const char* part) {
  return "cars/car" + std::to_string(car) + "_" + part;
}

Image* Part(const std::string& name, Component* parent, const Place& place, float scale, int car,
            const char* part) {
  Image* image = kit::Image(name, parent, place.at * scale, place.size * scale);
  image->SetColor(Color::clear());  // nothing but the picture, even with none of that name
  image->raycastTarget = false;
  art::Show(image, PictureName(car, part));
  return image;
}

}  // namespace

const Layout& LayoutOf(int car) { return kLayouts[Clamp(car)]; }
Color32 PaintOf(int car) { return kPaints[Clamp(car)]; }

CarParts BuildInto(RectTransform* parent, Component* bodyParent, int car, float scale) {
  car = Clamp(car);
  const Layout& layout = kLayouts[car];
  CarParts parts;
  parts.root = parent;
  // The cabin first, so the body's top edge covers their seam.
  parts.cabin = Part("Cabin", bodyParent, layout.cabin, scale, car, "cabin");
  parts.body = Part("Paint", bodyParent, layout.body, scale, car, "body");
  parts.windows = Part("Window", bodyParent, layout.windows, scale, car, "windows");
  parts.lights = Part("Light", bodyParent, layout.lights, scale, car, "lights");
  const Place wheel{{0, layout.wheelY}, {layout.wheelSize, layout.wheelSize}};
  for (int i = 0; i < 2; ++i) {
    Place at = wheel;
    at.at.x = i == 0 ? -layout.wheelX : layout.wheelX;
    parts.wheels[i] = Part(i == 0 ? "WheelL" : "WheelR", parent, at, scale, car, "wheel");
  }
  return parts;
}

CarParts Build(const std::string& name, Component* parent, int car, Vector2 at, float scale) {
  RectTransform* root = kit::Rect(name, parent, at, kBox * scale);
  return BuildInto(root, root, car, scale);
}

}  // namespace content::car_pictures
