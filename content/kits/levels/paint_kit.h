// The spray paint's preview, shared by the food truck's paint and the paint check.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {
class Lv5PenSeGame;
}  // namespace game

namespace content {

// Shows the spray on the paint's canvas as it goes: every frame while the paint plays, the
// current brush is committed where the mask is painted (the same pixels each time, so nothing
// builds up).
class PaintPreview : public platform::Behaviour {
  COMPONENT(PaintPreview, platform::Behaviour)
 public:
  platform::Ref<game::Lv5PenSeGame> paint;

 protected:
  void LateUpdate() override;
};

}  // namespace content
