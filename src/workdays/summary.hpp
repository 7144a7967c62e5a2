// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "workdays/buckets.hpp"
#include "workdays/period.hpp"
#include "workdays/work_days.hpp"

namespace plivex::workdays {

// A period's worked days at a glance: its buckets, oldest first, the weekly
// target they are measured against (none: no target figures), and the
// totals, which are the report's for the same days.
struct Summary {
  Period period;
  Grouping grouping = Grouping::week;
  std::vector<Bucket> buckets;
  std::optional<double> weekly_target;
  std::size_t days = 0;  // days worked in the period
  double hours = 0.0;    // total_hours() of the days
  double target = 0.0;   // the buckets' targets added up
};

// Groups the days into buckets and, with a weekly target, measures them
// against it. Linear in the days and the buckets.
Summary summarize(const WorkDays& days, const Period& period, Grouping grouping,
                  std::optional<double> weekly_target);

}  // namespace plivex::workdays
