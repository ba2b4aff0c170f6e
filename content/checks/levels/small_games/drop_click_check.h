// The check scene "DropClickCheck" for the drop-click game: three start points along the top, a
// landing line, two item templates (a red and a blue ball with a button), a tap star flying to the
// top left, two speech bubbles, the shared bar, a teaching hand (`GuideWithTimeScale` with a jump
// and a swing), a `MyGameStart` that plays the game, a result text that says "won" or "lost"
// (and logs "DropClickCheck: won" / "DropClickCheck: lost"), and a "Map" button.
//
//   bash scripts/run.sh --headless --scene DropClickCheck --frames 900
//     --input tests/data/scripts/drop_click.input --screenshot 180:teaching.png
//     --screenshot 890:won.png
#pragma once

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Text;
}

namespace content {

inline constexpr float kDropClickTop = 460;    // canvas y of the start points
inline constexpr float kDropClickLine = -380;  // canvas y of the landing line
inline constexpr float kDropClickStarts[] = {-500, 0, 500};
inline constexpr platform::Vector2 kDropClickMapButton{820, -470};
inline constexpr const char* kDropClickWon = "DropClickCheck: won";
inline constexpr const char* kDropClickLost = "DropClickCheck: lost";

void BuildDropClickCheck();

// Shows and logs the game's end.
class DropClickResult : public platform::Behaviour {
  COMPONENT(DropClickResult, platform::Behaviour)
 public:
  platform::Ref<platform::Text> text;
  void Won();
  void Lost();
};

}  // namespace content
