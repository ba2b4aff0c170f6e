// Looking at a screenshot the way a reader does: where on the screen a rect lies, how bright a
// colour is and how far two colours stand apart (the contrast ratio a young reader needs 4.5:1
// of between a word and what lies behind it).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/base/math.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/screen/screen_space.h"

namespace test_support {

// The box round `rect` in screen pixels ((0, 0) at the bottom left), whatever turns it.
inline platform::Rect ScreenBoxOf(const platform::RectTransform* rect) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const platform::Vector3& corner : rect->GetWorldCorners()) {
    const platform::Vector2 p = platform::WorldToScreen(corner);
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return platform::Rect(x0, y0, x1 - x0, y1 - y0);
}

// Relative luminance of a screen colour (sRGB), 0 for black to 1 for white.
inline float RelativeLuminance(platform::Color32 c) {
  const auto channel = [](std::uint8_t v) {
    const float s = v / 255.0f;
    return s <= 0.03928f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

// The contrast ratio of two colours, 1 (the same) to 21 (black on white).
inline float ContrastRatio(platform::Color32 a, platform::Color32 b) {
  const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}  // namespace test_support
