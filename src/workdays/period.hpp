// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "workdays/date_time.hpp"

namespace plivex::workdays {

// A reporting period; start is not after end.
struct Period {
  LocalDateTime start;
  LocalDateTime end;

  bool operator==(const Period&) const = default;
};

// The period choices, in the order shown.
const std::vector<std::string>& period_choices();

// The period of a preset choice ("Last 365 days", "Last 30 days", "This Month",
// "This Year") at `now`; std::nullopt for any other choice.
std::optional<Period> preset_period(std::string_view choice, LocalDateTime now);

// The names a period goes by on the command line, in this order:
// "last-365-days", "last-30-days", "this-month", "this-year", "last-month".
const std::vector<std::string>& period_names();

// The period a command-line name stands for at `now`: the four presets as
// the dialogue computes them, and "last-month", the whole previous calendar
// month, from midnight of its first day to midnight of its last; std::nullopt
// for any other name.
std::optional<Period> named_period(std::string_view name, LocalDateTime now);

// Reads a date typed for a custom range ("2026-3-5", "2026-03- 5"): midnight
// of that date, or std::nullopt when it is not a valid date of that form.
std::optional<LocalDateTime> read_custom_date(std::string_view answer);

}  // namespace plivex::workdays
