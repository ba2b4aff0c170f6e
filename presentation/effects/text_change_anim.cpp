/*
 * Rolls a displayed number towards a new one with a coroutine. The label itself is the only store
 * of the current number: each roll parses it for its start, writes the steps back as text and ends
 * by writing the target itself. A roll that replaces another therefore goes on from the number on
 * display.
 */
#include "presentation/effects/text_change_anim.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/base/log.h"
#include "platform/base/math.h"
#include "platform/ui/graphics/text.h"

namespace game {

REGISTER_COMPONENT(TextChangeAnim)

namespace {

// The one roll of a component: a new one replaces it.
constexpr std::string_view kRoll = "TextChangeAnim.Roll";

std::string_view Trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  // For " 42 " the first kept index is 1 and the last is 2, so the length is 2 - 1 + 1 = 2.
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

template <class T>
std::optional<T> Parse(std::string_view text) {
  text = Trimmed(text);
  // `std::from_chars` takes a minus sign but rejects a leading plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number has to use up the whole text, so "120 pts" gives none, as does a value out of range
  // for `T`.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return {};
  return value;
}

}  // namespace

void TextChangeAnim::Awake() {
  if (!valueTxt) valueTxt = GetComponent<platform::Text>();
}

std::optional<int> TextChangeAnim::ParseInt(std::string_view text) { return Parse<int>(text); }

std::optional<float> TextChangeAnim::ParseFloat(std::string_view text) {
  std::optional<float> v = Parse<float>(text);
  // `std::from_chars` also reads "inf" and "nan", which would spoil every interpolated step.
  if (v && !std::isfinite(*v)) return {};
  return v;
}

std::string TextChangeAnim::Fixed2(float value) {
  // The largest float has 39 digits before the point, so sign, decimals and terminator still fit.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
  return buffer;
}

std::string TextChangeAnim::Plain(float value) {
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : Fixed2(value);
}

void TextChangeAnim::SetScoreWithAnim(int value, float animTime, int changeCount) {
  StartRoutine(kRoll, Roll(value, animTime, changeCount));
}

void TextChangeAnim::SetScoreWithAnim(float value, float animTime, int changeCount) {
  StartRoutine(kRoll, Roll(value, animTime, changeCount));
}

std::string TextChangeAnim::Current() const { return valueTxt ? valueTxt->text() : std::string(); }

void TextChangeAnim::Show(std::string text) {
  if (valueTxt) {
    valueTxt->SetText(std::move(text));
  } else {
    platform::Log::Warning("TextChangeAnim on '" + objectName() + "': no text to roll");
  }
}

platform::Routine TextChangeAnim::Roll(int value, float animTime, int changeCount) {
  const int start = ParseInt(Current()).value_or(0);
  for (int i = 0; i < changeCount; ++i) {
    // The cast avoids integer division, which would make every step 0. From 0 to 5 in 20 steps, i
    // = 10 gives t = 0.5 and 2.5, shown as 2; towards -5 the floor gives -3.
    const float t = static_cast<float>(i) / changeCount;
    Show(std::to_string(static_cast<int>(std::floor(
        platform::mathf::Lerp(static_cast<float>(start), static_cast<float>(value), t)))));
    co_await platform::WaitForSeconds(animTime / changeCount);
  }
  // The loop stops one step short, at t = 0.95 for 20 steps. Printing the integer directly also
  // keeps digits that a float would round in large numbers. With `changeCount` 0 or less this is
  // the only output.
  Show(std::to_string(value));
}

platform::Routine TextChangeAnim::Roll(float value, float animTime, int changeCount) {
  const float start = ParseFloat(Current()).value_or(0);
  for (int i = 0; i < changeCount; ++i) {
    const float t = static_cast<float>(i) / changeCount;
    Show(Fixed2(platform::mathf::Lerp(start, value, t)));
    co_await platform::WaitForSeconds(animTime / changeCount);
  }
  // The ending may be shorter than the steps: a roll to 100 shows two decimals on the way and then
  // "100".
  Show(Plain(value));
}

}  // namespace game
