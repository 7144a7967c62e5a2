// SPDX-License-Identifier: MIT
#pragma once

#include <cmath>
#include <optional>
#include <vector>

#include "contract/country.hpp"
#include "contract/day_range.hpp"
#include "contract/work_pattern.hpp"

namespace plivex::contract {

// The most hours a week holds.
inline constexpr double k_max_weekly_hours = 168.0;

// Whether `hours` can be a contract's weekly hours: a number from 0 to 168.
inline bool valid_weekly_hours(double hours) {
  return std::isfinite(hours) && hours >= 0.0 && hours <= k_max_weekly_hours;
}

// How an employment contract counts hours: the weekly hours spread evenly
// over the working days of the pattern, and the days off, which ask for no
// hours: public holidays, own days off, and (unless told otherwise) the days
// of an absence on which nothing was worked.
struct Contract {
  std::optional<double> weekly_hours;      // none: no target, days off are still known
  WorkPattern work_days{};                 // Monday to Friday unless set
  const Country* holidays = nullptr;       // whose public holidays; nullptr: none
  std::vector<DayRange> days_off{};        // own days off, from the settings and a calendar
  bool absence_reduces_target = true;
};

}  // namespace plivex::contract
