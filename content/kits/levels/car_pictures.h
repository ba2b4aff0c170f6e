// The four cars drawn from their parts (content/resources/art/cars/car<N>_*.svg): the cabin
// behind the body, the windows and the headlight over it, two wheels in front. Every car is laid
// out in one 380 x 190 box (canvas units, y up, from the box's centre) that a scene scales to the
// place it shows the car at, so the same pictures serve a card, the street and the service bay.
//
//   const car_pictures::CarParts car = car_pictures::Build("Picture", card, 1, {0, 110}, 320 /
//   380.f); car.wheels[0]->transform()->...   // turn a wheel; car.lights to light or swap the
//   lamps
//
// The parts are separate images so drive-ins and mini-games can move and change them.
#pragma once

#include <array>
#include <string>

#include "platform/base/math.h"

namespace platform {
class Component;
class Image;
class RectTransform;
}  // namespace platform

namespace content::car_pictures {

inline constexpr int kCars = 4;
// The box every car is laid out in.
inline constexpr platform::Vector2 kBox{380, 190};

// Where one part sits in the box: its centre and size.
struct Place {
  platform::Vector2 at, size;
};
// One car's parts in the box (the lights: its headlight; the tail light is part of the body).
struct Layout {
  Place cabin, windows, body, lights;
  float wheelX, wheelY, wheelSize;  // the wheels at -wheelX and +wheelX
};
// The layout of car `car` (0 .. 3: hatchback, pickup, sports car, van).
const Layout& LayoutOf(int car);
// The body's main paint, for checks that read a car's colour from the screen.
platform::Color32 PaintOf(int car);

// The images of one car built under a rect.
struct CarParts {
  platform::RectTransform* root = nullptr;
  platform::Image *cabin = nullptr, *body = nullptr, *windows = nullptr, *lights = nullptr;
  std::array<platform::Image*, 2> wheels{};  // back (left), front (right)
};

// Builds car `car` as a rect `name` under `parent` at `at`, the box scaled by `scale`. The
// images take no touches; the wheels are named "WheelL" and "WheelR".
CarParts Build(const std::string& name, platform::Component* parent, int car, platform::Vector2 at,
               float scale);
// The parts of car `car` under an existing rect `parent`, the body's group under `bodyParent`
// (the same rect, or a child of it that bounces on the springs).
CarParts BuildInto(platform::RectTransform* parent, platform::Component* bodyParent, int car,
                   float scale);

}  // namespace content::car_pictures
