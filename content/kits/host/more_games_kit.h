// The more-games pieces of the scene content and the kept dialog canvas:
//
//   content::BuildPromoDialogs();             // "PromoDialogs": the three dialogs, kept for the
//   run content::MoreGamePieces p = content::BuildMoreGamePieces(canvas, {800, 420}, {560, -380});
//
// "PromoDialogs" is a screen canvas above the game (`kPromoDialogOrder`) kept across scenes by
// `DontDestoryGO`, so every scene has each dialog once: `ExitWithRecommendedGame`,
// `ExitWithRecommendedGame_AmberyOverseas` and `GameOverWithRecommendedGame`, each a dark
// backdrop, a body with three game tiles, a back button and (exits) a quit button; the overseas
// exit also a more-games button.
//
// The pieces: the more-games button (`MoreGameBtn`), a `MoreGamePackDisplay` with its five
// children, one per edition and brand, each a row of three invented games' icons, the overseas
// animated group (`MoreGameBtnAnim`), a `StartViewMoreGameDisplay` holding "fenwickGame" (the
// games channel: a row of five icons) and "MoreGameBtnAnim_国内" (the domestic group,
// `MoreGameBtnAnim_guoNei`), and the single tile `DanGeMoreGameBtn`. Every tile shows an invented
// game's icon until its game's picture comes (content/kits/host/host_look.h).
#pragma once

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/ui/controls/button.h"

namespace content {

// The dialogs' canvas order: above every piece a level lifts over its own canvas (a held or
// dragged tool at 88, the hint arrows, touch pads and gesture arrows at 85 to 90, an item brought
// to the top at 102), so the back key's exit dialog covers whatever mini-game is under way.
inline constexpr int kPromoDialogOrder = 200;

void BuildPromoDialogs();

struct MoreGamePieces {
  platform::Button* moreBtn = nullptr;
  platform::Transform* overseasGroup = nullptr;  // the MoreGameBtnAnim's object
  platform::Transform* domesticView = nullptr;   // the StartViewMoreGameDisplay's object
  platform::Transform* single = nullptr;         // the DanGeMoreGameBtn's object
};
// Under `parent`: the more-games button and the pack labels at `buttonPos`, the overseas group
// at `groupPos`, the domestic one at `domesticGroupPos` (a scene with one start canvas shows one
// of them: both may share a place), the single tile at `singlePos`.
MoreGamePieces BuildMoreGamePieces(platform::Component* parent, platform::Vector2 buttonPos,
                                   platform::Vector2 groupPos, platform::Vector2 domesticGroupPos,
                                   platform::Vector2 singlePos);

}  // namespace content
