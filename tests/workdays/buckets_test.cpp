// SPDX-License-Identifier: MIT
#include "workdays/buckets.hpp"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calendar/day_key.hpp"
#include "support/dates.hpp"
#include "workdays/local_date_time.hpp"

namespace plivex::workdays {
namespace {

using plivex::testing::date;
using testing::local;

// A bucket as its label, first and last day, days and hours.
struct Seen {
  // Text dates let a failed comparison print days a reader can check at once.
  std::string label;
  std::string start;
  std::string end;
  std::size_t days;
  double hours;

  // Compares hours exactly, without a tolerance. That holds because the hours in these tests have
  // exact binary forms, such as 7.5, 0.25 and whole numbers; a value like 0.1 would need
  // EXPECT_NEAR instead.
  bool operator==(const Seen&) const = default;
  // GoogleTest finds this operator by argument lookup and uses it to print both sides of a failed
  // EXPECT_EQ.
  friend std::ostream& operator<<(std::ostream& out, const Seen& seen) {
    return out << seen.label << ' ' << seen.start << ".." << seen.end << ' ' << seen.days << "d "
               << seen.hours << 'h';
  }
};

// Copies just the five fields compared here, in the order given, so a wrong bucket order fails
// too. Target, balance and the day-off counts stay out of the comparison.
std::vector<Seen> seen(const std::vector<Bucket>& buckets) {
  std::vector<Seen> out;
  for (const Bucket& bucket : buckets) {
    out.push_back({bucket.label, calendar::day_key(bucket.start), calendar::day_key(bucket.end),
                   bucket.days, bucket.hours});
  }
  return out;
}

// Days added out of date order, as the fold hands them over.
WorkDays days_of(std::initializer_list<std::pair<const char*, double>> entries) {
  WorkDays days;
  for (const auto& [key, hours] : entries) {
    // The same label goes on each entry, as the expected values depend on the date and the hours
    // alone.
    days.add(date(key), {hours, "WORKED"});
  }
  return days;
}

TEST(GroupDays, WeeksClippedToAPeriodStartingMidWeekWithTheGapsShown) {
  // Wednesday 2026-03-04 to Tuesday 2026-03-24: four ISO weeks, the middle
  // one without a worked day.
  const WorkDays days = days_of({{"2026-03-23", 8},
                                 {"2026-03-04", 7.5},
                                 {"2026-03-08", 2},
                                 {"2026-03-05", 0.25},
                                 {"2026-03-24", -1}});
  // Bucket edges come from the period, not from the days worked, so W11 and W12 appear with zeros.
  // The start's 14:30 does not push 4 March out: days count whole. W10 adds 7.5 + 0.25 + 2 = 9.75
  // over three days, and W13 adds 8 - 1 = 7, where the day with negative hours still counts as a
  // day.
  EXPECT_EQ(seen(group_days(days, {local(2026, 3, 4, 14, 30), local(2026, 3, 24)}, Grouping::week)),
            (std::vector<Seen>{
                {"2026-W10", "2026-03-04", "2026-03-08", 3, 9.75},
                {"2026-W11", "2026-03-09", "2026-03-15", 0, 0.0},
                {"2026-W12", "2026-03-16", "2026-03-22", 0, 0.0},
                {"2026-W13", "2026-03-23", "2026-03-24", 2, 7.0},
            }));
}

TEST(GroupDays, WeeksTakeTheirIsoWeekYear) {
  const WorkDays days =
      days_of({{"2020-12-31", 1}, {"2021-01-03", 2}, {"2021-01-04", 4}, {"2024-12-30", 8}});
  // W53 ends on Sunday 3 January 2021 yet keeps 2020 in its label, so the label's year cannot be
  // taken from the bucket's last day. It holds 1 + 2 = 3 hours; Monday 4 January opens 2021-W01.
  EXPECT_EQ(seen(group_days(days, {local(2020, 12, 30), local(2021, 1, 4)}, Grouping::week)),
            (std::vector<Seen>{{"2020-W53", "2020-12-30", "2021-01-03", 2, 3.0},
                               {"2021-W01", "2021-01-04", "2021-01-04", 1, 4.0}}));
  // The opposite case: 30 December 2024 is a Monday whose week belongs to 2025, while the Sunday
  // before it forms a clipped bucket of one day.
  EXPECT_EQ(seen(group_days(days, {local(2024, 12, 29), local(2024, 12, 31)}, Grouping::week)),
            (std::vector<Seen>{{"2024-W52", "2024-12-29", "2024-12-29", 0, 0.0},
                               {"2025-W01", "2024-12-30", "2024-12-31", 1, 8.0}}));
}

TEST(GroupDays, MonthsAndYearsClippedAtBothEnds) {
  const WorkDays days = days_of({{"2024-02-29", 6}, {"2024-01-31", 1}, {"2025-03-01", 3}});
  // Touches twelve months of 2024 and three of 2025, hence the 15 buckets expected below.
  const Period period{local(2024, 1, 15), local(2025, 3, 1)};
  const auto months = seen(group_days(days, period, Grouping::month));
  // Stops the test on a wrong size, since front(), back() and the indexes below need the elements
  // to exist.
  ASSERT_EQ(months.size(), 15U);
  EXPECT_EQ(months.front(), (Seen{"2024-01", "2024-01-15", "2024-01-31", 1, 1.0}));
  // Months inside the period run to their own last day, here the leap day.
  EXPECT_EQ(months[1], (Seen{"2024-02", "2024-02-01", "2024-02-29", 1, 6.0}));
  EXPECT_EQ(months[2], (Seen{"2024-03", "2024-03-01", "2024-03-31", 0, 0.0}));
  EXPECT_EQ(months.back(), (Seen{"2025-03", "2025-03-01", "2025-03-01", 1, 3.0}));
  // The same days and period regrouped: 2024 takes 1 + 6 = 7 hours from two days, and only the
  // outer edges are clipped.
  EXPECT_EQ(seen(group_days(days, period, Grouping::year)),
            (std::vector<Seen>{{"2024", "2024-01-15", "2024-12-31", 2, 7.0},
                               {"2025", "2025-01-01", "2025-03-01", 1, 3.0}}));
}

TEST(GroupDays, OneDayAndDaysOutsideThePeriod) {
  const WorkDays days = days_of({{"2026-03-04", 5}, {"2026-03-05", 8}, {"2026-03-06", 3}});
  // A worked day lies on either side of the period, so 8 hours rather than 16 shows that both
  // neighbours are dropped. The end at 09:00 still takes in the whole of 5 March.
  EXPECT_EQ(seen(group_days(days, {local(2026, 3, 5), local(2026, 3, 5, 9)}, Grouping::year)),
            (std::vector<Seen>{{"2026", "2026-03-05", "2026-03-05", 1, 8.0}}));
  // No day at all still shows the period's buckets.
  EXPECT_EQ(seen(group_days(WorkDays{}, {local(2026, 3, 5), local(2026, 3, 5)}, Grouping::month)),
            (std::vector<Seen>{{"2026-03", "2026-03-05", "2026-03-05", 0, 0.0}}));
}

TEST(DefaultGrouping, ByThePeriodsLengthBothEndsIncluded) {
  struct Case {
    Period period;
    Grouping want;
  };
  // The rows sit on both sides of each limit: 92 days give weeks, 93 give months. The upper limit
  // is three calendar years, not a number of days: 2024-01-01 to 2026-12-31 and 2024-02-29 to
  // 2027-02-28 both span 1096 days, but only the second reaches the start's anniversary, with 29
  // February taken as 28 February, and so gives years.
  const Case cases[] = {
      {{local(2026, 3, 5), local(2026, 3, 5)}, Grouping::week},
      {{local(2026, 7, 1), local(2026, 9, 30)}, Grouping::week},            // 92 days, a quarter
      {{local(2026, 7, 1), local(2026, 10, 1)}, Grouping::month},           // 93 days
      {{local(2025, 3, 31, 14), local(2026, 3, 31, 14)}, Grouping::month},  // last 365 days
      {{local(2024, 1, 1), local(2026, 12, 31)}, Grouping::month},          // three years
      {{local(2024, 1, 1), local(2027, 1, 1)}, Grouping::year},
      {{local(2024, 2, 29), local(2027, 2, 27)}, Grouping::month},
      {{local(2024, 2, 29), local(2027, 2, 28)}, Grouping::year},
      {{local(2016, 1, 1), local(2026, 3, 4)}, Grouping::year},
  };
  for (const Case& c : cases) {
    // The rows share one assertion, so the message names the period that failed.
    EXPECT_EQ(default_grouping(c.period), c.want)
        << calendar::day_key(c.period.start) << " to " << calendar::day_key(c.period.end);
  }
}

}  // namespace
}  // namespace plivex::workdays
