// SPDX-License-Identifier: MIT
#pragma once

#include "contract/holiday_rule.hpp"

namespace plivex::contract {

// Denmark's public holidays (helligdage). General Prayer Day was abolished
// from 2024. Constitution Day, Christmas Eve and New Year's Eve are not
// public holidays.
inline constexpr HolidayRule k_denmark[] = {
    fixed("New Year's Day", 1, 1),
    easter("Maundy Thursday", -3),
    easter("Good Friday", -2),
    easter("Easter Sunday", 0),
    easter("Easter Monday", 1),
    easter("General Prayer Day", 26).until(2023),
    easter("Ascension Day", 39),
    easter("Whit Sunday", 49),
    easter("Whit Monday", 50),
    fixed("Christmas Day", 12, 25),
    fixed("Boxing Day", 12, 26),
};

}  // namespace plivex::contract
