// The texts a frame shows a player, for tests that check every word on screen is the game's own
// (never a caption that only names the shape under it: the pictures say what things are).
#pragma once

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <string_view>

#include "platform/ui/graphics/draw_order.h"
#include "platform/ui/graphics/text.h"

namespace test_support {

// "Lv 2", "250", "/40", "x3", "+20", "-100", "80%": counts, scores and level badges, which any
// scene may show.
inline bool IsCount(std::string_view text) {
  if (text.starts_with("Lv ")) text.remove_prefix(3);
  const bool digits = std::any_of(text.begin(), text.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
  });
  return digits && std::all_of(text.begin(), text.end(), [](char c) {
           return std::isdigit(static_cast<unsigned char>(c)) || c == '/' || c == '+' || c == '-' ||
                  c == 'x' || c == '%' || c == ' ' || c == '.' || c == ',';
         });
}

// The texts the current frame draws and a player sees (a faded-out view's are not).
inline std::set<std::string> DrawnTexts() {
  std::set<std::string> texts;
  for (const platform::DrawItem& item : platform::CollectDrawList().items) {
    const auto* text = dynamic_cast<const platform::Text*>(item.graphic);
    if (text && item.alpha >= 0.05f && !text->text().empty()) texts.insert(text->text());
  }
  return texts;
}

}  // namespace test_support
