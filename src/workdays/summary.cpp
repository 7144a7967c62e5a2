// SPDX-License-Identifier: MIT
#include "workdays/summary.hpp"

#include "contract/contract_days.hpp"
#include "workdays/day_counts.hpp"
#include "workdays/weekly_target.hpp"

namespace plivex::workdays {

// Builds the summary in steps that depend on one another. Grouping makes the buckets, counting
// against the contract works on them in place, and then the day totals are added up. Measuring
// against the target comes after the counting, as it needs each bucket's target days. The hours
// total is taken from the worked days themselves, not from the buckets.
Summary summarize(const WorkDays& worked, const Absences& absences, const Period& period,
                  Grouping grouping, const contract::Contract& contract, calendar::Date today) {
  Summary summary;
  summary.period = period;
  summary.grouping = grouping;
  summary.buckets = group_days(worked, period, grouping);
  summary.as_of = today;
  const contract::ContractDays contract_days(contract, calendar::calendar_date(period.start),
                                             calendar::calendar_date(period.end));
  count_contract_days(summary.buckets, contract_days, worked, absences, today);
  summary.holiday_calendar = contract.holidays;
  summary.holidays.assign(contract_days.holidays().begin(), contract_days.holidays().end());
  for (const Bucket& bucket : summary.buckets) {
    summary.days += bucket.days;
    summary.days_off += bucket.days_off;
    summary.absence_days_off += bucket.absence_days_off;
    summary.absent_days += bucket.absent_days;
  }
  summary.hours = total_hours(worked);
  // Without weekly hours the weekly target stays empty and the total target 0.
  if (contract.weekly_hours) {
    summary.weekly_target = contract_days.weekly_hours();
    measure_against_target(summary.buckets, contract_days.weekly_hours(),
                           contract_days.days_a_week());
    // The targets can be added only now, as the call above sets them.
    for (const Bucket& bucket : summary.buckets) {
      summary.target += bucket.target;
    }
  }
  return summary;
}

}  // namespace plivex::workdays
