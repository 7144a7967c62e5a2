// SPDX-License-Identifier: MIT
#include "contract/easter.hpp"

#include <gtest/gtest.h>

#include "calendar/day_key.hpp"

namespace plivex::contract {
namespace {

// The earliest and latest Easters of several centuries and some ordinary
// years, as the churches' tables give them.
TEST(EasterSunday, FollowsTheGregorianComputus) {
  // The wanted day is text, so a failure prints two readable dates. The rows for 1818 and 1943 hit
  // the two limits, 22 March and 25 April.
  struct Case {
    int year;
    const char* want;
  };
  const Case cases[] = {
      {1583, "1583-04-10"}, {1818, "1818-03-22"}, {1886, "1886-04-25"}, {1943, "1943-04-25"},
      {2000, "2000-04-23"}, {2008, "2008-03-23"}, {2011, "2011-04-24"}, {2019, "2019-04-21"},
      {2023, "2023-04-09"}, {2024, "2024-03-31"}, {2025, "2025-04-20"}, {2026, "2026-04-05"},
      {2027, "2027-03-28"}, {2038, "2038-04-25"}, {2285, "2285-03-22"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(calendar::day_key(easter_sunday(std::chrono::year{c.year})), c.want) << c.year;
  }
}

TEST(EasterSunday, IsASundayInMarchOrAprilEveryYear) {
  // Years before 1583 are counted in the Gregorian calendar as well, since std::chrono extends it
  // backwards.
  for (int year = 1; year <= 9999; ++year) {
    const calendar::Date easter = easter_sunday(std::chrono::year{year});
    const std::chrono::year_month_day date{easter};
    // ASSERT stops at the first bad year; EXPECT could print thousands of failures from one
    // mistake.
    ASSERT_TRUE(date.ok()) << year;
    ASSERT_EQ(std::chrono::weekday{easter}, std::chrono::Sunday) << year;
    // Both limits are inclusive. Here / builds a date from year, month and day; it does not
    // divide.
    ASSERT_TRUE(date >= std::chrono::year{year} / 3 / 22 && date <= std::chrono::year{year} / 4 / 25)
        << year;
  }
}

}  // namespace
}  // namespace plivex::contract
