// The scene "Lv1", the car choice level (levels/car_service/car_choice.h) on placeholder art, 1920
// x 1080: the demand box at the top (content/kits/progression/xu_qiu_kuang_kit.h, rebuilt from the
// game state), the coin counter at the top left, four car tiles "Tiles/Car0".."Car3" in one
// selection group (a second tap on the chosen one clears it), the next button, the word alert and
// both purchase dialogs.
//
// Each tile holds its lock "Lock", its free choice "BtnFree", its hire choice "Btn1Time" with the
// hire buy button "Btn1Time/Buy" over it (price tag "JiaGe", bought mark "YiGouMai") and its
// buy-for-ever button "BtnForever". Car 0 is free; cars 1 to 3 hire for 300, 500, 800 and sell
// for 3000, 5000, 8000 from player levels 0, 1 and 2.
//
// Opened directly (no game state exists while it is built) the scene makes one wanting car 0 and
// draws a demand for it, so it can be played on its own:
//
//   bash scripts/run.sh --headless --data-dir=/tmp/lv1 --scene Lv1 --frames 200
//       --input tests/data/scripts/lv1.input --screenshot 90:hired.png --screenshot 160:chosen.png
#pragma once

#include <array>

#include "platform/base/math.h"

namespace content::lv1 {

// One tile's content.
struct CarTile {
  const char* key;
  int price, priceForever, unlockLevel;
  bool isFree;
};
inline constexpr std::array<CarTile, 4> kCarTiles = {{{"car0", 0, 0, 0, true},
                                                      {"car1", 300, 3000, 0, false},
                                                      {"car2", 500, 5000, 1, false},
                                                      {"car3", 800, 8000, 2, false}}};
inline constexpr const char* kGroupId = "Lv1Cars";

// Canvas units from the screen centre: the tiles' centres, their choice row and the buy-for-ever
// row (relative to a tile), the next button.
inline constexpr float kTileX[4] = {-660, -220, 220, 660};
inline constexpr float kTileY = -60;
inline constexpr platform::Vector2 kChoice{0, -90};
inline constexpr platform::Vector2 kForever{0, -200};
inline constexpr platform::Vector2 kNextButton{0, -440};

// A screen pixel (bottom-left origin) of a canvas position on a 1920 x 1080 screen.
constexpr platform::Vector2 Pixel(platform::Vector2 canvas) {
  return {canvas.x + 960, canvas.y + 540};
}
// Where a tile's choice (free or hire) and its buy-for-ever button are on screen.
constexpr platform::Vector2 ChoicePixel(int tile) {
  return Pixel({kTileX[tile] + kChoice.x, kTileY + kChoice.y});
}
constexpr platform::Vector2 ForeverPixel(int tile) {
  return Pixel({kTileX[tile] + kForever.x, kTileY + kForever.y});
}

}  // namespace content::lv1
