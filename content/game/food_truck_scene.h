// The scene "Lv3", the food truck level (levels/food_truck/food_truck.h), 1920 x 1080, drawn with
// the pictures of content/resources/art/trucks/ (a variant's picture "trucks/<kind>_<grade>").
//
// - "Car" holds four trucks "Truck0".."Truck3" (one per car index; the level keeps the served
//   one). A truck's slots are named like the demand box's slot keys (`kSlots`): the colour slot
//   over the body, the food machines in the window, the shutter and curtain over it, the sign on
//   the roof (each board with the shop's sign), the fender and the tyres below. A slot's variants
//   are named key + "_" + grade, grades 2 to 4 (4 the top one); the tyre slot also holds its
//   default "def". The body is the colour canvas; "DianYuan", the cook, waits hidden until the
//   till, where he serves from behind its stall beside the truck's back.
// - The category menu on the right: device buttons (the food machines) and decoration buttons,
//   each named like its category, and the decoration finish "Finish". The drag-item panel at the
//   bottom holds one parent per category with one drag item per variant; the grade-3 item of each
//   category carries a price tag (`kTaggedPrice` coins).
// - The demand box at the top, the coin counter at the top left, "Clear", the end button
//   "Deliver", the first-game button "Next"; the delivery stage (the truck's drive-in, the
//   customer, the exits "ToTill" and "ToMap"), the till stage "TillStage"
//   (content/kits/levels/till_kit.h: the kept truck moves into its "CarGame6Slot", the customers
//   queue to its right, all on the paved "Ground" drawn out to the screen's edges, under the title
//   board "TitleBoard"), the payout, level-up and victory views and the black transition.
//
// - The first fittings: the colour's runs the spray paint "Lv5PenSeGame", the sign's the
//   headlight game "CheDengGame", the fender's the part pop-up "Lv2CheXing4TanKuang1" (fitting
//   screws, every place offered); each starts from the "Next" button, hides the menus while it
//   plays and answers the slot at its end. The shared bar below shows the paint's coverage and
//   the screws' count.
//
// Opened directly (no game state exists while it is built) the scene brings one serving car 0 to
// a customer wanting car 0: drink and grill; colour, tyre, sign and fender.
//
//   bash scripts/run.sh --headless --data-dir=/tmp/lv3 --scene Lv3 --frames 1100
//       --input tests/data/scripts/lv3.input --screenshot 740:payout.png --screenshot
//       1010:exits.png
#pragma once

#include <array>
#include <string_view>

#include "platform/base/math.h"

namespace content::lv3 {

// One slot: its demand key (the slot's object name), the truck field it fills, where it sits on
// the truck and its size, and whether it is a device (a food machine) or a decoration.
// `grouped` slots exclude each other: fitting one empties the others.
struct Slot {
  std::string_view key;
  platform::Vector2 pos, size;
  bool device;
  bool grouped;
};
// In the truck's result order. The colour slot paints (`SheBeiDisplay2`), the tyres are a chain
// of two (`SheBeiDisplay3`), the grouped ones are `SheBeiDisplay4`, the others `SheBeiDisplay`.
inline constexpr std::array<Slot, 11> kSlots = {{
    {"颜色", {0, 0}, {720, 240}, false, false},
    {"轮胎", {-230, -150}, {110, 110}, false, false},
    {"招牌", {0, 165}, {420, 70}, false, false},
    {"挡板", {0, -112}, {720, 26}, false, true},
    {"卷帘", {60, 92}, {440, 34}, false, true},
    {"布帘", {60, 62}, {440, 26}, false, true},
    {"yinliaoji", {-100, 20}, {70, 90}, true, false},
    {"bingqilinji", {-20, 20}, {70, 90}, true, false},
    {"kaotai", {60, 20}, {70, 90}, true, false},
    {"tiebingjianguo", {140, 20}, {70, 90}, true, false},
    {"jiangliao", {220, 20}, {70, 90}, true, false},
}};
inline constexpr std::string_view kRearTyre = "轮胎后";
inline constexpr platform::Vector2 kRearTyrePos{230, -150};
inline constexpr int kTopGrade = 4;
inline constexpr int kTaggedGrade = 3;
inline constexpr int kTaggedPrice = 100;
// The demand of a directly opened scene (the box's icon names).
inline constexpr std::array<std::string_view, 2> kDirectFoods = {"YinLiao", "KaoTai"};
inline constexpr std::array<std::string_view, 4> kDirectParts = {"YanSe", "LunTai", "ZhaoPai",
                                                                 "DangBan"};
inline constexpr int kDirectTarget = 100;

// Canvas units from the screen centre.
inline constexpr platform::Vector2 kTruckPos{-300, -20};
// The menu's board (330 wide) keeps clear of the screen's right edge, to which it is pinned.
inline constexpr platform::Vector2 kMenuPos{788, -20};
inline constexpr float kMenuColumn = 72;  // devices left, decorations right of the menu's centre
inline constexpr float kMenuTop = 330, kMenuStep = 105;
inline constexpr platform::Vector2 kFinishPos{788, -410};
inline constexpr platform::Vector2 kPanelPos{-300, -420};
inline constexpr float kItemStep = 190;
inline constexpr platform::Vector2 kDeliverPos{420, -250};
inline constexpr platform::Vector2 kNextPos{420, -110};
inline constexpr platform::Vector2 kClearPos{-820, 220};
inline constexpr platform::Vector2 kPaintToolPos{-820, -330};  // the spray tool's tray
inline constexpr int kPaintNozzle = 60;                        // the spray's radius in pixels
inline constexpr platform::Vector2 kCoinsPos{-800, 330};       // below the level badge
inline constexpr platform::Vector2 kToTillPos{420, -200};
inline constexpr platform::Vector2 kToMapPos{420, -360};
inline constexpr platform::Vector2 kCollectPos{-150, -260};
inline constexpr platform::Vector2 kBarPos{0, -480};  // the shared bar, below the pop-up

// A screen pixel (bottom-left origin) of a canvas position on a 1920 x 1080 screen.
constexpr platform::Vector2 Pixel(platform::Vector2 canvas) {
  return {canvas.x + 960, canvas.y + 540};
}
// A category button of the menu: devices by index among the device slots, decorations likewise.
constexpr platform::Vector2 MenuButton(bool device, int index) {
  return {kMenuPos.x + (device ? -kMenuColumn : kMenuColumn),
          kMenuPos.y + kMenuTop - kMenuStep * index};
}
// Drag item `index` (grade index + 2) of the open category's panel.
constexpr platform::Vector2 PanelItem(int index) {
  return {kPanelPos.x + kItemStep * (index - 1), kPanelPos.y};
}

}  // namespace content::lv3
