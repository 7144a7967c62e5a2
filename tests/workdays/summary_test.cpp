// SPDX-License-Identifier: MIT
#include "workdays/summary.hpp"

#include <gtest/gtest.h>

#include "support/dates.hpp"
#include "support/temp_dir.hpp"
#include "workdays/aggregation.hpp"
#include "workdays/local_date_time.hpp"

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
    const Summary summary = summarize(days, period, grouping, std::nullopt);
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
      summarize(days, {local(2026, 3, 4), local(2026, 3, 24)}, Grouping::week, 37.5);
  ASSERT_EQ(summary.buckets.size(), 4U);
  EXPECT_DOUBLE_EQ(summary.target, 37.5 * 15 / 5);
  EXPECT_DOUBLE_EQ(summary.buckets.back().balance, summary.hours - summary.target);
}

TEST(Summarize, AWeekAcrossTheSpringChangeKeepsItsDaysAndWallClockHours) {
  // Copenhagen moves its clocks on Sunday 2026-03-29. The week of 23 to 29
  // March keeps that Sunday's shift of three elapsed, four wall-clock hours,
  // and half an hour past the next midnight, local time, is the next week.
  const plivex::testing::ScopedEnv tz("TZ", "Europe/Copenhagen");
  const auto records = Json::parse(R"([
    {"StartTime": "/Date(1774744200000+0100)/", "EndTime": "/Date(1774755000000+0200)/"},
    {"Date": "/Date(1774823400000+0200)/", "Hours": 2},
    {"Date": "2026-03-23T22:00:00", "Hours": 8}
  ])")
                           .get<std::vector<Json>>();
  const Period period{local(2026, 3, 23), local(2026, 4, 5)};
  const Summary summary =
      summarize(fold_work_days(records, period), period, Grouping::week, std::nullopt);
  ASSERT_EQ(summary.buckets.size(), 2U);
  EXPECT_EQ(summary.buckets[0].label, "2026-W13");
  EXPECT_EQ(summary.buckets[0].days, 2U);
  EXPECT_DOUBLE_EQ(summary.buckets[0].hours, 12.0);
  EXPECT_EQ(summary.buckets[1].label, "2026-W14");
  EXPECT_EQ(summary.buckets[1].days, 1U);
  EXPECT_DOUBLE_EQ(summary.buckets[1].hours, 2.0);
}

}  // namespace
}  // namespace plivex::workdays
