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

#include "content/kits/interaction/cut_kit.h"
#include "platform/base/math.h"
#include "platform/core/component.h"

namespace content::cut_check {

// Canvas positions (the screen canvas is 1920 x 1080, its centre at (0, 0)).
inline constexpr platform::Vector2 kToolHome{-750, -350};
inline constexpr platform::Vector2 kPenHome{750, -350};
inline constexpr float kLine1Y = 250, kLine2Y = 50, kDrawingY = -250;
inline constexpr float kPointStep = 200;  // the drawing
inline constexpr const char* kPlateCut = "CutCheck: plate cut";
inline constexpr const char* kDrawingDone = "CutCheck: drawing done";

// Logs the two finishes of the scene.
class CutCheckReport : public platform::Behaviour {
  COMPONENT(CutCheckReport, platform::Behaviour)
 public:
  void PlateCut();
  void DrawingDone();
};

}  // namespace content::cut_check
