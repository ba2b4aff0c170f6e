// The cross-promotion dialogs and views the advert rules and the start canvases open or wait for.
//
// So far their shells: each dialog knows its instance (the first created that still lives) and
// whether it shows; the game-over dialog counts the times it was asked to show; the domestic
// more-games button counts the times it was given its tiles. The more-games views are in
// host/more_games_views.h.
#pragma once

#include <vector>

#include "foundation/singleton.h"
#include "host/more_games_views.h"
#include "host/publisher_protocol.h"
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

// The domestic exit dialog: no banner while it shows.
class ExitWithRecommendedGame : public platform::Behaviour {
  COMPONENT(ExitWithRecommendedGame, platform::Behaviour)

 public:
  bool isShowing = false;

  // The first created that still lives; none once its object is gone.
  static ExitWithRecommendedGame* Instance();

 protected:
  void Awake() override;
};

// The domestic more-games button: shows its tiles once both lists are in.
class MoreGameBtnAnim_guoNei : public platform::Behaviour {
  COMPONENT(MoreGameBtnAnim_guoNei, platform::Behaviour)

 public:
  int showItemCalls = 0;

  // The latest created that still lives; none once its object is gone.
  static MoreGameBtnAnim_guoNei* Instance();
  void ShowItem();

 protected:
  void Awake() override;
};

// The overseas more-games button of the scene (made bare where a scene has none): keeps the
// tiles it was given.
class MoreGameBtnAnim : public Singleton<MoreGameBtnAnim> {
  COMPONENT(MoreGameBtnAnim, Singleton<MoreGameBtnAnim>)

 public:
  std::vector<StatisticsGame> items;
  int showItemCalls = 0;

  void ShowItem(const std::vector<StatisticsGame>& list);
};

}  // namespace game
