// The scene "Lv2", the car service level (levels/car_service.h) on placeholder art, 1920 x 1080:
// the level manager, started by a `MyGameStart` 0.1 s in, and the script of car 0 with
// everything it plays; the scripts of cars 1 to 3 are not in the scene yet (their car indices
// log and start nothing).
//
// Car 0 inside ("Car0"): the drive-in slot (a skeleton stand-in, 2 s), the car picture with the
// old part ("XieXiaView") and the new one ("AnZhuangView"), the buttons "XieXiaBtn" (remove) and
// "AnZhuangBtn" (fit) at the bottom, the arrow sweep over the part, and the removal and fitting
// pop-ups (every screw place offered). Outside ("CheWai"): the dirty car of the roller wash with
// three stains for the guided sponges, the flat tyre and the pump's tray at the bottom right.
// The scene's guide, shared bar, particle manager and picture transition are on the canvas.
//
// Opened directly (no game state while it is built) the scene makes one serving car 0, so it
// runs alone. "Lv2Car0" .. "Lv2Car3" keep a game state serving that car and switch to "Lv2" in
// their first frame:
//
//   bash scripts/run.sh --headless --scene Lv2Car0 --input tests/content/data/lv2_car0.txt
//       --frames 3200 --screenshot 400:popup.png --screenshot 2300:outside.png
#pragma once

#include <string>

#include "platform/base/math.h"
#include "platform/core/component.h"

namespace content::lv2 {

inline constexpr const char* kCarSceneNames[] = {"Lv2Car0", "Lv2Car1", "Lv2Car2", "Lv2Car3"};

// Canvas units from the screen centre.
inline constexpr platform::Vector2 kCar{0, 60};
inline constexpr platform::Vector2 kCarSize{1100, 420};
inline constexpr platform::Vector2 kPart{0, 60};  // the part swapped, and the sweep over it
inline constexpr platform::Vector2 kPartSize{420, 200};
inline constexpr platform::Vector2 kButton{0, -400};
inline constexpr platform::Vector2 kTyre{-450, -170};
inline constexpr platform::Vector2 kPumpHome{650, -380};

inline constexpr platform::Color32 kBackColour{200, 190, 170, 255};     // the garage inside
inline constexpr platform::Color32 kCarColour{70, 120, 200, 255};       // the car, inside
inline constexpr platform::Color32 kOldPartColour{140, 90, 60, 255};    // the part taken out
inline constexpr platform::Color32 kNewPartColour{240, 200, 60, 255};   // the part fitted
inline constexpr platform::Color32 kOutsideColour{120, 190, 230, 255};  // the sky outside

// A screen pixel (bottom-left origin) of a canvas position on a 1920 x 1080 screen.
constexpr platform::Vector2 Pixel(platform::Vector2 canvas) {
  return {canvas.x + 960, canvas.y + 540};
}

// Switches to `sceneName` in its first frame (a plain switch: nothing faded, nothing cancelled).
class SceneSwitch : public platform::Behaviour {
  COMPONENT(SceneSwitch, platform::Behaviour)
 public:
  std::string sceneName;

 protected:
  void Start() override;
};

}  // namespace content::lv2
