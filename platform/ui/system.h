// The UI system of a world: the canvases and layout controllers in play, and the passes
// that run each frame.
//
// At FrameStep::Pointer: screen canvases follow the screen, layout groups and fitters run, rects
// are brought up to date, then pointer events are dispatched (event_system.h). At
// FrameStep::Render the same refresh runs again, so the renderer sees what Update and the tweens
// left. Components register themselves when enabled; nothing here needs to be called by game
// code except `Refresh` when a layout must be read back before the next frame.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/object.h"

namespace platform {

class Canvas;
class Component;
class EventSystem;

// Implemented by components that size or place rects in the layout pass.
class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  // Children first: work out preferred sizes; fitters size their own rect.
  virtual void LayoutSizes() = 0;
  // Parents first: place (and possibly size) the children.
  virtual void LayoutPlacement() = 0;
  // On one object, lower orders size first (a fitter sizes after its object's layout group).
  virtual int layoutOrder() const { return 0; }
};

class UiSystem {
 public:
  UiSystem();
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // The UI system of the current world (made on first use).
  static UiSystem& Get();

  void AddCanvas(Canvas* c);
  void RemoveCanvas(Canvas* c);
  // Enabled canvases on active objects, in the order they were enabled.
  std::vector<Canvas*> canvases() const;
  // The first enabled screen canvas, or nullptr.
  Canvas* screenCanvas() const;

  void AddLayout(Component* controller);
  void RemoveLayout(Component* controller);

  // Screen canvases, layout and rect positions brought up to date now.
  void Refresh();
  // The layout pass alone. It runs twice, so sizes that depend on a parent's placement (a text
  // wrapped to the width a group gave it) settle within one pass.
  void RunLayout();

  EventSystem& events() { return *events_; }

 private:
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Ref<Component>> layouts_;
  std::unique_ptr<EventSystem> events_;
  bool refreshing_ = false;
};

}  // namespace platform
