// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>

#include "contract/holiday_rule.hpp"

namespace plivex::contract {

// St Brigid's Day: the first Monday in February, or 1 February when that is
// a Friday.
inline calendar::Date st_brigids_day(std::chrono::year year) {
  using namespace std::chrono;
  const calendar::Date first = calendar::Date{year / February / 1};
  if (weekday{first} == Friday) {
    return first;
  }
  return first + (Monday - weekday{first});
}

// Ireland's public holidays. One that falls on a weekend does not move: the
// day off in lieu is the employer's choice. Good Friday is not a public
// holiday.
inline constexpr HolidayRule k_ireland[] = {
    fixed("New Year's Day", 1, 1).from(1974),
    computed("St Brigid's Day", st_brigids_day).from(2023),
    fixed("St Patrick's Day", 3, 17),
    fixed("Day of Remembrance and Recognition", 3, 18).only_in(2022),
    easter("Easter Monday", 1),
    nth_weekday("May Bank Holiday", 5, 1, std::chrono::Monday).from(1994),
    nth_weekday("June Bank Holiday", 6, 1, std::chrono::Monday).from(1973),
    nth_weekday("August Bank Holiday", 8, 1, std::chrono::Monday),
    last_weekday("October Bank Holiday", 10, std::chrono::Monday).from(1977),
    fixed("Christmas Day", 12, 25),
    fixed("St Stephen's Day", 12, 26),
};

}  // namespace plivex::contract
