// The cross-promotion dialogs the advert rules open or wait for.
//
// So far their shells: each class knows its instance (the first created that still lives) and
// whether it shows; the game-over dialog counts the times it was asked to show. Their tiles,
// server lists and animations come with the dialogs themselves.
#pragma once

#include "platform/core/component.h"

namespace game {

// The game-over recommendation dialog: the domestic rotation's partner.
class GameOverWithRecommendedGame : public platform::Behaviour {
  COMPONENT(GameOverWithRecommendedGame, platform::Behaviour)

 public:
  bool isShowing = false;
  int showCalls = 0;  // how often Show() was asked for

  // The first created that still lives; none once its object is gone.
  static GameOverWithRecommendedGame* Instance();
  void Show();

 protected:
  void Awake() override;
};

// The overseas exit dialog: no banner while it shows.
class ExitWithRecommendedGame_AmberyOverseas : public platform::Behaviour {
  COMPONENT(ExitWithRecommendedGame_AmberyOverseas, platform::Behaviour)

 public:
  bool isShowing = false;

  // The first created that still lives; none once its object is gone.
  static ExitWithRecommendedGame_AmberyOverseas* Instance();

 protected:
  void Awake() override;
};

}  // namespace game
