// Car wash content: builders of the three cleaning games over one car (its dirty and clean
// pictures, four foam patches in a pack, a tool tray at the bottom with the tools' home slots,
// the working slot over the car, the hint shown while a tool is held), for the car scripts and
// the check scene "WashCheck" (content/checks/levels/cleaning/wash_check.h).
//
// Canvas positions: the screen canvas is 1920 x 1080, its centre at (0, 0).
#pragma once

#include "platform/base/math.h"
#include "platform/core/component.h"

namespace game {
class QingJieGame;
class QingJieGame2;
class QingJieGameCar1;
}  // namespace game

namespace content::wash {

inline constexpr float kCarY = 120;
inline constexpr float kPatchXs[] = {-450, -150, 150, 450};
inline constexpr platform::Vector2 kPatchSize{220, 160};
inline constexpr platform::Vector2 kBar{0, 440};
inline constexpr platform::Vector2 kTray{0, -380};
inline constexpr platform::Vector2 kMachineHome{-400, -380};    // in the tray
inline constexpr platform::Vector2 kGunHome{0, -380};           // in the tray
inline constexpr platform::Vector2 kRollerStart{-1400, kCarY};  // off even a 21:9 screen
inline constexpr platform::Vector2 kRollerStop{-780, kCarY};    // where it slides in to
inline constexpr platform::Vector2 kRollerOut{-1400, kCarY};
inline constexpr platform::Color32 kDirtyColour{120, 80, 60, 255};
inline constexpr platform::Color32 kCleanColour{220, 40, 40, 255};

// Each builds the game's object "Wash" with its pictures, patches, tray, tools and slots under
// `parent` (a screen canvas); the car flags are the games' own.
game::QingJieGame* BuildQingJieGame(platform::Component* parent);
game::QingJieGameCar1* BuildQingJieGameCar1(platform::Component* parent, bool isCar1, bool isCar2);
game::QingJieGame2* BuildQingJieGame2(platform::Component* parent, bool isCar0, bool isCar3);

}  // namespace content::wash
