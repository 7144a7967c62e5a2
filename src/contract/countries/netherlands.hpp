// SPDX-License-Identifier: MIT
#pragma once

#include "contract/holiday_rule.hpp"

namespace plivex::contract {

// The Netherlands' official public holidays. King's Day (Queen's Day until
// 2013) moves to the Saturday before when it falls on a Sunday; from 1949 to
// 1979 Queen's Day moved to the Monday after.
inline constexpr HolidayRule k_netherlands[] = {
    fixed("New Year's Day", 1, 1),
    easter("Good Friday", -2),
    easter("Easter Sunday", 0),
    easter("Easter Monday", 1),
    fixed("Queen's Day", 4, 30)
        .from(1949)
        .until(1979)
        .on_weekend(WeekendRule::sunday_to_monday),
    fixed("Queen's Day", 4, 30)
        .from(1980)
        .until(2013)
        .on_weekend(WeekendRule::sunday_to_saturday),
    fixed("King's Day", 4, 27).from(2014).on_weekend(WeekendRule::sunday_to_saturday),
    fixed("Liberation Day", 5, 5).from(1946),
    easter("Ascension Day", 39),
    easter("Whit Sunday", 49),
    easter("Whit Monday", 50),
    fixed("Christmas Day", 12, 25),
    fixed("Boxing Day", 12, 26),
};

}  // namespace plivex::contract
