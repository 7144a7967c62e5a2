// SPDX-License-Identifier: MIT
#include "contract/contract_days.hpp"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "calendar/day_key.hpp"
#include "support/dates.hpp"

namespace plivex::contract {
namespace {

using plivex::testing::date;

// Each day of a span as one letter: '.' not a working day, 'w' a working
// day, 'H' a holiday and 'O' an own day off (upper case on working days).
std::string days_of(const ContractDays& days) {
  std::string out;
  for (calendar::Date day = days.first(); day <= days.last(); day += std::chrono::days{1}) {
    const DayOff off = days.day_off(day);
    char letter = off == DayOff::holiday ? 'h' : off == DayOff::own_day_off ? 'o' : '.';
    if (days.working_day(day)) {
      letter = off == DayOff::none ? 'w' : static_cast<char>(letter - 'a' + 'A');
    }
    out += letter;
  }
  return out;
}

// Denmark's Easter week of 2026 (Monday 30 March to Sunday 12 April) with a
// four-day pattern and a day off that overlaps Good Friday.
TEST(ContractDays, MarksWorkingDaysHolidaysAndOwnDaysOff) {
  Contract contract;
  contract.weekly_hours = 30.0;
  contract.work_days = WorkPattern::none()
                           .with(std::chrono::Monday)
                           .with(std::chrono::Tuesday)
                           .with(std::chrono::Wednesday)
                           .with(std::chrono::Thursday);
  contract.holidays = find_country("DK");
  contract.days_off = {{date("2026-03-31"), date("2026-03-31")},
                       {date("2026-04-03"), date("2026-04-04")},
                       {date("2026-04-10"), date("2026-05-31")}};
  const ContractDays days(contract, date("2026-03-30"), date("2026-04-12"));
  //                      Mo Tu We Th Fr Sa Su
  EXPECT_EQ(days_of(days), "wOwHhoh" "Hwwwooo");
  EXPECT_DOUBLE_EQ(days.day_target(), 7.5);
  ASSERT_EQ(days.holidays().size(), 4U);
  EXPECT_EQ(days.holidays()[0], (Holiday{date("2026-04-02"), "Maundy Thursday"}));
  EXPECT_EQ(days.holidays()[3].name, "Easter Monday");
  // Outside the span nothing is off.
  EXPECT_EQ(days.day_off(date("2026-04-13")), DayOff::none);
}

TEST(ContractDays, ADayTargetNeedsWeeklyHoursAndWorkingDays) {
  Contract contract;
  EXPECT_EQ(ContractDays(contract, date("2026-03-02"), date("2026-03-08")).day_target(), 0.0);
  contract.weekly_hours = 37.0;
  EXPECT_DOUBLE_EQ(ContractDays(contract, date("2026-03-02"), date("2026-03-08")).day_target(),
                   7.4);
  contract.work_days = WorkPattern::none();
  EXPECT_EQ(ContractDays(contract, date("2026-03-02"), date("2026-03-08")).day_target(), 0.0);
  // A target of -0 is 0, so that no figure prints as "-0.00".
  contract.work_days = WorkPattern();
  contract.weekly_hours = -0.0;
  EXPECT_FALSE(std::signbit(ContractDays(contract, date("2026-03-02"), date("2026-03-08")).weekly_hours()));
  EXPECT_TRUE(days_of(ContractDays(contract, date("2026-03-08"), date("2026-03-02"))).empty());
}

}  // namespace
}  // namespace plivex::contract
