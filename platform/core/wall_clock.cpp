/*
 * Gives the local date and time, from the system or from an override, and turns it into text and
 * back. Now returns the override while one is held; Set stores it, Advance moves it and Reset
 * drops it. The system reading and Parse both build their result through FromFields, so the checks
 * on calendar fields sit in one place. Format and Parse share one layout, so a change to either
 * must be matched in the other.
 */
#include "platform/core/wall_clock.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>

namespace platform::WallClock {

namespace {
using namespace std::chrono;

// Empty means the system's time. While it holds a value the clock stands still until Set or
// Advance changes it.
std::optional<LocalTime> set_;

// The calendar's years, the range of `std::chrono::year`; times beyond it are written as its
// first or last second.
constexpr int kMaxYear = 32767;
constexpr std::size_t kMaxYearDigits = 5;
constexpr LocalTime kFirst{local_days(year(-kMaxYear) / January / 1).time_since_epoch()};
constexpr LocalTime kLast{
    (local_days(year(kMaxYear) / December / 31) + days(1)).time_since_epoch() - seconds(1)};

// Reads exactly `width` digits at `pos`.
std::optional<int> Digits(std::string_view text, std::size_t pos, std::size_t width) {
  if (pos + width > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = pos; i < pos + width; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

LocalTime Now() {
  if (set_) return *set_;
  const auto now = system_clock::now();
  const std::time_t whole_s = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&whole_s, &local);
  const auto micros = duration_cast<microseconds>(now.time_since_epoch()) % seconds(1);
  // tm counts years from 1900 and months from 0. A leap second reads as 60, which FromFields
  // refuses, so it is cut to 59.
  const LocalTime whole = FromFields(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                     local.tm_hour, local.tm_min, std::min(local.tm_sec, 59))
                              .value_or(LocalTime{});
  // Before 1970 the remainder is negative and would pull the time into the second before, so it is
  // dropped.
  return whole + (micros.count() < 0 ? microseconds(0) : micros);
}

void Set(LocalTime now) { set_ = now; }
void Advance(microseconds by) {
  if (!set_) set_ = Now();
  *set_ += by;
}
void Reset() { set_.reset(); }

std::int64_t WholeDaysBetween(LocalTime from, LocalTime to) {
  // Counts elapsed time, not calendar dates: 23:00 to 01:00 the next day is two hours and gives 0.
  return duration_cast<days>(to - from).count();
}
std::int64_t WholeSecondsBetween(LocalTime from, LocalTime to) {
  return duration_cast<seconds>(to - from).count();
}

std::optional<LocalTime> FromFields(int year, int month, int day, int hour, int minute,
                                    int second) {
  if (year < -kMaxYear || year > kMaxYear) return std::nullopt;
  const year_month_day date{std::chrono::year(year), std::chrono::month(unsigned(month)),
                            std::chrono::day(unsigned(day))};
  if (!date.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
    return std::nullopt;
  return LocalTime(local_days(date).time_since_epoch() + hours(hour) + minutes(minute) +
                   seconds(second));
}

std::string Format(LocalTime t) {
  t = std::clamp(t, kFirst, kLast);
  // Rounds down, so the time of day is not negative before 1970: one second before the epoch
  // becomes day -1 at 23:59:59.
  const auto day = floor<days>(t);
  const year_month_day date{day};
  const hh_mm_ss<microseconds> time{t - day};
  const int year = int(date.year());
  char text[40];
  // The minus is written apart because %04d would count it in the width: year -1 would give -001
  // instead of -0001.
  std::snprintf(text, sizeof text, "%s%04d-%02u-%02uT%02d:%02d:%02d", year < 0 ? "-" : "",
                year < 0 ? -year : year, unsigned(date.month()), unsigned(date.day()),
                int(time.hours().count()), int(time.minutes().count()),
                int(time.seconds().count()));
  return text;
}

std::optional<LocalTime> Parse(std::string_view text) {
  // The year: an optional minus, then four digits, or more without a leading zero, as Format
  // writes them; what follows is "-MM-ddTHH:mm:ss".
  const bool negative = text.starts_with('-');
  const std::size_t from = negative ? 1 : 0;
  std::size_t width = 0;
  while (from + width < text.size() && text[from + width] >= '0' && text[from + width] <= '9')
    ++width;
  if (width < 4 || width > kMaxYearDigits || (width > 4 && text[from] == '0')) return std::nullopt;
  const std::string_view rest = text.substr(from + width);
  if (rest.size() != 15 || rest[0] != '-' || rest[3] != '-' || rest[6] != 'T' || rest[9] != ':' ||
      rest[12] != ':')
    return std::nullopt;
  const auto y = Digits(text, from, width), mo = Digits(rest, 1, 2), d = Digits(rest, 4, 2),
             h = Digits(rest, 7, 2), mi = Digits(rest, 10, 2), s = Digits(rest, 13, 2);
  // "-0000" is refused because Format writes year 0 without a minus.
  if (!y || !mo || !d || !h || !mi || !s || *y > kMaxYear || (negative && *y == 0))
    return std::nullopt;
  return FromFields(negative ? -*y : *y, *mo, *d, *h, *mi, *s);
}

}  // namespace platform::WallClock
