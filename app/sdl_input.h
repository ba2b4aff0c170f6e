// Window events to the engine's input (platform/ui/input/input.h).
//
// The mouse maps to the pointer (left button 0, right 1, middle 2), fingers to touches (which
// drive button 0 themselves), keys to the engine's keys: W S A D R F, Space, Return (and keypad
// Enter), Escape and the device back key (both the back key). Window points are mapped to screen
// pixels and turned upright ((0, 0) at the bottom left); the screen is taken to be shown scaled to
// fit the window, centred (letterboxed when their shapes differ). Mouse events SDL makes up from
// touches, and touches it makes up from the mouse, are dropped, so nothing arrives twice. Key
// repeats are dropped: a held key is one press.
#pragma once

#include <SDL_events.h>

#include <map>

#include "platform/base/math.h"

namespace app {

class SdlInput {
 public:
  enum class Result { None, Quit, Resized };

  // Feeds one event; `window` is the window's size in points, `screen` the screen's in pixels.
  Result Handle(const SDL_Event& event, platform::Vector2 window, platform::Vector2 screen);

 private:
  int FingerId(SDL_FingerID id, bool begin);

  std::map<SDL_FingerID, int> fingers_;
};

}  // namespace app
