// SPDX-License-Identifier: MIT
#include "calendar/weekday_count.hpp"

#include <gtest/gtest.h>

#include "calendar/day_key.hpp"

namespace plivex::calendar {
namespace {

using namespace std::chrono;

// Checks weekdays_between twice: against ranges with known answers, then against a plain
// day-by-day count over many short ranges.
TEST(WeekdaysBetween, CountsMondayToFridayBothEndsIncluded) {
  struct Case {
    Date first;
    Date last;
    // For the last row, 2024 has 366 days and opens on a Monday: 52 whole weeks give 260, and the
    // Monday and Tuesday left over make 262.
    long want;
  };
  // 2026-03-02 is a Monday.
  const Case cases[] = {
      {Date{2026y / 3 / 2}, Date{2026y / 3 / 8}, 5},    // a whole week
      {Date{2026y / 3 / 4}, Date{2026y / 3 / 8}, 3},    // from Wednesday
      {Date{2026y / 3 / 7}, Date{2026y / 3 / 8}, 0},    // a weekend
      {Date{2026y / 3 / 6}, Date{2026y / 3 / 9}, 2},    // Friday to Monday
      {Date{2026y / 3 / 4}, Date{2026y / 3 / 4}, 1},
      {Date{2026y / 3 / 5}, Date{2026y / 3 / 4}, 0},    // the wrong way round
      {Date{2026y / 3 / 1}, Date{2026y / 3 / 31}, 22},  // March 2026
      {Date{2024y / 1 / 1}, Date{2024y / 12 / 31}, 262},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(weekdays_between(c.first, c.last), c.want)
        << day_key(c.first) << " to " << day_key(c.last);
  }
}

TEST(WeekdaysBetween, AgreesWithCountingDayByDay) {
  // A Saturday, so the eight starts cover every weekday, and the ranges of 1 to 30 days run across
  // the turn of the year.
  const Date start{2025y / 12 / 20};
  for (int from = 0; from < 8; ++from) {
    for (int length = 0; length < 30; ++length) {
      const Date first = start + days{from};
      const Date last = first + days{length};
      long counted = 0;
      for (Date day = first; day <= last; day += days{1}) {
        // ISO numbers run from Monday 1 to Sunday 7, so one comparison leaves out both weekend
        // days.
        counted += weekday{day}.iso_encoding() <= 5 ? 1 : 0;
      }
      EXPECT_EQ(weekdays_between(first, last), counted)
          << day_key(first) << " to " << day_key(last);
    }
  }
}

}  // namespace
}  // namespace plivex::calendar
