// The colouring check scene "ColouringCheck": a 480 x 270 colouring canvas (a grey outline on
// white) with two brushes of its size, "red" (flat) and "stripes" (blue bands), a brush to drag
// over it, a button per brush (choosing one commits the colour painted so far), a save button
// (the picture goes to "colouring_check.png" in the data folder), the current brush and the mask
// shown small at the top left.
//
//   bash scripts/run.sh --headless --scene ColouringCheck --frames 320
//     --input tests/data/scripts/colouring_check.input --screenshot 150:red.png
//     --screenshot 295:stripes.png
#pragma once

#include "content/kits/interaction/colouring_kit.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {
class DragItem;
class ImageChange3;
}  // namespace game

namespace platform {
class Component;
}  // namespace platform

namespace content {

inline constexpr platform::Vector2 kColouringAt{0, 100};
inline constexpr platform::Vector2 kColouringBrushHome{-600, -300};
inline constexpr platform::Vector2 kColouringRedButton{300, -350},
    kColouringStripesButton{550, -350};
inline constexpr platform::Vector2 kColouringSaveButton{800, -350};
inline constexpr platform::Color32 kColouringRed{225, 35, 35, 255};
inline constexpr const char* kColouringSaveKey = "colouring_check";

void BuildColouringCheck();

// Plays the canvas at the first frame.
class ColouringCheckFlow : public platform::Behaviour {
  COMPONENT(ColouringCheckFlow, platform::Behaviour)
 public:
  platform::Ref<game::ImageChange3> canvas;

 protected:
  void Start() override;
};

}  // namespace content
