// Selectables: the base of the interactive controls (buttons, sliders, scrollbars).
//
// A selectable reacts to the pointer only while `IsInteractable()`: its own `interactable` flag
// is on, it is enabled on an active object, and no canvas group above it has interactable off.
#pragma once

#include "platform/core/game_object.h"
#include "platform/ui/graphics/graphic.h"

namespace platform {

class Selectable : public Behaviour {
  COMPONENT(Selectable, Behaviour)
 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool v) { interactable_ = v; }
  // The graphic that shows the control's state (a button's image).
  Ref<Graphic> targetGraphic;

  bool IsInteractable() const;

 private:
  bool interactable_ = true;
};

}  // namespace platform
