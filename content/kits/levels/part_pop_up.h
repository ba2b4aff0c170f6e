// The part removal pop-up (levels/repair/part_pop_up.h), drawn (ui/popup_panel, ui/popup_part
// in the part's colour, tools/popup_tray), for the car service
// scenes, the food truck's first fittings and the check scene "PopUpCheck"
// (content/checks/levels/repair/pop_up_check.h): a car part on a panel held by screws, taken out
// one by one with the wrench from the tray (dragged onto a screw, then circled over it).
//
// The panel slides in from the top and out again in 0.2 s; the tray slides in from the bottom.
// While it is open the scene behind it is dimmed (its "Shade", which takes no touches).
// Canvas positions: the screen canvas is 1920 x 1080, its centre at (0, 0), the panel centred.
#pragma once

#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/component.h"

namespace game {
class DragItem;
class Lv2CheXing4TanKuang1;
class ScrewPanelGame;
class ViewItemDisplay;
}  // namespace game

namespace platform {
class RectTransform;
}

namespace content::pop_up {

inline constexpr platform::Vector2 kPanelSize{1500, 860};
inline constexpr platform::Vector2 kTray{0, -300};  // in the panel; the wrench in its middle
inline constexpr platform::Color32 kPanelColour{60, 70, 95, 255};
inline constexpr platform::Color32 kPartColour{210, 70, 60, 255};

struct PopUpLayout {
  // The screw places, in the panel's canvas units.
  std::vector<platform::Vector2> places{{-400, 120}, {0, 120}, {400, 120}};
  bool fitting = false;   // screws dropped in and fastened, else taken out
  int showLuoSiNum = -1;  // how many are offered; -1: every place
  bool isLv5 = false;     // inside the food truck level
  platform::Color32 part = kPartColour;
};

// The pop-up `name` under `parent` (a screen canvas), centred, hidden until played: the panel,
// the part, the screw pack "LuoSiPack" with one screw per place ("LuoSi1", ...), and the tray
// "DaoJuView" holding the wrench "BanShou" (armed by the pop-up).
game::Lv2CheXing4TanKuang1* BuildPartPopUp(const std::string& name, platform::Component* parent,
                                           const PopUpLayout& layout = {});

// The pieces every screw panel is made of (the lamp game's builder uses them too):
// - the panel `name`, centred under `parent`, with the shade over the scene, its backdrop and
//   its sliding view;
platform::RectTransform* BuildPanel(const std::string& name, platform::Component* parent);
// - the tray "DaoJuView" at the bottom of `panel` with the wrench `wrench` in it (not armed);
game::DragItem* BuildTray(game::ScrewPanelGame* game, const std::string& wrench);
// - the screw pack "LuoSiPack" under `parent`, one screw per place ("LuoSi1", ...), set as the
//   game's pack with `showLuoSiNum` (-1: every place).
void BuildScrewPack(game::ScrewPanelGame* game, platform::Component* parent,
                    const std::vector<platform::Vector2>& places, bool fitting, int showLuoSiNum);

// Where the wrench rests while the pop-up is open (canvas units of the screen canvas).
inline constexpr platform::Vector2 kWrenchAt = kTray;

}  // namespace content::pop_up
