// The cut check scene "CutCheck": two dotted lines on a plate, chained, cut with one tool (4 dots
// at the top, 3 below), a yellow marker on the dot to reach next and the cutting machine (its
// picture, a skeletal stand-in and sparks) that runs along each line once its dots are touched;
// below them a five-point drawing with its pen, its line filling as the points are reached. Both
// start at once. The scene logs "CutCheck: plate cut" when the chain finishes and "CutCheck:
// drawing done" when the drawing does.
//
//   bash scripts/run.sh --scene CutCheck --headless --frames 440
//     --input tests/data/scripts/cut_check.input
//     --screenshot 105:cutting.png --screenshot 430:end.png
#pragma once

#include <string>

#include "platform/base/math.h"
#include "platform/core/component.h"

namespace game {
class DrawDottedLine;
}

namespace platform {
class Image;
}

namespace content::cut_check {

// Canvas positions (the screen canvas is 1920 x 1080, its centre at (0, 0)).
inline constexpr platform::Vector2 kToolHome{-750, -350};
inline constexpr platform::Vector2 kPenHome{750, -350};
inline constexpr float kLine1Y = 250, kLine2Y = 50, kDrawingY = -250;
inline constexpr float kDotStep = 300;    // both lines
inline constexpr float kPointStep = 200;  // the drawing
inline constexpr const char* kPlateCut = "CutCheck: plate cut";
inline constexpr const char* kDrawingDone = "CutCheck: drawing done";

// The scene's cutting machine (`QieGeJiCtrl`) under `parent`: an orange body with its blade (a
// skeletal stand-in) and sparks below it.
void BuildCuttingMachine(platform::Component* parent);
// A plate with a dotted line of `dots` dots (300 units apart, placed by its pack's layout group)
// centred at `at` under `parent`; its tool, marker and next line are the caller's.
game::DrawDottedLine* BuildDottedLine(const std::string& name, platform::Component* parent,
                                      int dots, platform::Vector2 at);
// The marker on the dot to reach next (the line hides it until it plays).
platform::Image* BuildDotMarker(platform::Component* parent);

// Logs the two finishes of the scene.
class CutCheckReport : public platform::Behaviour {
  COMPONENT(CutCheckReport, platform::Behaviour)
 public:
  void PlateCut();
  void DrawingDone();
};

}  // namespace content::cut_check
