// The scene "Lv2", the car service level (levels/car_service/car_service.h) on placeholder art,
// 1920 x 1080: the level manager, started by a `MyGameStart` 0.1 s in, and the scripts of the four
// cars with everything they play.
//
// Every car drives in as itself (content/kits/levels/car_pictures.h: its cabin, paint, windows
// and lights under the skeleton's "Body", its wheels "WheelL" and "WheelR").
// Car 0 inside ("Car0"): the service bay's floor, the drive-in slot (a skeleton stand-in, 2 s:
// the car rolls in from the left and bounces on its springs), the car picture with the old part
// ("XieXiaView") and the new one ("AnZhuangView"), the buttons "XieXiaBtn" (remove) and
// "AnZhuangBtn" (fit) at the bottom, the arrow sweep over the part, and the removal and fitting
// pop-ups (every screw place offered).
// Outside ("CheWai"): the sky over the wash bay's floor, the dirty car of the roller wash with
// three stains for the guided sponges, its back tyre flat (the car's own wheel squashed on its
// axle, pumped round in place) and the pump's tray at the bottom right. Both of car 0's floors
// reach the screen's sides at any width and its bottom on a 4:3 screen.
//
// Cars 1 and 2 ("Car1", "Car2"), one layout: in part 1 ("Part1") the floor and the lift, the car
// opened up with its lit roof "PaoMian", the first cleaning's dirty inside over it, the seats
// (dropped onto their boxes on the truck's bed), the tow truck "TuoChe" parking at the right of the
// road, the call tool's tray at the bottom left (the call tool is dropped onto the parking place
// "TuoChePos"), and for car 2 the duster beside the call tool and two webs in the car's top
// corners; in part 2 ("Part2") the sky, the wash bay's floor, the roller wash, the plate
// "QieXiaTieBan" with its three dots under the door "CheMenView" (both on the wash's car, under
// its foam), the cutter's tray at the bottom right and the sweep over the plate. Their pop-ups
// and car 2's headlight game are on the canvas (every screw offered, `isLv5` off).
//
// Car 3 ("Car3"): inside ("CheNei") the floor and the lift, the van under the wash's dirty car with
// its four foam patches, the tyre "LunTai", two webs, three boxes (each dropped onto its place on
// the truck's bed, under "TuoCheContent1"), the clamp holding the freed part (dropped onto the
// bed's "PartLoad"), the cover "BiaoMian" over the car, the truck, and the wash's tray at the
// bottom holding the call tool, the foam machine, the sprayer and the duster; outside ("CheWai")
// the sky over the wash bay's floor, the body game and the engine button; over them the hood and
// engine panels, the screw pop-up and the black transition.
// The scene's guide, shared bar, particle manager, cutting machine and picture transition are on
// the canvas.
//
// Opened directly (no game state while it is built) the scene makes one serving car 0, so it
// runs alone. The checks "Lv2Car0" .. "Lv2Car3" (content/checks/levels/car_service/lv2_car0.cpp ..)
// keep a game state serving that car and switch to "Lv2" in their first frame:
//
//   bash scripts/run.sh --headless --scene Lv2Car0 --input tests/data/scripts/lv2_car0.input
//       --frames 3200 --screenshot 400:popup.png --screenshot 2300:outside.png
//   bash scripts/run.sh --headless --scene Lv2Car1 --input tests/data/scripts/lv2_car1.input
//       --frames 2650 --screenshot 700:tow.png
//   bash scripts/run.sh --headless --scene Lv2Car2 --input tests/data/scripts/lv2_car2.input
//       --frames 2850 --screenshot 480:tow.png
//   bash scripts/run.sh --headless --scene Lv2Car3 --input tests/data/scripts/lv2_car3.input
//       --frames 5200 --screenshot 1075:foam.png --screenshot 2625:engine.png
#pragma once

#include <string>

#include "content/game/backdrops.h"
#include "content/kits/progression/car_preset_kit.h"
#include "platform/base/math.h"
#include "platform/core/component.h"

