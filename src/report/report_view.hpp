// SPDX-License-Identifier: MIT
#pragma once

#include "report/labels.hpp"
#include "ui/panel.hpp"
#include "ui/table.hpp"
#include "workdays/period.hpp"
#include "workdays/work_days.hpp"

namespace plivex::report {

// The worked days as a table, newest first: DATE, HOURS (two decimals) and
// DETAILS, the last as the labels show texts from elsewhere. Cells are
// literal text.
ui::Table report_table(const workdays::WorkDays& days, const Labels& labels);

// The summary under the table: the chosen period, the number of days and the
// total of the unrounded hours (summed in insertion order, then rounded).
ui::Panel summary_panel(const workdays::Period& period, const workdays::WorkDays& days,
                        const Labels& labels);

}  // namespace plivex::report
