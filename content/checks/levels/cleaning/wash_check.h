// The check scene "WashCheck": a dirty car washed with `QingJieGame2` (content/kits/levels/
// wash_kit.h; started by a `MyGameStart`), the shared bar, the guide and the particle manager.
// The scene logs "WashCheck: washed" at the game's `finEvent`.
//
//   bash scripts/run.sh --headless --scene WashCheck --frames 760
//     --input tests/data/scripts/wash.input --screenshot 390:roller.png
//     --screenshot 740:clean.png
#pragma once

#include "content/kits/levels/wash_kit.h"
#include "platform/base/math.h"
#include "platform/core/component.h"

namespace content::wash {

inline constexpr const char* kWashed = "WashCheck: washed";

void BuildWashCheck();

// Logs the wash's end.
class WashCheckReport : public platform::Behaviour {
  COMPONENT(WashCheckReport, platform::Behaviour)
 public:
  void Washed();
};

}  // namespace content::wash
