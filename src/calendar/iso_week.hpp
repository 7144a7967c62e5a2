// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calendar/local_date_time.hpp"

namespace plivex::calendar {

// An ISO 8601 week: Monday to Sunday, numbered within its week-year, whose
// week 1 is the week holding the year's first Thursday. The week-year can
// differ from the calendar year of a day near New Year: 2020-12-31 and
// 2021-01-03 are in 2020-W53, 2024-12-30 in 2025-W01.
struct IsoWeek {
  int year = 1;
  unsigned number = 1;

  bool operator==(const IsoWeek&) const = default;
};

// The ISO week holding `date`.
IsoWeek iso_week(Date date);

// The Monday that opens `week`.
Date first_day(IsoWeek week);

// The Monday of the ISO week holding `date`.
Date monday_of(Date date);

// How many ISO weeks the week-year has: 52, or 53 in a long year.
unsigned weeks_in(int week_year);

// The week's label, "2026-W10", for week-years 1 to 9999.
std::string week_label(IsoWeek week);

// The week a label names: exactly "YYYY-Www" with a week that exists in
// that week-year, years 1 to 9999; std::nullopt for anything else.
std::optional<IsoWeek> read_week_label(std::string_view text);

}  // namespace plivex::calendar
