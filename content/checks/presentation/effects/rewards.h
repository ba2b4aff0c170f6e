// The rewards demo: one scene ("Rewards") to try the star, coin and word effects, the number roll
// and the progress bars by hand (`bash scripts/run.sh --scene Rewards`) and for its test
// (tests/content/rewards_demo_test.cpp).
//
// On a 1920 x 1080 canvas: the coin counter at the top left, a star slot at the top right, the
// shared progress bar and the image-fill bar in the middle, a card on the left, and a row of
// buttons:
//   Stars   three stars pop out of the card and fly into the star slot
//   Coins   a shower of five batches into the counter, which rolls up by 9 with "+9" sinking
//           over it
//   Praise  a random praise rises over the card
//   Oops    the fail word rises over the card
//   Wash    the shared bar fills over 2 s and hides
//   Load    the fill bar shows from zero and its head runs to the end in 2 s; it hides 0.5 s
//           after
#pragma once

#include "platform/core/component.h"

namespace platform {
class Transform;
}

namespace game {
class CoinAnimation;
class MarkDisplayEffect;
class ProgressBar;
class ProgressBar2;
class TextChangeAnim;
}  // namespace game

namespace content {

// Answers the demo's buttons (scene-set listeners calling these methods by name).
class RewardsDemo : public platform::Behaviour {
  COMPONENT(RewardsDemo, platform::Behaviour)
 public:
  static constexpr int kShower = 5;  // batches: 1 + 2 + 3 + 2 + 1 coins
  static constexpr int kShowerCoins = 9;
  static constexpr float kWashTime = 2;
  static constexpr float kLoadTime = 2;

  platform::Ref<platform::Transform> card, starSlot;
  platform::Ref<game::MarkDisplayEffect> stars;
  platform::Ref<game::CoinAnimation> coins;
  platform::Ref<game::TextChangeAnim> coinCount;
  platform::Ref<game::ProgressBar2> fillBar;
  int coinTotal = 0;

  void Stars();
  void Coins();
  void Praise();
  void Oops();
  void Wash();
  void Load();
};

void BuildRewardsDemo();

}  // namespace content
