// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plivex::config {
class Shell;
}

namespace plivex::workdays {

// A local date-time to the microsecond.
using LocalDateTime = std::chrono::local_time<std::chrono::microseconds>;

// A reporting period; start is not after end.
struct Period {
  LocalDateTime start;
  LocalDateTime end;
};

// The day key of a date-time: "YYYY-MM-DD".
std::string day_key(LocalDateTime date_time);

// The period choices, in the order shown.
const std::vector<std::string>& period_choices();

// The period of a preset choice ("Last 365 days", "Last 30 days", "This Month",
// "This Year") at `now`; std::nullopt for any other choice.
std::optional<Period> preset_period(std::string_view choice, LocalDateTime now);

// Reads a date typed for a custom range ("2026-3-5", "2026-03- 5"): midnight
// of that date, or std::nullopt when it is not a valid date of that form.
std::optional<LocalDateTime> read_custom_date(std::string_view answer);

// Asks for the reporting period until it has a valid one.
Period select_date_range(config::Shell& shell);

}  // namespace plivex::workdays
