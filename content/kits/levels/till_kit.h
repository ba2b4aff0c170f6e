// The food truck's till stage as scene content (its customers and cook drawn in parts from
// content/resources/art/people/), for the food truck level and its check scene:
//
//   game::ShouKuanGame* till = content::till::BuildTillStage(canvas);
//   till->finEvent.AddSceneListener(victory, "Victory");
//
// Under "TillGame" (a full-screen rect holding the game):
// - "Truck": the open truck (a fading view, hidden until the game plays) with its window, the
//   counter and the shop assistant "DianYuan" (its picture "Picture" hops), unless the caller
//   brings its own;
// - "PaiDui0".."PaiDui2": the queue places in front of the window, 0 at the till; "Pos0" off the
//   right edge where customers appear; "Pos3" and "Pos4" the walk off to the left;
// - "Templates" (inactive): the five customers "GuKe0".."GuKe4", each with the poses
//   "BeiMianMove", "BeiMianStand" and "ZhengMianMove" (skeleton stand-ins: standing breathes,
//   walking bobs and sways, leaving waves), and "Customers", the parent of the customers made;
// - "Panel": the game's panel (shown from the start) with the served count "Score" ("0/6", dark
//   on the gold plate "ScorePlate" beside a customer's face), the till button "TillButton" (its
//   word "Pay" dark on green), the dishes on the counter "Food" and the takings "Coins".
#pragma once

#include "platform/base/math.h"

namespace platform {
class Component;
}

namespace game {
class DianYuanCtrl;
class ShouKuanGame;
class ViewItemDisplay;
}  // namespace game

namespace content::till {

// Where the stage's parts go, in canvas units from the parent's centre.
struct Layout {
  platform::Vector2 places[3];  // the queue, 0 at the till
  platform::Vector2 appear;     // "Pos0"
  platform::Vector2 walkFrom, walkTo;
  platform::Vector2 tillButton;  // the button's centre, kTillButtonSize
  platform::Vector2 score;       // the plate's centre, kScorePlateSize
  platform::Vector2 food;        // "Food": the dishes set out on the counter
  platform::Vector2 coins;       // "Coins": the till's takings
};

// The till button's and the count's plate's sizes, for a caller's own layout.
inline constexpr platform::Vector2 kTillButtonSize{240, 120}, kScorePlateSize{250, 86};

// The check scene's: the stage's own truck in the middle, the queue in front of its window.
inline constexpr Layout kCheckLayout{{{0, -300}, {260, -300}, {520, -300}},
                                     {1150, -300},
                                     {-160, -330},
                                     {-1200, -330},
                                     {-380, -60},
                                     {760, 430},
                                     {-380, -250},
                                     {-620, -60}};
inline constexpr platform::Color32 kCustomerColours[] = {{230, 110, 90, 255},
                                                         {90, 160, 230, 255},
                                                         {120, 200, 110, 255},
                                                         {220, 180, 70, 255},
                                                         {170, 110, 210, 255}};

// The stage under `parent`. With `carView` (a view holding a truck with its assistant, built by
// the caller) no truck of its own is built.
game::ShouKuanGame* BuildTillStage(platform::Component* parent, const Layout& layout = kCheckLayout,
                                   game::ViewItemDisplay* carView = nullptr);

// The shop assistant "DianYuan" at `pos` under `parent`: its `DianYuanCtrl` hops the child
// "Picture" (a figure in a cook's hat).
game::DianYuanCtrl* BuildAssistant(platform::Component* parent, platform::Vector2 pos,
                                   platform::Vector2 size);

}  // namespace content::till
