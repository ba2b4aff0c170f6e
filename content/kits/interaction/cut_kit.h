// The cutting pieces shared by the car service and its checks: a plate with a dotted line to cut
// along, the marker on the dot to reach next and the cutting machine that runs along a cut line.
#pragma once

#include <memory>
#include <string>

#include "platform/base/math.h"

namespace game {
class DrawDottedLine;
}

namespace platform {
class Component;
class Image;
class Sprite;
}  // namespace platform

namespace content::cut_check {

inline constexpr float kDotStep = 300;  // between the dots of a line

// The scene's cutting machine (`QieGeJiCtrl`) under `parent`: an orange body with its blade (moved
// down and up in each "cut" by a skeletal stand-in) and sparks below it.
void BuildCuttingMachine(platform::Component* parent);
// A plate with a dotted line of `dots` dots (300 units apart, placed by its pack's layout group)
// centred at `at` under `parent`; its tool, marker and next line are the caller's.
game::DrawDottedLine* BuildDottedLine(const std::string& name, platform::Component* parent,
                                      int dots, platform::Vector2 at);
// The marker on the dot to reach next (the line hides it until it plays).
platform::Image* BuildDotMarker(platform::Component* parent);
// A white ring on transparent, `size` pixels a side (the marker's and a reached point's frame).
std::shared_ptr<platform::Sprite> RingSprite(int size);

}  // namespace content::cut_check
