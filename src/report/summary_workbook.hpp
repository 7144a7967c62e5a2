// SPDX-License-Identifier: MIT
#pragma once

#include "report/workbook_file.hpp"
#include "workdays/summary.hpp"

namespace plivex::report {

// Fills a workbook with the summary: one sheet, "Hours per week" (month,
// year), holding the CSV's table under a bold header row ("Period",
// "Start", "End", "Days", "Hours" and, with a target, "Target",
// "Difference", "Balance"; then "Days off" and "Absent days"), the start and
// end as date cells and the figures as the CSV has them (see
// shown_figures), numbers shown with two decimals; beside it a column chart
// of the hours per bucket, on which each bucket's target, when there is
// one, is drawn as an outline over its column. Holds on to `summary`.
FillWorkbook summary_workbook(const workdays::Summary& summary);

}  // namespace plivex::report
