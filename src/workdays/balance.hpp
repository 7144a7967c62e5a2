// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

#include "calendar/local_date_time.hpp"
#include "contract/contract.hpp"
#include "contract/day_range.hpp"
#include "workdays/folded_days.hpp"

namespace plivex::workdays {

// Where the hours stand against the contract over a stretch of days.
struct Balance {
  calendar::Date from;
  calendar::Date as_of;
  double hours = 0.0;    // worked from `from` through `as_of`
  double target = 0.0;   // what the contract asked of those days
  double opening = 0.0;  // the balance brought in
  double balance = 0.0;  // opening + hours - target
  std::size_t days_off = 0;          // working days that were days off
  std::size_t absence_days_off = 0;  // of them, those off for an absence alone
  std::size_t absent_days = 0;       // days with an absence record, working or not
};

// The balance of the days from `days.first` through `days.last` (none when
// the last is before the first), counted as summarize() counts a bucket, plus
// the opening balance: every day through `days.last` counts, so the caller
// keeps it before today (yesterday: today is not over). Without weekly
// hours in the contract the target is 0. Linear in the days, the worked days
// and the absences.
Balance measure_balance(const WorkDays& worked, const Absences& absences,
                        const contract::Contract& contract, contract::DayRange days,
                        double opening);

}  // namespace plivex::workdays
