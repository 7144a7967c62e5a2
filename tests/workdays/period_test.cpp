// SPDX-License-Identifier: MIT
#include "workdays/period.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "workdays/local_date_time.hpp"

namespace plivex::workdays {
namespace {

using testing::local;

// Covers the ways a period's dates are obtained and limited: reading a typed date, working out a
// preset from a given moment, and testing a period against the longest length allowed. The current
// time is passed in as an argument, so results do not depend on the day the tests run. A period's
// end names its last day, which counts in full even when the end is at midnight.
TEST(ReadCustomDate, ReadsYearMonthDayAtMidnight) {
  struct Case {
    std::string input;
    std::optional<calendar::LocalDateTime> want;
  };
  // The year takes exactly four digits, the month and day one or two. A single blank may stand in
  // for the leading zero of the day, but not of the month, so "2026-03- 5" reads while "2026-
  // 3-05" does not.
  const std::vector<Case> cases{
      {"2026-03-05", local(2026, 3, 5)},
      {"2026-3-5", local(2026, 3, 5)},
      {"2026-03-5", local(2026, 3, 5)},
      {"2026-3-05", local(2026, 3, 5)},
      {"2026-12-31", local(2026, 12, 31)},
      {"2024-02-29", local(2024, 2, 29)},
      {"2026-03- 5", local(2026, 3, 5)},
      {"2026-3- 5", local(2026, 3, 5)},
      // Blanks anywhere else, or before two digits.
      {"2026-03- 15", std::nullopt},
      {"2026-03-  5", std::nullopt},
      {"2026- 3-05", std::nullopt},
      {" 2026-03-05", std::nullopt},
      {"2026-03-05 ", std::nullopt},
      {"2026-03 -05", std::nullopt},
      // Dates that do not exist.
      {"2026-02-30", std::nullopt},
      {"2025-02-29", std::nullopt},
      {"2026-13-01", std::nullopt},
      {"2026-0-10", std::nullopt},
      {"2026-00-10", std::nullopt},
      {"2026-03-00", std::nullopt},
      {"2026-03- 0", std::nullopt},
      {"2026-03-32", std::nullopt},
      {"0000-01-01", std::nullopt},
      // Wrong shape or extra text.
      {"", std::nullopt},
      {"26-03-05", std::nullopt},
      {"02026-03-05", std::nullopt},
      {"2026-003-05", std::nullopt},
      {"2026-03-005", std::nullopt},
      {"2026/03/05", std::nullopt},
      {"20260305", std::nullopt},
      {"2026-03-05T00:00", std::nullopt},
      {"2026-03-05x", std::nullopt},
      {"+2026-03-05", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read_custom_date(c.input), c.want) << '"' << c.input << '"';
  }
}

TEST(PresetPeriod, CountsWholeDaysAndKeepsTheTimeOfDay) {
  struct Case {
    PeriodPreset preset;
    calendar::LocalDateTime now;
    Period want;
  };
  // The odd seconds and 789 microseconds show whether a preset carries the full time of day over
  // or resets it to midnight.
  const auto march_31 = local(2026, 3, 31, 14, 5, 6, 789);
  const auto new_year = local(2026, 1, 1, 9, 30);
  // The day after a leap day, so counting back 365 days does not land on the same date a year
  // earlier.
  const auto leap_march_1 = local(2024, 3, 1, 8, 15);
  using enum PeriodPreset;
  // The month, year and last-N-days presets that end now give their start the same time of day,
  // while this_week starts at midnight and still ends now. The rest run from midnight to midnight.
  // Last and next 30 days move 30 days from today, so they cover 31 dates: 31 March to 30 April.
  // next_two_weeks moves only 13, to 13 April, and covers 14. From 1 March 2024, 365 days back is
  // 2 March 2023, because 29 February lies between.
  const std::vector<Case> cases{
      {this_month, march_31, Period{local(2026, 3, 1, 14, 5, 6, 789), march_31}},
      {this_year, march_31, Period{local(2026, 1, 1, 14, 5, 6, 789), march_31}},
      {last_30_days, march_31, Period{local(2026, 3, 1, 14, 5, 6, 789), march_31}},
      {last_365_days, march_31, Period{local(2025, 3, 31, 14, 5, 6, 789), march_31}},
      {this_year, new_year, Period{new_year, new_year}},
      {this_month, new_year, Period{new_year, new_year}},
      {last_365_days, leap_march_1, Period{local(2023, 3, 2, 8, 15), leap_march_1}},
      // The whole previous calendar month, midnights.
      {last_month, local(2026, 3, 31, 14, 5), Period{local(2026, 2, 1), local(2026, 2, 28)}},
      {last_month, local(2024, 3, 1, 0, 0), Period{local(2024, 2, 1), local(2024, 2, 29)}},
      {last_month, local(2025, 1, 10, 23, 59), Period{local(2024, 12, 1), local(2024, 12, 31)}},
      // Whole days before now, midnights; 2026-03-31 is a Tuesday.
      {today, march_31, Period{local(2026, 3, 31), local(2026, 3, 31)}},
      {yesterday, march_31, Period{local(2026, 3, 30), local(2026, 3, 30)}},
      {yesterday, new_year, Period{local(2025, 12, 31), local(2025, 12, 31)}},
      {last_week, march_31, Period{local(2026, 3, 23), local(2026, 3, 29)}},
      {last_year, march_31, Period{local(2025, 1, 1), local(2025, 12, 31)}},
      {last_year, leap_march_1, Period{local(2023, 1, 1), local(2023, 12, 31)}},
      // This ISO week so far, from its Monday.
      {this_week, march_31, Period{local(2026, 3, 30), march_31}},
      // 2026-01-01 is a Thursday: its week began in the old year.
      {this_week, new_year, Period{local(2025, 12, 29), new_year}},
      {last_week, new_year, Period{local(2025, 12, 22), local(2025, 12, 28)}},
      // On a Monday this week is today alone, and on a Sunday last week ended
      // a week ago.
      {this_week, local(2026, 3, 30, 7), Period{local(2026, 3, 30), local(2026, 3, 30, 7)}},
      {last_week, local(2026, 3, 29, 7), Period{local(2026, 3, 16), local(2026, 3, 22)}},
      // The days to come, midnights: the next ISO week even on a Sunday, the
      // next month across a year's end, and today with the days after it.
      {next_week, march_31, Period{local(2026, 4, 6), local(2026, 4, 12)}},
      {next_week, local(2026, 3, 29, 23, 59), Period{local(2026, 3, 30), local(2026, 4, 5)}},
      {next_week, local(2025, 12, 24), Period{local(2025, 12, 29), local(2026, 1, 4)}},
      {next_month, march_31, Period{local(2026, 4, 1), local(2026, 4, 30)}},
      {next_month, local(2024, 1, 31, 12), Period{local(2024, 2, 1), local(2024, 2, 29)}},
      {next_month, local(2025, 12, 1), Period{local(2026, 1, 1), local(2026, 1, 31)}},
      {next_30_days, march_31, Period{local(2026, 3, 31), local(2026, 4, 30)}},
      {next_two_weeks, march_31, Period{local(2026, 3, 31), local(2026, 4, 13)}},
      {next_two_weeks, local(2025, 12, 25, 6), Period{local(2025, 12, 25), local(2026, 1, 7)}},
  };
  for (const auto& c : cases) {
    // A scoped enum has no stream operator of its own, so the message shows the preset's number.
    EXPECT_EQ(preset_period(c.preset, c.now), c.want) << static_cast<int>(c.preset);
  }
}

TEST(ExceedsLongestPeriod, AHundredCalendarYearsAtMost) {
  struct Case {
    Period period;
    bool want;
  };
  // The end may fall on the start's hundredth anniversary but not after it. Only dates matter:
  // 23:59 on 5 March 2026 is still within the limit for a start on 5 March 1926, and the next
  // midnight is over. 2124 is a leap year, so 29 February 2024 has an exact anniversary there.
  // From 28 February 2023 the limit is 28 February 2123, which puts 1 March one day over.
  const Case cases[] = {
      {{local(1926, 3, 5), local(2026, 3, 5, 23, 59)}, false},
      {{local(1926, 3, 5), local(2026, 3, 6)}, true},
      {{local(2024, 2, 29), local(2124, 2, 29)}, false},
      {{local(2024, 2, 29), local(2124, 3, 1)}, true},
      {{local(2023, 2, 28), local(2123, 3, 1)}, true},
      {{local(1, 1, 1), local(9999, 12, 31)}, true},
  };
  for (const auto& c : cases) {
    // Prints the dates without times, which is enough to tell the rows apart.
    EXPECT_EQ(exceeds_longest_period(c.period), c.want)
        << calendar::day_key(c.period.start) << " " << calendar::day_key(c.period.end);
  }
}

}  // namespace
}  // namespace plivex::workdays
