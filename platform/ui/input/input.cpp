/*
 * Turns queued raw events into one settled input state per frame. The InputFeed functions only
 * append to the current world's queue; the hook at FrameStep::Input drains it through Sample and
 * Apply, and the Input getters read the result until the next sampling. Sample first retires last
 * frame's edges and finished touches, then applies events in order, and last merges the touches
 * into the mouse state.
 */
#include "platform/ui/input/input.h"

#include <algorithm>
#include <array>
#include <deque>
#include <set>

#include "platform/base/log.h"
#include "platform/core/world.h"

namespace platform {

namespace {

constexpr int kButtons = 3;
// Sizes the key table from the last enumerator, so Return has to stay last: Apply drops any key
// code at or past this count.
constexpr int kKeys = int(KeyCode::Return) + 1;

struct RawEvent {
  enum class Kind { MouseMove, MouseButton, TouchBegin, TouchMove, TouchEnd, TouchCancel, Key };
  Kind kind;
  int id = 0;  // button, finger or key
  bool down = false;
  Vector2 position;
};

// Set derives the edges from the old held value, so held is assigned last. Set(true) on a released
// flag gives down; a second Set(true) clears down and leaves held.
struct Flags {
  bool held = false, down = false, up = false;
  void Set(bool now) {
    down = now && !held;
    up = !now && held;
    held = now;
  }
  void ClearEdges() { down = up = false; }
};

// The input state of a world.
class InputSystem {
 public:
  InputSystem() {
    // The hook captures this, so the system has to stay at the same address for as long as the
    // hook can run.
    World::Current().AddFrameHook(FrameStep::Input, [this] { Sample(); });
  }

  void Queue(RawEvent e) { queue_.push_back(e); }
  int pending() const { return int(queue_.size()); }

  const Flags& button(int b) const { return buttons_[b]; }
  const Flags& key(int k) const { return keys_[k]; }
  Vector2 mouse() const { return mouse_; }
  bool mousePresent() const { return mousePresent_; }
  const std::vector<Touch>& touches() const { return touches_; }
  bool anyKeyDown() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const Flags& f) { return f.down; });
  }

 private:
  void Sample() {
    // Ended touches leave; the rest stand still until an event says otherwise.
    std::erase_if(touches_, [](const Touch& t) {
      return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) t.phase = TouchPhase::Stationary, t.deltaPosition = {};
    for (Flags& f : keys_) f.ClearEdges();
    // Works on a copy of the physical button state. Starting from buttons_ instead would take a
    // button 0 held by a touch for a real press and never let it go.
    std::array<bool, kButtons> mouseHeld;
    for (int b = 0; b < kButtons; ++b) mouseHeld[b] = realMouse_[b];

    std::set<std::pair<int, int>> changed;  // (stream, id) that changed this frame
    while (!queue_.empty()) {
      const RawEvent e = queue_.front();
      if (!Apply(e, changed, mouseHeld)) break;  // a second change waits for the next frame
      queue_.pop_front();
    }

    realMouse_ = mouseHeld;
    const bool touching = std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) {
      return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    });
    // Ended touches are still listed here, so in the frame button 0 goes up the mouse position is
    // where the finger lifted. With no touches left it stays there until a mouse move arrives.
    if (!touches_.empty()) mouse_ = touches_.front().position;
    // Set runs for every button each frame, which also clears old edges. Button 0 stays held until
    // the last finger lifts and the real button is up.
    for (int b = 0; b < kButtons; ++b) buttons_[b].Set(mouseHeld[b] || (b == 0 && touching));
  }

  // Returns false only when the event must stay queued for the next frame. Events that change
  // nothing or name an unknown id return true, so they are dropped and cannot block the queue.
  bool Apply(const RawEvent& e, std::set<std::pair<int, int>>& changed,
             std::array<bool, kButtons>& mouseHeld) {
    using K = RawEvent::Kind;
    // The stream number keeps ids apart: 0 for mouse buttons, 1 for keys, 2 for fingers, so button
    // 1 and finger 1 can both change in one frame.
    auto once = [&](int stream, int id) { return changed.insert({stream, id}).second; };
    switch (e.kind) {
      case K::MouseMove:
        mouse_ = e.position;
        mousePresent_ = true;
        return true;
      case K::MouseButton:
        if (e.id < 0 || e.id >= kButtons) return true;
        if (mouseHeld[e.id] == e.down) return true;
        if (!once(0, e.id)) return false;
        mouseHeld[e.id] = e.down;
        mousePresent_ = true;
        return true;
      case K::Key:
        // Id 0 is KeyCode::None and never registers. A repeated press of a held key is dropped
        // here, before it can use up the key's one change.
        if (e.id <= 0 || e.id >= kKeys || keys_[e.id].held == e.down) return true;
        if (!once(1, e.id)) return false;
        keys_[e.id].Set(e.down);
        return true;
      case K::TouchBegin: {
        if (Find(e.id)) return true;  // already down
        if (!once(2, e.id)) return false;
        touches_.push_back(Touch{e.id, e.position, {}, TouchPhase::Began});
        return true;
      }
      case K::TouchMove: {
        Touch* t = Find(e.id);
        if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return true;
        // Moves add up within a frame: from x 10 to 14 to 20 gives a delta of 4 + 6 = 10.
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        // A finger that began this frame keeps Began even if it also moved, so readers do not miss
        // the start.
        if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        return true;
      }
      case K::TouchEnd:
      case K::TouchCancel: {
        Touch* t = Find(e.id);
        if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return true;
        if (!once(2, e.id)) return false;
        // A cancel event carries a zero position, so the touch keeps its last known one.
        if (e.kind == K::TouchEnd) {
          t->deltaPosition += e.position - t->position;
          t->position = e.position;
        }
        t->phase = e.kind == K::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
        return true;
      }
    }
    return true;
  }

  // The pointer is good only until touches_ next grows or shrinks.
  Touch* Find(int finger) {
    for (Touch& t : touches_)
      if (t.fingerId == finger) return &t;
    return nullptr;
  }

  std::deque<RawEvent> queue_;
  std::array<Flags, kButtons> buttons_{};
  std::array<bool, kButtons> realMouse_{};
  std::array<Flags, kKeys> keys_{};
  std::vector<Touch> touches_;
  Vector2 mouse_;
  bool mousePresent_ = false;
};

