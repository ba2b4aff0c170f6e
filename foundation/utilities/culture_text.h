// Lower-casing and ordering of names and texts the way the game's lookups expect.
//
// Names are UTF-8. Lower-casing maps the ASCII letters only and leaves every other byte as it
// is, so Chinese names pass unchanged and the result is still valid UTF-8.
//
// The "culture" order sorts texts for people rather than by bytes:
//   1. case-insensitively (ASCII letters folded), character by character, a shorter text
//      before a longer one it starts;
//   2. texts equal but for case: at the first letter that differs in case, lower before upper
//      ("apple" < "Apple" < "banana");
//   3. characters outside ASCII by code point (UTF-8 byte order is code point order).
// Only equal texts compare equal.
#pragma once

#include <string>
#include <string_view>

namespace game {

// The text with A-Z turned to a-z; every other byte unchanged.
std::string ToLower(std::string_view text);

// Negative, zero or positive as `a` sorts before, with or after `b` in the culture order.
int CultureCompare(std::string_view a, std::string_view b);

}  // namespace game
