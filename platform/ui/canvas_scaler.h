// The canvas scaler: how many screen pixels one canvas unit of a screen canvas takes.
//
// ScaleWithScreenSize: the canvas is laid out for `referenceResolution`; the factor blends the
// width ratio and the height ratio geometrically by `matchWidthOrHeight` (0 = follow the width,
// 1 = follow the height):  factor = 2 ^ lerp(log2(screenW / refW), log2(screenH / refH), match).
// The canvas rect is the screen size divided by the factor, so with match 1 it is always
// `referenceResolution.y` high: a 2400 px high screen with a 1334 reference gives 1.8 px a unit.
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

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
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
    Vector2 reference, screen;
    float match, scaleFactor, factor;
  };
  mutable Cached cached_{};
  mutable bool hasCached_ = false;
};

}  // namespace platform