InputSystem& System() { return World::Current().Service<InputSystem>(); }

bool ValidButton(int b) { return b >= 0 && b < kButtons; }

}  // namespace

namespace Input {
bool GetMouseButton(int b) { return ValidButton(b) && System().button(b).held; }
bool GetMouseButtonDown(int b) { return ValidButton(b) && System().button(b).down; }
bool GetMouseButtonUp(int b) { return ValidButton(b) && System().button(b).up; }
Vector3 mousePosition() { return Vector3(System().mouse()); }
bool mousePresent() { return System().mousePresent(); }
int touchCount() { return int(System().touches().size()); }
Touch GetTouch(int index) {
  const auto& t = System().touches();
  if (index < 0 || index >= int(t.size())) {
    Log::Error("Input.GetTouch: no touch " + std::to_string(index) + " of " +
               std::to_string(t.size()));
    return {};
  }
  return t[index];
}
// Refers to the live list, which the next sampling rewrites; copy it to keep touches across
// frames.
const std::vector<Touch>& touches() { return System().touches(); }
bool GetKey(KeyCode k) { return System().key(int(k)).held; }
bool GetKeyDown(KeyCode k) { return System().key(int(k)).down; }
bool GetKeyUp(KeyCode k) { return System().key(int(k)).up; }
bool anyKeyDown() { return System().anyKeyDown(); }
}  // namespace Input

namespace InputFeed {
using K = RawEvent::Kind;
void MouseMove(Vector2 p) { System().Queue({K::MouseMove, 0, false, p}); }
void MouseButton(int button, bool down) { System().Queue({K::MouseButton, button, down, {}}); }
void TouchBegin(int finger, Vector2 p) { System().Queue({K::TouchBegin, finger, true, p}); }
void TouchMove(int finger, Vector2 p) { System().Queue({K::TouchMove, finger, false, p}); }
void TouchEnd(int finger, Vector2 p) { System().Queue({K::TouchEnd, finger, false, p}); }
void TouchCancel(int finger) { System().Queue({K::TouchCancel, finger, false, {}}); }
void Key(KeyCode key, bool down) { System().Queue({K::Key, int(key), down, {}}); }
int pending() { return System().pending(); }
}  // namespace InputFeed

}  // namespace platform
