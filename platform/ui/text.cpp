/*
 * Answers how large a text wants to be and which font size it is drawn at, by asking the current
 * text measurer. The measurer belongs to the world, with a built-in one as fallback that gives
 * each character a fixed advance, one for ASCII and one for the rest. It walks the UTF-8 text
 * once, breaking lines at newlines and between characters where the wrap width is exceeded.
 */
#include "platform/ui/text.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_measurer.h"

namespace platform {

REGISTER_PLATFORM_COMPONENT(Text)

void Text::SetFontSize(int size) { fontSize_ = std::max(1, size); }

float Text::preferredWidth() const {
  return CurrentTextMeasurer().Measure(text_, fontSize_, 0, lineSpacing).x;
}

// The height depends on the rect's present width, so the width has to be settled first. Without a
// rect or a positive width the text is measured unwrapped.
float Text::preferredHeight() const {
  RectTransform* rt = RectOf(this);
  float width = rt ? rt->rect().width : 0;
  return CurrentTextMeasurer().Measure(text_, fontSize_, width > 0 ? width : 0, lineSpacing).y;
}

int Text::drawnFontSize() const {
  if (!resizeTextForBestFit) return fontSize_;
  RectTransform* rt = RectOf(this);
  if (!rt) return fontSize_;
  const Rect r = rt->rect();
  // Keeps 1 <= lo <= hi even when the limits are swapped: a minimum of 40 and a maximum of 20 give
  // lo = hi = 20.
  const int lo = std::max(1, std::min(resizeTextMinSize, resizeTextMaxSize));
  const int hi = std::max(lo, resizeTextMaxSize);
  const TextMeasurer& m = CurrentTextMeasurer();
  // Tries sizes from the largest down and takes the first that fits both ways. lo itself is never
  // measured; it is the answer when nothing larger fits, even if the text then overflows.
  for (int size = hi; size > lo; --size) {
    Vector2 s = m.Measure(text_, size, r.width, lineSpacing);
    if (s.x <= r.width && s.y <= r.height) return size;
  }
  return lo;
}

// ---------------------------------------------------------------------------------- measurer

namespace {
// Decodes the UTF-8 code point at s[i] and moves i past it; a malformed byte counts as one
// replacement character.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  const int extra = c < 0x80             ? 0
                    : (c & 0xE0) == 0xC0 ? 1
                    : (c & 0xF0) == 0xE0 ? 2
                    : (c & 0xF8) == 0xF0 ? 3
                                         : -1;
  if (extra == 0) return s[i++];
  // Steps over one byte only, so decoding picks up again at the next byte, which may start a valid
  // character.
  if (extra < 0 || i + extra >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  // The mask keeps the payload bits of the lead byte. For C3 A9, extra is 1 and the mask 0x1F,
  // leaving 3; adding the low six bits of A9 gives 0xE9.
  char32_t cp = c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    const unsigned char cc = static_cast<unsigned char>(s[i + k]);
    if ((cc & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += extra + 1;
  return cp;
}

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
    char32_t cp = NextCodePoint(s, i);
    if (cp == U'\n') {
      widest = std::max(widest, line);
      line = 0;
      ++lines;
      continue;
    }
    if (cp == U'\r') continue;
    float advance = size * (cp < 0x80 ? asciiAdvance : wideAdvance);
    // The line > 0 test keeps a character wider than the wrap width on a line of its own instead
    // of breaking before it forever empty. The small tolerance stops rounding from wrapping text
    // that fits exactly.
    if (wrapWidth > 0 && line > 0 && line + advance > wrapWidth + 1e-3f) {
      widest = std::max(widest, line);
      line = 0;
      ++lines;
    }
    line += advance;
  }
  widest = std::max(widest, line);
  // A trailing newline counts as a further line, so "a" followed by one is two lines high.
  return {widest, lines * size * lineHeight * (spacing > 0 ? spacing : 1)};
}

// The reference is good only while the slot holds that measurer, so fetch it again after
// SetTextMeasurer.
const TextMeasurer& CurrentTextMeasurer() {
  static const FixedTextMeasurer fixed;
  MeasurerSlot* slot = World::Current().TryService<MeasurerSlot>();
  if (slot && slot->measurer) return *slot->measurer;
  return fixed;
}

// Passing null brings the fixed measurer back.
void SetTextMeasurer(std::shared_ptr<TextMeasurer> measurer) {
  World::Current().Service<MeasurerSlot>().measurer = std::move(measurer);
}

}  // namespace platform
