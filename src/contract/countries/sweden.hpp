// SPDX-License-Identifier: MIT
#pragma once

#include "contract/holiday_rule.hpp"

namespace plivex::contract {

// Sweden's public holidays (allmänna helgdagar). The National Day replaced
// Whit Monday from 2005. Midsummer Eve, Christmas Eve and New Year's Eve
// are customary days off, not public holidays.
inline constexpr HolidayRule k_sweden[] = {
    fixed("New Year's Day", 1, 1),
    fixed("Epiphany", 1, 6),
    easter("Good Friday", -2),
    easter("Easter Sunday", 0),
    easter("Easter Monday", 1),
    fixed("May Day", 5, 1),
    easter("Ascension Day", 39),
    easter("Whit Sunday", 49),
    easter("Whit Monday", 50).until(2004),
    fixed("National Day of Sweden", 6, 6).from(2005),
    weekday_on_or_after("Midsummer Day", 6, 20, std::chrono::Saturday),
    weekday_on_or_after("All Saints' Day", 10, 31, std::chrono::Saturday),
    fixed("Christmas Day", 12, 25),
    fixed("Boxing Day", 12, 26),
};

}  // namespace plivex::contract
