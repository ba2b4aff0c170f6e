// The tool step check scene "ToolCheck": a sequence of three steps on the screen canvas, played
// at the start. A sponge follows the finger from the start (it waits at home, over its shadow,
// while nothing touches; its shadow is hidden for its whole turn) and rubs three dirt spots: every
// probe over a spot lightens it, bubbles rise from the sponge's corner at most every 0.5 s with the
// looping "泡泡", and ten counted hits pass the step on. The sponge slides home (a position reset
// step); then a part, lifted by a press on it, is carried to its slot, where it snaps and the
// sequence finishes. The guide points at the nearest spot at the start and at the slot once the
// part is lifted. The manager logs each step it starts ("Tools: step 0 FollowMouse on 'Sponge'",
// ...) and "Tools: finished".
//
//   bash scripts/run.sh --scene ToolCheck --headless --frames 260
//     --input tests/data/scripts/tool_check.input
//     --screenshot 85:rubbing.png --screenshot 240:snapped.png
#pragma once

#include "platform/base/math.h"
#include "platform/core/component.h"

namespace content::tool_check {

// Canvas positions (the screen canvas is 1920 x 1080, its centre at (0, 0)).
inline constexpr platform::Vector2 kSpots[] = {{-380, 160}, {0, 160}, {380, 160}};
inline constexpr float kSpotSize = 200;
inline constexpr platform::Vector2 kSpongeHome{-700, -280};
inline constexpr platform::Vector2 kPartHome{-200, -280};
inline constexpr platform::Vector2 kSlot{600, -280};
inline constexpr const char* kBubbles = "Tool/Bubbles";
inline constexpr const char* kBubbleSound = "泡泡";

// A dirt spot: each activation by a tool lightens it a little, down to a trace.
class DirtSpot : public platform::Behaviour {
  COMPONENT(DirtSpot, platform::Behaviour)
 public:
  static constexpr float kStep = 0.06f;
  static constexpr float kTrace = 0.15f;

 protected:
  void Start() override;

 private:
  void Rubbed();
};

}  // namespace content::tool_check
