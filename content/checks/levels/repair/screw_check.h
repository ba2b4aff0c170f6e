// The check scene "ScrewCheck": one wrench aimed at three screws on a panel (content/kits/levels/
// screw_kit.h): one taken out with two arrow sweeps (`BanShouAnimCtrl`), one taken out by
// circling (`BanShouAnimType2Ctrl1`) and one loosened by circling with the wrench held on it
// (`BanShouLuoSiAnim`), with the shared bar, the particle manager and the guide.
//
//   bash scripts/run.sh --headless --scene ScrewCheck --frames 900
//     --input tests/data/scripts/screws.input --screenshot 520:turning.png
//     --screenshot 890:done.png
#pragma once

#include "content/kits/levels/screw_kit.h"
#include "platform/base/math.h"
#include "platform/core/component.h"

namespace content {

// Canvas units (the screen point is + (960, 540)).
inline constexpr platform::Vector2 kScrewArrowAt{-550, 220};
inline constexpr platform::Vector2 kScrewGestureAt{0, 220};
inline constexpr platform::Vector2 kScrewHeldAt{550, 220};
inline constexpr platform::Vector2 kScrewRow1At{0, -60};
inline constexpr platform::Vector2 kScrewRow2At{0, -260};
inline constexpr platform::Vector2 kScrewWrenchHome{-820, -400};
inline constexpr const char* kScrewWrenchDone = "ScrewCheck: the wrench finished";

void BuildScrewCheck();

// Logs the wrench's finish.
class ScrewCheckFlow : public platform::Behaviour {
  COMPONENT(ScrewCheckFlow, platform::Behaviour)
 public:
  void WrenchDone();
};

}  // namespace content
