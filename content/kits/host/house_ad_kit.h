// The house interstitial as the scene content places it;
// the check scene "HouseAdCheck" (content/checks/host/adverts/house_ad_check.h) shows it at work.
//
//   content::BuildHouseInterstitial();  // in "Start" for AmberyHaiWai, beside the overseas canvas
//
// The card template is a screen canvas "BWInterAD" above every other canvas, kept for the run
// (`DontDestoryGO`), carrying the `BWInterAD`: a dim backdrop that takes the taps while the card
// is up, the card with the advert's picture (the card's button; our own street with the car
// and the food truck until the advert's comes) and the close disc in its corner, and the two
// places it slides between (the centre, and below the screen).
#pragma once

namespace game {
class BWInterAD;
}  // namespace game

namespace content {

game::BWInterAD* BuildHouseInterstitial();

}  // namespace content
