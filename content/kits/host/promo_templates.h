// The cross-promotion templates the start canvases create their more-games views from:
//
//   "Promo/Item"            a game tile (170 x 176: a 140 x 140 picture in a rounded frame, the
//                           title, a waiting wheel, a tick shown once the picture is in)
//   "Promo/NewMark"         the "NEW" badge put in a tile's picture group
//   "Promo/ListDomestic"    the domestic view, landscape: 4 top tiles, a grid of 6 a row at 0.667
//   "Promo/ListDomesticPortrait"  the same in portrait: 2 x 2 top tiles, a grid of 4 a row
//   "Promo/ListOverseas"    the overseas panel: backdrop, sliding panel, 4 top tiles, the grid
//
//   canvas->moreGameViewPrefab = content::DomesticListTemplate();  // by the screen's shape
#pragma once

#include "host/more_games/more_games_views.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace content {

inline constexpr const char* kPromoItem = "Promo/Item";
inline constexpr const char* kPromoNewMark = "Promo/NewMark";
inline constexpr const char* kPromoListDomestic = "Promo/ListDomestic";
inline constexpr const char* kPromoListDomesticPortrait = "Promo/ListDomesticPortrait";
inline constexpr const char* kPromoListOverseas = "Promo/ListOverseas";

// A tile under `parent` at `pos`, scaled by `scale`, showing invented game `icon`
// (content/kits/host/host_look.h) until its game's picture comes.
game::RecommendedGameDisplayItem* BuildPromoTile(platform::Component* parent,
                                                 platform::Vector2 pos = {0, 0}, float scale = 1,
                                                 int icon = 0);

// The domestic view template for the screen's shape, and the overseas one.
platform::GameObject* DomesticListTemplate();
platform::GameObject* OverseasListTemplate();

}  // namespace content
