// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string_view>

#include "calendar/local_date_time.hpp"

namespace plivex::workdays {

// The days a word names, from the first to the last, both included.
struct DaySpan {
  calendar::Date first;
  calendar::Date last;

  bool operator==(const DaySpan&) const = default;
};

// The words for a day besides dates, months, years and weeks.
inline constexpr std::string_view k_today_word = "today";
inline constexpr std::string_view k_yesterday_word = "yesterday";

// The days a word names, `today` being the current date: a date (as a
// custom range reads it, so "2026-3-5" too), a month "2026-03" (or
// "2026-3"), a year "2026", an ISO week "2026-W10" (or "2026-W9" for
// "2026-W09"; Monday to Sunday), "today" or "yesterday"; std::nullopt for
// anything else. A range runs from its first word's first day to its second
// word's last.
std::optional<DaySpan> read_day_span(std::string_view word, calendar::Date today);

}  // namespace plivex::workdays
