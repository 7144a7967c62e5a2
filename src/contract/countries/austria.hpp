// SPDX-License-Identifier: MIT
#pragma once

#include "contract/holiday_rule.hpp"

namespace plivex::contract {

// Austria's public holidays (Feiertagsruhegesetz).
inline constexpr HolidayRule k_austria[] = {
    fixed("New Year's Day", 1, 1),
    fixed("Epiphany", 1, 6),
    easter("Easter Monday", 1),
    fixed("National Holiday", 5, 1),
    easter("Ascension Day", 39),
    easter("Whit Monday", 50),
    easter("Corpus Christi", 60),
    fixed("Assumption Day", 8, 15),
    fixed("National Day", 10, 26).from(1967),
    fixed("All Saints' Day", 11, 1),
    fixed("Immaculate Conception", 12, 8),
    fixed("Christmas Day", 12, 25),
    fixed("St. Stephen's Day", 12, 26),
};

}  // namespace plivex::contract
