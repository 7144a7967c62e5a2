// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace plivex::calendar {

// A month's label, "2026-03", for years 1 to 9999.
std::string month_label(std::chrono::year_month month);

// The month a label names: exactly "YYYY-MM", years 1 to 9999; std::nullopt
// for anything else.
std::optional<std::chrono::year_month> read_month_label(std::string_view text);

// A year's label, "2026", for years 1 to 9999.
std::string year_label(std::chrono::year year);

// The year a label names: exactly four digits, 0001 to 9999; std::nullopt
// for anything else.
std::optional<std::chrono::year> read_year_label(std::string_view text);

}  // namespace plivex::calendar
