// The general game event: a record with a name on the typed event bus, for parts of a scene that
// tell each other things without knowing each other.
//
//   EventBus::Publish(MyGameEvent{"Test message！"});
//   EventBus::Subscribe<MyGameEvent>(this, &Listener::OnGameEvent);   // in OnEnable
#pragma once

#include <string>

namespace game {

struct MyGameEvent {
  std::string EventName;
};

}  // namespace game
