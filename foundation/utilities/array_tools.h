// Arrays and lists: membership, parsing, destroying every item, the culture order of names
// and texts, and random choices drawn from the engine's random source (`platform::Random`).
//
//   GameObject* pick = ArrayTools::GetRandomItem(cars);        // none when `cars` is empty
//   auto three = ArrayTools::GetRandomItem(cars, 3);           // distinct positions, draw order
//   auto byName = ArrayTools::Sort(names);                     // culture order, stable
//
// Lists of objects are taken as `ObjectList<T>` (object_list.h): vectors of pointers or of
// handles, none entries allowed. Random helpers accept any array, vector or list with random
// access and return copies of its elements.
#pragma once

#include <algorithm>
#include <concepts>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "foundation/utilities/culture_text.h"
#include "foundation/utilities/object_list.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"

namespace game {

using platform::Component;
using platform::GameObject;

namespace ArrayTools {

// Whether `key` occurs in `array`.
bool Contain(std::span<const int> array, int key);
// Each text as a whole number (surrounding spaces and a sign allowed); 0 where a text is not
// one or lies outside the int range.
std::vector<int> ToInt(std::span<const std::string> array);
// One text the same way.
int ToInt(std::string_view text);
// The non-empty parts of `text` between `separator`s, in order (an empty separator: the whole
// text when not empty). The parts view into `text`.
std::vector<std::string_view> SplitDroppingEmpty(std::string_view text, std::string_view separator);

// Removes each component (not its object) at once, last element first; nones are skipped.
void DestoryAllItems(const ObjectList<Component>& items);
// Destroys each object (gone at once, freed at the end of the frame), last element first.
void DestoryAllItems(const ObjectList<GameObject>& items);

// The culture order (culture_text.h) of two object names; none sorts before every object.
int Compare(const GameObject* go1, const GameObject* go2);
// The culture order of two texts.
int Compare(std::string_view str1, std::string_view str2);
// By element type: object names for scene objects (pointers or handles), the text order for
// texts, and 0 (all equal) for any other type.
template <class T>
int Compare(const T& obj1, const T& obj2) {
  if constexpr (std::is_convertible_v<const T&, std::string_view>)
    return CultureCompare(std::string_view(obj1), std::string_view(obj2));
  else if constexpr (ObjectElement<T, const GameObject>)
    return Compare(static_cast<const GameObject*>(Live(obj1)),
                   static_cast<const GameObject*>(Live(obj2)));
  else
    return 0;
}

// A sorted copy by `Compare<T>`; equal elements keep their order, and elements of a type
// `Compare<T>` does not order stay as they were. The input is unchanged.
template <class T>
std::vector<T> Sort(const std::vector<T>& origion) {
  std::vector<T> out = origion;
  std::ranges::stable_sort(out, [](const T& a, const T& b) { return Compare<T>(a, b) < 0; });
  return out;
}

// A uniformly random element; the element type's default value (none, 0) when empty.
template <std::ranges::random_access_range R>
requires std::ranges::sized_range<R> std::ranges::range_value_t<R> GetRandomItem(const R& items) {
  int n = static_cast<int>(std::ranges::size(items));
  if (n == 0) return {};
  return std::ranges::begin(items)[platform::Random::Range(0, n)];
}

namespace detail {
// Up to `count` of the given positions of `items`, drawn one by one without replacement; the
// result is in draw order.
template <class R>
std::vector<std::ranges::range_value_t<R>> Draw(const R& items, std::vector<int> positions,
                                                int count) {
  std::vector<std::ranges::range_value_t<R>> out;
  int n = static_cast<int>(positions.size());
  int k = std::clamp(count, 0, n);
  out.reserve(k);
  for (int i = 0; i < k; ++i) {
    std::swap(positions[i], positions[platform::Random::Range(i, n)]);
    out.push_back(std::ranges::begin(items)[positions[i]]);
  }
  return out;
}
inline const std::string* NameOf(const GameObject* go) { return go ? &go->name() : nullptr; }
inline const std::string* NameOf(const Component* c) { return c ? &c->objectName() : nullptr; }
}  // namespace detail

// Up to `itemCount` elements from distinct positions, drawn without replacement, in the order
// drawn: every element, shuffled, when the array is shorter; empty for an empty array or a
// count of 0 or less.
template <std::ranges::random_access_range R>
requires std::ranges::sized_range<R> std::vector<std::ranges::range_value_t<R>> GetRandomItem(
    const R& items, int itemCount) {
  std::vector<int> positions(std::ranges::size(items));
  for (int i = 0; i < static_cast<int>(positions.size()); ++i) positions[i] = i;
  return detail::Draw(items, std::move(positions), itemCount);
}

// As `GetRandomItem(items, itemCount)`, but only the first element of each object name is a
// candidate: a later element repeating an earlier name is never drawn. Nones are never drawn.
template <std::ranges::random_access_range R>
requires std::ranges::sized_range<R> &&(ObjectElement<std::ranges::range_value_t<R>, GameObject> ||
                                        ObjectElement<std::ranges::range_value_t<R>, Component>)
    std::vector<std::ranges::range_value_t<R>> GetRandomDistinctItem(const R& items,
                                                                     int itemCount) {
  std::vector<int> positions;
  std::unordered_set<std::string_view> seen;
  int i = 0;
  for (const auto& item : items) {
    const std::string* name = detail::NameOf(Live(item));
    if (name && seen.insert(*name).second) positions.push_back(i);
    ++i;
  }
  return detail::Draw(items, std::move(positions), itemCount);
}

}  // namespace ArrayTools

namespace RandomTools {
// True when a uniform random value in [0, 1] is below `SuccessRate`.
bool GetBool(float SuccessRate);
}  // namespace RandomTools

namespace MethodExtensionForRandom {
// Always true.
inline bool GetValue(const platform::RandomSource& random) {
  (void)random;
  return true;
}
}  // namespace MethodExtensionForRandom

}  // namespace game
