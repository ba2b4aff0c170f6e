// The UI system of a world: the canvases and layout controllers in play, and the passes
// that run each frame.
//
// At FrameStep::Pointer: screen canvases follow the screen, layout groups and fitters run, rects
// are brought up to date, then pointer events are dispatched (event_system.h). At
// FrameStep::Render the same refresh runs again, so the renderer sees what Update and the tweens
// left. Components register themselves when enabled; nothing here needs to be called by game
// code except `Refresh` when a layout must be read back before the next frame.
//
// A refresh that finds nothing changed since the last settled one does nothing: it compares the
// change counters of positions, rect shapes, the hierarchy, activity and components, and of
// texts and sprites, and the settings of every layout controller and layout element. A layout
// input without a setter of its own must call `MarkLayoutInputChanged` when it changes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/object.h"

namespace platform {

class Canvas;
class Component;
class EventSystem;
class LayoutElement;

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
  // Appends every setting of its own that the controller reads (as bit patterns). The settings
  // are plain fields, so the UI refresh compares them each frame to see that none changed.
  virtual void AppendLayoutSettings(std::vector<std::uint32_t>& out) const = 0;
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
  // Enabled layout elements, whose settings the refresh watches.
  void AddElement(LayoutElement* element);
  void RemoveElement(LayoutElement* element);

  // Something the layout reads changed (texts, images and the text measurer call it).
  static void MarkLayoutInputChanged() { ++layoutInputChanges_; }

  // Screen canvases, layout and rect positions brought up to date now.
  void Refresh();
  // The layout pass alone. It runs a second round when the first changed anything, so sizes
  // that depend on a parent's placement (a text wrapped to the width a group gave it) settle
  // within one pass. False when the second round still changed something.
  bool RunLayout();

  EventSystem& events() { return *events_; }

 private:
  // What a refresh reads: the change counters, and the settings of controllers and elements.
  struct Inputs {
    std::array<std::uint64_t, 5> changes{};
    std::vector<std::uint32_t> settings;
    bool operator==(const Inputs&) const = default;
  };
  static std::array<std::uint64_t, 5> Changes();
  void ReadInputs(Inputs& out) const;

  std::vector<Ref<Canvas>> canvases_;
  // A layout controller with its interface, cast once when it registers.
  struct Layout {
    Ref<Component> component;
    ILayoutController* controller;
  };
  std::vector<Layout> layouts_;
  std::vector<Ref<LayoutElement>> elements_;
  std::unique_ptr<EventSystem> events_;
  bool refreshing_ = false;
  bool settled_ = false;  // `settledInputs_` are those of the last refresh that left no change
  Inputs settledInputs_, inputs_;
  static inline std::uint64_t layoutInputChanges_ = 0;
};

}  // namespace platform
