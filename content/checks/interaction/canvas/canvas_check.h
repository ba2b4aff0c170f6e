// The canvas check scene "CanvasCheck": a striped picture hidden under grey on the left, uncovered
// by rubbing it with a sponge (a pointer-following tool in trigger mode) while the shared bar
// shows how much is uncovered; on the right a white surface painted black with a brush, started
// by its "Start" button through a `BrushChangeImage` step, the bar following the paint; the
// finished painting writes "Painted" above it.
//
//   bash scripts/run.sh --headless --scene CanvasCheck --frames 340
//     --input tests/data/scripts/canvas_check.input --screenshot 70:halfway.png
//     --screenshot 330:done.png
#pragma once

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {
class BrushChangeImage;
}  // namespace game

namespace platform {
class Text;
}  // namespace platform

namespace content {

inline constexpr platform::Vector2 kCanvasRevealAt{-450, 50}, kCanvasPaintAt{450, 50};
inline constexpr platform::Vector2 kCanvasSurfaceSize{400, 300};
inline constexpr platform::Vector2 kCanvasSpongeHome{-450, -350}, kCanvasBrushHome{450, -350};
inline constexpr platform::Vector2 kCanvasStartButton{450, -200};
inline constexpr platform::Vector2 kCanvasBarAt{0, 400};
inline constexpr platform::Vector2 kCanvasPaintedLabel{450, 270};
inline constexpr int kCanvasStripe = 30;  // the stripes' height in pixels
inline constexpr platform::Color32 kCanvasStripeA{230, 60, 60, 255},
    kCanvasStripeB{250, 210, 60, 255};
inline constexpr platform::Color32 kCanvasCover{120, 120, 120, 255};
inline constexpr const char* kCanvasRubbed = "CanvasCheck: rubbed";
inline constexpr const char* kCanvasPainted = "Painted";

void BuildCanvasCheck();

// The scene's endings: the rubbed picture's finish message and the painting step's.
class CanvasCheckFlow : public platform::Behaviour {
  COMPONENT(CanvasCheckFlow, platform::Behaviour)
 public:
  platform::Ref<platform::Text> paintedLabel;
  platform::Ref<game::BrushChangeImage> paintStep;  // played at the first frame

  void Rubbed();
  void Painted();

 protected:
  void Start() override;
};

}  // namespace content
