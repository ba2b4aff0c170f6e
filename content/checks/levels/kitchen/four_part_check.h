// The check scene "FourPartCheck": four fruit-cutting parts
// (content/checks/levels/kitchen/cutting_check.h, one fruit of one cut each, all at the same place)
// played in turn by a `UniversalGameManager` (levels/kitchen/four_part_game.h) that a `MyGameStart`
// starts; the black transition between two parts, and the victory view after the fourth. The scene
// logs "FourPartCheck: finished" at the manager's `finEvent`.
//
//   bash scripts/run.sh --headless --scene FourPartCheck --frames 1500
//     --input tests/data/scripts/four_parts.input --screenshot 1470:victory.png
//
// Each part's arrow row lies across its fruit at the screen's centre, left to right.
#pragma once

#include "platform/base/math.h"
#include "platform/core/component.h"

namespace content::four_parts {

inline constexpr platform::Vector2 kFruit{0, 50};  // canvas units from the screen centre
inline constexpr platform::Color32 kBackColour{90, 130, 110, 255};
inline constexpr const char* kFinished = "FourPartCheck: finished";

// Logs the sequence's end.
class FourPartCheckReport : public platform::Behaviour {
  COMPONENT(FourPartCheckReport, platform::Behaviour)
 public:
  void Finished();
};

}  // namespace content::four_parts
