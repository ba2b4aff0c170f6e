#include "platform/core/wall_clock.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>

namespace platform::WallClock {

namespace {
using namespace std::chrono;

std::optional<LocalTime> set_;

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
  const LocalTime whole = FromFields(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                     local.tm_hour, local.tm_min, std::min(local.tm_sec, 59))
                              .value_or(LocalTime{});
  return whole + (micros.count() < 0 ? microseconds(0) : micros);
}

void Set(LocalTime now) { set_ = now; }
void Advance(microseconds by) {
  if (!set_) set_ = Now();
  *set_ += by;
}
void Reset() { set_.reset(); }

std::int64_t WholeDaysBetween(LocalTime from, LocalTime to) {
  return duration_cast<days>(to - from).count();
}
std::int64_t WholeSecondsBetween(LocalTime from, LocalTime to) {
  return duration_cast<seconds>(to - from).count();
}

std::optional<LocalTime> FromFields(int year, int month, int day, int hour, int minute,
                                    int second) {
  const year_month_day date{std::chrono::year(year), std::chrono::month(unsigned(month)),
                            std::chrono::day(unsigned(day))};
  if (!date.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
    return std::nullopt;
  return LocalTime(local_days(date).time_since_epoch() + hours(hour) + minutes(minute) +
                   seconds(second));
}

std::string Format(LocalTime t) {
  const auto day = floor<days>(t);
  const year_month_day date{day};
  const hh_mm_ss<microseconds> time{t - day};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d", int(date.year()),
                unsigned(date.month()), unsigned(date.day()), int(time.hours().count()),
                int(time.minutes().count()), int(time.seconds().count()));
  return text;
}

std::optional<LocalTime> Parse(std::string_view text) {
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':')
    return std::nullopt;
  const auto y = Digits(text, 0, 4), mo = Digits(text, 5, 2), d = Digits(text, 8, 2),
             h = Digits(text, 11, 2), mi = Digits(text, 14, 2), s = Digits(text, 17, 2);
  if (!y || !mo || !d || !h || !mi || !s) return std::nullopt;
  return FromFields(*y, *mo, *d, *h, *mi, *s);
}

}  // namespace platform::WallClock
