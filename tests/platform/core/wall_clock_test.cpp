// The local wall clock: its text form both ways, impossible dates, spans truncated towards zero
// and the set clock moved on.
#include "platform/core/wall_clock.h"

#include <gtest/gtest.h>

namespace {
using namespace platform;
using namespace std::chrono;

TEST(WallClock, TextFormBothWays) {
  const LocalTime t = *WallClock::FromFields(2024, 2, 29, 7, 5, 9) + microseconds(123456);
  EXPECT_EQ(WallClock::Format(t), "2024-02-29T07:05:09");
  EXPECT_EQ(WallClock::Parse("2024-02-29T07:05:09"), t - microseconds(123456));
  for (const char* bad : {"2023-02-29T07:05:09", "2024-13-01T00:00:00", "2024-01-01T24:00:00",
                          "2024-01-01 10:00:00", "2024-1-01T10:00:00", "", "garbage"})
    EXPECT_FALSE(WallClock::Parse(bad)) << bad;
}

// The clock runs past year 9999 (a set clock moved on, a device clock far ahead): what it
// writes reads back as the same time, and the four-digit years stored so far read as before.
TEST(WallClock, EveryTimeReadsBackAsWritten) {
  const LocalTime yearEnd = *WallClock::FromFields(9999, 12, 31, 23, 59, 50);
  struct Case {
    LocalTime time;
    const char* text;
  };
  const Case cases[] = {
      {yearEnd, "9999-12-31T23:59:50"},
      {yearEnd + seconds(9), "9999-12-31T23:59:59"},
      {yearEnd + seconds(10), "10000-01-01T00:00:00"},
      {yearEnd + seconds(15), "10000-01-01T00:00:05"},
      {*WallClock::FromFields(2025, 3, 1, 20, 0, 0), "2025-03-01T20:00:00"},
      {*WallClock::FromFields(1, 1, 1, 0, 0, 0), "0001-01-01T00:00:00"},
      {*WallClock::FromFields(0, 1, 1, 0, 0, 0) - seconds(1), "-0001-12-31T23:59:59"},
      {*WallClock::FromFields(32767, 12, 31, 23, 59, 59), "32767-12-31T23:59:59"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WallClock::Format(c.time), c.text);
    EXPECT_EQ(WallClock::Parse(c.text), c.time) << c.text;
  }
  // Beyond the calendar's years a time is written as its last (or first) second.
  const LocalTime last = *WallClock::FromFields(32767, 12, 31, 23, 59, 59);
  EXPECT_EQ(WallClock::Parse(WallClock::Format(last + days(400))), last);
  const LocalTime first = *WallClock::FromFields(-32767, 1, 1, 0, 0, 0);
  EXPECT_EQ(WallClock::Parse(WallClock::Format(first - days(400))), first);
  // One text per time: no leading zeros past four digits, no minus zero, no year past the range.
  for (const char* bad : {"010000-01-01T00:00:00", "-0000-01-01T00:00:00", "32768-01-01T00:00:00",
                          "999-12-31T23:59:59", "100000-01-01T00:00:00", "+2025-03-01T20:00:00",
                          "10000-01-01T00:00:0", "--2025-03-01T20:00:00"})
    EXPECT_FALSE(WallClock::Parse(bad)) << bad;
}

TEST(WallClock, SpansTruncateTowardsZero) {
  const LocalTime a = *WallClock::FromFields(2025, 3, 1, 20, 0, 0);
  EXPECT_EQ(WallClock::WholeDaysBetween(a, a + hours(47)), 1);
  EXPECT_EQ(WallClock::WholeDaysBetween(a, a - hours(23)), 0);
  EXPECT_EQ(WallClock::WholeDaysBetween(a, a - hours(25)), -1);
  EXPECT_EQ(WallClock::WholeSecondsBetween(a, a + milliseconds(1999)), 1);
  EXPECT_EQ(WallClock::WholeSecondsBetween(a, a - milliseconds(1999)), -1);
}

TEST(WallClock, ASetClockStaysUntilMovedOrReset) {
  const LocalTime a = *WallClock::FromFields(2025, 12, 31, 23, 59, 59);
  WallClock::Set(a);
  EXPECT_EQ(WallClock::Now(), a);
  WallClock::Advance(seconds(1));
  EXPECT_EQ(WallClock::Format(WallClock::Now()), "2026-01-01T00:00:00");
  WallClock::Reset();
  EXPECT_NE(WallClock::Now(), a + seconds(1));
}

}  // namespace
