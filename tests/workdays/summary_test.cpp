// SPDX-License-Identifier: MIT
#include "workdays/summary.hpp"

#include <gtest/gtest.h>

#include "support/dates.hpp"
#include "support/temp_dir.hpp"
#include "workdays/aggregation.hpp"
#include "workdays/local_date_time.hpp"
#include "support/test_time_zones.hpp"

namespace plivex::workdays {
namespace {

using Json = nlohmann::ordered_json;
using plivex::testing::date;
using testing::local;

TEST(Summarize, BucketHoursAddUpToTheReportsTotal) {
  // Hours that do not add up exactly in binary, in an order that is not
  // the days' order.
  WorkDays days;
  const char* keys[] = {"2026-02-27", "2026-01-05", "2026-03-02", "2026-01-31", "2026-02-01"};
  const double hours[] = {7.333, 0.1, 8.2, 0.7, 6.05};
  for (std::size_t i = 0; i < std::size(keys); ++i) {
    days.add(date(keys[i]), {hours[i], "WORKED"});
  }
  const Period period{local(2026, 1, 1), local(2026, 3, 4)};
  for (const Grouping grouping : {Grouping::week, Grouping::month, Grouping::year}) {
    const Summary summary = summarize(days, {}, period, grouping, {}, date("2026-03-04"));
    double sum = 0.0;
    std::size_t counted = 0;
    for (const Bucket& bucket : summary.buckets) {
      sum += bucket.hours;
      counted += bucket.days;
      EXPECT_EQ(bucket.target, 0.0);
    }
    EXPECT_EQ(summary.hours, total_hours(days));
    EXPECT_NEAR(sum, summary.hours, 1e-9);
    EXPECT_EQ(counted, days.size());
    EXPECT_EQ(summary.days, days.size());
  }
}

TEST(Summarize, TargetsAddUpOverThePeriod) {
  WorkDays days;
  days.add(date("2026-03-04"), {8.0, "WORKED"});
  // Wednesday to Tuesday: 3 + 5 + 5 + 2 weekdays.
  const Summary summary =
      summarize(days, {}, {local(2026, 3, 4), local(2026, 3, 24)}, Grouping::week,
                {.weekly_hours = 37.5}, date("2026-03-24"));
  ASSERT_EQ(summary.buckets.size(), 4U);
  EXPECT_DOUBLE_EQ(summary.target, 37.5 * 15 / 5);
  EXPECT_DOUBLE_EQ(summary.buckets.back().balance, summary.hours - summary.target);
}

TEST(Summarize, AWeekAcrossTheSpringChangeKeepsItsDaysAndWallClockHours) {
  // Copenhagen moves its clocks on Sunday 2026-03-29. The week of 23 to 29
  // March keeps that Sunday's shift of three elapsed, four wall-clock hours,
  // and half an hour past the next midnight, local time, is the next week.
  const auto records = Json::parse(R"([
    {"StartTime": "/Date(1774744200000+0100)/", "EndTime": "/Date(1774755000000+0200)/"},
    {"Date": "/Date(1774823400000+0200)/", "Hours": 2},
    {"Date": "2026-03-23T22:00:00", "Hours": 8}
  ])")
                           .get<std::vector<Json>>();
  const Period period{local(2026, 3, 23), local(2026, 4, 5)};
  const Summary summary = summarize(fold_work_days(records, period, date("2026-04-05"),
                                                   plivex::testing::copenhagen())
                                        .worked,
                                    {}, period, Grouping::week, {}, date("2026-04-05"));
  ASSERT_EQ(summary.buckets.size(), 2U);
  EXPECT_EQ(summary.buckets[0].label, "2026-W13");
  EXPECT_EQ(summary.buckets[0].days, 2U);
  EXPECT_DOUBLE_EQ(summary.buckets[0].hours, 12.0);
  EXPECT_EQ(summary.buckets[1].label, "2026-W14");
  EXPECT_EQ(summary.buckets[1].days, 1U);
  EXPECT_DOUBLE_EQ(summary.buckets[1].hours, 2.0);
}

// Three weeks of Denmark's Easter 2026 summarized on Wednesday 8 April:
// holidays, an own day off and a sick day take days off the target, a
// planned shift after today is not worked, and the last week is all future.
TEST(Summarize, CountsTheContractsDaysAsOfToday) {
  const auto records = Json::parse(R"([
    {"Date": "2026-03-30", "Hours": 7.4},
    {"Date": "2026-04-01", "Hours": 7.4},
    {"Date": "2026-04-02", "Hours": 3},
    {"Date": "2026-04-07", "IsAbsent": true, "ActivityName": "Sygdom"},
    {"Date": "2026-04-08", "IsAbsent": true, "ActivityName": "Sygdom"},
    {"Date": "2026-04-08", "Hours": 4},
    {"Date": "2026-04-09", "StartTime": "2026-04-09T08:00", "EndTime": "2026-04-09T16:00"},
    {"Date": "2026-04-14", "IsAbsent": true, "ActivityName": "Ferie"}
  ])")
                           .get<std::vector<Json>>();
  const Period period{local(2026, 3, 30), local(2026, 4, 19)};
  const calendar::Date today = date("2026-04-08");
  const FoldedDays folded = fold_work_days(records, period, today, plivex::testing::utc());
  contract::Contract contract;
  contract.weekly_hours = 37.0;
  contract.holidays = contract::find_country("DK");
  contract.days_off = {{date("2026-03-31"), date("2026-03-31")}};
  const Summary summary =
      summarize(folded.worked, folded.absences, period, Grouping::week, contract, today);

