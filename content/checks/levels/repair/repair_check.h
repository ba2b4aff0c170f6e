// The check scene "RepairCheck": the repair games of content/kits/levels/repair_kit.h in a row.
// A `MyGameStart` plays the body; its finish plays the hood (`RepairCheckFlow`), the hood's end
// starts the engine, and the engine's finish shows "Done!" and logs "RepairCheck: done".
//
//   bash scripts/run.sh --headless --scene RepairCheck --frames 3520
//     --input tests/data/scripts/repair.input --screenshot 1382:hammer.png
//     --screenshot 3203:engine.png
#pragma once

#include "content/kits/levels/repair_kit.h"
#include "platform/base/math.h"
#include "platform/core/component.h"

namespace content::repair {

inline constexpr const char* kDone = "RepairCheck: done";

void BuildRepairCheck();

// Chains the games as the car-3 script does: the body's finish plays the hood; the engine's
// finish shows the label and logs "RepairCheck: done".
class RepairCheckFlow : public platform::Behaviour {
  COMPONENT(RepairCheckFlow, platform::Behaviour)
 public:
  platform::Ref<game::Lv4CheXing4Game> body;
  platform::Ref<game::Lv4YinQingGame> engine;
  platform::Ref<platform::Text> doneLabel;

  void BodyDone();
  void Repaired();

 protected:
  void Start() override;
};

}  // namespace content::repair
