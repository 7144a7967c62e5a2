// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/local_date_time.hpp"
#include "contract/contract.hpp"
#include "contract/country.hpp"
#include "contract/day_range.hpp"
#include "contract/work_pattern.hpp"

namespace plivex::config {

// An effective setting: its value and the file that set it.
template <typename T>
struct Setting {
  T value;
  std::optional<std::filesystem::path> file;  // none: the default

  bool is_default() const { return !file; }
};

// A setting that was ignored, and why: its key, the file that holds it and
// the reason in the user's words ("not a number of hours from 0 to 168").
struct IgnoredSetting {
  std::string key;
  std::filesystem::path file;
  std::string reason;

  bool operator==(const IgnoredSetting&) const = default;
};

// Every setting of plivex, typed, each with where it came from (see
// setting_keys.hpp for the keys, their ranges and defaults), and the
// settings that were ignored.
struct Config {
  Setting<std::string_view> theme;                     // a key of THEMES
  Setting<std::optional<double>> weekly_target_hours;  // none: no target
  Setting<const contract::Country*> holidays;          // nullptr: none
  Setting<std::vector<contract::DayRange>> days_off;
  Setting<std::optional<std::filesystem::path>> days_off_calendar;
  Setting<bool> absence_reduces_target;
  Setting<contract::WorkPattern> work_days;
  Setting<calendar::Date> balance_from;
  Setting<double> opening_balance_hours;
  std::vector<IgnoredSetting> ignored;  // in the order of the files, then of the keys

  // The contract the settings describe: the weekly hours, the work pattern,
  // the public holidays, the own days off (those of days_off_calendar are
  // the reader's to add) and whether absences reduce the target.
  contract::Contract contract() const;
};

}  // namespace plivex::config
