// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>

#include "contract/holiday_rule.hpp"

namespace plivex::contract {

// The federal holidays of the United States (5 U.S.C. 6103). One that falls
// on a Saturday is observed on the Friday before, one on a Sunday on the
// Monday after; the Uniform Monday Holiday Act moved four of them to
// Mondays from 1971 (Veterans Day back to 11 November from 1978).
inline constexpr HolidayRule k_united_states[] = {
    fixed("New Year's Day", 1, 1).observed(),
    nth_weekday("Birthday of Martin Luther King, Jr.", 1, 3, std::chrono::Monday).from(1986),
    fixed("Washington's Birthday", 2, 22).until(1970).observed(),
    nth_weekday("Washington's Birthday", 2, 3, std::chrono::Monday).from(1971),
    fixed("Memorial Day", 5, 30).until(1970).observed(),
    last_weekday("Memorial Day", 5, std::chrono::Monday).from(1971),
    fixed("Juneteenth National Independence Day", 6, 19).from(2021).observed(),
    fixed("Independence Day", 7, 4).observed(),
    nth_weekday("Labor Day", 9, 1, std::chrono::Monday),
    fixed("Columbus Day", 10, 12).from(1937).until(1970).observed(),
    nth_weekday("Columbus Day", 10, 2, std::chrono::Monday).from(1971),
    fixed("Veterans Day", 11, 11).from(1938).until(1970).observed(),
    nth_weekday("Veterans Day", 10, 4, std::chrono::Monday).from(1971).until(1977),
    fixed("Veterans Day", 11, 11).from(1978).observed(),
    nth_weekday("Thanksgiving Day", 11, 4, std::chrono::Thursday).from(1942),
    fixed("Christmas Day", 12, 25).observed(),
};

}  // namespace plivex::contract
