// SPDX-License-Identifier: MIT
#pragma once

#include "contract/holiday_rule.hpp"

namespace plivex::contract {

// Finland's public holidays. Midsummer Eve and Christmas Eve are customary
// days off, not public holidays.
inline constexpr HolidayRule k_finland[] = {
    fixed("New Year's Day", 1, 1),
    fixed("Epiphany", 1, 6),
    easter("Good Friday", -2),
    easter("Easter Sunday", 0),
    easter("Easter Monday", 1),
    fixed("May Day", 5, 1),
    easter("Ascension Day", 39),
    easter("Whit Sunday", 49),
    weekday_on_or_after("Midsummer Day", 6, 20, std::chrono::Saturday),
    weekday_on_or_after("All Saints' Day", 10, 31, std::chrono::Saturday),
    fixed("Independence Day", 12, 6),
    fixed("Christmas Day", 12, 25),
    fixed("Boxing Day", 12, 26),
};

}  // namespace plivex::contract
