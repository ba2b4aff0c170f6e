/*
 * Logs each call by name, then passes the finish on, first to event listeners and then to the
 * remembered target.
 */
#include "tests/support/game/fake_mini_game.h"

#include <algorithm>

namespace test_support {

REGISTER_COMPONENT(FakeMiniGame, METHOD(Play), METHOD(Finish), METHOD(SetFinEvent))
REGISTER_COMPONENT(CountingDragItem)

void FakeMiniGame::Play() { calls.push_back("Play"); }

void FakeMiniGame::Finish() {
  calls.push_back("Finish");
  finEvent.Invoke();
  // Read after the event, so a listener that calls SetFinEvent changes who is told.
  if (finTarget) finTarget->SendMessage("FirstGameEnd");
}

void FakeMiniGame::SetFinEvent(platform::GameObject* go) {
  calls.push_back("SetFinEvent:" + (go ? go->name() : std::string()));
  finTarget = go;
}

int FakeMiniGame::Count(const std::string& call) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

}  // namespace test_support
