// SPDX-License-Identifier: MIT
#include "workdays/weekly_target.hpp"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "support/dates.hpp"
#include "workdays/day_counts.hpp"

namespace plivex::workdays {
namespace {

using plivex::testing::date;

// A decimal comma reads as a point, as many locales write one.
TEST(ReadWeeklyTarget, DecimalHoursFromZeroToAWeek) {
  struct Case {
    const char* text;
    std::optional<double> want;
  };
  const Case cases[] = {
      {"38", 38.0},          {"37.5", 37.5},        {"0", 0.0},
      {"168", 168.0},        {".5", 0.5},           {"40.", 40.0},
      {"168.01", std::nullopt}, {"-1", std::nullopt}, {"+40", std::nullopt},
      {"1e2", std::nullopt}, {"nan", std::nullopt}, {"inf", std::nullopt},
      {"", std::nullopt},    {".", std::nullopt},   {"4..0", std::nullopt},
      {"40 ", std::nullopt}, {"40h", std::nullopt}, {"3,5", 3.5},
      {"37,25", 37.25},      {",5", 0.5},           {"3,5.5", std::nullopt},
      {"4,,0", std::nullopt}, {",", std::nullopt},
      {"-0", 0.0},           {"-0.0", 0.0},         {"-.0", 0.0},
      {"-0.5", std::nullopt}, {"-", std::nullopt},  {"--0", std::nullopt},
      // Read as typed, not as the nearest double: this is more than a week.
      {"168.00000000000000000001", std::nullopt},   {"0168.000", 168.0},
      {"-0.00000000000000000000001", std::nullopt}, {"1000", std::nullopt},
      {"0.00000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "00000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "00000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "00000000000000000000000000000000000000000000000000000000000000000000000000000000000001",
       0.0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(read_weekly_target(c.text), c.want) << '"' << c.text << '"';
  }
  // Zero typed with a minus sign prints as 0.00, never -0.00.
  EXPECT_FALSE(std::signbit(*read_weekly_target("-0.0")));
  EXPECT_TRUE(valid_weekly_target(0.0));
  EXPECT_FALSE(valid_weekly_target(-0.5));
  EXPECT_FALSE(valid_weekly_target(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_FALSE(valid_weekly_target(std::numeric_limits<double>::infinity()));
}

// A bucket's target is the weekly hours times its target days over the days in a working week. The
// difference is hours less target, and the balance sums the differences so far, so the buckets
// must be in date order.
TEST(MeasureAgainstTarget, ProratedByWeekdaysWithARunningBalance) {
  // A period from Wednesday 2026-03-04: three weekdays in its first week,
  // a whole week, a weekend alone, then Monday and Tuesday.
  std::vector<Bucket> buckets = {
      {"2026-W10", date("2026-03-04"), date("2026-03-08"), 3, 25.5},
      {"2026-W11", date("2026-03-09"), date("2026-03-15"), 5, 38.0},
      {"2026-W12", date("2026-03-21"), date("2026-03-22"), 1, 4.0},
      {"2026-W13", date("2026-03-23"), date("2026-03-24"), 0, 0.0},
  };
  // Every day counted, on a Monday-to-Friday pattern with no day off.
  count_contract_days(buckets, contract::ContractDays({}, date("2026-03-04"), date("2026-03-24")),
                      {}, {}, date("2026-03-24"));
  // Needs the target days that count_contract_days has just filled in. Here 40 hours over 5 days
  // make 8 hours for each target day.
  measure_against_target(buckets, 40.0, 5);
  struct Want {
    double target;
    double difference;
    double balance;
  };
  // Three target days ask for 24 hours, and 25.5 worked leaves 1.5 over. The full week is 2 short,
  // which takes the balance to -0.5. The weekend asks for nothing, so its 4 hours lift the balance
  // to 3.5. The last two days ask for 16 hours with none worked, which ends it at -12.5.
  const Want want[] = {{24.0, 1.5, 1.5}, {40.0, -2.0, -0.5}, {0.0, 4.0, 3.5}, {16.0, -16.0, -12.5}};
  for (std::size_t i = 0; i < buckets.size(); ++i) {
    EXPECT_DOUBLE_EQ(buckets[i].target, want[i].target) << buckets[i].label;
    EXPECT_DOUBLE_EQ(buckets[i].difference, want[i].difference) << buckets[i].label;
    EXPECT_DOUBLE_EQ(buckets[i].balance, want[i].balance) << buckets[i].label;
  }
}

}  // namespace
}  // namespace plivex::workdays
