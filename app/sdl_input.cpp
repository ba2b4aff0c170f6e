/*
 * Turns one SDL event at a time into calls on the engine's input feed, while quit and resize are
 * handed back as results for the caller to act on. Positions pass through a window-to-screen
 * mapping worked out afresh for each event from the sizes given. Only the finger table lasts
 * between events: it ties a finger's motion and release to the number given at its press.
 */
#include "app/sdl_input.h"

#include <SDL_touch.h>

#include <algorithm>

#include "platform/ui/input/input.h"

namespace app {

using platform::KeyCode;
using platform::Vector2;

namespace {

// Scancodes name physical keys, so the mapping does not shift with the keyboard layout. Unlisted
// keys give None, which Handle drops.
KeyCode KeyOf(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_W:
      return KeyCode::W;
    case SDL_SCANCODE_S:
      return KeyCode::S;
    case SDL_SCANCODE_A:
      return KeyCode::A;
    case SDL_SCANCODE_D:
      return KeyCode::D;
    case SDL_SCANCODE_R:
      return KeyCode::R;
    case SDL_SCANCODE_F:
      return KeyCode::F;
    case SDL_SCANCODE_SPACE:
      return KeyCode::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return KeyCode::Return;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:
      return platform::kBackKey;
    default:
      return KeyCode::None;
  }
}

int ButtonOf(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

// Only a press (`begin`) may add a finger; motion or release of an unknown one gives -1, and
// Handle ignores it.
int SdlInput::FingerId(SDL_FingerID id, bool begin) {
  auto it = fingers_.find(id);
  if (it != fingers_.end()) return it->second;
  if (!begin) return -1;
  // Small numbers, reused once free, as device finger ids are.
  int n = 0;
  // Takes the lowest free number: with 0 and 2 held, the next finger gets 1.
  while (
      std::any_of(fingers_.begin(), fingers_.end(), [n](const auto& f) { return f.second == n; }))
    ++n;
  fingers_[id] = n;
  return n;
}

SdlInput::Result SdlInput::Handle(const SDL_Event& e, Vector2 window, Vector2 screen) {
  namespace feed = platform::InputFeed;
  // The screen is shown in the window scaled to fit, centred (letterboxed when their shapes
  // differ): undo that fit.
  const float fit = window.x > 0 && window.y > 0 && screen.x > 0 && screen.y > 0
                        ? std::min(window.x / screen.x, window.y / screen.y)
                        : 1;
  // For an 800 x 800 window and a 1600 x 900 screen, fit is 0.5 and the margin (0, 175), so window
  // y 175 becomes screen y 900, the top edge. Points on the bars fall outside the screen's range
  // and are not clamped.
  const Vector2 margin = (window - screen * fit) * 0.5f;
  auto toScreen = [&](float x, float y) {
    return Vector2{(x - margin.x) / fit, (window.y - y - margin.y) / fit};
  };
  switch (e.type) {
    case SDL_QUIT:
      return Result::Quit;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) return Result::Resized;
      return Result::None;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        feed::MouseMove(toScreen(float(e.motion.x), float(e.motion.y)));
      return Result::None;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int button = ButtonOf(e.button.button);
      if (e.button.which == SDL_TOUCH_MOUSEID || button < 0) return Result::None;
      // Moves the pointer first, so the button change happens where the click was.
      feed::MouseMove(toScreen(float(e.button.x), float(e.button.y)));
      feed::MouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
      return Result::None;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return Result::None;
      // SDL gives finger positions as fractions of the window, hence the scaling to points first.
      const Vector2 at = toScreen(e.tfinger.x * window.x, e.tfinger.y * window.y);
      const int id = FingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) return Result::None;
      if (e.type == SDL_FINGERDOWN) {
        feed::TouchBegin(id, at);
      } else if (e.type == SDL_FINGERMOTION) {
        feed::TouchMove(id, at);
      } else {
        feed::TouchEnd(id, at);
        // Frees the number for a later finger, once the touch's end has been fed with it.
        fingers_.erase(e.tfinger.fingerId);
      }
      return Result::None;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const KeyCode key = KeyOf(e.key.keysym.scancode);
      if (key == KeyCode::None || e.key.repeat) return Result::None;
      feed::Key(key, e.type == SDL_KEYDOWN);
      return Result::None;
    }
    default:
      return Result::None;
  }
}

}  // namespace app
