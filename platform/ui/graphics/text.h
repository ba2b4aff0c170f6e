// Texts: UTF-8 content drawn in the rect.
//
// Preferred sizes come from the world's text measurer (text_measurer.h), which headless is a
// fixed one, so layouts and content-size fitting are deterministic in tests. With best fit on,
// the drawn font size is the largest in [resizeTextMinSize, resizeTextMaxSize] whose laid-out
// text fits the rect.
#pragma once

#include <string>

#include "platform/ui/graphics/graphic.h"

namespace platform {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public Graphic {
  COMPONENT(Text, Graphic)
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string t);
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size);  // at least 1
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing);
  TextAnchor alignment = TextAnchor::UpperLeft;
  std::string fontName;  // which font the renderer uses; empty for the default

  // The width of the longest line, unwrapped, and the height wrapped to the rect's width, at
  // `fontSize`.
  float preferredWidth() const;
  float preferredHeight() const;
  // The font size the text is drawn at (best fit applied).
  int drawnFontSize() const;

 private:
  std::string text_;
  int fontSize_ = 14;
  float lineSpacing_ = 1;
};

}  // namespace platform