  ASSERT_EQ(summary.buckets.size(), 3U);
  struct Want {
    double hours;
    double target;
    double balance;
    std::size_t days_off;
    std::size_t absent_days;
    bool after_today;
  };
  const Want want[] = {{17.8, 14.8, 3.0, 3, 0, false},
                       {4.0, 7.4, -0.4, 2, 2, false},
                       {0.0, 0.0, -0.4, 0, 0, true}};
  for (std::size_t i = 0; i < 3; ++i) {
    const Bucket& bucket = summary.buckets[i];
    EXPECT_NEAR(bucket.hours, want[i].hours, 1e-9) << bucket.label;
    EXPECT_NEAR(bucket.target, want[i].target, 1e-9) << bucket.label;
    EXPECT_NEAR(bucket.balance, want[i].balance, 1e-9) << bucket.label;
    EXPECT_EQ(bucket.days_off, want[i].days_off) << bucket.label;
    EXPECT_EQ(bucket.absent_days, want[i].absent_days) << bucket.label;
    EXPECT_EQ(bucket.after_today, want[i].after_today) << bucket.label;
  }
  EXPECT_EQ(summary.days, 4U);
  EXPECT_NEAR(summary.hours, 21.8, 1e-9);
  EXPECT_NEAR(summary.target, 22.2, 1e-9);
  EXPECT_EQ(summary.days_off, 5U);
  EXPECT_EQ(summary.absence_days_off, 1U);
  EXPECT_EQ(summary.absent_days, 2U);
  EXPECT_EQ(summary.as_of, today);
  EXPECT_EQ(summary.holiday_calendar, contract::find_country("DK"));
  const std::vector<contract::Holiday> holidays = {{date("2026-04-02"), "Maundy Thursday"},
                                                   {date("2026-04-03"), "Good Friday"},
                                                   {date("2026-04-05"), "Easter Sunday"},
                                                   {date("2026-04-06"), "Easter Monday"}};
  EXPECT_EQ(summary.holidays, holidays);
}

// Without weekly hours there are no target figures, but the days off and
// absences are still counted.
TEST(Summarize, CountsDaysOffWithoutATarget) {
  WorkDays worked;
  Absences absences;
  absences.emplace(date("2026-12-28"), "Ferie");
  contract::Contract contract;
  contract.holidays = contract::find_country("GB");
  const Summary summary = summarize(worked, absences, {local(2026, 12, 21), local(2026, 12, 31)},
                                    Grouping::month, contract, date("2026-12-31"));
  EXPECT_FALSE(summary.weekly_target);
  EXPECT_EQ(summary.target, 0.0);
  // Christmas Day, and Boxing Day's substitute, on which the absence also fell.
  EXPECT_EQ(summary.days_off, 2U);
  EXPECT_EQ(summary.absence_days_off, 0U);
  EXPECT_EQ(summary.absent_days, 1U);
}

}  // namespace
}  // namespace plivex::workdays
