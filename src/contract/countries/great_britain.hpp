// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>

#include "contract/holiday_rule.hpp"

namespace plivex::contract {

// The bank holidays of England and Wales. One that falls on a weekend gives
// a substitute day, the next weekday that is not a bank holiday already;
// royal occasions moved or added days in some years.
inline constexpr HolidayRule k_great_britain[] = {
    fixed("New Year's Day", 1, 1).from(1974).substituted(),
    easter("Good Friday", -2),
    easter("Easter Monday", 1),
    fixed("Wedding of Prince William and Catherine Middleton", 4, 29).only_in(2011),
    nth_weekday("Early May bank holiday", 5, 1, std::chrono::Monday)
        .from(1978)
        .except_in(1995)
        .except_in(2020),
    fixed("Early May bank holiday (VE day)", 5, 8).only_in(1995),
    fixed("Early May bank holiday (VE day)", 5, 8).only_in(2020),
    fixed("Bank holiday for the coronation of King Charles III", 5, 8).only_in(2023),
    last_weekday("Spring bank holiday", 5, std::chrono::Monday)
        .from(1971)
        .except_in(1977)
        .except_in(2002)
        .except_in(2012)
        .except_in(2022),
    fixed("Spring bank holiday", 6, 6).only_in(1977),
    fixed("Silver Jubilee of Elizabeth II", 6, 7).only_in(1977),
    fixed("Golden Jubilee bank holiday", 6, 3).only_in(2002),
    fixed("Spring bank holiday", 6, 4).only_in(2002),
    fixed("Spring bank holiday", 6, 4).only_in(2012),
    fixed("Queen's Diamond Jubilee", 6, 5).only_in(2012),
    fixed("Spring bank holiday", 6, 2).only_in(2022),
    fixed("Platinum Jubilee bank holiday", 6, 3).only_in(2022),
    last_weekday("Summer bank holiday", 8, std::chrono::Monday).from(1971),
    fixed("Bank Holiday for the State Funeral of Queen Elizabeth II", 9, 19).only_in(2022),
    fixed("Millennium Day", 12, 31).only_in(1999),
    fixed("Christmas Day", 12, 25).substituted(),
    fixed("Boxing Day", 12, 26).substituted(),
};

}  // namespace plivex::contract
