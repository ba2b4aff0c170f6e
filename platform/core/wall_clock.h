// The local wall clock: the date and time of day where the player is, to the microsecond, for
// what counts calendar time (a daily sign-in). It is not the game clock (`Time::`), which
// counts frames' time from the start of the run.
//
//   LocalTime last = WallClock::Parse(stored).value_or(WallClock::Now() - days(2));
//   if (WallClock::WholeDaysBetween(last, WallClock::Now()) == 1) ...
//
// Tests and the runner set it (`Set`) and move it on (`Advance`); `Reset` returns to the
// system's local time. Local times are a plain timeline without time zones: a span is the
// difference of the two readings.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

using LocalTime = std::chrono::local_time<std::chrono::microseconds>;

namespace WallClock {

// The set time when one is set, else the system's local time.
LocalTime Now();
void Set(LocalTime now);
void Advance(std::chrono::microseconds by);
void Reset();

// Whole 24-hour spans and whole seconds from `from` to `to`, truncated towards zero (negative
// when `to` is earlier).
std::int64_t WholeDaysBetween(LocalTime from, LocalTime to);
std::int64_t WholeSecondsBetween(LocalTime from, LocalTime to);

// "yyyy-MM-ddTHH:mm:ss" (microseconds dropped), and its exact parse (none for anything else or
// an impossible date). Every time the clock can give reads back as written: the year has four
// digits, or as many more as it needs ("10000-01-01T00:00:05"), with a minus before year 0
// ("-0001-12-31T23:59:59"); times beyond the calendar's years -32767 to 32767 are written as
// its first or last second.
std::string Format(LocalTime t);
std::optional<LocalTime> Parse(std::string_view text);
// The time of the calendar fields; none for an impossible date or time.
std::optional<LocalTime> FromFields(int year, int month, int day, int hour, int minute, int second);

}  // namespace WallClock

}  // namespace platform
