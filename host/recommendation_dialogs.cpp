#include "host/recommendation_dialogs.h"

#include "platform/base/log.h"
#include "platform/core/object.h"

namespace game {

REGISTER_COMPONENT(GameOverWithRecommendedGame, METHOD(Show))

namespace {
platform::Ref<GameOverWithRecommendedGame> gameOver;  // none once its object is gone
}  // namespace

GameOverWithRecommendedGame* GameOverWithRecommendedGame::Instance() { return gameOver.get(); }

void GameOverWithRecommendedGame::Awake() {
  if (!gameOver) gameOver = this;
}

void GameOverWithRecommendedGame::Show() {
  ++showCalls;
  platform::Log::Info("GameOverWithRecommendedGame: Show");
}

}  // namespace game
