// SPDX-License-Identifier: MIT
#include "calendar/iso_week.hpp"

#include "calendar/label_digits.hpp"

namespace plivex::calendar {

using namespace std::chrono;

// Maps dates to ISO weeks and weeks to labels, and both back again. monday_of is the common base:
// iso_week steps from it to the Thursday, and first_day counts on from the Monday of week 1. The
// label reader asks weeks_in whether the year has the week.
IsoWeek iso_week(Date date) {
  // A week belongs to the year of its Thursday.
  const Date thursday = monday_of(date) + days{3};
  const year week_year = year_month_day{thursday}.year();
  const Date new_year{week_year / January / 1};
  // For 2024-12-30 the Thursday is 2025-01-02, one day into its year: 1 / 7 + 1 gives week 1.
  return IsoWeek{static_cast<int>(week_year),
                 static_cast<unsigned>((thursday - new_year).count() / 7 + 1)};
}

Date first_day(IsoWeek week) {
  // 4 January is always in week 1.
  const Date fourth{year{week.year} / January / 4};
  return monday_of(fourth) + weeks{week.number - 1};
}

// Subtracting weekdays gives 0 to 6 days, never a negative count, so a Sunday goes back six days.
Date monday_of(Date date) { return date - (weekday{date} - Monday); }

unsigned weeks_in(int week_year) {
  // 28 December is always in the year's last week.
  return iso_week(Date{year{week_year} / December / 28}).number;
}

std::string week_label(IsoWeek week) {
  std::string label = "0000-W00";
  put_digits(label, 0, 4, static_cast<unsigned>(week.year));
  put_digits(label, 6, 2, week.number);
  return label;
}

std::optional<IsoWeek> read_week_label(std::string_view text) {
  if (text.size() != 8 || text[4] != '-' || text[5] != 'W') {
    return std::nullopt;
  }
  const auto week_year = read_digits(text.substr(0, 4));
  const auto number = read_digits(text.substr(6, 2));
  if (!week_year || !number || *week_year < 1 || *number < 1 ||
      *number > weeks_in(static_cast<int>(*week_year))) {
    return std::nullopt;
  }
  return IsoWeek{static_cast<int>(*week_year), *number};
}

}  // namespace plivex::calendar
