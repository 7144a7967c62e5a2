// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "calendar/local_date_time.hpp"
#include "config/config.hpp"
#include "contract/contract.hpp"

namespace plivex::app {

// Largest days_off_calendar file read: years of a busy leave calendar.
inline constexpr std::size_t k_max_calendar_bytes = std::size_t{16} << 20;

// What a command's options say over the settings' contract.
struct ContractOptions {
  std::optional<double> weekly_hours;                // --target
  std::optional<const contract::Country*> holidays;  // --holidays (nullptr: none)
};

// The contract of a stretch of days, and why the settings' calendar of days
// off was left out, when it was.
struct PeriodContract {
  contract::Contract contract;
  std::optional<std::string> calendar_problem;  // "not an iCalendar file", "No such file ..."
};

// The contract the settings describe for the days from `first` to `last`,
// the options' weekly hours and holidays over the settings', with the days
// of days_off_calendar's all-day events among the own days off. A calendar
// that is not a regular file of at most k_max_calendar_bytes, cannot be read
// or is no iCalendar text adds nothing and says why.
PeriodContract period_contract(const config::Config& settings, const ContractOptions& options,
                               calendar::Date first, calendar::Date last);

}  // namespace plivex::app
