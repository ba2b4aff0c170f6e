// The check scene "GhostCheck" for the ghost game (games/ pictures): the game's panel with two
// start points on the left and two end points on the right, two ghost templates (a "moveItem"
// holding the bobbing picture with two look variants, the swatter's target and an attack path),
// the swatter with its view, the score mark, the shared bar, the guide, a button that makes the
// first live ghost attack, a hammer with a button that taps it, a `MyGameStart` that plays the
// game, a result text that says "won" (and logs "GhostCheck: won") and a "Map" button.
//
//   bash scripts/run.sh --headless --scene GhostCheck --frames 1500
//     --input tests/data/scripts/ghost.input --screenshot 330:teaching.png
//     --screenshot 1450:won.png
#pragma once

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Text;
}

namespace content {

inline constexpr platform::Vector2 kGhostSwatterHome{0, -380};
inline constexpr platform::Vector2 kGhostAttackButton{-700, -470};
inline constexpr platform::Vector2 kGhostHammerButton{500, -470};
inline constexpr platform::Vector2 kGhostMapButton{820, -470};
inline constexpr const char* kGhostWon = "GhostCheck: won";

void BuildGhostCheck();

// The scene's own wiring: the result on the game's `finEvent` and the attack button.
class GhostCheckControls : public platform::Behaviour {
  COMPONENT(GhostCheckControls, platform::Behaviour)
 public:
  platform::Ref<platform::Text> text;
  void Won();
  // The first live ghost that is neither hit nor attacking attacks.
  void AttackFirst();
};

}  // namespace content
