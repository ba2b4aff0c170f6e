// The layout check scene "LayoutCheck": a screen canvas (reference 1920 x 1080, or 1080 x 1920
// on an upright screen) holding
// - "Cover": a background picture that covers the canvas (`UIScaleWithScreen2`);
// - "BottomPanel": the play area, which gives the banner its room at the bottom and the notch
//   its room (`ViewDisplayWithADBanner`);
// - "ShelfRow": a row across the middle, narrower on a landscape notch screen (`LiuHaiSuoJin`);
// - "TopBar": the top bar, 75 units below the top edge (`UpperUICanvasCtrl`), with its "Back"
//   button moved in from the left edge on notch screens (`UIMargin`);
// - "Banner": a stand-in for the banner advert, 150 units at the bottom edge, shown at frame 60
//   by `LayoutCheckBanner`, which then reports it the way the advert services do ("ShowBanner",
//   the height, "UpdateHeight");
// and, on a canvas of its own (kept for the run), the notch band "BangScreen" with its line and
// its black notch fill (portrait notch screens only).
//
//   bash scripts/run.sh --headless --scene LayoutCheck --screen 2340x1080 --frames 90
//     --screenshot 30:before.png --screenshot 90:after.png    (and again with --portrait)
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace content {

inline constexpr int kLayoutBannerFrame = 60;
inline constexpr int kLayoutBannerHeight = 150;

// Shows `banner` and reports a banner of 150 units at its 60th frame.
class LayoutCheckBanner : public platform::Behaviour {
  COMPONENT(LayoutCheckBanner, platform::Behaviour)
 public:
  platform::Ref<platform::Transform> banner;

 protected:
  void Update() override;

 private:
  int frames_ = 0;
};

}  // namespace content
