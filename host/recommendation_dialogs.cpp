#include "host/recommendation_dialogs.h"

#include "platform/base/log.h"
#include "platform/core/object.h"

namespace game {

REGISTER_COMPONENT(GameOverWithRecommendedGame, METHOD(Show))
REGISTER_COMPONENT(ExitWithRecommendedGame_AmberyOverseas)

namespace {
// Handles: none once their object is gone.
platform::Ref<GameOverWithRecommendedGame> gameOver;
platform::Ref<ExitWithRecommendedGame_AmberyOverseas> overseasExit;
}  // namespace

ExitWithRecommendedGame_AmberyOverseas* ExitWithRecommendedGame_AmberyOverseas::Instance() {
  return overseasExit.get();
}

void ExitWithRecommendedGame_AmberyOverseas::Awake() {
  if (!overseasExit) overseasExit = this;
}

GameOverWithRecommendedGame* GameOverWithRecommendedGame::Instance() { return gameOver.get(); }

void GameOverWithRecommendedGame::Awake() {
  if (!gameOver) gameOver = this;
}

void GameOverWithRecommendedGame::Show() {
  ++showCalls;
  platform::Log::Info("GameOverWithRecommendedGame: Show");
}

}  // namespace game
