// The canvas scaler: how many screen pixels one canvas unit of a screen canvas takes.
//
// ScaleWithScreenSize: the canvas is laid out for `referenceResolution`; `screenMatchMode` says
// how the width ratio screenW / refW and the height ratio screenH / refH make the factor:
// - MatchWidthOrHeight blends them geometrically by `matchWidthOrHeight` (0 = follow the width,
//   1 = follow the height):  factor = 2 ^ lerp(log2(screenW / refW), log2(screenH / refH), match).
//   With match 1 the canvas is always `referenceResolution.y` high: a 2400 px high screen with a
//   1334 reference gives 1.8 px a unit (and a narrower screen cuts the reference's sides off).
// - Expand takes the smaller ratio: the canvas is at least the reference in both directions, so
//   the whole reference stays visible on any screen shape (a 4:3 screen shows a 1920 x 1080
//   reference as 1920 x 1440, a 21:9 one as 2400 x 1080); what belongs to an edge anchors there.
// - Shrink takes the larger ratio: the canvas is at most the reference (it fills the screen and
//   crops the reference).
// The canvas rect is the screen size divided by the factor.
// ConstantPixelSize: the factor is `scaleFactor` (1: a canvas unit per pixel).
// Without an enabled scaler a screen canvas uses factor 1.
#pragma once

#include "platform/base/math.h"
#include "platform/core/game_object.h"

namespace platform {

class CanvasScaler : public Behaviour {
  COMPONENT(CanvasScaler, Behaviour)
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  Vector2 referenceResolution{800, 600};
  float matchWidthOrHeight = 0;
  float scaleFactor = 1;

  // The factor for a screen of that size (positive; bad settings fall back to 1). Kept for the
  // settings and screen it was worked out for: rects ask for it many times a frame.
  float FactorFor(Vector2 screen) const;

 private:
  float Compute(Vector2 screen) const;
  struct Cached {
    ScaleMode mode;
    ScreenMatchMode matchMode;
    Vector2 reference, screen;
    float match, scaleFactor, factor;
  };
  mutable Cached cached_{};
  mutable bool hasCached_ = false;
};

}  // namespace platform
