// SPDX-License-Identifier: MIT
#pragma once

#include "contract/holiday_rule.hpp"

namespace plivex::contract {

// Germany's national public holidays (the states add their own). The Day
// of German Unity moved from 17 June to 3 October with reunification; the
// Day of Repentance and Prayer was national until 1994; Reformation Day was
// national once, for its 500th anniversary.
inline constexpr HolidayRule k_germany[] = {
    fixed("New Year's Day", 1, 1),
    easter("Good Friday", -2),
    easter("Easter Monday", 1),
    fixed("Labour Day", 5, 1),
    easter("Ascension Day", 39),
    easter("Whit Monday", 50),
    fixed("Day of German Unity", 6, 17).from(1954).until(1990),
    fixed("Day of German Unity", 10, 3).from(1990),
    fixed("Reformation Day", 10, 31).only_in(2017),
    weekday_on_or_before("Day of Repentance and Prayer", 11, 22, std::chrono::Wednesday)
        .from(1981)
        .until(1994),
    fixed("Christmas Day", 12, 25),
    fixed("Second Day of Christmas", 12, 26),
};

}  // namespace plivex::contract
