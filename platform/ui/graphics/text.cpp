/*
 * Holds a text's content and style and answers size questions by passing them to the current
 * world's measurer. The setters flag a layout refresh only on a real change, while the size
 * queries measure again on each call and cache nothing. The fixed measurer at the end serves when
 * the world has none of its own.
 */
#include "platform/ui/graphics/text.h"

#include <algorithm>

#include "platform/base/text.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/canvas/system.h"
#include "platform/ui/graphics/text_measurer.h"

namespace platform {

REGISTER_PLATFORM_COMPONENT(Text)

// Each setter tells the UI refresh when the text's preferred size may have changed.
void Text::SetText(std::string t) {
  if (t == text_) return;
  text_ = std::move(t);
  UiSystem::MarkLayoutInputChanged();
}

void Text::SetFontSize(int size) {
  // Clamped before the comparison, so asking for 0 at size 1 counts as no change.
  size = std::max(1, size);
  if (size == fontSize_) return;
  fontSize_ = size;
  UiSystem::MarkLayoutInputChanged();
}

void Text::SetLineSpacing(float spacing) {
  if (spacing == lineSpacing_) return;
  lineSpacing_ = spacing;
  UiSystem::MarkLayoutInputChanged();
}

float Text::preferredWidth() const {
  return CurrentTextMeasurer().Measure(text_, fontSize_, 0, lineSpacing_).x;
}

float Text::preferredHeight() const {
  RectTransform* rt = RectOf(this);
  float width = rt ? rt->rect().width : 0;
  // A rect without a positive width measures unwrapped.
  return CurrentTextMeasurer().Measure(text_, fontSize_, width > 0 ? width : 0, lineSpacing_).y;
}

int Text::drawnFontSize() const {
  if (!resizeTextForBestFit) return fontSize_;
  RectTransform* rt = RectOf(this);
  if (!rt) return fontSize_;
  const Rect r = rt->rect();
  const int lo = std::max(1, std::min(resizeTextMinSize, resizeTextMaxSize));
  const int hi = std::max(lo, resizeTextMaxSize);
  const TextMeasurer& m = CurrentTextMeasurer();
  // Tries sizes from the largest down, measuring the whole text each time, so a wide range costs
  // more. The smallest size is returned untested, even if the text overflows. A minimum above the
  // maximum gives way: 50 and 40 always yield 40.
  for (int size = hi; size > lo; --size) {
    Vector2 s = m.Measure(text_, size, r.width, lineSpacing_);
    if (s.x <= r.width && s.y <= r.height) return size;
  }
  return lo;
}

// ---------------------------------------------------------------------------------- measurer

namespace {
// Kept as a world service, so each world can have its own measurer.
struct MeasurerSlot {
  std::shared_ptr<TextMeasurer> measurer;
};
}  // namespace

Vector2 FixedTextMeasurer::Measure(std::string_view s, int fontSize, float wrapWidth,
                                   float spacing) const {
  if (s.empty()) return {};
  const float size = float(std::max(1, fontSize));
  int lines = 1;
  float line = 0, widest = 0;
  for (std::size_t i = 0; i < s.size();) {
    char32_t cp = Utf8Next(s, i);
    if (cp == U'\n') {
      widest = std::max(widest, line);
      line = 0;
      ++lines;
      continue;
    }
    if (cp == U'\r') continue;
    float advance = size * (cp < 0x80 ? asciiAdvance : wideAdvance);
    // At size 10 and width 12, "abc" advances 5 per letter: c would reach 15 and wraps, giving 10
    // x 24. Requiring a non-empty line keeps a character wider than the width from leaving a blank
    // line before it; the small tolerance absorbs rounding in the sums.
    if (wrapWidth > 0 && line > 0 && line + advance > wrapWidth + 1e-3f) {
      widest = std::max(widest, line);
      line = 0;
      ++lines;
    }
    line += advance;
  }
  widest = std::max(widest, line);
  return {widest, lines * size * lineHeight * (spacing > 0 ? spacing : 1)};
}

const TextMeasurer& CurrentTextMeasurer() {
  static const FixedTextMeasurer fixed;
  MeasurerSlot* slot = World::Current().TryService<MeasurerSlot>();
  // The slot owns this object, so don't keep the reference across SetTextMeasurer.
  if (slot && slot->measurer) return *slot->measurer;
  return fixed;
}

void SetTextMeasurer(std::shared_ptr<TextMeasurer> measurer) {
  World::Current().Service<MeasurerSlot>().measurer = std::move(measurer);
  UiSystem::MarkLayoutInputChanged();
}

}  // namespace platform
