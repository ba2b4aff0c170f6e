// The check scene "LoopsCheck" for the picture cycles and reveals: a three-frame animation, a
// conveyor belt started by a `MyGameStart`, a cloud crossing the sky and one on a route, a
// three-stage gradient and a water glass that the "75 %" button sets, and a "Smoke" button that
// covers the car with smoke, fades it out behind it and clears the smoke 2 s later (the log says
// "LoopsCheck: the smoke cleared").
//
//   bash scripts/run.sh --headless --scene LoopsCheck --frames 420
//     --input tests/data/scripts/loops.input --screenshot 120:reveal.png --screenshot 300:smoke.png
#pragma once

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace content {

// Canvas units (the screen's centre is 0, 0; 1920 x 1080).
inline constexpr platform::Vector2 kLoopsFrames{-640, 170};
inline constexpr platform::Vector2 kLoopsGradient{-120, 170};
inline constexpr platform::Vector2 kLoopsGlass{280, 170};
inline constexpr platform::Vector2 kLoopsCar{660, 170};
inline constexpr platform::Vector2 kLoopsButton75{-200, -170};
inline constexpr platform::Vector2 kLoopsButtonSmoke{200, -170};
inline constexpr float kLoopsPictureSize = 200;
inline constexpr float kLoopsGlassHeight = 260;  // the water's rect is as tall as the glass
inline constexpr float kLoopsBeltY = -420;
inline constexpr const char* kLoopsSmokeCleared = "LoopsCheck: the smoke cleared";

void BuildLoopsCheck();

// Reports the smoke cover's finish in the log.
class LoopsCheckReport : public platform::Behaviour {
  COMPONENT(LoopsCheckReport, platform::Behaviour)
 public:
  void SmokeCleared();
};

}  // namespace content
