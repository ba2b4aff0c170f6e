// A stand-in for an equipment slot waiting for its first-time game: it answers "FirstGameEnd" by
// name and counts the answers.
//
//   auto* slot = go->AddComponent<test_support::FirstGameSlot>();
//   game->SetFinEvent(slot->gameObject());
//   ...                                       // the game ends
//   EXPECT_EQ(slot->answers, 1);
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace test_support {

class FirstGameSlot : public platform::Behaviour {
  COMPONENT(FirstGameSlot, platform::Behaviour)
 public:
  int answers = 0;
  void FirstGameEnd() { ++answers; }
};

}  // namespace test_support
