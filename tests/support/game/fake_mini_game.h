// A stand-in mini-game for slots and scripts that start a game and wait for its end. It answers
// "Play", "Finish" and "SetFinEvent" by name and writes what it was asked into `calls`.
//
//   auto* game = go->AddComponent<test_support::FakeMiniGame>();
//   ...                                      // the slot sends "Play", then "SetFinEvent"(slot)
//   EXPECT_EQ(game->calls, (std::vector<std::string>{"Play", "SetFinEvent:Slot"}));
//   game->Finish();                          // raises finEvent, sends "FirstGameEnd" to the slot
//
// `CountingDragItem` is a real drag item that counts its plays (a seat, a pump, a tool a script
// arms).
#pragma once

#include <string>
#include <vector>

#include "interaction/drag/drag_item.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/event/event.h"

namespace test_support {

class FakeMiniGame : public platform::Behaviour {
  COMPONENT(FakeMiniGame, platform::Behaviour)
 public:
  // "Play", "Finish", "SetFinEvent:" + the object's name ("SetFinEvent:" for none).
  std::vector<std::string> calls;
  platform::Event<> finEvent;
  platform::Ref<platform::GameObject> finTarget;  // told "FirstGameEnd" at the finish

  void Play();
  // Raises `finEvent`, then sends "FirstGameEnd" to the object given to SetFinEvent (if any and
  // alive; no receiver needed).
  void Finish();
  void SetFinEvent(platform::GameObject* go);

  int Count(const std::string& call) const;
};

class CountingDragItem : public game::DragItem {
  COMPONENT(CountingDragItem, game::DragItem)
 public:
  int plays = 0;
  void Play() override {
    ++plays;
    DragItem::Play();
  }
};

}  // namespace test_support
