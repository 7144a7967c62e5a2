// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "calendar/local_date_time.hpp"
#include "workdays/period.hpp"
#include "workdays/work_days.hpp"

namespace plivex::workdays {

// What worked days are grouped by: ISO weeks (Monday to Sunday), calendar
// months or calendar years.
enum class Grouping { week, month, year };

// The grouping that suits a period's length: weeks for at most 92 days,
// months for at most three years, years beyond (both ends included).
Grouping default_grouping(const Period& period);

// One week, month or year of a period, clipped to it.
struct Bucket {
  std::string label;           // "2026-W10", "2026-03" or "2026"
  calendar::Date start;        // its first day inside the period
  calendar::Date end;          // its last day inside the period
  std::size_t days = 0;        // days worked in it
  double hours = 0.0;          // the sum of those days' unrounded hours
  double target = 0.0;         // against a weekly target (see weekly_target.hpp)
  double difference = 0.0;     // hours - target
  double balance = 0.0;        // the running sum of the differences
  // Its days through today as the contract sees them (see day_counts.hpp):
  std::size_t target_days = 0;       // working days that ask for hours
  std::size_t days_off = 0;          // working days that were days off
  std::size_t absence_days_off = 0;  // of those, the ones off for an absence alone
  std::size_t absent_days = 0;       // days with an absence record, working or not
  bool after_today = false;          // wholly after today: nothing is measured
};

// The worked days grouped into every bucket that overlaps the period, in
// time order, those without a worked day included (a gap shows as 0 days,
// 0 hours). Days outside the period are left out. Linear in the days and the
// buckets: the days are visited once, in date order.
std::vector<Bucket> group_days(const WorkDays& days, const Period& period, Grouping grouping);

}  // namespace plivex::workdays
