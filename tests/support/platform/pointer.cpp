/*
 * Turns scripted gestures into raw InputFeed events and steps the current world after them. Press,
 * MoveTo and Release each queue their events before running a frame, and the longer gestures are
 * built on them, with pos_ carrying the last point along. KeyDown and KeyUp only queue, so the
 * caller must run the frame.
 */
#include "tests/support/platform/pointer.h"

#include <cmath>

#include "platform/core/world.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/raycast.h"
#include "platform/ui/screen/screen_space.h"

namespace test_support {
using namespace platform;

void Pointer::Frame() { World::Current().Step(dt_); }

// A touch that is not pressed only records the position and sends no event, since a lifted finger
// cannot hover.
void Pointer::QueueMove(Vector2 p) {
  pos_ = p;
  if (mode_ == Mode::Mouse)
    InputFeed::MouseMove(p);
  else if (pressed_)
    InputFeed::TouchMove(finger_, p);
}

void Pointer::Press(Vector2 p) {
  pos_ = p;
  if (mode_ == Mode::Mouse) {
    InputFeed::MouseMove(p);
    InputFeed::MouseButton(0, true);
  } else {
    InputFeed::TouchBegin(finger_, p);
  }
  pressed_ = true;
  Frame();
}

void Pointer::MoveTo(Vector2 p, int frames) {
  frames = std::max(1, frames);
  const Vector2 from = pos_;
  for (int i = 1; i <= frames; ++i) {
    // Each step is measured from the starting point, so rounding does not build up: 0 to 100 in 4
    // frames visits 25, 50, 75 and 100.
    QueueMove(from + (p - from) * (float(i) / float(frames)));
    Frame();
  }
}

void Pointer::Release() {
  if (mode_ == Mode::Mouse)
    InputFeed::MouseButton(0, false);
  else
    InputFeed::TouchEnd(finger_, pos_);
  pressed_ = false;
  Frame();
}

void Pointer::Tap(Vector2 p) {
  Press(p);
  Release();
}

void Pointer::DragAlong(const std::vector<Vector2>& path, int framesPerSegment) {
  if (path.empty()) return;
  Press(path.front());
  for (std::size_t i = 1; i < path.size(); ++i) MoveTo(path[i], framesPerSegment);
  Release();
}

void Pointer::Sweep(Vector2 from, Vector2 to, int frames) { DragAlong({from, to}, frames); }

// The first leg covers reach and the later ones twice that in the same number of frames, so they
// move faster. The defaults take 1 + 4 * 8 + 4 + 1 = 38 frames.
void Pointer::Rub(Vector2 center, float reach, int strokes, int framesPerStroke) {
  Press(center);
  for (int i = 0; i < strokes; ++i) {
    MoveTo(center + Vector2(reach, 0), framesPerStroke);
    MoveTo(center - Vector2(reach, 0), framesPerStroke);
  }
  MoveTo(center, framesPerStroke);
  Release();
}

void Pointer::Circle(Vector2 center, float radius, int frames, float turns) {
  frames = std::max(1, frames);
  Press(center + Vector2(radius, 0));
  for (int i = 1; i <= frames; ++i) {
    // The defaults advance 10 degrees a frame; negative turns go clockwise.
    const float a = 2 * mathf::kPi * turns * float(i) / float(frames);
    QueueMove(center + Vector2(std::cos(a), std::sin(a)) * radius);
    Frame();
  }
  Release();
}

void KeyDown(KeyCode key) { InputFeed::Key(key, true); }
void KeyUp(KeyCode key) { InputFeed::Key(key, false); }

void TapKey(KeyCode key, double dt) {
  InputFeed::Key(key, true);
  World::Current().Step(dt);
  InputFeed::Key(key, false);
  World::Current().Step(dt);
}

void Frames(int frames, double dt) { World::Current().Step(dt, frames); }

GameObject* HitAt(Vector2 screen) { return ObjectAt(screen); }

Vector2 ScreenPointOf(const RectTransform* rect) {
  return ScreenPointOf(rect, rect->rect().center());
}

Vector2 ScreenPointOf(const RectTransform* rect, Vector2 local) {
  rect->Sync();
  return WorldToScreen(rect->TransformPoint(Vector3(local)));
}

Vector2 ScreenPointOf(const Component* c) { return ScreenPointOf(RectOf(c)); }

}  // namespace test_support
