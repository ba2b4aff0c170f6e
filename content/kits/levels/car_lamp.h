// The headlight game (levels/repair/car_lamp_game.h) drawn from the repair/ pictures, for the car
// service scenes, the food truck's first fittings and the check scene "LampCheck"
// (content/checks/levels/repair/lamp_check.h): on the screw panel
// (content/kits/levels/part_pop_up.h) a lamp behind its cover held by screws, three arrow rows (the
// cover off, the old bulb out, the new bulb in), the second wrench and the new screws.
//
// Canvas positions: the screen canvas is 1920 x 1080, its centre at (0, 0), the panel centred.
#pragma once

#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/component.h"

namespace game {
class CheDengGame;
}

namespace content::lamp {

inline constexpr platform::Vector2 kLamp{0, 120};     // the bulbs, the cover, the first row
inline constexpr platform::Vector2 kBulbRow{0, -80};  // the second and third rows
inline constexpr platform::Vector2 kCoverSize{560, 420};
inline constexpr platform::Color32 kOldBulb{90, 80, 70, 255};
inline constexpr platform::Color32 kNewBulb{255, 230, 90, 255};
inline constexpr platform::Color32 kCover{150, 200, 230, 255};

struct LampLayout {
  // The cover's screws, in the panel's canvas units.
  std::vector<platform::Vector2> screws{{-480, 240}, {480, 240}, {-480, 0}, {480, 0}};
  int showLuoSiNum = -1;  // -1: every screw
  bool isLv5 = false;     // inside the food truck level
  bool isType2 = true;    // the cover's screws are only shown or hidden
};

// The game `name` under `parent` (a screen canvas), centred, hidden until played; the first
// wrench "BanShou" and the second "BanShou2" share the tray, the new screws are "LuoSiPack2".
game::CheDengGame* BuildCarLamp(const std::string& name, platform::Component* parent,
                                const LampLayout& layout = {});

}  // namespace content::lamp
