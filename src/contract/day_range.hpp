// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string_view>

#include "calendar/local_date_time.hpp"

namespace plivex::contract {

// Days from `first` to `last`, both included: one day when they are equal.
struct DayRange {
  calendar::Date first;
  calendar::Date last;

  bool operator==(const DayRange&) const = default;
};

// Why a day off as written cannot be read.
enum class DayRangeProblem {
  not_a_day,              // neither "YYYY-MM-DD" nor "YYYY-MM-DD..YYYY-MM-DD" of real dates
  ends_before_it_starts,  // a range whose last day is before its first
};

// A day off as written: the range, or the problem with it.
struct DayRangeReading {
  std::optional<DayRange> range;
  DayRangeProblem problem = DayRangeProblem::not_a_day;  // only without a range
};

// Reads a day ("2026-12-24") or an inclusive range of days
// ("2026-07-06..2026-07-24") strictly: exact day keys of dates that exist,
// nothing around them.
DayRangeReading read_day_range(std::string_view text);

}  // namespace plivex::contract
