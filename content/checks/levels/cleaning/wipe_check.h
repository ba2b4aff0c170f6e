// The check scene "WipeCheck" (pieces from content/kits/levels/wipe_kit.h): the rag game with
// two spots, a broom over rubbish, a web, a box target, the pump and tyre, a needle on a button,
// the grating game, a crawling insect, the shared bar and the guide. Placeholder art.
//
//   bash scripts/run.sh --headless --scene WipeCheck --frames 1500
//     --input tests/data/scripts/wipe.input --screenshot 1200:rubbing.png
//     --screenshot 1490:done.png
#pragma once

#include "content/kits/levels/wipe_kit.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace content {

// Canvas units (the screen point is + (960, 540)).
inline constexpr platform::Vector2 kWipeSpots[] = {{-700, 250}, {-450, 250}};
inline constexpr platform::Vector2 kWipeFloor{-150, 250};
inline constexpr platform::Vector2 kWipeWeb{150, 300};
inline constexpr platform::Vector2 kWipeBox{400, 250};
inline constexpr platform::Vector2 kWipeTyre{700, 250};
inline constexpr platform::Vector2 kWipeToolHomes[] = {
    {-850, -380}, {-650, -380}, {-450, -380}, {-250, -380}, {-50, -380}};  // rag to pump
inline constexpr platform::Vector2 kWipeGraterHome{250, -380};
inline constexpr platform::Vector2 kWipeRows{300, 0};  // the grating sweeps
inline constexpr platform::Vector2 kWipeNeedleButton{750, -400};
inline constexpr const char* kWipeRagDone = "WipeCheck: the rag game finished";
inline constexpr const char* kWipeRubbingDone = "WipeCheck: the grating game finished";

void BuildWipeCheck();

// Starts the rag and grating games and logs their finishes.
class WipeCheckFlow : public platform::Behaviour {
  COMPONENT(WipeCheckFlow, platform::Behaviour)
 public:
  platform::Ref<game::MaBuGame> rag;
  platform::Ref<game::RubbingGame> rubbing;

  void RagDone();
  void RubbingDone();

 protected:
  void Start() override;
};

}  // namespace content
