// Input polling: the mouse, touches and keys as they are this frame.
//
// Backends (the windowed runner, test scripts) queue raw events with `InputFeed`; the input
// system applies them at FrameStep::Input, so within a frame every reader sees the same state.
// A frame takes at most one change per button, key and finger: a press and release queued for
// the same frame are spread over two frames (the release waits, with everything queued after
// it), so no press is lost.
//
// Screen points are pixels with (0, 0) at the bottom left.
//
// A touch drives mouse button 0 and the mouse position: while a finger is down button 0 is held
// and the mouse position is the first touch's position (touches are listed in the order they
// began). Game code that reads only the mouse works on a touch screen.
#pragma once

#include <vector>

#include "platform/base/math.h"

namespace platform {

enum class KeyCode { None, W, S, A, D, R, F, Escape, Space, Return };
// The device back key arrives as Escape.
inline constexpr KeyCode kBackKey = KeyCode::Escape;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;  // since the last frame
  TouchPhase phase = TouchPhase::Began;
};

namespace Input {
bool GetMouseButton(int button);      // held
bool GetMouseButtonDown(int button);  // went down this frame
bool GetMouseButtonUp(int button);    // went up this frame
Vector3 mousePosition();
// True once the backend has reported a mouse (touches alone do not count: the mouse position
// still follows them).
bool mousePresent();

int touchCount();
// The i-th touch; out of range logs an error and gives a default touch.
Touch GetTouch(int index);
const std::vector<Touch>& touches();

bool GetKey(KeyCode key);
bool GetKeyDown(KeyCode key);
bool GetKeyUp(KeyCode key);
bool anyKeyDown();
}  // namespace Input

// The feeding side, for backends and tests. Events queue up and take effect at the next input
// sampling, in the order queued.
namespace InputFeed {
void MouseMove(Vector2 position);
void MouseButton(int button, bool down);
void TouchBegin(int fingerId, Vector2 position);
void TouchMove(int fingerId, Vector2 position);
void TouchEnd(int fingerId, Vector2 position);
void TouchCancel(int fingerId);
void Key(KeyCode key, bool down);
// Events waiting for a later frame.
int pending();
}  // namespace InputFeed

}  // namespace platform
