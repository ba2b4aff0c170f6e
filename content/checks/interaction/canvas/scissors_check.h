// The scissors check scene "ScissorsCheck": across a sheet of paper a path of four points cut
// segment by segment (`DragDrawLineManager2`): the scissors, taken from the tool panel, are
// dragged from point to point; at each point after the first they vanish while the travelling
// prop (a `JianDaoCtrl`, two blades) cuts the segment with two snips, and the segment's cut piece
// is revealed; a line follows the scissors from the last point. At the last point the panel hides
// and the scissors are parked. Beside it a path of three points cut in one run
// (`DrawLineAndScissorsGame`) with a second pair of scissors: once the last point's reaction ends,
// a prop travels the whole path in 2 s, snipping four times. The scene logs "ScissorsCheck: path
// cut" and "ScissorsCheck: run cut" when they finish.
//
//   bash scripts/run.sh --scene ScissorsCheck --headless --frames 630
//     --input tests/data/scripts/scissors_check.input
//     --screenshot 145:cutting.png --screenshot 620:end.png
#pragma once

#include "interaction/drag/item_action_trigger.h"
#include "platform/base/math.h"
#include "platform/core/component.h"

namespace content::scissors_check {

// Canvas positions (the screen canvas is 1920 x 1080, its centre at (0, 0)).
inline constexpr float kPathY = 200, kPathX0 = -750, kPathStep = 300;  // the four points
inline constexpr platform::Vector2 kScissorsHome{-700, -380};          // in the tool panel
inline constexpr platform::Vector2 kParking{-150, -380};
inline constexpr float kRunY = -150, kRunX0 = 300, kRunStep = 250;  // the three points
inline constexpr platform::Vector2 kRunScissorsHome{300, -380};
inline constexpr const char* kPathCut = "ScissorsCheck: path cut";
inline constexpr const char* kRunCut = "ScissorsCheck: run cut";

// Logs the two finishes of the scene.
class ScissorsCheckReport : public platform::Behaviour {
  COMPONENT(ScissorsCheckReport, platform::Behaviour)
 public:
  void PathCut();
  void RunCut();
};

// A point of the one-run path: the default reaction (the scissors frozen and handed back 1 s
// later), and its `finEvent` raised with the hand-back.
class ScissorsCheckPoint : public game::DragItemAnimLauncher {
  COMPONENT(ScissorsCheckPoint, game::DragItemAnimLauncher)
 public:
  void AnimPlay(platform::GameObject* targetGO) override;
};

}  // namespace content::scissors_check
