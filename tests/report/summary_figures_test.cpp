// SPDX-License-Identifier: MIT
#include "report/summary_figures.hpp"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace plivex::report {
namespace {

// Buckets with these hours and targets, their totals as summarize() adds them.
workdays::Summary buckets(const std::vector<double>& hours, std::optional<double> target) {
  workdays::Summary summary;
  summary.weekly_target = target ? std::optional<double>(40.0) : std::nullopt;
  for (const double h : hours) {
    workdays::Bucket bucket;
    bucket.hours = h;
    bucket.target = target.value_or(0.0);
    summary.hours += h;
    summary.target += bucket.target;
    summary.buckets.push_back(bucket);
  }
  return summary;
}

std::vector<std::int64_t> column(const ShownFigures& shown, ShownFigure ShownBucket::*field) {
  std::vector<std::int64_t> values;
  for (const ShownBucket& bucket : shown.buckets) {
    values.push_back((bucket.*field).value());
  }
  return values;
}

// What a calculator finds: the columns add up to the totals, each row's
// difference is its hours less its target, the balance runs over them, and
// no row is off its own hours by a hundredth or more.
TEST(ShownFigures, AddUpAsPrinted) {
  struct Case {
    const char* name;
    std::vector<double> hours;
    std::optional<double> target;
    std::vector<std::int64_t> want_hours;
  };
  const Case cases[] = {
      // Ten weeks of 1.009 hours: 10.09 in all, not ten times 1.01.
      {"rounded up", std::vector<double>(10, 1.009), std::nullopt,
       {100, 101, 101, 101, 101, 101, 101, 101, 101, 101}},
      // 8.004 a week against 8: differences that add up to the balance.
      {"rounded down", std::vector<double>(10, 8.004), 8.0,
       {801, 801, 801, 801, 800, 800, 800, 800, 800, 800}},
      // The hundredths go where rounding took the most, and never to an empty week.
      {"largest remainder", {2.004, 0.0, 3.0049, 1.001}, 7.5, {200, 0, 301, 100}},
      {"exact", {7.5, 0.25, 0.0}, 8.0, {750, 25, 0}},
  };
  for (const Case& c : cases) {
    const workdays::Summary summary = buckets(c.hours, c.target);
    const ShownFigures shown = shown_figures(summary);
    EXPECT_EQ(column(shown, &ShownBucket::hours), c.want_hours) << c.name;
    std::int64_t hours = 0;
    std::int64_t target = 0;
    std::int64_t balance = 0;
    for (std::size_t i = 0; i < shown.buckets.size(); ++i) {
      const ShownBucket& row = shown.buckets[i];
      EXPECT_LT(std::fabs(static_cast<double>(*row.hours) - c.hours[i] * 100.0), 1.0) << c.name;
      EXPECT_EQ(*row.difference, *row.hours - *row.target) << c.name;
      balance += *row.difference;
      EXPECT_EQ(*row.balance, balance) << c.name;
      hours += *row.hours;
      target += *row.target;
    }
    EXPECT_EQ(shown.hours, hours) << c.name;
    EXPECT_EQ(format_hundredths(shown.hours), format_hundredths(std::llround(summary.hours * 100)))
        << c.name;
    EXPECT_EQ(shown.target, target) << c.name;
    EXPECT_EQ(shown.difference, hours - target) << c.name;
  }
}

TEST(ShownFigures, WhatIsNotANumberSpoilsOnlyWhatItEnters) {
  const ShownFigures shown =
      shown_figures(buckets({std::numeric_limits<double>::infinity(), 8.0}, 8.0));
  EXPECT_FALSE(shown.buckets[0].hours);
  EXPECT_FALSE(shown.buckets[1].hours);
  EXPECT_EQ(shown.buckets[0].target, 800);
  EXPECT_FALSE(shown.buckets[1].balance);
  EXPECT_FALSE(shown.hours);
  EXPECT_EQ(format_hundredths(shown.hours), "");
}

TEST(FormatHundredths, TwoPlacesAndTheSign) {
  EXPECT_EQ(format_hundredths(1234), "12.34");
  EXPECT_EQ(format_hundredths(-5), "-0.05");
  EXPECT_EQ(format_hundredths(0), "0.00");
  EXPECT_EQ(format_signed_hundredths(0), "+0.00");
  EXPECT_EQ(format_signed_hundredths(150), "+1.50");
  EXPECT_EQ(format_signed_hundredths(-225), "-2.25");
  EXPECT_EQ(hundredths_value(1009), 10.09);
}

}  // namespace
}  // namespace plivex::report
