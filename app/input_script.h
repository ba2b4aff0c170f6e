// Scripted input for headless runs: a text file of timed pointer, touch and key events that the
// runner feeds to the engine's input (platform/ui/input/input.h) frame by frame.
//
//   # frame  event     arguments        (a '#' starts a comment; blank lines are skipped)
//   screen   1920 1080                  optional, before the first event: see "Other screens"
//   30       press     960 540          mouse to (960, 540), button 0 down
//   35       move      1000 540         mouse to (1000, 540) (a drag while held)
//   40       release                    button 0 up where the mouse is
//   41       release   1000 540         ... or after moving to (1000, 540)
//   50       press     @Menu/Finish     mouse to the centre of that object, button 0 down
//   60       key       back             a key pressed (released in a later frame by the input)
//   61       keydown   w                held from here...
//   90       keyup     w                ...to here
//   100      touch     1 200 300        finger 1 down at (200, 300)
//   105      touchmove 1 220 300
//   110      touchend  1                finger 1 up where it is (or: touchend 1 X Y)
//
// A frame is the number of the frame the event arrives in, 1 for the first (events of frame N
// are fed just before frame N runs). Positions are screen pixels with (0, 0) at the bottom-left
// corner, y up, as the engine's input reads them. Keys: w s a d r f space return escape, and back
// (the device back key, which is Escape). Events of one frame keep their file order; the input
// spreads a press and release of the same frame over two frames, so none is lost.
//
// Other screens. Without a `screen` line the positions are pixels of the runner's picture, so a
// script plays on the screen size it was written for. `screen W H` says they are pixels of a
// W x H screen: each is then mapped to the game's screen as a screen canvas maps its reference
// (canvas_scaler.h, Expand): scaled by the smaller of the width and height ratios and centred,
// so what a scene lays out around the canvas centre is hit on any screen shape. What a scene
// pins to an edge (kit::PinToEdge) moves away from that mapping on other shapes: tap it by name.
// `@PATH` in place of `X Y` is the centre of the object's rect on the screen (its position when
// it has no rect) in the frame the event is fed; the object is found as GameObject::Find finds
// it ("name" anywhere, "parent/name" ending there; active objects only). An object not there is
// an error line, and its event is dropped (a release or touch end happens where the pointer is).
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math.h"
#include "platform/base/result.h"
#include "platform/ui/input/input.h"

namespace app {

struct ScriptEvent {
  enum class Kind { Press, Move, Release, Key, KeyDown, KeyUp, Touch, TouchMove, TouchEnd };
  long long frame = 0;
  Kind kind = Kind::Move;
  platform::Vector2 position;
  bool hasPosition = false;
  std::string target;  // the object an `@PATH` position names, else empty
  platform::KeyCode key = platform::KeyCode::None;
  int finger = 0;
  int line = 0;  // in the file
};

class InputScript {
 public:
  // The script in `text`, or an error naming the first bad line.
  static platform::Result<InputScript> Parse(std::string_view text);
  static platform::Result<InputScript> Load(const std::filesystem::path& file);

  // Feeds the events of `frame` (and any earlier ones not fed yet) to the input.
  void Feed(long long frame);
  // Where the game's screen starts in the picture the script's positions are pixels of (the
  // runner's letterbox); {0, 0} unless set. Unused by a script that names its screen.
  void SetScreenOrigin(platform::Vector2 origin) { origin_ = origin; }
  bool finished() const { return next_ >= events_.size(); }
  const std::vector<ScriptEvent>& events() const { return events_; }
  // The screen the positions are pixels of, when the script names one.
  const std::optional<platform::Vector2>& screen() const { return screen_; }

 private:
  // Where `e` points on the game's screen; none for an event without a position or whose
  // object is not there.
  std::optional<platform::Vector2> Place(const ScriptEvent& e, long long frame) const;

  std::vector<ScriptEvent> events_;  // by frame, file order within a frame
  std::optional<platform::Vector2> screen_;
  std::size_t next_ = 0;
  std::map<int, platform::Vector2> fingers_;  // last place of each finger, to end it there
  platform::Vector2 origin_;
};

}  // namespace app
