// SPDX-License-Identifier: MIT
#include "workdays/summary.hpp"

#include "workdays/weekly_target.hpp"

namespace plivex::workdays {

Summary summarize(const WorkDays& days, const Period& period, Grouping grouping,
                  std::optional<double> weekly_target) {
  Summary summary{period, grouping, group_days(days, period, grouping), weekly_target};
  for (const Bucket& bucket : summary.buckets) {
    summary.days += bucket.days;
  }
  summary.hours = total_hours(days);
  if (weekly_target) {
    measure_against_target(summary.buckets, *weekly_target);
    for (const Bucket& bucket : summary.buckets) {
      summary.target += bucket.target;
    }
  }
  return summary;
}

}  // namespace plivex::workdays
