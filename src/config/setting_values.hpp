// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "calendar/local_date_time.hpp"
#include "contract/country.hpp"
#include "contract/day_range.hpp"
#include "contract/work_pattern.hpp"

namespace plivex::config {

// Readers of the settings' JSON values: each gives the value, or
// std::nullopt when the JSON value is of another type or out of range. A
// number beyond a double's range, held as its digits, is out of range.

// A theme's key: "fallout" or "normal".
std::optional<std::string_view> read_theme_value(const nlohmann::ordered_json& value);
// A weekly target: a number of hours from 0 to 168 (-0 reads as 0).
std::optional<double> read_weekly_hours_value(const nlohmann::ordered_json& value);
// Whose public holidays: a country's code, or "none" (nullptr).
std::optional<const contract::Country*> read_holidays_value(const nlohmann::ordered_json& value);
// A non-empty text, such as a path.
std::optional<std::string> read_text_value(const nlohmann::ordered_json& value);
// true or false.
std::optional<bool> read_bool_value(const nlohmann::ordered_json& value);
// A work pattern: a list of "mon" to "sun", at least one and none twice.
std::optional<contract::WorkPattern> read_work_days_value(const nlohmann::ordered_json& value);
// A date "YYYY-MM-DD".
std::optional<calendar::Date> read_date_value(const nlohmann::ordered_json& value);
// Any finite number (-0 reads as 0).
std::optional<double> read_number_value(const nlohmann::ordered_json& value);

// Own days off as listed: the days and ranges that read, and for each
// element that does not, why, in the user's words.
struct DaysOffValue {
  bool is_list = false;
  std::vector<contract::DayRange> days;
  std::vector<std::string> problems;
};

// Reads a list of days "YYYY-MM-DD" and inclusive ranges
// "YYYY-MM-DD..YYYY-MM-DD", element by element.
DaysOffValue read_days_off_value(const nlohmann::ordered_json& value);

// Writers of the settings' values as a settings file holds them, each read
// back by its reader above: null for none.

nlohmann::ordered_json text_json(std::string_view text);
nlohmann::ordered_json hours_json(std::optional<double> hours);
nlohmann::ordered_json number_json(double number);
nlohmann::ordered_json bool_json(bool value);
// A country's code, or "none" for nullptr.
nlohmann::ordered_json holidays_json(const contract::Country* country);
// Each range as "YYYY-MM-DD..YYYY-MM-DD", a single day as "YYYY-MM-DD".
nlohmann::ordered_json days_off_json(const std::vector<contract::DayRange>& days);
nlohmann::ordered_json path_json(const std::optional<std::filesystem::path>& path);
// The working days' short names, Monday first.
nlohmann::ordered_json work_days_json(const contract::WorkPattern& pattern);
nlohmann::ordered_json date_json(calendar::Date date);

}  // namespace plivex::config
