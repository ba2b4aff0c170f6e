// Scripted input for tests, through the real polling state (platform/ui/input/input.h) and the real
// hit test: every helper queues raw events and runs frames, so pointer events are dispatched by the
// engine exactly as for a player.
//
//   test_support::Pointer finger;                    // a touch (finger 0); Pointer::Mouse() too
//   finger.Tap(ScreenPointOf(button));               // press, release: two frames
//   finger.DragAlong({a, b, c}, 5);                  // press at a, 5 frames per segment, release
//   EXPECT_EQ(HitAt({960, 540}), panel);
//
// Screen points are pixels, (0, 0) at the bottom left.
#pragma once

#include <vector>

#include "platform/base/math.h"
#include "platform/ui/input/input.h"
#include "tests/support/platform/test_world.h"

namespace platform {
class Component;
class GameObject;
class RectTransform;
}  // namespace platform

namespace test_support {

class Pointer {
 public:
  enum class Mode { Mouse, Touch };

  explicit Pointer(Mode mode = Mode::Touch, int finger = 0, double dt = kFrame)
      : mode_(mode), finger_(finger), dt_(dt) {}
  static Pointer Mouse(double dt = kFrame) { return Pointer(Mode::Mouse, 0, dt); }
  static Pointer Finger(int id, double dt = kFrame) { return Pointer(Mode::Touch, id, dt); }

  // Presses at `p` (one frame).
  void Press(platform::Vector2 p);
  // Moves to `p` in `frames` equal steps, one frame each (pressed or, for the mouse, hovering).
  void MoveTo(platform::Vector2 p, int frames = 1);
  // Releases where the pointer is (one frame).
  void Release();
  // Press and release at `p`.
  void Tap(platform::Vector2 p);
  // Press at the first point, move through the rest (`framesPerSegment` frames each), release.
  void DragAlong(const std::vector<platform::Vector2>& path, int framesPerSegment = 4);
  // Press at `from`, move to `to` over `frames`, release.
  void Sweep(platform::Vector2 from, platform::Vector2 to, int frames = 10);
  // Press at `center`, rub left and right by `reach` `strokes` times, release.
  void Rub(platform::Vector2 center, float reach, int strokes = 4, int framesPerStroke = 4);
  // Press on the circle at angle 0, go round `turns` times counter-clockwise over `frames`,
  // release.
  void Circle(platform::Vector2 center, float radius, int frames = 36, float turns = 1);

  platform::Vector2 position() const { return pos_; }
  bool pressed() const { return pressed_; }

 private:
  void QueueMove(platform::Vector2 p);
  void Frame();

  Mode mode_;
  int finger_;
  double dt_;
  platform::Vector2 pos_;
  bool pressed_ = false;
};

// Keys: down for this frame (held until KeyUp), and a tap (down one frame, up the next).
void KeyDown(platform::KeyCode key);
void KeyUp(platform::KeyCode key);
void TapKey(platform::KeyCode key, double dt = kFrame);

// Runs `frames` frames.
void Frames(int frames = 1, double dt = kFrame);

// The object of the topmost graphic hit at a screen point, as the pointer would hit it.
platform::GameObject* HitAt(platform::Vector2 screen);
// Where a point of a rect (local units; default its centre) is on the screen.
platform::Vector2 ScreenPointOf(const platform::RectTransform* rect);
platform::Vector2 ScreenPointOf(const platform::RectTransform* rect, platform::Vector2 local);
platform::Vector2 ScreenPointOf(const platform::Component* c);

}  // namespace test_support
