/*
 * Forwards to the held game through function pointers that remember its concrete type.
 */
#include "levels/mini_game_ref.h"

namespace game {

bool MiniGameRef::Play() const {
  platform::Component* game = game_.get();
  if (!game) return false;
  // `play_` is null only in a default-made handle, which has already returned false.
  play_(*game);
  return true;
}

platform::Event<>* MiniGameRef::finEvent() const {
  platform::Component* game = game_.get();
  return game ? &finEvent_(*game) : nullptr;
}

}  // namespace game
