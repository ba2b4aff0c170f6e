// Car wash content: builders of the three cleaning games over one car (the car drawn dirty and
// clean from its parts, content/kits/levels/car_pictures.h; four foam patches in a pack, a tool
// tray at the bottom with the tools' home slots, the working slot over the car, the hint shown
// while a tool is held), for the car scripts and the check scene "WashCheck"
// (content/checks/levels/cleaning/wash_check.h).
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
// The car's place: the dirty and the clean car ("QingJieQian", "QingJieHou") are rects of this
// size at (0, kCarY), the car's parts drawn over them, its box's centre at kCarY + kCarBoxY (so
// that car 0's plain paint lies under the foam patches' lower half, between its lamp and its
// bumper).
inline constexpr platform::Vector2 kCarRect{1200, 360};
inline constexpr float kCarScale = 2.8f;  // the car's 380 x 190 box to 1064 x 532
inline constexpr float kCarBoxY = -4;
// The dust over the dirty car's parts (a tint).
inline constexpr platform::Color kDust{0.8f, 0.7f, 0.58f, 1};
// Car 0's paint as its clean car shows it below the foam (at each patch's x, kCarY - 60): what
// checks read from the screen.
inline constexpr platform::Color32 kCleanColour{232, 70, 60, 255};

// The dirty and the clean car of a wash whose caller draws them itself (art::Show on the images).
inline constexpr platform::Color32 kDirtyColour{120, 80, 60, 255};
inline constexpr platform::Color32 kPlainCleanColour{220, 40, 40, 255};
inline constexpr int kCallerDraws = -1;

// Each builds the game's object "Wash" with its pictures, patches, tray, tools and slots under
// `parent` (a screen canvas); the car flags are the games' own. `car` (0 .. 3) is the car drawn
// from its parts, dirty and clean; with kCallerDraws the two images are plain boxes of
// kDirtyColour and kPlainCleanColour for the caller to draw on.
game::QingJieGame* BuildQingJieGame(platform::Component* parent, int car = kCallerDraws);
game::QingJieGameCar1* BuildQingJieGameCar1(platform::Component* parent, bool isCar1, bool isCar2,
                                            int car = kCallerDraws);
game::QingJieGame2* BuildQingJieGame2(platform::Component* parent, bool isCar0, bool isCar3,
                                      int car = kCallerDraws);

}  // namespace content::wash
