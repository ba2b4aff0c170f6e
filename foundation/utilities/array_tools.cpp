/*
 * Parses texts into ints or pieces, searches int arrays, destroys listed objects and orders names.
 * Parsing never signals an error: a text that is no valid int becomes 0, just as "0" does. Both
 * Compare functions end in CultureCompare, so object names and plain texts share one order.
 */
#include "foundation/utilities/array_tools.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "platform/core/world.h"

namespace game {

namespace {
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
}  // namespace

int ArrayTools::ToInt(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // from_chars accepts a '-' of its own, so without this test "--5" would be read as -5 and
  // negated to 5.
  if (text.empty() || text.front() == '+' || text.front() == '-') return 0;
  // 64 bits hold the magnitude 2147483648, so "-2147483648" can be negated before the int range is
  // tested.
  std::int64_t magnitude = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  // The end test rejects trailing characters: "12a" gives 0, not 12.
  if (ec != std::errc() || end != text.data() + text.size()) return 0;
  std::int64_t value = negative ? -magnitude : magnitude;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return 0;
  return static_cast<int>(value);
}

bool ArrayTools::Contain(std::span<const int> array, int key) {
  return std::ranges::find(array, key) != array.end();
}

std::vector<std::string_view> ArrayTools::SplitDroppingEmpty(std::string_view text,
                                                             std::string_view separator) {
  std::vector<std::string_view> parts;
  // find would match an empty separator at position 0 forever, and the loop below would never
  // advance.
  if (separator.empty()) {
    if (!text.empty()) parts.push_back(text);
    return parts;
  }
  while (true) {
    const auto at = text.find(separator);
    // After the last separator `at` is npos and substr takes the whole rest. "a,,b" split at ","
    // gives "a", an empty part that is dropped, then "b".
    const std::string_view part = text.substr(0, at);
    if (!part.empty()) parts.push_back(part);
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + separator.size());
  }
}

std::vector<int> ArrayTools::ToInt(std::span<const std::string> array) {
  std::vector<int> out;
  out.reserve(array.size());
  for (const std::string& text : array) out.push_back(ToInt(text));
  return out;
}

void ArrayTools::DestoryAllItems(const ObjectList<Component>& items) {
  for (auto it = items.items().rbegin(); it != items.items().rend(); ++it)
    if (*it) platform::DestroyImmediate(*it);
}

void ArrayTools::DestoryAllItems(const ObjectList<GameObject>& items) {
  for (auto it = items.items().rbegin(); it != items.items().rend(); ++it)
    if (*it) platform::Destroy(*it);
}

int ArrayTools::Compare(const GameObject* go1, const GameObject* go2) {
  go1 = Live(go1);
  go2 = Live(go2);
  // Reached with at least one none: two nones tie, which keeps the order consistent for sorting.
  if (!go1 || !go2) return go1 ? 1 : (go2 ? -1 : 0);
  return CultureCompare(go1->name(), go2->name());
}

int ArrayTools::Compare(std::string_view str1, std::string_view str2) {
  return CultureCompare(str1, str2);
}

bool RandomTools::GetBool(float SuccessRate) { return platform::Random::value() < SuccessRate; }

}  // namespace game
