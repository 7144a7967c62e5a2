// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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
};

// A preset's names: its label in the dialogue's list (empty when the
// dialogue does not offer it) and its name on the command line.
struct PresetNames {
  PeriodPreset preset;
  std::string_view label;
  std::string_view name;
};

// Every preset, the ones the dialogue offers first, in the order shown.
std::span<const PresetNames> period_presets();

// The dialogue's period choices: the labels of the presets it offers, then
// "Custom range...".
const std::vector<std::string>& period_choices();

// The preset of a command-line name; std::nullopt for any other word.
std::optional<PeriodPreset> preset_named(std::string_view name);

// The period of a preset at `now`. "Last 365 days", "Last 30 days", "This
// Month" and "This Year" end at `now` and start as many days before, or on
// the month's or the year's first day, at now's time of day. "this-week"
// ends at `now` too and starts at midnight of this ISO week's Monday. The
// whole days before now, "today", "yesterday", "last-week" (Monday to
// Sunday), "last-month" and "last-year", run from midnight of their first
// day to midnight of their last, as a typed range does; a period's days are
// whole whatever its times of day.
Period preset_period(PeriodPreset preset, calendar::LocalDateTime now);

// The longest period a report covers, in calendar years.
inline constexpr int k_longest_period_years = 100;

// Whether a period runs beyond k_longest_period_years (its end's date later
// than the same date that many years after its start's).
bool exceeds_longest_period(const Period& period);

// Reads a date typed for a custom range ("2026-3-5", "2026-03- 5"): midnight
// of that date, or std::nullopt when it is not a valid date of that form.
std::optional<calendar::LocalDateTime> read_custom_date(std::string_view answer);

}  // namespace plivex::workdays
