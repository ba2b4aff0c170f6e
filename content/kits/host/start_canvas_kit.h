// The domestic start canvas as the scene content builds it and its overseas twin;
// the check scene "PromoCheck" (content/checks/host/more_games/promo_check.h) shows what they hold.
//
//   content::BuildDomesticStartCanvas();  // in "Start", after the advert manager
//
// The canvas object "Canvas_Start_Ambery" is a screen canvas kept for the run (`DontDestoryGO`)
// with the two more-games slots over the whole screen and the view template "Promo/ListDomestic"
// (content/kits/host/promo_templates.h; its portrait copy on a screen higher than wide).
#pragma once

namespace game {
class Canvas_Start_Ambery;
class Canvas_Start_Ambery_overseas;
}  // namespace game

namespace content {

game::Canvas_Start_Ambery* BuildDomesticStartCanvas();
// The overseas editions' canvas "Canvas_Start_Ambery_overseas" alike, its view template
// "Promo/ListOverseas".
game::Canvas_Start_Ambery_overseas* BuildOverseasStartCanvas();

}  // namespace content
