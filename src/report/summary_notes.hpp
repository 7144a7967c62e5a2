// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "contract/country.hpp"
#include "report/labels.hpp"
#include "workdays/summary.hpp"

namespace plivex::report {

// Whose public holidays were days off: "public holidays of Denmark", or "no
// public holidays".
std::string holiday_calendar_words(const contract::Country* country, const Labels& labels);

// The lines under the summary's table: the
// public holidays inside the period by date and name ("Public holidays:
// 2026-04-03 Good Friday, 2026-04-06 Easter Monday"), and, with a target
// and days with an absence record, how many absence days were taken off it.
// None when there is neither.
std::vector<std::string> summary_notes(const workdays::Summary& summary, const Labels& labels);

}  // namespace plivex::report
