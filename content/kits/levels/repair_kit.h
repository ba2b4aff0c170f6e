// The repair games (levels/repair/repair_games.h) drawn from the repair/ pictures (each keeps its
// flat colour while it has none), for the car-3 service and the check scene "RepairCheck"
// (content/checks/levels/repair/repair_check.h).
//
// - The body ("Body", full screen, no panel of its own): the roller wash of
// content/kits/levels/wash_kit.h
//   over the car, a scratched surface film over it ("BiaoMian"), the damaged plate
//   ("QieXiaTieBan") with a dotted line of four dots across it, the cutting machine, the plate's
//   sweep, the flat tyre with the pump's reaction and the tray ("GongJuView") holding the cutter
//   and the pump.
// - The hood ("Hood", a fading panel hidden at start): the hood, the dent ("AoXian"), the crack
//   ("LieHen"), the hammer's spot, the hammer lying on the hood with its pivot, the gesture hint,
//   the circling pad, the crack tool (rubbed over the crack), the last sweep and the tray with the
//   hammer.
// - The engine ("Engine", a fading panel hidden at start): the old engine with two screws the
//   first wrench takes out, the new engine, its two new screws the second wrench fastens, the
//   tank with its cap and its filler (the petrol can's target), the engine cover, three sweeps
//   and the tray with the wrenches and the can.
//
// Canvas positions: the screen canvas is 1920 x 1080, its centre at (0, 0).
#pragma once

#include <string>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {
class Lv4CheGaiGame;
class Lv4CheXing4Game;
class Lv4YinQingGame;
}  // namespace game

namespace platform {
class Text;
}

namespace content::repair {

// The body, in canvas units.
inline constexpr platform::Vector2 kPlate{-300, 0};  // the plate, its dots and its sweep
inline constexpr platform::Vector2 kPlateSize{440, 110};
inline constexpr float kDotXs[] = {-450, -350, -250, -150};
inline constexpr platform::Vector2 kTyre{400, -60};
inline constexpr platform::Vector2 kTray{0, -380};  // every game's tray
inline constexpr platform::Vector2 kCutterHome{-300, -380};
inline constexpr platform::Vector2 kPumpHome{300, -380};
// The hood.
inline constexpr platform::Vector2 kDent{0, 120};  // the dent, the crack, the spot, the pad
inline constexpr platform::Vector2 kDentSize{320, 200};
inline constexpr platform::Vector2 kHammerHome{-300, -380};
inline constexpr platform::Vector2 kCrackToolHome{300, -380};
inline constexpr platform::Vector2 kHoodSweep{0, -160};
// The engine.
inline constexpr platform::Vector2 kEngine{-250, 100};
inline constexpr platform::Vector2 kEngineSize{560, 320};
inline constexpr float kScrewXs[] = {-430, -70};  // both engines' screws, at the engine's height
inline constexpr platform::Vector2 kEngineSweep{-250, -160};  // the swap and the cover
inline constexpr platform::Vector2 kTank{520, 60};
inline constexpr platform::Vector2 kCap{520, 260};  // the cap and the filler
inline constexpr platform::Vector2 kCapSweep{520, -160};
inline constexpr platform::Vector2 kWrenchHome{-400, -380};
inline constexpr platform::Vector2 kCanHome{300, -380};

inline constexpr platform::Color32 kHoodColour{200, 60, 60, 255};
inline constexpr platform::Color32 kDentColour{90, 20, 20, 255};
inline constexpr platform::Color32 kOldEngineColour{110, 90, 80, 255};
inline constexpr platform::Color32 kNewEngineColour{90, 170, 220, 255};
inline constexpr platform::Color32 kHoodPanelColour{70, 80, 100, 255};
inline constexpr platform::Color32 kEnginePanelColour{50, 55, 65, 255};

// Each builds its game under `parent` (a screen canvas or a full-screen rect). The body's wash
// takes the wash games' car flags (`isCar3`: its tray stays hidden after foaming).
game::Lv4CheXing4Game* BuildBodyGame(platform::Component* parent, bool isCar3 = false);
game::Lv4CheGaiGame* BuildHoodGame(platform::Component* parent);
game::Lv4YinQingGame* BuildEngineGame(platform::Component* parent);

}  // namespace content::repair
