// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "calendar/local_date_time.hpp"
#include "contract/country.hpp"

namespace plivex::contract {

// A public holiday: its date and its name in English ("Christmas Day",
// "Christmas Day (substitute day)", "Independence Day (observed)").
struct Holiday {
  calendar::Date date;
  std::string name;

  bool operator==(const Holiday&) const = default;
};

// The country's public holidays from `first` to `last` (both included, years
// 1 to 9999) in date order, with the substitute and observed days its rules
// give: a substitute day is the next weekday that is no holiday yet, taken in
// date order (so Christmas on a Saturday gives Monday, and Boxing Day then
// Tuesday); an observed day is the Friday before a Saturday's holiday or the
// Monday after a Sunday's, even across New Year. Linear in the years spanned.
std::vector<Holiday> holidays_between(const Country& country, calendar::Date first,
                                      calendar::Date last);

}  // namespace plivex::contract
