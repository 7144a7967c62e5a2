// SPDX-License-Identifier: MIT
#include "workdays/balance.hpp"

#include <cmath>

#include <gtest/gtest.h>

#include "workdays/easter_2026.hpp"

namespace plivex::workdays {
namespace {

using plivex::testing::date;
using plivex::testing::Easter2026;

// From Monday 30 March through Tuesday 7 April 2026 in Denmark: Monday and
// Wednesday ask 7.4 hours each; Tuesday 31 March (own day off), Maundy
// Thursday, Good Friday, Easter Monday and the sick Tuesday are off.
TEST(MeasureBalance, AddsTheOpeningBalanceToHoursLessTarget) {
  const Easter2026 c;
  const Balance balance = measure_balance(c.worked, c.absences, c.contract,
                                          {date("2026-03-30"), date("2026-04-07")}, -2.5);
  EXPECT_EQ(balance.from, date("2026-03-30"));
  EXPECT_EQ(balance.as_of, date("2026-04-07"));
  EXPECT_DOUBLE_EQ(balance.hours, 17.8);
  EXPECT_DOUBLE_EQ(balance.target, 14.8);
  EXPECT_DOUBLE_EQ(balance.opening, -2.5);
  EXPECT_NEAR(balance.balance, 0.5, 1e-9);
  EXPECT_EQ(balance.days_off, 5U);
  EXPECT_EQ(balance.absence_days_off, 1U);
  EXPECT_EQ(balance.absent_days, 1U);
}

TEST(MeasureBalance, AStretchThatEndsBeforeItStartsIsTheOpeningBalance) {
  const Easter2026 c;
  const Balance balance = measure_balance(c.worked, c.absences, c.contract,
                                          {date("2026-04-08"), date("2026-04-07")}, -0.0);
  EXPECT_EQ(balance.hours, 0.0);
  EXPECT_EQ(balance.target, 0.0);
  EXPECT_EQ(balance.days_off, 0U);
  // -0 is 0, and prints so.
  EXPECT_FALSE(std::signbit(balance.balance));
  EXPECT_FALSE(std::signbit(balance.opening));
}

TEST(MeasureBalance, WithoutWeeklyHoursAsksForNothing) {
  Easter2026 c;
  c.contract.weekly_hours.reset();
  const Balance balance = measure_balance(c.worked, c.absences, c.contract,
                                          {date("2026-03-01"), date("2026-04-30")}, 1.0);
  EXPECT_DOUBLE_EQ(balance.hours, 30.8);
  EXPECT_EQ(balance.target, 0.0);
  EXPECT_DOUBLE_EQ(balance.balance, 31.8);
}

}  // namespace
}  // namespace plivex::workdays
