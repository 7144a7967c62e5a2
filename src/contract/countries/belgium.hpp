// SPDX-License-Identifier: MIT
#pragma once

#include "contract/holiday_rule.hpp"

namespace plivex::contract {

// Belgium's ten legal public holidays. One that falls on a Sunday is
// replaced by a day the employer chooses, which no rule can know.
inline constexpr HolidayRule k_belgium[] = {
    fixed("New Year's Day", 1, 1),
    easter("Easter Monday", 1),
    fixed("Labour Day", 5, 1),
    easter("Ascension Day", 39),
    easter("Whit Monday", 50),
    fixed("Belgian National Day", 7, 21),
    fixed("Assumption Day", 8, 15),
    fixed("All Saints' Day", 11, 1),
    fixed("Armistice Day", 11, 11),
    fixed("Christmas Day", 12, 25),
};

}  // namespace plivex::contract
