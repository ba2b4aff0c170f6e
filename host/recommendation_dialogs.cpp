/*
 * Registers the recommendation views and keeps a shared handle to four of them. Awake fills the
 * handle and Instance() reads it: the dialogs keep the first living copy, while the domestic
 * button hands over to the newest. The show calls count requests, and the overseas button also
 * stores its tiles.
 */
#include "host/recommendation_dialogs.h"

#include "foundation/ad_seam.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace game {

REGISTER_COMPONENT(GameOverWithRecommendedGame, METHOD(Show))
REGISTER_COMPONENT(ExitWithRecommendedGame_AmberyOverseas)
REGISTER_COMPONENT(ExitWithRecommendedGame)
REGISTER_COMPONENT(MoreGameBtnAnim_guoNei, METHOD(ShowItem))
REGISTER_COMPONENT(MoreGameBtnAnim)

namespace {
// Handles: none once their object is gone.
platform::Ref<GameOverWithRecommendedGame> gameOver;
platform::Ref<ExitWithRecommendedGame_AmberyOverseas> overseasExit;
platform::Ref<ExitWithRecommendedGame> domesticExit;
platform::Ref<MoreGameBtnAnim_guoNei> domesticMoreButton;
}  // namespace

ExitWithRecommendedGame_AmberyOverseas* ExitWithRecommendedGame_AmberyOverseas::Instance() {
  return overseasExit.get();
}

void ExitWithRecommendedGame_AmberyOverseas::Awake() {
  // A handle whose object is gone tests false, so the next copy to wake takes over; a second copy
  // beside a living one changes nothing.
  if (!overseasExit) overseasExit = this;
}

GameOverWithRecommendedGame* GameOverWithRecommendedGame::Instance() { return gameOver.get(); }

void GameOverWithRecommendedGame::Awake() {
  if (!gameOver) gameOver = this;
}

void GameOverWithRecommendedGame::Show() {
  // Only the counter moves; `isShowing` keeps its value.
  ++showCalls;
  platform::Log::Info("GameOverWithRecommendedGame: Show");
}

ExitWithRecommendedGame* ExitWithRecommendedGame::Instance() { return domesticExit.get(); }

void ExitWithRecommendedGame::Awake() {
  if (!domesticExit) domesticExit = this;
}

MoreGameBtnAnim_guoNei* MoreGameBtnAnim_guoNei::Instance() { return domesticMoreButton.get(); }

// Every new copy takes the place: the button of the scene now loaded.
void MoreGameBtnAnim_guoNei::Awake() { domesticMoreButton = this; }

void MoreGameBtnAnim_guoNei::ShowItem() {
  ++showItemCalls;
  platform::Log::Info("MoreGameBtnAnim_guoNei: ShowItem");
}

void MoreGameBtnAnim::ShowItem(const std::vector<StatisticsGame>& list) {
  ++showItemCalls;
  // Replaces the earlier tiles, so an empty list empties them.
  items = list;
}

}  // namespace game
