// SPDX-License-Identifier: MIT
#include "calendar/iso_week.hpp"

#include <gtest/gtest.h>

#include "calendar/day_key.hpp"

namespace plivex::calendar {
namespace {

using namespace std::chrono;

TEST(IsoWeek, WeekYearAtTheTurnOfTheYear) {
  struct Case {
    Date date;
    const char* want;
  };
  const Case cases[] = {
      {Date{2020y / 12 / 31}, "2020-W53"},  // Thursday of a long year
      {Date{2021y / 1 / 3}, "2020-W53"},    // Sunday: still the old year's week
      {Date{2021y / 1 / 4}, "2021-W01"},
      {Date{2024y / 12 / 29}, "2024-W52"},
      {Date{2024y / 12 / 30}, "2025-W01"},  // Monday: already the new year's week
      {Date{2026y / 1 / 1}, "2026-W01"},    // a Thursday opens week 1
      {Date{2027y / 1 / 1}, "2026-W53"},    // a Friday belongs to the old year
      {Date{2026y / 3 / 2}, "2026-W10"},
      {Date{2026y / 3 / 8}, "2026-W10"},
      {Date{1y / 1 / 1}, "0001-W01"},
      {Date{9999y / 12 / 31}, "9999-W52"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(week_label(iso_week(c.date)), c.want) << day_key(c.date);
    // The week's own Monday is in the same week and no later than the day.
    const Date monday = first_day(iso_week(c.date));
    EXPECT_EQ(weekday{monday}, Monday) << day_key(c.date);
    EXPECT_EQ(monday, monday_of(c.date)) << day_key(c.date);
    EXPECT_LE((c.date - monday).count(), 6) << day_key(c.date);
  }
}

TEST(IsoWeek, LongYearsHave53Weeks) {
  EXPECT_EQ(weeks_in(2020), 53U);
  EXPECT_EQ(weeks_in(2026), 53U);
  EXPECT_EQ(weeks_in(2021), 52U);
  EXPECT_EQ(weeks_in(2025), 52U);
  EXPECT_EQ(first_day(IsoWeek{2020, 53}), Date{2020y / 12 / 28});
  EXPECT_EQ(first_day(IsoWeek{2025, 1}), Date{2024y / 12 / 30});
}

TEST(ReadWeekLabel, TakesExactlyTheLabelsItWrites) {
  struct Case {
    const char* text;
    std::optional<IsoWeek> want;
  };
  const Case cases[] = {
      {"2026-W10", IsoWeek{2026, 10}},
      {"2020-W53", IsoWeek{2020, 53}},
      {"2026-W01", IsoWeek{2026, 1}},
      {"2021-W53", std::nullopt},  // 2021 has 52 weeks
      {"2026-W00", std::nullopt},
      {"2026-W54", std::nullopt},
      {"2026-w10", std::nullopt},
      {"2026-W1", std::nullopt},
      {"2026W10", std::nullopt},
      {"0000-W10", std::nullopt},
      {"2026-W10 ", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(read_week_label(c.text), c.want) << c.text;
  }
}

}  // namespace
}  // namespace plivex::calendar
