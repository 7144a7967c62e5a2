// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <map>

#include "calendar/local_date_time.hpp"
#include "workdays/work_days.hpp"

namespace plivex::workdays {

// The days with an absence record ("Ferie", "Sygdom"), each with the
// description of its first one, in date order.
using Absences = std::map<calendar::Date, Description>;

// What folding a period's shift records gives: the worked days, the
// absences beside them (never counted as worked), and how many records that
// would have counted were skipped because their hours cannot be read.
struct FoldedDays {
  WorkDays worked;
  Absences absences;
  std::size_t unreadable = 0;
};

}  // namespace plivex::workdays
