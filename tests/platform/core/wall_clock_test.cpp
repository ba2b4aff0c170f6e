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
