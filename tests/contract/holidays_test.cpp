// SPDX-License-Identifier: MIT
#include "contract/holidays.hpp"

#include <span>
#include <string>

#include <gtest/gtest.h>

#include "calendar/day_key.hpp"
#include "support/dates.hpp"

namespace plivex::contract {
namespace {

using plivex::testing::date;

// The holidays of one year as "MM-DD MM-DD ...".
std::string dates_of_year(std::string_view code, int year) {
  const std::string y = std::to_string(year);
  std::string out;
  for (const Holiday& holiday :
       holidays_between(*find_country(code), date(y + "-01-01"), date(y + "-12-31"))) {
    out += (out.empty() ? "" : " ") + calendar::day_key(holiday.date).substr(5);
  }
  return out;
}

// A country's holidays of one year, day by day.
struct YearCase {
  const char* code;
  int year;
  const char* want;
};

void expect_years(std::span<const YearCase> cases) {
  for (const YearCase& c : cases) {
    EXPECT_EQ(dates_of_year(c.code, c.year), c.want) << c.code << ' ' << c.year;
  }
}

// The holidays between two days as "YYYY-MM-DD name" lines.
std::string holidays_text(std::string_view code, const char* first, const char* last) {
  std::string out;
  for (const Holiday& holiday : holidays_between(*find_country(code), date(first), date(last))) {
    out += calendar::day_key(holiday.date) + ' ' + holiday.name + '\n';
  }
  return out;
}

// Each country's official list for 2023 to 2027, day by day: substitute and
// observed days included, a holiday on a weekend too.
TEST(HolidaysBetween, MatchesTheOfficialListsFor2023To2027) {
  const YearCase cases[] = {
      // Denmark: General Prayer Day for the last time in 2023.
      {"DK", 2023, "01-01 04-06 04-07 04-09 04-10 05-05 05-18 05-28 05-29 12-25 12-26"},
      {"DK", 2024, "01-01 03-28 03-29 03-31 04-01 05-09 05-19 05-20 12-25 12-26"},
      {"DK", 2025, "01-01 04-17 04-18 04-20 04-21 05-29 06-08 06-09 12-25 12-26"},
      {"DK", 2026, "01-01 04-02 04-03 04-05 04-06 05-14 05-24 05-25 12-25 12-26"},
      {"DK", 2027, "01-01 03-25 03-26 03-28 03-29 05-06 05-16 05-17 12-25 12-26"},
      // Sweden: Midsummer Day and All Saints' Day are Saturdays.
      {"SE", 2023, "01-01 01-06 04-07 04-09 04-10 05-01 05-18 05-28 06-06 06-24 11-04 12-25 12-26"},
      {"SE", 2024, "01-01 01-06 03-29 03-31 04-01 05-01 05-09 05-19 06-06 06-22 11-02 12-25 12-26"},
      {"SE", 2025, "01-01 01-06 04-18 04-20 04-21 05-01 05-29 06-06 06-08 06-21 11-01 12-25 12-26"},
      {"SE", 2026, "01-01 01-06 04-03 04-05 04-06 05-01 05-14 05-24 06-06 06-20 10-31 12-25 12-26"},
      {"SE", 2027, "01-01 01-06 03-26 03-28 03-29 05-01 05-06 05-16 06-06 06-26 11-06 12-25 12-26"},
      // Norway: in 2027 Whit Monday falls on Constitution Day.
      {"NO", 2023, "01-01 04-06 04-07 04-09 04-10 05-01 05-17 05-18 05-28 05-29 12-25 12-26"},
      {"NO", 2024, "01-01 03-28 03-29 03-31 04-01 05-01 05-09 05-17 05-19 05-20 12-25 12-26"},
      {"NO", 2025, "01-01 04-17 04-18 04-20 04-21 05-01 05-17 05-29 06-08 06-09 12-25 12-26"},
      {"NO", 2026, "01-01 04-02 04-03 04-05 04-06 05-01 05-14 05-17 05-24 05-25 12-25 12-26"},
      {"NO", 2027, "01-01 03-25 03-26 03-28 03-29 05-01 05-06 05-16 05-17 05-17 12-25 12-26"},
      {"FI", 2023, "01-01 01-06 04-07 04-09 04-10 05-01 05-18 05-28 06-24 11-04 12-06 12-25 12-26"},
      {"FI", 2024, "01-01 01-06 03-29 03-31 04-01 05-01 05-09 05-19 06-22 11-02 12-06 12-25 12-26"},
      {"FI", 2025, "01-01 01-06 04-18 04-20 04-21 05-01 05-29 06-08 06-21 11-01 12-06 12-25 12-26"},
      {"FI", 2026, "01-01 01-06 04-03 04-05 04-06 05-01 05-14 05-24 06-20 10-31 12-06 12-25 12-26"},
      {"FI", 2027, "01-01 01-06 03-26 03-28 03-29 05-01 05-06 05-16 06-26 11-06 12-06 12-25 12-26"},
      // Germany: the national holidays only.
      {"DE", 2023, "01-01 04-07 04-10 05-01 05-18 05-29 10-03 12-25 12-26"},
      {"DE", 2024, "01-01 03-29 04-01 05-01 05-09 05-20 10-03 12-25 12-26"},
      {"DE", 2025, "01-01 04-18 04-21 05-01 05-29 06-09 10-03 12-25 12-26"},
      {"DE", 2026, "01-01 04-03 04-06 05-01 05-14 05-25 10-03 12-25 12-26"},
      {"DE", 2027, "01-01 03-26 03-29 05-01 05-06 05-17 10-03 12-25 12-26"},
      // Austria: Corpus Christi, Assumption Day, National Day.
      {"AT", 2023, "01-01 01-06 04-10 05-01 05-18 05-29 06-08 08-15 10-26 11-01 12-08 12-25 12-26"},
      {"AT", 2024, "01-01 01-06 04-01 05-01 05-09 05-20 05-30 08-15 10-26 11-01 12-08 12-25 12-26"},
      {"AT", 2025, "01-01 01-06 04-21 05-01 05-29 06-09 06-19 08-15 10-26 11-01 12-08 12-25 12-26"},
      {"AT", 2026, "01-01 01-06 04-06 05-01 05-14 05-25 06-04 08-15 10-26 11-01 12-08 12-25 12-26"},
      {"AT", 2027, "01-01 01-06 03-29 05-01 05-06 05-17 05-27 08-15 10-26 11-01 12-08 12-25 12-26"},
      // The Netherlands: King's Day on Saturday 26 April in 2025, as 27 April is a Sunday.
      {"NL", 2023, "01-01 04-07 04-09 04-10 04-27 05-05 05-18 05-28 05-29 12-25 12-26"},
      {"NL", 2024, "01-01 03-29 03-31 04-01 04-27 05-05 05-09 05-19 05-20 12-25 12-26"},
      {"NL", 2025, "01-01 04-18 04-20 04-21 04-26 05-05 05-29 06-08 06-09 12-25 12-26"},
      {"NL", 2026, "01-01 04-03 04-05 04-06 04-27 05-05 05-14 05-24 05-25 12-25 12-26"},
      {"NL", 2027, "01-01 03-26 03-28 03-29 04-27 05-05 05-06 05-16 05-17 12-25 12-26"},
      // Belgium: the ten legal holidays, none moved.
      {"BE", 2023, "01-01 04-10 05-01 05-18 05-29 07-21 08-15 11-01 11-11 12-25"},
      {"BE", 2024, "01-01 04-01 05-01 05-09 05-20 07-21 08-15 11-01 11-11 12-25"},
      {"BE", 2025, "01-01 04-21 05-01 05-29 06-09 07-21 08-15 11-01 11-11 12-25"},
      {"BE", 2026, "01-01 04-06 05-01 05-14 05-25 07-21 08-15 11-01 11-11 12-25"},
      {"BE", 2027, "01-01 03-29 05-01 05-06 05-17 07-21 08-15 11-01 11-11 12-25"},
      // Ireland: St Brigid's Day from 2023, on 1 February when that is a Friday
      // and else the first Monday of February.
      {"IE", 2023, "01-01 02-06 03-17 04-10 05-01 06-05 08-07 10-30 12-25 12-26"},
      {"IE", 2024, "01-01 02-05 03-17 04-01 05-06 06-03 08-05 10-28 12-25 12-26"},
      {"IE", 2025, "01-01 02-03 03-17 04-21 05-05 06-02 08-04 10-27 12-25 12-26"},
      {"IE", 2026, "01-01 02-02 03-17 04-06 05-04 06-01 08-03 10-26 12-25 12-26"},
      {"IE", 2027, "01-01 02-01 03-17 03-29 05-03 06-07 08-02 10-25 12-25 12-26"},
      // England and Wales: substitute days, and the coronation in 2023.
      {"GB", 2023, "01-01 01-02 04-07 04-10 05-01 05-08 05-29 08-28 12-25 12-26"},
      {"GB", 2024, "01-01 03-29 04-01 05-06 05-27 08-26 12-25 12-26"},
      {"GB", 2025, "01-01 04-18 04-21 05-05 05-26 08-25 12-25 12-26"},
      {"GB", 2026, "01-01 04-03 04-06 05-04 05-25 08-31 12-25 12-26 12-28"},
      {"GB", 2027, "01-01 03-26 03-29 05-03 05-31 08-30 12-25 12-26 12-27 12-28"},
      // The United States: observed days, in 2027 also New Year's Day of 2028.
      {"US", 2023, "01-01 01-02 01-16 02-20 05-29 06-19 07-04 09-04 10-09 11-10 11-11 11-23 12-25"},
      {"US", 2024, "01-01 01-15 02-19 05-27 06-19 07-04 09-02 10-14 11-11 11-28 12-25"},
      {"US", 2025, "01-01 01-20 02-17 05-26 06-19 07-04 09-01 10-13 11-11 11-27 12-25"},
      {"US", 2026, "01-01 01-19 02-16 05-25 06-19 07-03 07-04 09-07 10-12 11-11 11-26 12-25"},
      {"US", 2027,
       "01-01 01-18 02-15 05-31 06-18 06-19 07-04 07-05 09-06 10-11 11-11 11-25 12-24 12-25 12-31"},
  };
  expect_years(cases);
}

// What the table's dates do not show: the names, and the substitute and
// observed days' names.
TEST(HolidaysBetween, NamesEachHolidayInEnglish) {
  EXPECT_EQ(holidays_text("DK", "2023-05-01", "2023-05-31"),
            "2023-05-05 General Prayer Day\n"
            "2023-05-18 Ascension Day\n"
            "2023-05-28 Whit Sunday\n"
            "2023-05-29 Whit Monday\n");
  EXPECT_EQ(holidays_text("GB", "2027-12-01", "2027-12-31"),
            "2027-12-25 Christmas Day\n"
            "2027-12-26 Boxing Day\n"
            "2027-12-27 Christmas Day (substitute day)\n"
            "2027-12-28 Boxing Day (substitute day)\n");
  EXPECT_EQ(holidays_text("US", "2027-06-01", "2027-07-31"),
            "2027-06-18 Juneteenth National Independence Day (observed)\n"
            "2027-06-19 Juneteenth National Independence Day\n"
            "2027-07-04 Independence Day\n"
            "2027-07-05 Independence Day (observed)\n");
  EXPECT_EQ(holidays_text("SE", "2026-06-01", "2026-06-30"),
            "2026-06-06 National Day of Sweden\n"
            "2026-06-20 Midsummer Day\n");
  EXPECT_EQ(holidays_text("IE", "2026-01-01", "2026-03-31"),
            "2026-01-01 New Year's Day\n"
            "2026-02-02 St Brigid's Day\n"
            "2026-03-17 St Patrick's Day\n");
  EXPECT_EQ(holidays_text("NL", "2025-04-20", "2025-05-05"),
            "2025-04-20 Easter Sunday\n"
            "2025-04-21 Easter Monday\n"
            "2025-04-26 King's Day\n"
            "2025-05-05 Liberation Day\n");
  EXPECT_EQ(holidays_text("AT", "2026-06-01", "2026-12-31"),
            "2026-06-04 Corpus Christi\n"
            "2026-08-15 Assumption Day\n"
            "2026-10-26 National Day\n"
            "2026-11-01 All Saints' Day\n"
            "2026-12-08 Immaculate Conception\n"
            "2026-12-25 Christmas Day\n"
            "2026-12-26 St. Stephen's Day\n");
  EXPECT_EQ(holidays_text("BE", "2026-07-01", "2026-11-30"),
            "2026-07-21 Belgian National Day\n"
            "2026-08-15 Assumption Day\n"
            "2026-11-01 All Saints' Day\n"
            "2026-11-11 Armistice Day\n");
  EXPECT_EQ(holidays_text("DE", "2026-10-01", "2026-12-31"),
            "2026-10-03 Day of German Unity\n"
            "2026-12-25 Christmas Day\n"
            "2026-12-26 Second Day of Christmas\n");
  EXPECT_EQ(holidays_text("NO", "2026-05-01", "2026-05-20"),
            "2026-05-01 Labour Day\n"
            "2026-05-14 Ascension Day\n"
            "2026-05-17 Constitution Day\n");
  EXPECT_EQ(holidays_text("FI", "2026-12-01", "2026-12-31"),
            "2026-12-06 Independence Day\n"
            "2026-12-25 Christmas Day\n"
            "2026-12-26 Boxing Day\n");
}

// Rules that began or ended in a given year, and the years royal occasions
// moved bank holidays.
TEST(HolidaysBetween, KeepsEachRuleToItsYears) {
  const YearCase cases[] = {
      // Whit Monday gave way to the National Day of Sweden from 2005.
      {"SE", 2004, "01-01 01-06 04-09 04-11 04-12 05-01 05-20 05-30 05-31 06-26 11-06 12-25 12-26"},
      {"SE", 2005, "01-01 01-06 03-25 03-27 03-28 05-01 05-05 05-15 06-06 06-25 11-05 12-25 12-26"},
      // Reformation Day was national only for its 500th anniversary.
      {"DE", 2017, "01-01 04-14 04-17 05-01 05-25 06-05 10-03 10-31 12-25 12-26"},
      {"DE", 1994, "01-01 04-01 04-04 05-01 05-12 05-23 10-03 11-16 12-25 12-26"},
      // Queen's Day until 2013, moved to Saturday 29 April in 1989.
      {"NL", 1989, "01-01 03-24 03-26 03-27 04-29 05-04 05-05 05-14 05-15 12-25 12-26"},
      {"NL", 2013, "01-01 03-29 03-31 04-01 04-30 05-05 05-09 05-19 05-20 12-25 12-26"},
      {"NL", 2014, "01-01 04-18 04-20 04-21 04-26 05-05 05-29 06-08 06-09 12-25 12-26"},
      // The Platinum Jubilee and the State Funeral; Christmas on a Sunday.
      {"GB", 2022, "01-01 01-03 04-15 04-18 05-02 06-02 06-03 08-29 09-19 12-25 12-26 12-27"},
      {"GB", 2020, "01-01 04-10 04-13 05-08 05-25 08-31 12-25 12-26 12-28"},
      {"IE", 2022, "01-01 03-17 03-18 04-18 05-02 06-06 08-01 10-31 12-25 12-26"},
      // Observed on Friday 31 December for New Year's Day 2022, a Saturday.
      {"US", 2021, "01-01 01-18 02-15 05-31 06-18 06-19 07-04 07-05 09-06 10-11 11-11 11-25 12-24 "
                   "12-25 12-31"},
  };
  expect_years(cases);
}

TEST(HolidaysBetween, KeepsToTheSpanAndTheCalendarsYears) {
  EXPECT_EQ(holidays_text("DK", "2026-12-25", "2026-12-25"), "2026-12-25 Christmas Day\n");
  EXPECT_EQ(holidays_text("DK", "2026-12-27", "2026-12-31"), "");
  EXPECT_TRUE(holidays_between(*find_country("DK"), date("2026-12-26"), date("2026-12-25")).empty());
  // A New Year's Day observed the day before is not dropped at a year's end,
  // nor does the first or last year of the calendar fail.
  EXPECT_EQ(holidays_text("US", "2021-12-31", "2022-01-01"),
            "2021-12-31 New Year's Day (observed)\n2022-01-01 New Year's Day\n");
  EXPECT_EQ(holidays_text("US", "0001-01-01", "0001-01-31"), "0001-01-01 New Year's Day\n");
  EXPECT_EQ(holidays_text("GB", "9999-12-25", "9999-12-31"),
            "9999-12-25 Christmas Day\n9999-12-26 Boxing Day\n"
            "9999-12-27 Christmas Day (substitute day)\n9999-12-28 Boxing Day (substitute day)\n");
  for (const Country& country : countries()) {
    EXPECT_GE(holidays_between(country, date("0001-01-01"), date("0002-12-31")).size(), 4U)
        << country.code;
    EXPECT_GE(holidays_between(country, date("9998-01-01"), date("9999-12-31")).size(), 10U)
        << country.code;
  }
}

}  // namespace
}  // namespace plivex::contract
