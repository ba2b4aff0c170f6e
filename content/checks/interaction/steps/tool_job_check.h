// The tool job check scene "ToolJobCheck": a value drag step, then a fly-in item. A sponge (a
// tool step of its own sequence) rubs a dirt spot; every counted hit adds a tenth to the job,
// shown on the shared bar at the top while the dirt fades, and at the tenth the dirt is gone, a
// shine appears and a small success plays. Then a wrench flies in from the left; the child drags
// it to its tray, from where it moves by itself onto the engine, turns there for 2 s and flies
// out to the right. The director logs "ToolJob: rub started", "ToolJob: rubbed" and
// "ToolJob: wrench done".
//
//   bash scripts/run.sh --scene ToolJobCheck --headless --frames 460
//     --input tests/data/scripts/tool_job_check.input
//     --screenshot 62:rubbing.png --screenshot 330:playing.png
#pragma once

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace game {
class DragWithFloatValue2;
class ItemFlyInOut;
}  // namespace game

namespace content::tool_job_check {

// Canvas positions (the screen canvas is 1920 x 1080, its centre at (0, 0)).
inline constexpr platform::Vector2 kBar{0, 400};
inline constexpr platform::Vector2 kSpongeHome{-650, 150};
inline constexpr platform::Vector2 kDirt{-200, 150};
inline constexpr platform::Vector2 kFlyStart{-1200, -250};
inline constexpr platform::Vector2 kFlyIn{-600, -250};
inline constexpr platform::Vector2 kTray{0, -250};
inline constexpr platform::Vector2 kEngine{500, -100};
inline constexpr platform::Vector2 kExit{1200, -100};

// Starts the rubbing job and, once it has finished, the wrench.
class ToolJobDirector : public platform::Behaviour {
  COMPONENT(ToolJobDirector, platform::Behaviour)
 public:
  platform::Ref<game::DragWithFloatValue2> job;
  platform::Ref<game::ItemFlyInOut> wrench;

  void Rubbed();
  void WrenchDone();

 protected:
  void Start() override;
};

// The wrench's own action: a full turn, twice, while it plays at the engine.
class WrenchTurn : public platform::Behaviour {
  COMPONENT(WrenchTurn, platform::Behaviour)
 public:
  static constexpr float kTurnTime = 1;
  platform::Ref<platform::Transform> picture;
  void Play();
};

}  // namespace content::tool_job_check
