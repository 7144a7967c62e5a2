// SPDX-License-Identifier: MIT
#pragma once

#include <iosfwd>

#include "workdays/summary.hpp"

namespace plivex::report {

// The summary as CSV, one row per bucket, oldest first, under a header row
// "period,start,end,days,hours", with a target ",target,difference,balance",
// and ",days_off,absent_days": the label, the first and last day keys, the
// days worked, the figures to two decimals as shown_figures() has them
// ("-2.25"), so that a column adds up to the table's total, the days off and
// the days with an absence record. Rows end with CR LF, as the CSV export's
// do.
void write_summary_csv(std::ostream& out, const workdays::Summary& summary);

// The summary as a JSON array of one object per bucket, oldest first, with
// the members of the CSV's columns in that order (texts, the day counts whole
// numbers, the figures numbers with two decimals as in the CSV, null when not
// a number), four blanks of indent a level, and a line break at the end.
void write_summary_json(std::ostream& out, const workdays::Summary& summary);

}  // namespace plivex::report
