#include "foundation/utilities/culture_text.h"

#include <algorithm>

namespace game {

namespace {
constexpr char Fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
// Bytes compared as unsigned, so that UTF-8 lead bytes sort after ASCII.
constexpr int Order(char a, char b) {
  return static_cast<unsigned char>(a) < static_cast<unsigned char>(b) ? -1 : 1;
}
}  // namespace

std::string ToLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = Fold(c);
  return out;
}

int CultureCompare(std::string_view a, std::string_view b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    char fa = Fold(a[i]), fb = Fold(b[i]);
    if (fa != fb) return Order(fa, fb);
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  // Equal but for case: the first difference decides, lower case first.
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return IsUpper(a[i]) ? 1 : -1;
  return 0;
}

}  // namespace game
