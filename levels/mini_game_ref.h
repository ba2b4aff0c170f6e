// A handle on a game that a level script starts and waits for, whatever the game's type, so that
// scripts hold the scene's games and tests hold stand-ins in the same field.
#pragma once

#include <concepts>

#include "platform/core/component.h"
#include "platform/event/event.h"

namespace game {

// Any component with `Play()` and a `finEvent` (the pop-ups, the cleaning games, the lamp game,
// the fruit cutting, stand-ins in tests). It reads none once the game is destroyed; copied with a
// tree, it points into the copy.
class MiniGameRef {
 public:
  MiniGameRef() = default;
  template <class T>
  requires std::derived_from<T, platform::Component> && requires(T& t) {
    t.Play();
    { t.finEvent } -> std::same_as<platform::Event<>&>;
  }
  MiniGameRef(T* game)  // NOLINT: implicit, as a handle taken from a pointer
      : game_(game),
        play_([](platform::Component& c) { static_cast<T&>(c).Play(); }),
        finEvent_([](platform::Component& c) -> platform::Event<>& {
          return static_cast<T&>(c).finEvent;
        }) {}

  platform::Component* get() const { return game_.get(); }
  explicit operator bool() const { return game_.get() != nullptr; }
  // Plays the game; false when there is none.
  bool Play() const;
  // The game's finish event; none when there is no game.
  platform::Event<>* finEvent() const;

 private:
  platform::Ref<platform::Component> game_;
  void (*play_)(platform::Component&) = nullptr;
  platform::Event<>& (*finEvent_)(platform::Component&) = nullptr;
};

}  // namespace game
