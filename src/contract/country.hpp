// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "contract/holiday_rule.hpp"

namespace plivex::contract {

// The word for no public holidays at all.
inline constexpr std::string_view k_no_holidays_word = "none";

// A country whose public holidays are known: its ISO 3166 code ("DK"), its
// name in English ("Denmark") and its holidays by rule.
struct Country {
  std::string_view code;
  std::string_view name;
  std::span<const HolidayRule> rules;
};

// Every country whose public holidays are known, in the order they are
// listed to the user.
std::span<const Country> countries();

// The country of a code, in either case ("DK", "dk"); nullptr for any other.
const Country* find_country(std::string_view code);

// The public holidays a setting or an option names: a country's code, or
// "none" (nullptr: no public holidays); std::nullopt for any other word.
std::optional<const Country*> read_holiday_choice(std::string_view word);

}  // namespace plivex::contract
