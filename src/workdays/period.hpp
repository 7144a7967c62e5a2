// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

#include "workdays/date_time.hpp"

namespace plivex::workdays {

// A reporting period; start is not after end.
struct Period {
  calendar::LocalDateTime start;
  calendar::LocalDateTime end;

  bool operator==(const Period&) const = default;
};

// The periods that go by a name.
enum class PeriodPreset {
  last_365_days,
  last_30_days,
  this_month,
  this_year,
  last_month,
  today,
  yesterday,
  this_week,
  last_week,
  last_year,
  next_week,
  next_month,
  next_30_days,
  next_two_weeks,
};

// The period of a preset at `now`. "Last 365 days", "Last 30 days", "This
// Month" and "This Year" end at `now` and start as many days before, or on
// the month's or the year's first day, at now's time of day. "this-week"
// ends at `now` too and starts at midnight of this ISO week's Monday. The
// whole days before now, "today", "yesterday", "last-week" (Monday to
// Sunday), "last-month" and "last-year", run from midnight of their first
// day to midnight of their last, as a typed range does; a period's days are
// whole whatever its times of day.
// The days to come run from midnight of their first day to midnight of their
// last too: "next-week" the next ISO week, "next-month" the next calendar
// month, "next-30-days" today and the 30 days after, and the shifts' default,
// today and the 13 days after.
Period preset_period(PeriodPreset preset, calendar::LocalDateTime now);

// The last day a period may reach: dates are written with four-digit years,
// the service's day keys among them.
inline constexpr calendar::Date k_last_day{std::chrono::year{9999} / std::chrono::December / 31};

// The longest period a report covers, in calendar years.
inline constexpr int k_longest_period_years = 100;

// Whether a period runs beyond k_longest_period_years (its end's date later
// than the same date that many years after its start's).
bool exceeds_longest_period(const Period& period);

// What keeps two dates from making a period.
enum class PeriodProblem { none, start_after_end, too_long };

// Whether `period` is one a report may cover: its start not after its end,
// and no longer than k_longest_period_years.
PeriodProblem check_period(const Period& period);

// Reads a date typed for a custom range ("2026-3-5", "2026-03- 5"): midnight
// of that date, or std::nullopt when it is not a valid date of that form.
std::optional<calendar::LocalDateTime> read_custom_date(std::string_view answer);

}  // namespace plivex::workdays
