/*
 * Playing this component only writes one line to the log.
 */
#include "levels/shou_kuan_game.h"

#include "platform/base/log.h"

namespace game {

REGISTER_COMPONENT(ShouKuanGame, METHOD(Play))

void ShouKuanGame::Play() { platform::Log::Info("ShouKuanGame Play"); }

}  // namespace game
