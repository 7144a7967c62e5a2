// SPDX-License-Identifier: MIT
#pragma once

#include "calendar/local_date_time.hpp"

namespace plivex::calendar {

// How many of the days from `first` to `last`, both included, fall on Monday
// to Friday; 0 when `last` is before `first`. Constant time, whatever the span.
long weekdays_between(Date first, Date last);

}  // namespace plivex::calendar
