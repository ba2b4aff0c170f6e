// The check scene "PhotoCheck" for photo composition and the cropped photo, on placeholder
// shapes: two background layers ("BgFar", "BgNear"), two people ("Girl", "Boy"), a balloon that
// rises between its two marks with the zoom, the zoom slider ("ZoomSlider", bottom) and a drag
// area ("TouchArea", left) driving `ScreenShotScale`; the photo frame "Frame" with the cutter
// (hidden while the capture renders); the screenshot mode of
// content/kits/presentation/screenshot_kit.h, opened at start, whose camera button takes the photo
// and whose preview shows the cropped picture.
//
//   bash scripts/run.sh --headless --scene PhotoCheck --frames 200
//       --input tests/data/scripts/photo.input --screenshot 90:zoomed.png --screenshot
//       180:preview.png
#pragma once

#include "platform/base/math.h"
#include "platform/core/component.h"

namespace game {
class ScreenShotManager;
}

namespace content::photo {

// Canvas units from the screen centre.
inline constexpr platform::Vector2 kFramePos{0, 0}, kFrameSize{1000, 600};
inline constexpr platform::Vector2 kSliderPos{0, -440}, kSliderSize{800, 60};
inline constexpr platform::Vector2 kGirlPos{-260, -100}, kBoyPos{260, -100};
inline constexpr platform::Color kGirlColor{0.95f, 0.45f, 0.6f, 1};

// Opens the screenshot mode before the first frame.
class PhotoCheck : public platform::Behaviour {
  COMPONENT(PhotoCheck, platform::Behaviour)
 public:
  platform::Ref<game::ScreenShotManager> mode;

 protected:
  void Start() override;
};

}  // namespace content::photo
