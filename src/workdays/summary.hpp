// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "calendar/local_date_time.hpp"
#include "contract/contract.hpp"
#include "contract/holidays.hpp"
#include "workdays/buckets.hpp"
#include "workdays/folded_days.hpp"
#include "workdays/period.hpp"

namespace plivex::workdays {

// A period's worked days at a glance, as of a day: its buckets, oldest
// first, the weekly target they are measured against (none: no target
// figures), and the totals, which are the report's for the same days.
struct Summary {
  Period period;
  Grouping grouping = Grouping::week;
  std::vector<Bucket> buckets;
  std::optional<double> weekly_target;
  std::size_t days = 0;  // days worked in the period
  double hours = 0.0;    // total_hours() of the days
  double target = 0.0;   // the buckets' targets added up
  calendar::Date as_of;  // today: the days after it count for nothing
  // Whose public holidays were days off (nullptr: none), and those inside
  // the period, in date order, whatever day they fall on.
  const contract::Country* holiday_calendar = nullptr;
  std::vector<contract::Holiday> holidays;
  std::size_t days_off = 0;          // the buckets' days off added up
  std::size_t absence_days_off = 0;  // of them, absence days taken off the target
  std::size_t absent_days = 0;       // the buckets' days with an absence record
};

// Groups the worked days into buckets and counts each bucket's days against
// the contract as of `today`: days after it carry neither hours nor target
// (the worked days are those folded as of the same day). With weekly hours
// in the contract the buckets are measured against them. Linear in the
// days of the period, the worked days, the absences and the buckets.
Summary summarize(const WorkDays& worked, const Absences& absences, const Period& period,
                  Grouping grouping, const contract::Contract& contract, calendar::Date today);

}  // namespace plivex::workdays
