// The item appearance check: one scene ("ItemShowCheck") that plays every item flourish once, by
// itself, started by `MyGameStart` messages half a second in (`bash scripts/run.sh --headless
// --scene ItemShowCheck --screenshot 45:mid.png --screenshot 240:rest.png`), and its test
// (tests/content/item_show_check_test.cpp).
//
// Along the top row, left to right, each a picture of the game (burger, wrench, coin, ice cream):
//   Pop      `ItemDisplayAnim` ("AnimPlay"): grows with a bounce and one turn, lifted to order 88
//   Drop     `ItemDisplayAnimWithGuide` ("Show"): drops 100 into place; its dashed outline
//            fades in at 1.5 s ("ShowGuide")
//   Travel   `ItemDisplayAnim2` ("PlayAnim"): runs its three-post path
//   Grow     `ItemDisplayAnim3` ("AnimPlay"): scales up from 0.4 on top of the interface
// Below: `ItemShowAnim` ("Show", a spinning star behind a jumping picture), `ItemFadeChange`
// ("Play", grey to sun) and a countdown row 3, 2, 1 (`ItemDisplayInOrderAuto` in `RevealRow`,
// "Play", one digit a second).
#pragma once

#include "platform/core/component.h"
#include "presentation/tweens/item_reveal.h"

namespace content {

// The small holder of the countdown row: readies it at creation, walks it on "Play".
class RevealRow : public platform::Behaviour {
  COMPONENT(RevealRow, platform::Behaviour)
 public:
  game::ItemDisplayInOrderAuto row{this};

  void Play() { row.Play(); }

 protected:
  void Awake() override { row.Init(); }
};

void BuildItemShowCheck();

}  // namespace content
