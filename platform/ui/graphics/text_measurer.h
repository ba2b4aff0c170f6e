// How texts are measured: the size a UTF-8 text takes at a font size, wrapped to a width.
//
// The world's measurer is the fixed one unless replaced, headless and in a window alike, so that a
// layout is the same wherever it runs; the renderer draws and wraps with the real font within the
// rect it is given, so leave a text some room beyond its measured size. The fixed measurer gives
// every ASCII character half the font size in width and every other character (CJK) the full font
// size; lines are `lineHeight` font sizes high times the line spacing; text wraps at the character
// that would cross the width ("\n" always breaks). Empty text measures 0 x 0.
#pragma once

#include <memory>
#include <string_view>

#include "platform/base/math.h"

namespace platform {

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // wrapWidth <= 0: no wrapping.
  virtual Vector2 Measure(std::string_view utf8, int fontSize, float wrapWidth,
                          float lineSpacing) const = 0;
};

class FixedTextMeasurer : public TextMeasurer {
 public:
  float asciiAdvance = 0.5f;  // font sizes
  float wideAdvance = 1.0f;
  float lineHeight = 1.2f;

  Vector2 Measure(std::string_view utf8, int fontSize, float wrapWidth,
                  float lineSpacing) const override;
};

// The current world's measurer, and replacing it (none restores the fixed one).
const TextMeasurer& CurrentTextMeasurer();
void SetTextMeasurer(std::shared_ptr<TextMeasurer> measurer);

}  // namespace platform
