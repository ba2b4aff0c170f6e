// The food truck's till stage as scene content (placeholder art), for the food truck level and
// its check scene:
//
//   game::ShouKuanGame* till = content::till::BuildTillStage(canvas);
//   till->finEvent.AddSceneListener(victory, "Victory");
//
// Under "TillGame" (a full-screen rect holding the game):
// - "Truck": the open truck (a fading view, hidden until the game plays) with its window, the
//   counter and the shop assistant "DianYuan" (its picture "Picture" hops);
// - "PaiDui0".."PaiDui2": the queue places in front of the window, 0 at the till; "Pos0" off the
//   right edge where customers appear; "Pos3" and "Pos4" the walk off to the left;
// - "Templates" (inactive): the five customers "GuKe0".."GuKe4", each with the poses
//   "BeiMianMove", "BeiMianStand" and "ZhengMianMove" (skeleton stand-ins), and "Customers", the
//   parent of the customers made;
// - "Panel": the game's panel (shown from the start) with the served count "Score" ("0/6") and
//   the till button "TillButton".
#pragma once

#include "platform/base/math.h"

namespace platform {
class Component;
}

namespace game {
class ShouKuanGame;
}

namespace content::till {

inline constexpr platform::Vector2 kPlaces[] = {{0, -300}, {260, -300}, {520, -300}};
inline constexpr platform::Vector2 kAppear{1150, -300};
inline constexpr platform::Vector2 kWalkFrom{-160, -330}, kWalkTo{-1200, -330};
inline constexpr platform::Vector2 kTillButton{-380, -60};
inline constexpr platform::Vector2 kScore{760, 430};
inline constexpr platform::Color32 kCustomerColours[] = {{230, 110, 90, 255},
                                                         {90, 160, 230, 255},
                                                         {120, 200, 110, 255},
                                                         {220, 180, 70, 255},
                                                         {170, 110, 210, 255}};

game::ShouKuanGame* BuildTillStage(platform::Component* parent);

}  // namespace content::till
