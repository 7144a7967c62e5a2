// SPDX-License-Identifier: MIT
#include "workdays/balance.hpp"

#include "contract/contract_days.hpp"
#include "workdays/day_counts.hpp"
#include "workdays/weekly_target.hpp"

namespace plivex::workdays {

// Measures a stretch of days as one single bucket, using the same counting and target steps that
// serve a list of buckets, then copies the results over and adds the opening balance. An empty
// range skips the measuring, so the result is the opening balance with zero counts.
Balance measure_balance(const WorkDays& worked, const Absences& absences,
                        const contract::Contract& contract, contract::DayRange days,
                        double opening) {
  // Adding zero turns -0 into 0, which prints without a sign.
  Balance balance{days.first, days.last, 0.0, 0.0, opening + 0.0};
  Bucket stretch{"", days.first, days.last};
  if (days.first <= days.last) {
    for (const auto& [date, day] : worked.oldest_first()) {
      if (date >= days.first && date <= days.last) {
        stretch.hours += day.hours;
      }
    }
    const contract::ContractDays contract_days(contract, days.first, days.last);
    // Passing the last day as today makes the whole stretch count.
    count_contract_days({&stretch, 1}, contract_days, worked, absences, days.last);
    measure_against_target({&stretch, 1}, contract_days.weekly_hours(),
                           contract_days.days_a_week());
  }
  balance.hours = stretch.hours;
  balance.target = stretch.target;
  // With an opening of 5, 38 hours and a target of 40, the difference is -2 and the balance 3.
  balance.balance = balance.opening + stretch.difference;
  balance.days_off = stretch.days_off;
  balance.absence_days_off = stretch.absence_days_off;
  balance.absent_days = stretch.absent_days;
  return balance;
}

}  // namespace plivex::workdays
