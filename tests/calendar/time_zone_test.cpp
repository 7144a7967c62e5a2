// SPDX-License-Identifier: MIT
#include "calendar/time_zone.hpp"

#include <gtest/gtest.h>

#include "support/test_time_zones.hpp"

namespace plivex::calendar {
namespace {

using namespace std::chrono;

// Checks the conversions between UTC instants and wall-clock readings in both directions, then the
// text written for a reading. Expected values are built from a calendar day plus hours and
// minutes, one helper for each side. The Copenhagen cases sit around the two clock changes of
// 2026, where a reading can be skipped or repeated. A sweep across both days then converts there
// and back, and a fixed offset covers plain arithmetic.
LocalDateTime wall(year_month_day day, int hour, int minute = 0) {
  return LocalDateTime{local_days{day}} + hours{hour} + minutes{minute};
}

Instant utc(year_month_day day, int hour, int minute = 0) {
  return Instant{sys_days{day}} + hours{hour} + minutes{minute};
}

TEST(TimeZone, ReadsAnInstantWithTheOffsetInForce) {
  struct Case {
    Instant instant;
    LocalDateTime want_wall;
    int want_offset_hours;
  };
  // Copenhagen's clocks go forward at 01:00 UTC on 29 March 2026 and back at
  // 01:00 UTC on 25 October 2026.
  const Case cases[] = {
      {utc(2026y / 3 / 29, 0, 59), wall(2026y / 3 / 29, 1, 59), 1},
      {utc(2026y / 3 / 29, 1), wall(2026y / 3 / 29, 3), 2},
      {utc(2026y / 10 / 25, 0, 30), wall(2026y / 10 / 25, 2, 30), 2},
      {utc(2026y / 10 / 25, 1, 30), wall(2026y / 10 / 25, 2, 30), 1},
      {utc(2025y / 12 / 31, 23), wall(2026y / 1 / 1, 0), 1},
  };
  for (const Case& c : cases) {
    const ZonedTime read = zoned_time(testing::copenhagen(), c.instant);
    EXPECT_EQ(read.wall, c.want_wall) << c.instant.time_since_epoch().count();
    EXPECT_EQ(read.utc_offset, hours{c.want_offset_hours});
    // Wall clock and offset together must give the instant back: 02:30 on 25 October is 00:30 UTC
    // at +2 but 01:30 UTC at +1.
    EXPECT_EQ(read.instant(), c.instant);
  }
}

TEST(TimeZone, NamesTheInstantOfAWallClockReading) {
  struct Case {
    const char* what;
    LocalDateTime wall;
    Instant want;
  };
  // A skipped 02:30 takes the +1 offset and becomes 01:30 UTC, while a repeated 02:30 takes the
  // earlier +2 and becomes 00:30 UTC.
  const Case cases[] = {
      {"winter", wall(2026y / 1 / 1, 0), utc(2025y / 12 / 31, 23)},
      {"summer", wall(2026y / 7 / 1, 12), utc(2026y / 7 / 1, 10)},
      {"just before the gap", wall(2026y / 3 / 29, 1, 59), utc(2026y / 3 / 29, 0, 59)},
      {"in the gap: the offset before it", wall(2026y / 3 / 29, 2, 30), utc(2026y / 3 / 29, 1, 30)},
      {"just after the gap", wall(2026y / 3 / 29, 3), utc(2026y / 3 / 29, 1)},
      {"before the repeated hour", wall(2026y / 10 / 25, 1, 59), utc(2026y / 10 / 24, 23, 59)},
      {"in the repeated hour: the first", wall(2026y / 10 / 25, 2, 30), utc(2026y / 10 / 25, 0, 30)},
      {"after the repeated hour", wall(2026y / 10 / 25, 3), utc(2026y / 10 / 25, 2)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(instant_at(testing::copenhagen(), c.wall), c.want) << c.what;
  }
}

TEST(TimeZone, EveryReadingOfAChangeDayReadsBackTheSame) {
  // West of UTC as well as east: the instant found reads as the wall clock
  // it was found for, but for the skipped hour.
  const testing::EuropeanTimeZone west{-hours{3}};
  // The casts give both entries one pointer type, which the braced list needs.
  for (const TimeZone* zone : {static_cast<const TimeZone*>(&testing::copenhagen()),
                               static_cast<const TimeZone*>(&west)}) {
    for (const local_days day : {local_days{2026y / 3 / 29}, local_days{2026y / 10 / 25}}) {
      // Runs from 18:00 the evening before to 05:45 the morning after, because three hours behind
      // UTC, 01:00 UTC is 22:00 on the previous local day.
      for (int minute = -6 * 60; minute < 30 * 60; minute += 15) {
        const LocalDateTime reading = LocalDateTime{day} + minutes{minute};
        const ZonedTime back = zoned_time(*zone, instant_at(*zone, reading));
        // A repeated reading passes, since only wall clocks are compared. Copenhagen's skipped
        // 02:30 comes back as 03:30.
        if (back.wall != reading) {
          // Only a skipped reading moves, by the hour skipped.
          EXPECT_EQ(back.wall - reading, hours{1}) << minute;
        }
      }
    }
  }
}

TEST(TimeZone, AFixedOffsetIsPlainArithmetic) {
  // The minus covers the minutes too, so 07:00 is 12:30 UTC and 02:00 UTC is 20:30 the day before.
  const testing::FixedTimeZone zone{-(hours{5} + minutes{30})};
  EXPECT_EQ(instant_at(zone, wall(2026y / 3 / 5, 7)), utc(2026y / 3 / 5, 12, 30));
  EXPECT_EQ(zoned_time(zone, utc(2026y / 3 / 5, 2)).wall, wall(2026y / 3 / 4, 20, 30));
}

TEST(TimeZone, WritesAReadingWithItsOffset) {
  struct Case {
    ZonedTime time;
    const char* want;
  };
  // Fractions of a second are cut, not rounded: 5.9 seconds prints as 05. Seconds of the offset
  // appear only in the case that has them, +00:50:20.
  const Case cases[] = {
      {{wall(2026y / 3 / 28, 22) + seconds{5} + milliseconds{900}, hours{1}},
       "2026-03-28T22:00:05+01:00"},
      {{wall(2026y / 3 / 29, 6), hours{2}}, "2026-03-29T06:00:00+02:00"},
      {{wall(2026y / 1 / 1, 0), seconds{0}}, "2026-01-01T00:00:00+00:00"},
      {{wall(2026y / 7 / 1, 8, 15), -(hours{9} + minutes{30})}, "2026-07-01T08:15:00-09:30"},
      {{wall(1890y / 1 / 1, 0), minutes{50} + seconds{20}}, "1890-01-01T00:00:00+00:50:20"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(iso_text(c.time), c.want);
  }
}

}  // namespace
}  // namespace plivex::calendar