namespace content::lv2 {

// Canvas units from the screen centre.
inline constexpr platform::Vector2 kCar{0, 60};
inline constexpr platform::Vector2 kCarSize{1100, 420};
inline constexpr platform::Vector2 kPart{0, 60};  // the part swapped, and the sweep over it
inline constexpr platform::Vector2 kPartSize{420, 200};
inline constexpr platform::Vector2 kButton{0, -400};
// The pump's tyre: the back axle of the wash's car (the scripts circle the pump round it).
inline constexpr platform::Vector2 kTyre{-336, -80};
inline constexpr platform::Vector2 kPumpHome{650, -380};

// Cars 1 and 2.
inline constexpr platform::Vector2 kSeatCarBody{0, 100};  // the car, under the cleaning's car
inline constexpr platform::Vector2 kSeatCarBodySize{1300, 520};
inline constexpr platform::Vector2 kPaoMian{0, 330};
inline constexpr platform::Vector2 kSeats[] = {{-250, 120}, {250, 120}};
inline constexpr platform::Vector2 kSeatSize{180, 220};
inline constexpr platform::Vector2 kLoadSize{110, 130};  // a seat on the truck's bed
inline constexpr platform::Vector2 kTruckPark{700, -330};
inline constexpr platform::Vector2 kTruckSize{380, 200};
inline constexpr float kTruckRightX = 1350, kTruckLeftX = -1350;
inline constexpr platform::Vector2 kCallTray{-700, -380};
inline constexpr platform::Vector2 kCallTool{-790, -380};
inline constexpr platform::Vector2 kDusterHome{-610, -380};
inline constexpr platform::Vector2 kWebs[] = {{-450, 240}, {450, 240}};
inline constexpr platform::Vector2 kPlate{0, 120};  // the plate under the door, the sweep over it
inline constexpr platform::Vector2 kPlateSize{860, 200};
inline constexpr platform::Vector2 kDoorSize{880, 220};
inline constexpr int kDots = 3;  // across the plate, 300 units apart
inline constexpr platform::Vector2 kCutterHome{700, -380};

// Car 3.
inline constexpr platform::Vector2 kCar3Body{0, 120};  // the car and its cover
inline constexpr platform::Vector2 kCar3BodySize{1300, 460};
inline constexpr platform::Vector2 kCar3Boxes[] = {{-300, 40}, {0, 40}, {300, 40}};
inline constexpr platform::Vector2 kCar3Clamp{0, 250};
inline constexpr platform::Vector2 kCar3PartSize{160, 100};  // the clamp and the part it lifts
inline constexpr platform::Vector2 kCar3PartLoad{60, 30};    // on the truck's bed
inline constexpr platform::Vector2 kCar3Tyre{-420, -110};
inline constexpr platform::Vector2 kCar3CallTool{-600, -380};  // in the wash's tray
inline constexpr platform::Vector2 kCar3DusterHome{350, -380};

inline constexpr platform::Color32 kBackColour = backdrop::kLv2;        // the garage inside
inline constexpr platform::Color32 kOldPartColour{140, 90, 60, 255};    // the part taken out
inline constexpr platform::Color32 kNewPartColour{240, 200, 60, 255};   // the part fitted
inline constexpr platform::Color32 kOutsideColour{120, 190, 230, 255};  // the sky outside
inline constexpr platform::Color32 kCar1Colour{90, 170, 100, 255};
inline constexpr platform::Color32 kCar2Colour{230, 120, 60, 255};
inline constexpr platform::Color32 kSeatColour{120, 70, 140, 255};
inline constexpr platform::Color32 kTruckColour{230, 180, 40, 255};
inline constexpr platform::Color32 kRoadColour{110, 110, 115, 255};
inline constexpr platform::Color32 kMarkColour{255, 215, 60, 255};
inline constexpr platform::Color32 kCallColour{240, 240, 240, 255};
inline constexpr platform::Color32 kDusterColour{250, 170, 200, 255};
inline constexpr platform::Color32 kCutterColour{200, 200, 210, 255};
inline constexpr platform::Color32 kCar3Colour{150, 90, 200, 255};
inline constexpr platform::Color32 kBoxColour{170, 120, 70, 255};
inline constexpr platform::Color32 kCar3PartColour{120, 130, 140, 255};
inline constexpr platform::Color32 kCoverColour{90, 110, 90, 255};
inline constexpr platform::Color32 kTyreColour{40, 40, 45, 255};

// A screen pixel (bottom-left origin) of a canvas position on a 1920 x 1080 screen.
constexpr platform::Vector2 Pixel(platform::Vector2 canvas) {
  return {canvas.x + 960, canvas.y + 540};
}

}  // namespace content::lv2
